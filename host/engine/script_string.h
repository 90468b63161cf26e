// The scripts' string type: std::string with the declarations scripts know from AngelScript's
// standard string add-on. The add-on's own registration formats numbers into a buffer sized from
// the requested width and precision alone, so formatFloat(1e300) wrote past it; this one sizes
// every result from the text it produces and formats independently of the C locale.
#pragma once

#include <cstdint>
#include <string>

#include "kx_platform.h"

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

// Registers the type, its string factory, methods and the format/parse functions. False (with the
// engine's message callback told why) when a registration fails.
bool register_script_string(AngelScript::asIScriptEngine *engine);

// The formatting behind the script functions, for tests. Options as in the scripts: 'l' left
// justify, '0' pad with zeros, '+' or ' ' before non-negative values, 'h'/'H' hexadecimal for the
// integer forms, 'e'/'E' exponent form for the floating-point one. Width and precision are capped
// at kMaxFieldWidth.
inline constexpr unsigned kMaxFieldWidth = 1u << 16;
KX_EXPORT std::string format_int(int64_t value, const std::string &options, unsigned width);
KX_EXPORT std::string format_uint(uint64_t value, const std::string &options, unsigned width);
KX_EXPORT std::string format_float(double value, const std::string &options, unsigned width,
                                   unsigned precision);
// Doubles as the + operators and formatFloat(x) write them: the shortest text that reads back.
KX_EXPORT std::string number_text(double value);
// Parsing from the start of text; *consumed counts the characters taken (0: no number).
KX_EXPORT int64_t parse_int(const std::string &text, unsigned base, unsigned *consumed);
KX_EXPORT uint64_t parse_uint(const std::string &text, unsigned base, unsigned *consumed);
KX_EXPORT double parse_float(const std::string &text, unsigned *consumed);

}  // namespace kx::host
