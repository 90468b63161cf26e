// Storing a call or evaluation result into the record by its requested kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "orvex_dotnet.h"

namespace kx::dotnet {

// A new C-heap copy of text in ret.str; false when memory runs out.
bool store_text(cdc_call_t &rec, std::u16string_view text);

// Number parsers for result texts: surrounding white space and a leading sign are allowed,
// anything else (a fraction for the integer forms, overflow, trailing text) fails.
std::optional<uint64_t> parse_u64(std::u16string_view text);
std::optional<int64_t> parse_s64(std::u16string_view text);
// Also accepts thousands separators in the integer part, an exponent, "Infinity" and "NaN".
std::optional<double> parse_double(std::u16string_view text);

// Stores a result that is only known by its text form (req_ret 2, 3 or 4): a text that does
// not parse gives 0.
void store_parsed(cdc_call_t &rec, std::u16string_view text);

}  // namespace kx::dotnet
