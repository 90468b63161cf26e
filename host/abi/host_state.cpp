#include "abi/host_state.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "velloc_host.h"

namespace kx::host {
namespace {
AngelScript::asIScriptEngine *g_engine = nullptr;
int g_errno = 0;
std::mutex g_messages_mutex;
std::string g_messages;
std::atomic<bool> g_exit_requested{false};
std::atomic<int> g_exit_status{0};
}  // namespace

void set_engine(AngelScript::asIScriptEngine *e) { g_engine = e; }
AngelScript::asIScriptEngine *engine() { return g_engine; }
void request_exit(int status) {
  g_exit_status = status;
  g_exit_requested = true;
}
bool exit_requested() { return g_exit_requested; }
int exit_status() { return g_exit_status; }
void clear_exit_request() { g_exit_requested = false; }

namespace {
std::atomic<bool> g_interrupt_requested{false};
}  // namespace

void request_interrupt() { g_interrupt_requested = true; }
void clear_interrupt_request() { g_interrupt_requested = false; }
bool interrupt_requested() { return g_interrupt_requested; }

int last_errno() { return g_errno; }
void set_last_errno(int err) { g_errno = err; }

const std::string &messages() { return g_messages; }

void clear_messages() {
  std::lock_guard lock(g_messages_mutex);
  g_messages.clear();
}

void write_message(const char *text) {
  if (!text) return;
  std::lock_guard lock(g_messages_mutex);
  g_messages += text;
  std::fputs(text, stderr);
  std::fflush(stderr);
}

}  // namespace kx::host

extern "C" void KX_STDCALL Velloc_SetErrno(int err) { kx::host::set_last_errno(err); }
