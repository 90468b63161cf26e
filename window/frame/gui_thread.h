// The one GUI thread of the library: it owns the QApplication and every window, is started on
// first need and parks at OrvexShutdown, unload or exit. Callers on other threads hand it work.
#pragma once

#include <QPoint>
#include <functional>
#include <optional>

class QWidget;

namespace kx::orvex::gui {

// Starts the GUI thread when needed. False when no window can be shown in this process (no
// display and no offscreen platform, or the GUI has been shut down).
bool ensure_started();

// True on the thread that runs the GUI event loop.
bool on_gui_thread();

// Runs fn on the GUI thread and returns after it has run (inline when already there). False,
// with fn not run, when the GUI is not available.
bool run_sync(const std::function<void()> &fn);

// Queues fn for the GUI thread and returns at once. False when the GUI is not available.
bool post(std::function<void()> fn);

// Runs open on the GUI thread, handing it a finish function that the window calls (on the GUI
// thread) once it is done, and waits for that call. On the GUI thread itself a local event loop
// keeps everything else running while it waits. False when the GUI is not available or stopped
// before the window finished; a window still open at shutdown is rejected first, so its own
// "cancelled" path runs before this returns.
using finish_fn = std::function<void()>;
bool run_dialog(const std::function<void(finish_fn finish)> &open);

// Ends the windows that run_dialog callers are waiting for, as after Cancel (a dialog is
// rejected, another window closed); every other window stays. Returns once that is done.
void cancel_dialogs();

// Registers fn to run on the GUI thread at shutdown, before the remaining windows are closed:
// for windows that a plain close would not end (one that refuses its close box, say).
void at_shutdown(std::function<void()> fn);

// Closes every window, releases waiting callers and parks the thread; returns once it has.
// The next request wakes the thread again. Safe to call more than once and from any thread; on
// the GUI thread itself it only schedules the stop. Never from code run under the loader's lock.
void shutdown();

// The same without waiting: for unload paths.
void release();

// On the main thread: makes the process's exit stop the GUI thread before anything else of it
// runs. Elsewhere nothing.
void arm_sentinel();

// Returns once a stop in progress has finished (at most a short while when the process ends).
void wait_stopped();

// The top-left corner of the screen the caller's screen callback names; empty when the callback
// is not set or names no screen.
std::optional<QPoint> chosen_screen_origin();

// Moves a top-level window to the chosen screen's top-left corner, if the callback chose one.
void place_on_chosen_screen(QWidget *w);

// Logical pixels per layout pixel: layouts are given for 96 dots per inch.
double layout_scale();

}  // namespace kx::orvex::gui
