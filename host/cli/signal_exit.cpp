#include "cli/signal_exit.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace kx::host {
namespace {

std::atomic<InterruptHook> g_interrupt{nullptr};
std::atomic<SignalHook> g_ending{nullptr};

sigset_t ending_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

// Flushes f unless another thread is inside a write to it (a full pipe, say) and stays there:
// the output is then as complete as it can be without waiting for ever.
void flush_soon(FILE *f) {
  for (int i = 0; i < 50; ++i) {
    if (ftrylockfile(f) == 0) {
      std::fflush(f);
      funlockfile(f);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

[[noreturn]] void watch(sigset_t set) {
  int sig = 0;
  for (;;) {
    if (sigwait(&set, &sig) != 0) continue;
    const InterruptHook interrupt = g_interrupt.load();
    if (sig != SIGINT || !interrupt || !interrupt()) break;
  }
  if (const SignalHook ending = g_ending.load()) ending();
  flush_soon(stdout);
  flush_soon(stderr);
  // The default action, from this thread: the process ends as killed by the signal.
  signal(sig, SIG_DFL);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, sig);
  pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
  raise(sig);
  for (;;) pause();
}

}  // namespace

void set_interrupt_hook(InterruptHook hook) { g_interrupt = hook; }
void set_ending_hook(SignalHook hook) { g_ending = hook; }

void end_on_signals() {
  sigset_t set = ending_signals();
  // Ignored signals stay ignored (a program started with nohup, say).
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) sigdelset(&set, sig);
  }
  // Every thread started from here on inherits the blocked set.
  if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return;
  std::thread(watch, set).detach();
}

}  // namespace kx::host
