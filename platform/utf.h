// UTF-8 <-> UTF-16 conversion for text crossing the script/plug-in boundary.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kx::platform {

// Ill-formed input is replaced with U+FFFD so that a path or message is never lost.
std::u16string utf8_to_utf16(std::string_view in);
std::string utf16_to_utf8(std::u16string_view in);

// Strict forms: nullopt on ill-formed input.
std::optional<std::u16string> utf8_to_utf16_strict(std::string_view in);
std::optional<std::string> utf16_to_utf8_strict(std::u16string_view in);

// Decodes UTF-8 into a caller's buffer of cap units, ill-formed bytes as U+FFFD; stops before a
// character that would not fit whole. Returns the units written.
size_t utf8_to_utf16_into(std::string_view in, char16_t *out, size_t cap);

// Length of a NUL-terminated UTF-16 text.
size_t u16len(const char16_t *s);

}  // namespace kx::platform
