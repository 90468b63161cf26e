// The GUI thread: one QApplication for the life of the process, on a thread of our own unless
// the process already runs one, with calls from other threads queued to it.
#include "gui_thread.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "callbacks.h"
#include "font_substitutions.h"
#include "library_pin.h"
#include "orvex_api.h"

namespace kx::orvex::gui {
namespace {

enum class State { idle, starting, running, external, stopping, stopped };

// A caller waiting for a window to finish; released by the window or by shutdown.
struct Waiter {
  std::mutex m;
  std::condition_variable cv;
  bool finished = false;
  bool aborted = false;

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
  std::thread thread;
  std::thread::id gui_id;
  QObject *context = nullptr;  // lives on the GUI thread; queued calls are delivered to it
  QEventLoop *loop = nullptr;  // our thread's outer loop
  std::set<std::shared_ptr<Waiter>> waiting;
  std::vector<std::function<void()>> shutdown_hooks;
  bool thread_done = false;  // the thread has left its loop and parked
};

// Never destroyed: the unload hook and late callers may still reach it during process exit.
Gui &gui() {
  static Gui *g = new Gui;
  return *g;
}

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
    hooks.swap(g.shutdown_hooks);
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

void stop_at_exit() { shutdown(); }

// Qt creates many of its statics lazily, the first time a kind of window is shown, polished or
// destroyed, and the process's exit destroys them in reverse order of creation before any
// library's unload hook runs. A stop registered after them runs before them, so it is registered
// again whenever the loop goes idle after windows came or went (not after mere repaints).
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
  // now, before the first stop is registered, so that they outlive it.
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

void thread_main() {
  Gui &g = gui();
  static int argc = 1;
  static char name[] = "orvex";
  static char *argv[] = {name, nullptr};
  // The web engine of the HTML window, loaded later, shares GL contexts with the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  auto *app = new QApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  install_font_substitutions();
  {
    ExitOrder exit_order;
    QEventLoop loop;
    auto *context = new QObject;
    {
      std::lock_guard lk(g.m);
      g.context = context;
      g.loop = &loop;
      g.state = State::running;
    }
    g.cv.notify_all();
    loop.exec();
    close_everything(g);
    {
      std::lock_guard lk(g.m);
      if (g.state == State::running) g.state = State::stopping;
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
  delete app;
  // The thread stays, parked: Qt keeps objects made on it (its plugins' instances) until the
  // process exits, and they refer to this thread's data, which would go with the thread.
  std::unique_lock lk(g.m);
  g.thread_done = true;
  g.cv.notify_all();
  g.cv.wait(lk, [] { return false; });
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

}  // namespace

bool ensure_started() {
  Gui &g = gui();
  std::unique_lock lk(g.m);
  if (g.state == State::idle) {
    if (QCoreApplication::instance() != nullptr) {
      // The process runs its own application: use its thread, provided it can show widgets.
      if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr) return false;
      g.state = State::external;
      g.gui_id = {};
      return true;
    }
    if (!display_possible()) {
      std::fputs(
          "ORVEX32: no display to show windows on (set DISPLAY, or QT_QPA_PLATFORM=offscreen)\n",
          stderr);
      g.state = State::stopped;
      return false;
    }
    // Qt cannot be unloaded and loaded again in one process; stop the thread at exit instead.
    pin_library();
    g.state = State::starting;
    g.thread = std::thread(thread_main);
    g.gui_id = g.thread.get_id();
  }
  g.cv.wait(lk, [&] { return g.state != State::starting; });
  return g.state == State::running || g.state == State::external;
}

bool on_gui_thread() {
  Gui &g = gui();
  std::lock_guard lk(g.m);
  if (g.state == State::external) {
    QCoreApplication *app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
  }
  return g.gui_id != std::thread::id{} && std::this_thread::get_id() == g.gui_id &&
         g.state != State::stopped;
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
    open([local] {
      local->finished = true;
      if (local->loop != nullptr) local->loop->quit();
    });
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
  bool opened = run_sync([&] { open([waiter] { waiter->settle(true); }); });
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

void at_shutdown(std::function<void()> fn) {
  Gui &g = gui();
  std::lock_guard lk(g.m);
  g.shutdown_hooks.push_back(std::move(fn));
}

void shutdown() {
  Gui &g = gui();
  std::unique_lock lk(g.m);
  switch (g.state) {
    case State::idle:
      g.state = State::stopped;
      return;
    case State::external: {
      // Not our application to stop: close our windows on its thread. Their callers are
      // released by the windows' own cancel paths.
      g.state = State::stopped;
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
      g.cv.wait(lk, [&] { return g.state != State::starting; });
      lk.unlock();
      shutdown();
      return;
    case State::running:
      QMetaObject::invokeMethod(
          g.context,
          [&g] {
            close_everything(g);
            g.loop->quit();
          },
          Qt::QueuedConnection);
      g.state = State::stopping;
      break;
    case State::stopping:
    case State::stopped:
      break;
  }
  // The GUI thread cannot wait for itself: there the loop stops once this call has unwound.
  if (std::this_thread::get_id() == g.gui_id) return;
  if (!g.thread.joinable()) return;  // never started
  g.cv.wait(lk, [&] { return g.thread_done; });
  g.state = State::stopped;
  g.cv.notify_all();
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
// The GUI thread must not outlive the library: stop it when the library is unloaded.
__attribute__((destructor)) void stop_gui_at_unload() { kx::orvex::gui::shutdown(); }
}  // namespace

extern "C" KX_EXPORT void KX_STDCALL OrvexShutdown(void) { kx::orvex::gui::shutdown(); }
