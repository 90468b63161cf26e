/* Requests and element descriptors of the data view windows (table 4 of OrvexAPI). */
#ifndef ORVEX_VIEWS_H
#define ORVEX_VIEWS_H

#include "orvex_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One element of a view. The same layout serves all three views; what `data` points to depends
   on `kind` and on the view (the ORVEX_VIEW_* kinds below). Coordinates and values are bytes. */
struct orvex_view1s_t {
  uint32_t color;      /* 0xAARRGGBB; images ignore it, dots and tints use the low 24 bits */
  uint32_t count;      /* points of a scatter or line kind */
  uint8_t kind;        /* 1-11; any other value is skipped */
  uint8_t reserved[3]; /* unused */
  const void *data;    /* the caller's array, read at every redraw */
};
typedef struct orvex_view1s_t orvex_view1s_t;
typedef struct orvex_view1s_t orvex_view2s_t;
typedef struct orvex_view1s_t orvex_view3s_t;

enum {
  ORVEX_VIEW_COLOR_IMAGE = 1, /* RGB image (2-D) or volume (3-D) */
  ORVEX_VIEW_VALUE_COLOR = 2, /* RGB columns indexed by value: [v][x] (1-D), [v][y][x] (2-D) */
  ORVEX_VIEW_VALUE_DOTS = 3,  /* value bytes, one dot per position */
  ORVEX_VIEW_TINTED = 4,      /* value bytes shown from white (0) to the colour (255) */
  ORVEX_VIEW_SCATTER = 5,     /* `count` tuples of coordinates and a value */
  ORVEX_VIEW_LINE_X = 6,      /* `count` pairs (x, v) */
  ORVEX_VIEW_LINE_Y = 7,      /* `count` pairs (y, v) */
  ORVEX_VIEW_LINE_Z = 8,      /* `count` pairs (z, v) */
  ORVEX_VIEW_LINE_XY = 9,     /* `count` pairs (x, y) */
  ORVEX_VIEW_LINE_YZ = 10,    /* `count` pairs (y, z) */
  ORVEX_VIEW_LINE_ZX = 11     /* `count` pairs (z, x) */
};

/* The readout callbacks: the point under the mouse in data coordinates and the picture's colour
   there. The text returned (system ANSI code page) stays the caller's; null changes nothing. */
typedef const char *(KX_STDCALL *orvex_readout1_fn)(uint32_t x, uint8_t red, uint8_t green,
                                                    uint8_t blue);
typedef const char *(KX_STDCALL *orvex_readout2_fn)(uint32_t x, uint32_t y, uint8_t red,
                                                    uint8_t green, uint8_t blue);
typedef const char *(KX_STDCALL *orvex_readout3_fn)(uint32_t x, uint32_t y, uint32_t z, uint8_t red,
                                                    uint8_t green, uint8_t blue);

/* A view request. The caller keeps the record, the title, the descriptors and their data alive
   until the view's handle is signalled. The window writes only `closed`. */
struct orvex_view1v_t {
  const wchar16_t *title; /* caption, read once; null gives an empty caption */
  uint8_t closed;         /* set to 1 by the Close button, never cleared */
  uint8_t reserved[3];
  uint32_t count;                 /* descriptors, read once */
  orvex_readout1_fn readout;      /* may be null: the window then shows the point itself */
  const orvex_view1s_t *elements; /* `count` descriptors, the pointer read once */
};

struct orvex_view2v_t {
  const wchar16_t *title;
  uint8_t closed;
  uint8_t reserved[3];
  uint32_t count;
  orvex_readout2_fn readout;
  const orvex_view2s_t *elements;
};

struct orvex_view3v_t {
  const wchar16_t *title;
  uint8_t closed;
  uint8_t reserved[3];
  uint32_t count;
  orvex_readout3_fn readout;
  const orvex_view3s_t *elements;
};

/* The handle OrvexView1, OrvexView2 and OrvexView3 return is signalled once the view's window has
   closed, also when the library closes it at OrvexShutdown or unload. OrvexWaitHandle returns 1
   when it is signalled within ms milliseconds (0xFFFFFFFF waits forever), else 0 (also for a
   handle that is not open). OrvexCloseHandle releases it; the window is not affected. */
typedef int32_t(KX_STDCALL *OrvexWaitHandle_fn)(void *h, uint32_t ms);
typedef void(KX_STDCALL *OrvexCloseHandle_fn)(void *h);
KX_EXPORT int32_t KX_STDCALL OrvexWaitHandle(void *h, uint32_t ms);
KX_EXPORT void KX_STDCALL OrvexCloseHandle(void *h);

/* For the script host: closes the view window of an open handle, as its close box does (the
   request's closed flag is not set), and waits up to ms milliseconds for it to go. 1 when it
   has gone, else 0 (also for a handle that is not open). The handle stays open. */
typedef int32_t(KX_STDCALL *OrvexHostCloseView_fn)(void *h, uint32_t ms);
KX_EXPORT int32_t KX_STDCALL OrvexHostCloseView(void *h, uint32_t ms);

#ifdef __cplusplus
}

#define ORVEX_VIEW_REQUEST_LAYOUT(type, closed_at, count_at, readout_at, elements_at, size)       \
  static_assert(offsetof(type, title) == 0 && offsetof(type, closed) == (closed_at) &&            \
                offsetof(type, reserved) == (closed_at) + 1 &&                                    \
                offsetof(type, count) == (count_at) && offsetof(type, readout) == (readout_at) && \
                offsetof(type, elements) == (elements_at) && sizeof(type) == (size))
#if UINTPTR_MAX == 0xffffffffu
ORVEX_VIEW_REQUEST_LAYOUT(orvex_view1v_t, 4, 8, 12, 16, 20);
ORVEX_VIEW_REQUEST_LAYOUT(orvex_view2v_t, 4, 8, 12, 16, 20);
ORVEX_VIEW_REQUEST_LAYOUT(orvex_view3v_t, 4, 8, 12, 16, 20);
static_assert(offsetof(orvex_view1s_t, color) == 0 && offsetof(orvex_view1s_t, count) == 4 &&
              offsetof(orvex_view1s_t, kind) == 8 && offsetof(orvex_view1s_t, reserved) == 9 &&
              offsetof(orvex_view1s_t, data) == 12 && sizeof(orvex_view1s_t) == 16);
#else
ORVEX_VIEW_REQUEST_LAYOUT(orvex_view1v_t, 8, 12, 16, 24, 32);
ORVEX_VIEW_REQUEST_LAYOUT(orvex_view2v_t, 8, 12, 16, 24, 32);
ORVEX_VIEW_REQUEST_LAYOUT(orvex_view3v_t, 8, 12, 16, 24, 32);
static_assert(offsetof(orvex_view1s_t, color) == 0 && offsetof(orvex_view1s_t, count) == 4 &&
              offsetof(orvex_view1s_t, kind) == 8 && offsetof(orvex_view1s_t, reserved) == 9 &&
              offsetof(orvex_view1s_t, data) == 16 && sizeof(orvex_view1s_t) == 24);
#endif
#undef ORVEX_VIEW_REQUEST_LAYOUT
#endif

#endif
