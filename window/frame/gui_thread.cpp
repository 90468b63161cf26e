// The GUI thread: one QApplication for the life of the process, on a thread of our own unless
// the process already runs one, with calls from other threads queued to it.
//
// How it stops, and why no stop can deadlock:
// - Qt is never torn down. Deleting the application closes the display connection, which unloads
//   GL libraries and so needs the dynamic loader's lock; a thread waiting for that from code run
//   under the lock (a destructor run by dlclose) would wait for ever. The thread only closes its
//   windows, leaves its event loop and parks; the end of the process takes the rest.
// - OrvexShutdown (hosts call it before they unload anything): windows closed, callers released,
//   the thread parked; it waits for that. The next request wakes the thread again.
// - Process exit: a handler registered before Qt makes its statics, and again after it has made
//   more, parks the thread for good before those statics are destroyed. It waits for that at most
//   kExitWait: exit handlers run without the loader's lock, and parking loads and unloads nothing.
// - Unload (this library's destructor, OrvexRelease from a plug-in's): closes windows and releases
//   callers without waiting.
#include "gui_thread.h"

#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "auto_answer.h"
#include "callbacks.h"
#include "font_substitutions.h"
#include "library_pin.h"
#include "orvex_api.h"
#include "quiet_messages.h"

namespace kx::orvex::gui {
namespace {

// States of the GUI thread. `parked`: the thread has left its loop with every window closed and
// waits to be woken by the next request (or never, once the process is ending).
enum class State { idle, starting, running, external, stopping, parked };

// A caller waiting for a window to finish; released by the window or by shutdown.
struct Waiter {
  std::mutex m;
  std::condition_variable cv;
  bool finished = false;
  bool aborted = false;
  // The top-level windows its request opened (touched on the GUI thread only).
  std::vector<QPointer<QWidget>> windows;

  void settle(bool done) {
    std::lock_guard lk(m);
    if (finished || aborted) return;
    (done ? finished : aborted) = true;
    cv.notify_all();
  }
};

struct Gui {
  std::mutex m;
  std::condition_variable cv;
  State state = State::idle;
  bool ending = false;        // the process is ending or the library going: no more starts
  bool stop_pending = false;  // a stop asked for while the thread was starting
  std::thread thread;
  std::thread::id gui_id;
  QObject *context = nullptr;  // lives on the GUI thread; queued calls are delivered to it
  QEventLoop *loop = nullptr;  // our thread's outer loop
  std::set<std::shared_ptr<Waiter>> waiting;
  std::vector<std::function<void()>> shutdown_hooks;
};

// Never destroyed: the unload hook and late callers may still reach it during process exit.
Gui &gui() {
  static Gui *g = new Gui;
  return *g;
}

// How long the exit path gives the thread to close its windows and park.
constexpr auto kExitWait = std::chrono::milliseconds(500);
constexpr auto kStartUpWait = std::chrono::seconds(20);

bool display_possible() {
  auto set = [](const char *name) {
    const char *v = std::getenv(name);
    return v != nullptr && *v != '\0';
  };
  return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// Closes what is still open: windows that need more than a close first (registered hooks), then
// dialogs by rejecting them and every other top-level window by closing it.
void close_everything(Gui &g) {
  std::vector<std::function<void()>> hooks;
  {
    std::lock_guard lk(g.m);
    hooks = g.shutdown_hooks;
  }
  for (auto &h : hooks) h();
  for (QWidget *w : QApplication::topLevelWidgets()) {
    QPointer<QWidget> p(w);
    if (auto *d = qobject_cast<QDialog *>(w); d != nullptr && d->isVisible()) d->reject();
    if (p && p->isVisible()) p->close();
  }
}

void abort_waiters(Gui &g) {
  std::set<std::shared_ptr<Waiter>> waiting;
  {
    std::lock_guard lk(g.m);
    waiting.swap(g.waiting);
  }
  for (auto &w : waiting) w->settle(false);
}

struct StopHow {
  bool wait;                        // until the thread has parked (never on the GUI thread itself)
  bool for_good;                    // no start afterwards
  std::chrono::milliseconds limit;  // of the wait; zero: none
};
void stop(const StopHow &how);

void stop_at_exit() { stop({true, true, kExitWait}); }

// exit() runs the destructors of the exiting thread's thread-local objects before any exit
// handler, so this one stops the GUI thread while every static of Qt is still whole, whatever
// Qt made last. Only on the main thread, which ends only with the process (an exit from another
// thread relies on the exit handlers below).
struct ExitSentinel {
  ~ExitSentinel() { stop_at_exit(); }
};

void arm_exit_sentinel() {
  if (gettid() != getpid()) return;
  static thread_local ExitSentinel sentinel;
  (void)&sentinel;
}

// Qt creates many of its statics lazily, the first time a kind of window is shown, polished or
// destroyed, and the process's exit destroys them in reverse order of creation. The exit handler
// must run before them, while they are whole, so it is registered again whenever the loop goes
// idle after windows came or went (not after mere repaints).
class ExitOrder : public QObject {
 public:
  ExitOrder() {
    warm_up();
    std::atexit(stop_at_exit);
    QCoreApplication::instance()->installEventFilter(this);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     this, [this] {
                       if (!changed_) return;
                       changed_ = false;
                       std::atexit(stop_at_exit);
                     });
  }

 protected:
  bool eventFilter(QObject *, QEvent *event) override {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::Close:
      case QEvent::Polish:
      case QEvent::DeferredDelete:
      case QEvent::WinIdChange:
        // Any object: the receiver may be half destroyed, so it is not asked what it is.
        changed_ = true;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Makes Qt create the statics of a window's life (style, fonts, paint engine, native window)
  // now, before the exit handler is registered again, so that they outlive it.
  static void warm_up() {
    QWidget probe;
    probe.resize(16, 16);
    auto *edit = new QLineEdit(QStringLiteral("x"), &probe);
    edit->setGeometry(0, 0, 16, 16);
    probe.winId();
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    probe.render(&image);
  }

  bool changed_ = false;
};

// One run of the event loop, from a start or a wake-up to a stop; every window is gone after it.
void run_loop(Gui &g) {
  {
    QEventLoop loop;
    auto *context = new QObject;
    {
      std::lock_guard lk(g.m);
      g.context = context;
      g.loop = &loop;
      g.state = State::running;
      if (std::exchange(g.stop_pending, false)) {
        QMetaObject::invokeMethod(
            context, [&g] { close_everything(g), g.loop->quit(); }, Qt::QueuedConnection);
        g.state = State::stopping;
      }
    }
    g.cv.notify_all();
    loop.exec();
    close_everything(g);
    {
      std::lock_guard lk(g.m);
      g.context = nullptr;
      g.loop = nullptr;
    }
    // Calls queued after the stop are dropped with their context; their callers see "not run".
    delete context;
  }
  abort_waiters(g);
  // A window deletes its own top-level children (a message box it owns), so hold each by a guard.
  std::vector<QPointer<QWidget>> remaining;
  for (QWidget *w : QApplication::topLevelWidgets()) remaining.emplace_back(w);
  for (auto &w : remaining) delete w.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The pixmap cache is a static object with a timer of this thread: emptied here, its timer
  // stops, and the process's exit can destroy it from another thread without a complaint.
  QPixmapCache::clear();
}

void thread_main() {
  Gui &g = gui();
  static int argc = 1;
  static char name[] = "orvex";
  static char *argv[] = {name, nullptr};
  quiet_qt_messages();
  // The web engine of the HTML window, loaded later, shares GL contexts with the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // Never deleted: see the note at the top of this file.
  new QApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  install_font_substitutions();
  ExitOrder exit_order;
  for (;;) {
    run_loop(g);
    std::unique_lock lk(g.m);
    g.state = State::parked;
    g.cv.notify_all();
    // The thread itself stays for the life of the process: Qt keeps objects made on it (its
    // plugins' instances) until the process exits, and they refer to this thread's data.
    g.cv.wait(lk, [&] { return g.state == State::starting; });
  }
}

// Queues fn to the GUI thread; the caller holds g.m.
bool post_locked(Gui &g, std::function<void()> fn) {
  if (g.state == State::running) {
    return QMetaObject::invokeMethod(g.context, std::move(fn), Qt::QueuedConnection);
  }
  if (g.state == State::external) {
    QCoreApplication *app = QCoreApplication::instance();
    return app != nullptr && QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
  }
  return false;
}

// Runs fn once; tells done whether it ran, also when the queued call is dropped unrun.
struct OnceCall {
  std::function<void()> fn;
  std::shared_ptr<Waiter> done;
  bool ran = false;
  ~OnceCall() { done->settle(ran); }
};

// Waits on g.cv until ready() holds; with a limit, gives up after it. The caller holds lk.
template <class Ready>
bool wait_for(Gui &g, std::unique_lock<std::mutex> &lk, std::chrono::milliseconds limit,
              Ready ready) {
  if (limit.count() == 0) {
    g.cv.wait(lk, ready);
    return true;
  }
  return g.cv.wait_for(lk, limit, ready);
}

void stop(const StopHow &how) {
  Gui &g = gui();
  std::unique_lock lk(g.m);
  if (how.for_good) g.ending = true;
  const bool here = g.gui_id != std::thread::id{} && std::this_thread::get_id() == g.gui_id;
  switch (g.state) {
    case State::idle:
    case State::parked:
      return;
    case State::external: {
      // Not our application to stop: close our windows on its thread. Their callers are
      // released by the windows' own cancel paths.
      g.ending = true;
      QCoreApplication *app = QCoreApplication::instance();
      lk.unlock();
      if (app == nullptr) return;
      if (QThread::currentThread() == app->thread()) {
        close_everything(g);
      } else {
        QMetaObject::invokeMethod(
            app, [&g] { close_everything(g); }, Qt::QueuedConnection);
      }
      return;
    }
    case State::starting:
      g.stop_pending = true;
      break;
    case State::running:
      QMetaObject::invokeMethod(
          g.context, [&g] { close_everything(g), g.loop->quit(); }, Qt::QueuedConnection);
      g.state = State::stopping;
      break;
    case State::stopping:
      break;
  }
  if (!how.wait || here) {
    // Callers wait no longer; their windows go once the thread has its turn.
    lk.unlock();
    if (!here) abort_waiters(g);
    return;
  }
  // Start-up waits on nothing of the caller's, so it is always let finish (a loaded machine can
  // take seconds over it); the limit is for a running thread busy in someone's call.
  if (how.limit.count() != 0)
    wait_for(g, lk, kStartUpWait, [&] { return g.state != State::starting; });
  wait_for(g, lk, how.limit, [&] { return g.state == State::parked; });
}

}  // namespace

bool ensure_started() {
  Gui &g = gui();
  std::unique_lock lk(g.m);
  for (;;) {
    if (g.ending) return false;
    switch (g.state) {
      case State::idle:
        if (QCoreApplication::instance() != nullptr) {
          // The process runs its own application: use its thread, provided it can show widgets.
          if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr) return false;
          g.state = State::external;
          g.gui_id = {};
          return true;
        }
        if (!display_possible()) {
          std::fputs(
              "ORVEX32: no display to show windows on (set DISPLAY, or "
              "QT_QPA_PLATFORM=offscreen)\n",
              stderr);
          g.ending = true;
          return false;
        }
        // Code of this library runs on the thread until the process ends; and the exit handler
        // is in place before Qt makes any of its statics.
        pin_library();
        arm_exit_sentinel();
        std::atexit(stop_at_exit);
        g.state = State::starting;
        g.thread = std::thread(thread_main);
        g.gui_id = g.thread.get_id();
        g.thread.detach();
        break;
      case State::parked:
        g.state = State::starting;
        g.cv.notify_all();
        break;
      case State::stopping:
        // Refused, not held until the stop is over: the stop may be waiting for this caller
        // (a window's worker thread that it joins).
        return false;
      case State::starting:
      case State::running:
      case State::external:
        break;
    }
    g.cv.wait(lk, [&] { return g.state != State::starting; });
    if (g.state == State::running || g.state == State::external) return true;
  }
}

bool on_gui_thread() {
  Gui &g = gui();
  std::lock_guard lk(g.m);
  if (g.state == State::external) {
    QCoreApplication *app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
  }
  return g.gui_id != std::thread::id{} && std::this_thread::get_id() == g.gui_id;
}

bool post(std::function<void()> fn) {
  if (!ensure_started()) return false;
  Gui &g = gui();
  std::lock_guard lk(g.m);
  return post_locked(g, std::move(fn));
}

bool run_sync(const std::function<void()> &fn) {
  if (!ensure_started()) return false;
  if (on_gui_thread()) {
    fn();
    return true;
  }
  auto done = std::make_shared<Waiter>();
  {
    auto call = std::make_shared<OnceCall>();
    call->fn = fn;
    call->done = done;
    Gui &g = gui();
    std::lock_guard lk(g.m);
    if (!post_locked(g, [call] {
          call->fn();
          call->ran = true;
        })) {
      return false;
    }
  }
  std::unique_lock lk(done->m);
  done->cv.wait(lk, [&] { return done->finished || done->aborted; });
  return done->finished;
}

bool run_dialog(const std::function<void(finish_fn finish)> &open) {
  if (!ensure_started()) return false;
  if (on_gui_thread()) {
    // Already on the GUI thread (a page script asking for a dialog): wait in a local loop.
    struct Local {
      bool finished = false;
      QEventLoop *loop = nullptr;
    };
    auto local = std::make_shared<Local>();
    const QWidgetList before = QApplication::topLevelWidgets();
    open([local] {
      local->finished = true;
      if (local->loop != nullptr) local->loop->quit();
    });
    std::vector<QPointer<QWidget>> opened;
    for (QWidget *w : QApplication::topLevelWidgets())
      if (!before.contains(w)) opened.emplace_back(w);
    auto_answer_new(opened);
    if (!local->finished) {
      QEventLoop loop;
      local->loop = &loop;
      loop.exec();
      local->loop = nullptr;
    }
    return local->finished;
  }
  Gui &g = gui();
  auto waiter = std::make_shared<Waiter>();
  {
    std::lock_guard lk(g.m);
    g.waiting.insert(waiter);
  }
  bool opened = run_sync([&] {
    const QWidgetList before = QApplication::topLevelWidgets();
    open([waiter] { waiter->settle(true); });
    for (QWidget *w : QApplication::topLevelWidgets())
      if (!before.contains(w)) waiter->windows.emplace_back(w);
    auto_answer_new(waiter->windows);
  });
  if (!opened) waiter->settle(false);
  {
    std::unique_lock lk(waiter->m);
    waiter->cv.wait(lk, [&] { return waiter->finished || waiter->aborted; });
  }
  {
    std::lock_guard lk(g.m);
    g.waiting.erase(waiter);
  }
  return waiter->finished;
}

void cancel_dialogs() {
  Gui &g = gui();
  std::vector<std::shared_ptr<Waiter>> waiting;
  {
    std::lock_guard lk(g.m);
    if (g.state != State::running && g.state != State::external) return;
    waiting.assign(g.waiting.begin(), g.waiting.end());
  }
  // Each window ends as after Cancel or its close box, so its caller takes its own way out.
  run_sync([&] {
    for (const auto &waiter : waiting) {
      for (const QPointer<QWidget> &w : waiter->windows) {
        if (auto *d = qobject_cast<QDialog *>(w.data()); d != nullptr && d->isVisible())
          d->reject();
        if (w && w->isVisible()) w->close();
      }
    }
  });
}

void at_shutdown(std::function<void()> fn) {
  Gui &g = gui();
  std::lock_guard lk(g.m);
  g.shutdown_hooks.push_back(std::move(fn));
}

void shutdown() { stop({true, false, std::chrono::milliseconds(0)}); }

void arm_sentinel() { arm_exit_sentinel(); }

void release() { stop({false, false, std::chrono::milliseconds(0)}); }

void wait_stopped() {
  Gui &g = gui();
  std::unique_lock lk(g.m);
  if (g.gui_id != std::thread::id{} && std::this_thread::get_id() == g.gui_id) return;
  wait_for(g, lk, g.ending ? kExitWait : std::chrono::milliseconds(0),
           [&] { return g.state != State::stopping && g.state != State::starting; });
}

std::optional<QPoint> chosen_screen_origin() {
  auto pick = callbacks()->screen;
  if (pick == nullptr) return std::nullopt;
  int32_t n = pick();
  const auto screens = QGuiApplication::screens();
  if (n < 0 || n >= screens.size()) return std::nullopt;
  return screens[n]->geometry().topLeft();
}

void place_on_chosen_screen(QWidget *w) {
  if (auto origin = chosen_screen_origin()) w->move(*origin);
}

double layout_scale() {
  QScreen *s = QGuiApplication::primaryScreen();
  if (s == nullptr) return 1.0;
  double dpi = s->logicalDotsPerInch();
  return dpi > 0 ? dpi / 96.0 : 1.0;
}

}  // namespace kx::orvex::gui

namespace {
// A program that loads the library on its main thread (the usual case) gets the sentinel there.
__attribute__((constructor)) void arm_at_load() { kx::orvex::gui::arm_sentinel(); }

// Unloading (or the end of the process, which has parked the thread already) only closes
// windows and lets callers go; it never waits, because it runs under the loader's lock.
__attribute__((destructor)) void release_at_unload() { kx::orvex::gui::release(); }
}  // namespace

extern "C" KX_EXPORT void KX_STDCALL OrvexShutdown(void) { kx::orvex::gui::shutdown(); }

extern "C" KX_EXPORT void KX_STDCALL OrvexCancelDialogs(void) { kx::orvex::gui::cancel_dialogs(); }

extern "C" KX_EXPORT void KX_STDCALL OrvexRelease(void) { kx::orvex::gui::release(); }
