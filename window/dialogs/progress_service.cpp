// OrvexViewProgressBar and OrvexViewProgressBar_ctrl: one progress window at a time.
#include <memory>
#include <mutex>
#include <utility>

#include "dialog_service.h"
#include "gui_thread.h"
#include "progress_session.h"

using kx::orvex::dialogs::ProgressSession;
namespace gui = kx::orvex::gui;

namespace {

// Never destroyed: the library's unload hook may still close the window during process exit.
struct Open {
  std::mutex m;
  std::shared_ptr<ProgressSession> current;
  bool hook_registered = false;
};
Open &open_state() {
  static Open *o = new Open;
  return *o;
}

std::shared_ptr<ProgressSession> open_session() {
  Open &o = open_state();
  std::lock_guard lk(o.m);
  return o.current;
}

// Closes the open window, if any, and forgets it once it is gone.
void close_current() {
  std::shared_ptr<ProgressSession> s = open_session();
  if (!s) return;
  s->close();
  Open &o = open_state();
  std::lock_guard lk(o.m);
  if (o.current == s) o.current.reset();
}

}  // namespace

extern "C" void KX_STDCALL OrvexViewProgressBar(orvex_progressbar_t *arg) {
  // A new window replaces the open one; a close with nothing open does nothing.
  close_current();
  if (arg == nullptr) return;
  // Without the lock or the two numbers there is nothing the window could read safely.
  if (arg->lock == nullptr || arg->max == nullptr || arg->pos == nullptr) return;
  auto s = std::make_shared<ProgressSession>(*arg);
  Open &o = open_state();
  std::shared_ptr<ProgressSession> previous;  // opened by another thread meanwhile
  {
    std::lock_guard lk(o.m);
    previous = std::exchange(o.current, s);
    if (!o.hook_registered) {
      o.hook_registered = true;
      // The window may refuse its close box: at shutdown it is closed the caller's way.
      gui::at_shutdown(close_current);
    }
  }
  if (previous) previous->close();
  if (!s->open()) {  // no GUI: nothing was started
    std::lock_guard lk(o.m);
    if (o.current == s) o.current.reset();
  }
}

extern "C" void KX_STDCALL OrvexViewProgressBar_ctrl(int32_t cmd, uint32_t opt) {
  std::shared_ptr<ProgressSession> s = open_session();
  if (s) s->refresh(cmd, opt);
}
