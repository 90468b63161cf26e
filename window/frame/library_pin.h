// Keeps this library mapped for the rest of the process.
#pragma once

namespace kx::orvex {

// Threads that run code of this library until the process ends (the GUI thread, .NET workers
// and the Mono runtime's threads): once one exists, unloading would pull the code from under them.
void pin_library();

}  // namespace kx::orvex
