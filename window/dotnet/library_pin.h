// Keeps this library mapped for the rest of the process.
#pragma once

namespace kx::dotnet {

// Worker threads (and the Mono runtime's threads) run code of this library until the process
// ends; once one exists, unloading the library would pull the code from under them.
void pin_library();

}  // namespace kx::dotnet
