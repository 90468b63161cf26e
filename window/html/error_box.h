// The "Error" message box of a window that failed.
#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace kx::orvex::html {

// "type: message" of an exception.
QString describe(const std::exception &e);

// Shows the box on the GUI thread; then runs once it has been closed.
void show_error_box(const QString &text, std::function<void()> then);

}  // namespace kx::orvex::html
