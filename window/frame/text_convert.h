// Text conversion helpers of table 0: code pages and CR/LF line ends.
#pragma once

#include <cstddef>

#include "kx_platform.h"

extern "C" {
char *KX_STDCALL wcs2mbcs(const wchar16_t *wp, int cp);
wchar16_t *KX_STDCALL mbcs2wcs(const char *p, int cp);
wchar16_t *KX_STDCALL wcs_crlf2cr(wchar16_t *dst, const wchar16_t *src);
char *KX_STDCALL sbcs_crlf2cr(char *dst, const char *src);
char *KX_STDCALL mbcs_crlf2cr(char *dst, const char *src, int cp);
wchar16_t *KX_STDCALL wcs_cr2crlf(wchar16_t *dst, const wchar16_t *src);
char *KX_STDCALL sbcs_cr2crlf(char *dst, const char *src);
char *KX_STDCALL mbcs_cr2crlf(char *dst, const char *src, int cp);
}

namespace kx::orvex {
// The allocator behind every buffer these helpers return (malloc; tests replace it to
// exercise the out-of-memory paths). Results are always released with free().
extern void *(*text_alloc)(size_t size);
}  // namespace kx::orvex
