// Test support: find the library's windows among the top-level widgets and work them on the
// GUI thread, as a user would.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <chrono>
#include <functional>
#include <thread>

#include "callbacks.h"
#include "gui_thread.h"

namespace kx::orvex::test {

using namespace std::chrono_literals;

// The visible top-level window with this object name; call on the GUI thread.
inline QWidget *visible_window(const char *name) {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// Runs fn(window) on the GUI thread once the window is on screen; false when it never came.
inline bool with_window(const char *name, const std::function<void(QWidget *)> &fn,
                        std::chrono::milliseconds limit = 5s) {
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    bool found = false;
    gui::run_sync([&] {
      if (QWidget *w = visible_window(name)) {
        found = true;
        fn(w);
      }
    });
    if (found) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(5ms);
  }
}

inline bool window_visible(const char *name) {
  bool found = false;
  gui::run_sync([&] { found = visible_window(name) != nullptr; });
  return found;
}

// Polls cond (run on the GUI thread) until it holds or the limit passes.
inline bool eventually(const std::function<bool()> &cond, std::chrono::milliseconds limit = 5s) {
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    bool ok = false;
    gui::run_sync([&] { ok = cond(); });
    if (ok) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(2ms);
  }
}

// Mouse input as the window system delivers it; call on the GUI thread.
inline void mouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButtons held,
                  Qt::KeyboardModifiers mods = Qt::NoModifier) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, mods);
  QApplication::sendEvent(w, &e);
}

// The widget Tab moves to from w: the next one in the focus chain that takes Tab focus.
inline QWidget *next_tab_stop(QWidget *w) {
  for (QWidget *n = w->nextInFocusChain(); n != nullptr && n != w; n = n->nextInFocusChain())
    if ((n->focusPolicy() & Qt::TabFocus) && n->isVisibleTo(w->window()) && !w->isAncestorOf(n))
      return n;
  return nullptr;
}

inline void click(QWidget *w, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, mods);
  mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton, mods);
}

}  // namespace kx::orvex::test
