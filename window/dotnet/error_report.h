// Pending errors of a record and their delivery to the caller's error_out.
#pragma once

#include <string_view>

#include "orvex_dotnet.h"

namespace kx::dotnet {

inline constexpr const char *kErrNoMem = "Out of memory.\n";
inline constexpr const char *kErrMisc = "Caught an exception.\n";

// UTF-8 copy with CR LF and lone CR turned into LF, on the C heap; null when memory runs out.
char *str2char(std::u16string_view text);

// Records err (kept if one is already pending) and, when given, the text of the failure.
void set_error(cdc_call_t *p, uint8_t err, const std::u16string *text);

// Hands the pending error of p to error_out on the calling thread and clears it. A null
// record stands for a record that could not be allocated.
void throw_except(cdc_call_t *p);

}  // namespace kx::dotnet
