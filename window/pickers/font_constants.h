// Windows values the font picker's records carry: character sets, pitch and family bits, font
// types, and the picker's control ranges and lock bits.
#pragma once

#include <cstdint>

namespace kx::pickers {

enum : uint8_t {
  kAnsiCharset = 0,
  kDefaultCharset = 1,
  kSymbolCharset = 2,
  kShiftJisCharset = 128,
  kHangulCharset = 129,
  kGb2312Charset = 134,
  kChineseBig5Charset = 136,
  kGreekCharset = 161,
  kTurkishCharset = 162,
  kVietnameseCharset = 163,
  kHebrewCharset = 177,
  kArabicCharset = 178,
  kBalticCharset = 186,
  kRussianCharset = 204,
  kThaiCharset = 222,
  kEastEuropeCharset = 238,
};

enum : uint8_t { kFixedPitch = 1, kVariablePitch = 2 };
enum : uint8_t {
  kFamilyDontCare = 0x00,
  kFamilyRoman = 0x10,
  kFamilySwiss = 0x20,
  kFamilyModern = 0x30,
  kFamilyScript = 0x40,
  kFamilyDecorative = 0x50,
};
enum : int32_t { kRasterFontType = 1, kDeviceFontType = 2, kTrueTypeFontType = 4 };

// disable bits: a set bit locks the control.
enum : uint32_t {
  kLockHeight = 0x01,
  kLockWidth = 0x02,
  kLockExtraSpace = 0x04,
  kLockEscapement = 0x08,
  kLockPrecision = 0x10,
  kLockQuality = 0x20,
  kLockStyle = 0x40,  // italic, underline, strike-out and weight
};

// The pitch and type filter lists, item by item.
constexpr uint8_t ct_pfl[2] = {kVariablePitch, kFixedPitch};
constexpr int32_t ct_type[3] = {kTrueTypeFontType, kDeviceFontType, kRasterFontType};

}  // namespace kx::pickers
