// The writable callback table, for the services inside this library.
#pragma once

#include "orvex_api.h"

namespace kx::orvex {
OrvexCallbackAPI_t *callbacks();
}  // namespace kx::orvex
