// The session on a terminal: a prompt with line editing (libedit), a history kept between
// sessions, Tab completion from the reference, Ctrl-C to drop a line, Ctrl-D to leave.
#pragma once

#include <string>

namespace kx::host {

class ReplSession;
class CompletionIndex;

// Reads and runs inputs until Ctrl-D; `wake_fd` becomes readable when Ctrl-C was pressed.
// Returns 0: what failed was shown as it happened.
int run_terminal(ReplSession &session, const CompletionIndex &index, int wake_fd);

// The history file: $XDG_DATA_HOME/velloc/history, else ~/.local/share/velloc/history; empty
// when neither can be told.
std::string history_path();

}  // namespace kx::host
