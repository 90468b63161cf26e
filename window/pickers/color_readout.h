// The one-line readout of the colour under the mouse: RGB, the standard HSL model in single
// precision, and the hexadecimal form.
#pragma once

#include <cstdint>
#include <string>

namespace kx::pickers {

struct Hsl {
  float hue;         // degrees, 0 up to 360
  float saturation;  // 0-1
  float lightness;   // 0-1
};

Hsl rgb_to_hsl(uint8_t r, uint8_t g, uint8_t b);

// "(RGB)=(  R,  G,  B) / (HSB)=(  H,  S,  L) / #RRGGBB" for rgb = 0x00RRGGBB.
std::string color_readout(uint32_t rgb);

}  // namespace kx::pickers
