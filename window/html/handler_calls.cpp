// Handler calls off the GUI thread, with a local loop on it until each has returned.
#include "handler_calls.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace kx::orvex::html {
namespace {

// Serves events until done() holds. Whoever makes it hold quits the loop at once; the loop also
// asks done() each time it is about to wait for more events, so that the wait never rests on a
// quit alone: with nested loops of ours, the web engine's and the dialogs' on the stack, a loop
// left waiting for a quit it missed would hold the page and the close for ever.
template <class Done>
void serve_until(QEventLoop &loop, Done done) {
  if (done()) return;
  const QMetaObject::Connection check =
      QObject::connect(QAbstractEventDispatcher::instance(),
                       &QAbstractEventDispatcher::aboutToBlock, &loop, [&loop, &done] {
                         if (done()) loop.quit();
                       });
  loop.exec();
  QObject::disconnect(check);
}

}  // namespace

struct HandlerCalls::Call {
  std::atomic<bool> returned{false};  // set by the worker
  bool settled = false;
  QEventLoop *loop = nullptr;
};

HandlerCalls::HandlerCalls(QObject *owner)
    : owner_(owner), dispatcher_(QAbstractEventDispatcher::instance()) {
  // A handler's return is taken note of before the GUI thread next waits for events, whether
  // or not the queued call that reports it has been delivered: a loop nested in the page's
  // prompt can sit on an event that was queued just before it began.
  before_block_ = QObject::connect(dispatcher_, &QAbstractEventDispatcher::aboutToBlock, owner_,
                                   [this] { settle_returned(); });
}

HandlerCalls::~HandlerCalls() { QObject::disconnect(before_block_); }

void HandlerCalls::run(const std::function<void()> &fn) {
  auto call = std::make_shared<Call>();
  calls_.push_back(call);
  struct Returned {
    std::vector<std::shared_ptr<Call>> &calls;
    const std::shared_ptr<Call> &call;
    ~Returned() { calls.erase(std::find(calls.begin(), calls.end(), call)); }
  } returned{calls_, call};
  ++running_;
  std::thread worker;
  try {
    worker = std::thread([this, &fn, call, owner = owner_, dispatcher = dispatcher_] {
      try {
        fn();
      } catch (...) {
        // A C caller's callback has nothing to throw; whatever does is not ours to carry on.
      }
      // The count drops as soon as the handler has returned, not when this loop gets its turn
      // again: a page call waiting in a loop above it must be able to go on.
      call->returned.store(true);
      QMetaObject::invokeMethod(
          owner, [this, call] { settle(*call); }, Qt::QueuedConnection);
      dispatcher->wakeUp();
    });
  } catch (...) {
    // No thread for it: nothing runs, and the window must not stay busy for ever.
    settle(*call);
    throw;
  }
  {
    QEventLoop loop;
    call->loop = &loop;
    serve_until(loop, [&call] { return call->settled; });
    call->loop = nullptr;
  }
  worker.join();
}

void HandlerCalls::settle(Call &call) {
  if (call.settled) return;
  call.settled = true;
  if (call.loop != nullptr) call.loop->quit();
  finished();
}

void HandlerCalls::settle_returned() {
  for (const auto &c : std::vector<std::shared_ptr<Call>>(calls_))
    if (!c->settled && c->returned.load()) settle(*c);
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
    serve_until(loop, [this] { return running_ == 0; });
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
