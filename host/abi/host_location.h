// Where the host library was loaded from: the plug-in and the window library sit beside it.
#pragma once

#include <string>

#include "kx_platform.h"

namespace kx::host {

// The folder that holds the host library.
KX_EXPORT std::string host_library_folder();

}  // namespace kx::host
