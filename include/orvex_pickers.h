/* Records of the colour and font pickers (slots 2 and 3 of the dialog table). */
#ifndef ORVEX_PICKERS_H
#define ORVEX_PICKERS_H

#include "orvex_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The colour picker's request and result. RGB values are 0x00RRGGBB; bits 24-31 are ignored
   when read. */
struct orvex_color_t {
  const wchar16_t *title; /* caption; null gives an empty one */
  uint32_t color;         /* current colour in, chosen colour out (bits 24-31 cleared) */
  uint32_t color2[4];     /* gradient corners: top-left, top-right, bottom-left, bottom-right */
  uint32_t color3[22];    /* the stored strip, left to right */
  uint8_t result;         /* 1 after OK */
  uint8_t reserved[3];
};

/* One row of a named-colour table: a COLORREF (0x00BBGGRR) and a constant name. */
typedef struct orvex_class_color_colorname_t {
  uint32_t color;
  const wchar16_t *name;
} orvex_class_color_colorname_t;

/* The Windows logical font, in its own layout. */
typedef struct LOGFONTW {
  int32_t lfHeight;
  int32_t lfWidth;
  int32_t lfEscapement; /* tenths of a degree, counter-clockwise */
  int32_t lfOrientation;
  int32_t lfWeight;
  uint8_t lfItalic;
  uint8_t lfUnderline;
  uint8_t lfStrikeOut;
  uint8_t lfCharSet;
  uint8_t lfOutPrecision;
  uint8_t lfClipPrecision;
  uint8_t lfQuality;
  uint8_t lfPitchAndFamily; /* pitch in bits 0-3, family in bits 4-7 */
  wchar16_t lfFaceName[32];
} LOGFONTW;

/* One enumerated font as the system reports it. */
typedef struct ENUMLOGFONTEXW {
  LOGFONTW elfLogFont;
  wchar16_t elfFullName[64];
  wchar16_t elfStyle[32];
  wchar16_t elfScript[32];
} ENUMLOGFONTEXW;

/* An enumerated font with its type bits (1 raster, 2 device, 4 TrueType). */
typedef struct font_enum_t {
  ENUMLOGFONTEXW elf;
  int32_t font_type;
} font_enum_t;

/* The font picker's request and result. */
struct orvex_font_t {
  const wchar16_t *title; /* caption; null gives an empty one */
  LOGFONTW font;          /* initial values and enumeration filter in, chosen font out */
  int32_t extra_space;    /* extra space between characters, logical units */
  uint32_t disable;       /* controls locked by the caller */
  uint8_t result;         /* 1 when OK was pressed and the font was found */
  uint8_t reserved[3];
};

#ifdef __cplusplus
}

static_assert(sizeof(LOGFONTW) == 92 && offsetof(LOGFONTW, lfWeight) == 16);
static_assert(offsetof(LOGFONTW, lfItalic) == 20 && offsetof(LOGFONTW, lfPitchAndFamily) == 27);
static_assert(offsetof(LOGFONTW, lfFaceName) == 28);
static_assert(sizeof(ENUMLOGFONTEXW) == 348 && offsetof(ENUMLOGFONTEXW, elfFullName) == 92);
static_assert(offsetof(ENUMLOGFONTEXW, elfStyle) == 220 &&
              offsetof(ENUMLOGFONTEXW, elfScript) == 284);
static_assert(sizeof(font_enum_t) == 352 && offsetof(font_enum_t, font_type) == 348);
#if UINTPTR_MAX == 0xffffffffu
static_assert(sizeof(orvex_color_t) == 116 && offsetof(orvex_color_t, color) == 4);
static_assert(offsetof(orvex_color_t, color2) == 8 && offsetof(orvex_color_t, color3) == 24);
static_assert(offsetof(orvex_color_t, result) == 112 && offsetof(orvex_color_t, reserved) == 113);
static_assert(sizeof(orvex_class_color_colorname_t) == 8);
static_assert(sizeof(orvex_font_t) == 108 && offsetof(orvex_font_t, font) == 4);
static_assert(offsetof(orvex_font_t, font) + offsetof(LOGFONTW, lfItalic) == 24);
static_assert(offsetof(orvex_font_t, font) + offsetof(LOGFONTW, lfFaceName) == 32);
static_assert(offsetof(orvex_font_t, extra_space) == 96 && offsetof(orvex_font_t, disable) == 100);
static_assert(offsetof(orvex_font_t, result) == 104 && offsetof(orvex_font_t, reserved) == 105);
#else
static_assert(sizeof(orvex_color_t) == 120 && offsetof(orvex_color_t, color) == 8);
static_assert(offsetof(orvex_color_t, color2) == 12 && offsetof(orvex_color_t, color3) == 28);
static_assert(offsetof(orvex_color_t, result) == 116 && offsetof(orvex_color_t, reserved) == 117);
static_assert(sizeof(orvex_class_color_colorname_t) == 16);
static_assert(sizeof(orvex_font_t) == 112 && offsetof(orvex_font_t, font) == 8);
static_assert(offsetof(orvex_font_t, extra_space) == 100 && offsetof(orvex_font_t, disable) == 104);
static_assert(offsetof(orvex_font_t, result) == 108 && offsetof(orvex_font_t, reserved) == 109);
#endif
#endif

#endif
