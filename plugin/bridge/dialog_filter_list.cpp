/*
 * Cuts the text in place: "A;*.a" becomes "A", "*.a" and an empty string.
 */
#include "dialog_filter_list.h"

namespace kx::bridge {

void close_filter_list(char16_t *list, size_t len) {
  for (size_t i = 0; i < len; ++i) {
    if (list[i] == u';') list[i] = 0;
  }
  list[len] = 0;
  list[len + 1] = 0;
}

}  // namespace kx::bridge
