// Showing a dialog so that the keyboard acts on it at once. Without a window manager nothing
// hands a new window the focus, and with one a window opened from a background caller may stay
// behind the program's others: the dialog raises itself and asks for activation.
#pragma once

#include <QWidget>

namespace kx::orvex::gui {

inline void show_focused(QWidget *w) {
  w->show();
  w->raise();
  w->activateWindow();
}

}  // namespace kx::orvex::gui
