// Keeps Qt's start-up chatter out of a host's output: notes about how the application was set up
// that are no fault of the script and that a user would take for errors.
#pragma once

namespace kx::orvex {

// Installs a message filter in front of the process's handler (once) and turns off the web
// engine's context report. The environment's QT_LOGGING_RULES still win.
void quiet_qt_messages();

// True for a message that is only start-up chatter.
bool is_startup_chatter(const char *category, const char *message);

}  // namespace kx::orvex
