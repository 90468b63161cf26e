// The caller's event handler runs on a thread of its own while the GUI thread goes on serving
// events in a local loop: a handler may ask the GUI thread for a dialog or a view and wait for
// it, and the page may open its own dialogs meanwhile.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QEventLoop;

namespace kx::orvex::html {

class HandlerCalls {
 public:
  // owner lives on the GUI thread and outlives every call.
  explicit HandlerCalls(QObject *owner) : owner_(owner) {}

  // Runs fn on a thread of its own and returns once it has; events go on meanwhile.
  void run(const std::function<void()> &fn);

  bool busy() const { return running_ > 0; }

  // Returns once no handler runs (at once when none does), serving events meanwhile.
  void wait_idle();

  // Runs fn, queued, once no handler runs (queued at once when none does).
  void when_idle(std::function<void()> fn);

 private:
  void finished();

  QObject *owner_;
  int running_ = 0;
  std::vector<QEventLoop *> idle_waits_;
  std::vector<std::function<void()>> when_idle_;
};

}  // namespace kx::orvex::html
