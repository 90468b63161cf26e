// Readout text of the colour picker.
#include "color_readout.h"

#include <algorithm>
#include <cstdio>

namespace kx::pickers {

Hsl rgb_to_hsl(uint8_t r8, uint8_t g8, uint8_t b8) {
  const float r = r8 / 255.0f, g = g8 / 255.0f, b = b8 / 255.0f;
  const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
  Hsl out{0.0f, 0.0f, (mx + mn) / 2.0f};
  if (mx == mn) return out;
  const float d = mx - mn;
  out.saturation = out.lightness <= 0.5f ? d / (mx + mn) : d / (2.0f - mx - mn);
  float h;
  if (r == mx)
    h = (g - b) / d;
  else if (g == mx)
    h = 2.0f + (b - r) / d;
  else
    h = 4.0f + (r - g) / d;
  h *= 60.0f;
  if (h < 0.0f) h += 360.0f;
  out.hue = h;
  return out;
}

std::string color_readout(uint32_t rgb) {
  const unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  const Hsl hsl = rgb_to_hsl(r, g, b);
  char text[96];
  std::snprintf(text, sizeof text, "(RGB)=(%3u,%3u,%3u) / (HSB)=(%3u,%3u,%3u) / #%02X%02X%02X", r,
                g, b, unsigned(hsl.hue), unsigned(hsl.saturation * 255.0f),
                unsigned(hsl.lightness * 255.0f), r, g, b);
  return text;
}

}  // namespace kx::pickers
