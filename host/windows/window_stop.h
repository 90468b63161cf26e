// Stopping the window library before anything is unloaded.
#pragma once

namespace kx::host {

// Closes the windows of the window library the host itself bound (data views, HTML windows,
// the font picker) and stops its GUI thread, if that library is loaded; returns when that is
// done. Called from ordinary code, never from a destructor: the GUI thread may need the dynamic
// loader to finish, and a destructor run by dlclose or exit holds the loader's lock.
void stop_host_windows();

// Ctrl-C at the prompt, from any thread, and only when the window library is loaded already:
// the JScript code running now stops, and the dialogs the running input waits in are cancelled
// (the data views and other windows stay).
void interrupt_window_scripts();
void cancel_host_dialogs();

}  // namespace kx::host
