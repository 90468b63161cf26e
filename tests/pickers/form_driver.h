// Drives the pickers' forms from a test thread: runs code on the application's thread, waits
// for a form to appear, finds its controls by name and sends them mouse events. Works in any
// program whose GUI thread owns the application object, also when the window library is loaded
// as a shared library.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace kx::pickers::test {

// Runs fn on the application's thread and waits for it; false when there is no application.
// Inside such a call fn runs at once (a blocking call from there would wait for itself).
inline bool on_gui(const std::function<void()> &fn) {
  static thread_local bool inside = false;
  if (inside) {
    fn();
    return true;
  }
  QCoreApplication *app = QCoreApplication::instance();
  if (app == nullptr) return false;
  return QMetaObject::invokeMethod(
      app,
      [&fn] {
        inside = true;
        fn();
        inside = false;
      },
      Qt::BlockingQueuedConnection);
}

// The visible top-level form of that name that is not `not_this`, waiting up to 10 s.
inline QWidget *wait_for_form(const char *name, QWidget *not_this = nullptr) {
  using namespace std::chrono_literals;
  for (int i = 0; i < 1000; ++i) {
    QWidget *found = nullptr;
    if (QCoreApplication::instance() != nullptr) {
      on_gui([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
          if (w->objectName() == QLatin1String(name) && w->isVisible() && w != not_this) found = w;
      });
    }
    if (found != nullptr) return found;
    std::this_thread::sleep_for(10ms);
  }
  return nullptr;
}

template <class W>
W *control(QWidget *form, const char *name) {
  return form->findChild<W *>(QLatin1String(name));
}

// The widget point over picture pixel (x, y) of a control drawn at the layout scale.
inline QPoint over_pixel(int x, int y, double scale) {
  return QPoint(int(std::floor((x + 0.5) * scale)), int(std::floor((y + 0.5) * scale)));
}

inline void mouse_move(QWidget *w, QPoint p) {
  QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(w, &move);
}

inline void mouse_click(QWidget *w, QPoint p) {
  const QPointF global = w->mapToGlobal(QPointF(p));
  QMouseEvent press(QEvent::MouseButtonPress, p, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, p, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
}

// One notch of a mouse wheel over point p of w: down when `down`, else up. Like a real wheel
// event (a sent one stops at its receiver), it goes on to the parents until one takes it.
inline void wheel_step(QWidget *w, QPoint p, bool down) {
  const QPointF global = w->mapToGlobal(QPointF(p));
  for (QWidget *at = w; at != nullptr; at = at->isWindow() ? nullptr : at->parentWidget()) {
    QWheelEvent e(at->mapFromGlobal(global), global, QPoint(), QPoint(0, down ? -120 : 120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(at, &e);
    if (e.isAccepted()) return;
  }
}

// A picker call made on a thread of its own, as a script thread makes it, with the form it
// opened. The form is closed (if a failed check left it open) and the thread joined on
// destruction.
class FormCall {
 public:
  FormCall(const char *form_name, std::function<void()> call) : thread_(std::move(call)) {
    form_ = wait_for_form(form_name);
  }
  ~FormCall() {
    on_gui([&] {
      if (form_ && form_->isVisible()) form_->close();
    });
    finish();
  }
  QWidget *form() const { return form_.data(); }
  // Waits for the call to return.
  void finish() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
  QPointer<QWidget> form_;
};

}  // namespace kx::pickers::test
