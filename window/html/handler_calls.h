// The caller's event handler runs on a thread of its own while the GUI thread goes on serving
// events in a local loop: a handler may ask the GUI thread for a dialog or a view and wait for
// it, and the page may open its own dialogs meanwhile.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class QAbstractEventDispatcher;
class QEventLoop;

namespace kx::orvex::html {

class HandlerCalls {
 public:
  // owner lives on the GUI thread and outlives every call; made on the GUI thread.
  explicit HandlerCalls(QObject *owner);
  ~HandlerCalls();
  HandlerCalls(const HandlerCalls &) = delete;
  HandlerCalls &operator=(const HandlerCalls &) = delete;

  // Runs fn on a thread of its own and returns once it has; events go on meanwhile.
  void run(const std::function<void()> &fn);

  // A handler runs now.
  bool busy() const { return running_ > 0; }
  // A call is under way: its handler runs, or has returned while the call has yet to return
  // (a close must wait for that as well, or the window would go under the call's frames).
  bool in_call() const { return !calls_.empty(); }

  // Returns once no handler runs (at once when none does), serving events meanwhile.
  void wait_idle();

  // Runs fn, queued, once no handler runs (queued at once when none does).
  void when_idle(std::function<void()> fn);

 private:
  struct Call;
  // Takes note, on the GUI thread and once per call, that its handler has returned.
  void settle(Call &call);
  void settle_returned();
  void finished();

  QObject *owner_;
  QAbstractEventDispatcher *dispatcher_;
  QMetaObject::Connection before_block_;
  int running_ = 0;
  std::vector<std::shared_ptr<Call>> calls_;  // under way, innermost last
  std::vector<QEventLoop *> idle_waits_;
  std::vector<std::function<void()>> when_idle_;
};

}  // namespace kx::orvex::html
