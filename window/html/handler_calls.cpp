// Handler calls off the GUI thread, with a local loop on it until each has returned.
#include "handler_calls.h"

#include <QEventLoop>
#include <algorithm>
#include <memory>
#include <thread>

namespace kx::orvex::html {

void HandlerCalls::run(const std::function<void()> &fn) {
  struct State {
    bool done = false;
    QEventLoop *loop = nullptr;
  };
  auto state = std::make_shared<State>();
  ++running_;
  std::thread worker([this, &fn, state] {
    try {
      fn();
    } catch (...) {
      // A C caller's callback has nothing to throw; whatever does is not ours to carry on.
    }
    // The count drops as soon as the handler has returned, not when this loop gets its turn
    // again: a page call waiting in a loop above it must be able to go on.
    QMetaObject::invokeMethod(
        owner_,
        [this, state] {
          state->done = true;
          if (state->loop != nullptr) state->loop->quit();
          finished();
        },
        Qt::QueuedConnection);
  });
  if (!state->done) {
    QEventLoop loop;
    state->loop = &loop;
    loop.exec();
    state->loop = nullptr;
  }
  worker.join();
}

void HandlerCalls::finished() {
  if (--running_ > 0) return;
  for (QEventLoop *l : idle_waits_) l->quit();
  std::vector<std::function<void()>> later;
  later.swap(when_idle_);
  for (auto &fn : later) QMetaObject::invokeMethod(owner_, std::move(fn), Qt::QueuedConnection);
}

void HandlerCalls::wait_idle() {
  while (running_ > 0) {
    QEventLoop loop;
    idle_waits_.push_back(&loop);
    loop.exec();
    idle_waits_.erase(std::find(idle_waits_.begin(), idle_waits_.end(), &loop));
  }
}

void HandlerCalls::when_idle(std::function<void()> fn) {
  if (running_ > 0)
    when_idle_.push_back(std::move(fn));
  else
    QMetaObject::invokeMethod(owner_, std::move(fn), Qt::QueuedConnection);
}

}  // namespace kx::orvex::html
