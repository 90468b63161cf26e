// Windows code pages over iconv.
#pragma once

#include <string>
#include <string_view>

namespace kx::platform {

// The iconv name of a Windows code page; -1 and 0 mean the locale's codeset (UTF-8 when the
// process has not chosen one). Null for a code page we do not know.
const char *iconv_name(int cp);

// UTF-16 to multibyte; characters the code page cannot hold become its default character.
// False for an unknown code page or a converter failure.
bool wide_to_multibyte(std::u16string_view in, int cp, std::string &out);

// Multibyte to UTF-16; false for an unknown code page or any sequence invalid in it.
bool multibyte_to_wide(std::string_view in, int cp, std::u16string &out);

}  // namespace kx::platform
