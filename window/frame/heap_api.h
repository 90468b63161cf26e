/*
 * Declares string copies made with malloc, so free releases them; null gives null.
 */
#pragma once

#include "kx_platform.h"

namespace kx::orvex {
char *heap_strdup(const char *s);
wchar16_t *heap_wcsdup(const wchar16_t *s);
}  // namespace kx::orvex
