/* Basic platform definitions shared by the host, the plug-in and the window library. */
#ifndef KX_PLATFORM_H
#define KX_PLATFORM_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
/* UTF-16 text at every boundary; wchar_t is 32 bits on this platform. */
typedef char16_t wchar16_t;
#define KX_EXTERN_C extern "C"
#else
#include <uchar.h>
typedef char16_t wchar16_t;
#define KX_EXTERN_C
#endif

/* The standard Win32 calling convention on 32-bit Windows; the native one elsewhere. */
#if defined(_WIN32) && !defined(_WIN64)
#define KX_STDCALL __stdcall
#else
#define KX_STDCALL
#endif

#define KX_EXPORT __attribute__((visibility("default")))

#endif
