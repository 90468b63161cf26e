// The colour picker's colour models: HSY (hue 0-255 for a full turn, chroma, BT.601 luma) and
// YIQ, in double precision over vectors ordered blue, green, red.
#pragma once

#include <cstdint>

namespace kx::pickers {

// out = m (row-major 3 x 3) times v.
void mx3x3(double out[3], const double m[9], const double v[3]);

// hsy = (hue, chroma, luma) of bgr; all zero when B + G + R < 1.
void rgb2hsy(double hsy[3], const double bgr[3]);

// bgr of hsy = (hue, chroma, luma), each component clamped to 0-255.
void hsy2rgb(double bgr[3], const double hsy[3]);

// bgr of yiq = (Y, I, Q) with I and Q centred on 127.5, clamped to 0-255.
void yiq2rgb(double bgr[3], const double yiq[3]);

// The unit direction of a hue, split out of hsy2rgb so that a plane of one hue per column
// computes its cosine and sine once; hsy2rgb_dir(bgr, hue_dir(h), c, y) equals hsy2rgb exactly.
struct HueDir {
  double cos_a;
  double sin_a;
};
HueDir hue_dir(double hue);
void hsy2rgb_dir(double bgr[3], HueDir dir, double chroma, double luma);

// A component becomes a pixel byte by truncation toward zero.
inline uint8_t to_byte(double v) { return static_cast<uint8_t>(v); }

}  // namespace kx::pickers
