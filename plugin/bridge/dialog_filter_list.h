// The script's filter text "description;pattern;description;pattern" as the file dialog's list
// of zero-terminated strings that ends with an empty string.
#pragma once

#include <cstddef>

namespace kx::bridge {

// Turns the text of `len` units in `list` (which holds len + 2 units) into that list in place:
// every ';' becomes a string end and two terminators follow, so the list is closed whether or
// not the text ends with ';'.
void close_filter_list(char16_t *list, size_t len);

}  // namespace kx::bridge
