/* The HTML application window: OrvexEntry, its command records and its callbacks. */
#ifndef ORVEX_HTML_H
#define ORVEX_HTML_H

#include "kx_platform.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One display command, handed out by to_view; the caller's, valid until it has been carried
   out. Narrow strings are in the system code page, wide ones UTF-16. */
typedef struct orvex_to_viewt_t {
  int32_t width;  /* client width in pixels */
  int32_t height; /* client height in pixels */
  int32_t scroll; /* non-zero: the page shows scroll bars */
  int32_t reserved;
  char *func;        /* page script function */
  char *arg1;        /* its first argument */
  char *id;          /* element id; second argument of a script function */
  char *text;        /* narrow text */
  wchar16_t *wtext;  /* wide text */
  uint8_t free_id;   /* non-zero: id is released after the command */
  uint8_t free_text; /* non-zero: the text the command used is released */
  uint8_t reserved2[2];
} orvex_to_viewt_t;

/* Timer settings: read once when the window opens (interval), arg1 and arg2 at every tick. */
typedef struct tim_parm_t {
  int32_t interval; /* milliseconds; 0 or less: no timer */
  int32_t arg1;
  int32_t arg2;
} tim_parm_t;

typedef uint32_t(KX_STDCALL *orvex_to_view_fn)(orvex_to_viewt_t **out);
typedef void(KX_STDCALL *orvex_from_view_fn)(int32_t arg1, int32_t arg2, const char *tag,
                                             void *data);
typedef void (*orvex_free_mem_fn)(void *p);

typedef struct orvex_t {
  orvex_to_view_fn to_view;     /* next command: stores it in *out, returns its code word */
  orvex_from_view_fn from_view; /* events of the page; may be null. Called on a thread of the
                                   window's, one event at a time, while the window thread goes
                                   on serving windows (a handler may open a dialog or a view) */
  orvex_free_mem_fn free_mem;   /* releases the strings of a command record */
  tim_parm_t *timer;            /* may be null */
} orvex_t;

/* Code word: bit 31 asks for the next command at once; the rest is the command code. */
#define ORVEX_MORE 0x80000000u
enum {
  ORVEX_CMD_TITLE_W = 0x10,
  ORVEX_CMD_TITLE_A = 0x11,
  ORVEX_CMD_DOCUMENT_W = 0x20,
  ORVEX_CMD_DOCUMENT_A = 0x21,
  ORVEX_CMD_TEXT_W = 0x30,
  ORVEX_CMD_TEXT_A = 0x31,
  ORVEX_CMD_HTML_W = 0x32,
  ORVEX_CMD_HTML_A = 0x33,
  ORVEX_CMD_CALL_W = 0x40,
  ORVEX_CMD_CALL_A = 0x41,
  ORVEX_CMD_READ_W = 0x50,
  ORVEX_CMD_READ_A = 0x51,
  ORVEX_CMD_CLOSE = 0x40000000
};

/* Runs the HTML window until it closes; the calling thread waits meanwhile. One window at a
   time: a call while one is open returns at once. */
typedef void(KX_STDCALL *OrvexEntry_fn)(orvex_t *entry);
KX_EXPORT void KX_STDCALL OrvexEntry(orvex_t *entry);

#ifdef __cplusplus
}

#include <cstddef>
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(orvex_t) == 16 && offsetof(orvex_t, timer) == 12);
static_assert(sizeof(tim_parm_t) == 12);
static_assert(sizeof(orvex_to_viewt_t) == 40);
static_assert(offsetof(orvex_to_viewt_t, func) == 16 && offsetof(orvex_to_viewt_t, arg1) == 20 &&
              offsetof(orvex_to_viewt_t, id) == 24 && offsetof(orvex_to_viewt_t, text) == 28 &&
              offsetof(orvex_to_viewt_t, wtext) == 32 &&
              offsetof(orvex_to_viewt_t, free_id) == 36 &&
              offsetof(orvex_to_viewt_t, free_text) == 37);
#else
static_assert(sizeof(orvex_t) == 32 && offsetof(orvex_t, timer) == 24);
static_assert(sizeof(tim_parm_t) == 12);
static_assert(sizeof(orvex_to_viewt_t) == 64);
static_assert(offsetof(orvex_to_viewt_t, func) == 16 && offsetof(orvex_to_viewt_t, arg1) == 24 &&
              offsetof(orvex_to_viewt_t, id) == 32 && offsetof(orvex_to_viewt_t, text) == 40 &&
              offsetof(orvex_to_viewt_t, wtext) == 48 &&
              offsetof(orvex_to_viewt_t, free_id) == 56 &&
              offsetof(orvex_to_viewt_t, free_text) == 57);
#endif
static_assert(offsetof(orvex_to_viewt_t, scroll) == 8);
#endif

#endif
