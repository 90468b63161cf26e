// Dialogs that answer themselves, for demonstrations and unattended runs: once armed, each new
// dialog takes its current value a while after it appears, as if the user had pressed OK.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace kx::orvex::gui {

// The next `count` dialogs (every one when count is negative; none from now on when 0) are
// answered `delay_ms` milliseconds after they appear. From any thread.
void arm_auto_answer(uint32_t delay_ms, int32_t count);

// On the GUI thread, for the top-level windows a dialog request has just opened: schedules the
// answer of the dialogs among them while the arming lasts.
void auto_answer_new(const std::vector<QPointer<QWidget>> &windows);

}  // namespace kx::orvex::gui
