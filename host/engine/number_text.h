// Numbers as text that reads back: the shortest decimal text that parses as the same value.
#pragma once

#include <string>

#include "kx_platform.h"

namespace kx::host {

// The shortest text that reads back as the same double, laid out as Python's repr lays it out
// (without its ".0" on whole numbers): "0.1", "0.3333333333333333", "1e+16", "5e-324", "-0",
// "inf", "-inf", "nan".
KX_EXPORT std::string shortest_double_text(double value);
// The same for a float: the shortest text that reads back as the same float ("0.1" for 0.1f).
KX_EXPORT std::string shortest_float_text(float value);

}  // namespace kx::host
