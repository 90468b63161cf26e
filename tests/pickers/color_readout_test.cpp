// The readout line: RGB, HSL in single precision (truncated), and the hexadecimal form.
#include "color_readout.h"

#include <gtest/gtest.h>

namespace kx::pickers {
namespace {

TEST(ColorReadout, Format) {
  // HSL values worked out with every step rounded to single precision.
  const struct {
    uint32_t rgb;
    const char *text;
  } cases[] = {
      {0x123456, "(RGB)=( 18, 52, 86) / (HSB)=(210,166, 52) / #123456"},
      {0xFF123456, "(RGB)=( 18, 52, 86) / (HSB)=(210,166, 52) / #123456"},  // top byte ignored
      {0xFF007F, "(RGB)=(255,  0,127) / (HSB)=(330,255,127) / #FF007F"},
      {0xC8C80A, "(RGB)=(200,200, 10) / (HSB)=( 60,230,105) / #C8C80A"},  // red and green tie
      {0x010203, "(RGB)=(  1,  2,  3) / (HSB)=(210,127,  2) / #010203"},
      {0xFFFFFF, "(RGB)=(255,255,255) / (HSB)=(  0,  0,255) / #FFFFFF"},
      {0x000000, "(RGB)=(  0,  0,  0) / (HSB)=(  0,  0,  0) / #000000"},
      {0x0080FF, "(RGB)=(  0,128,255) / (HSB)=(209,255,127) / #0080FF"},
      {0x0AFA0A, "(RGB)=( 10,250, 10) / (HSB)=(120,244,130) / #0AFA0A"},
      {0x808080, "(RGB)=(128,128,128) / (HSB)=(  0,  0,128) / #808080"},
      {0xFA0A0A, "(RGB)=(250, 10, 10) / (HSB)=(  0,244,130) / #FA0A0A"},
  };
  for (const auto &c : cases) EXPECT_EQ(color_readout(c.rgb), c.text) << std::hex << c.rgb;
}

TEST(ColorReadout, HueStaysBelowAFullTurn) {
  for (uint32_t r = 0; r < 256; r += 15)
    for (uint32_t g = 0; g < 256; g += 15)
      for (uint32_t b = 0; b < 256; b += 15) {
        const Hsl h = rgb_to_hsl(uint8_t(r), uint8_t(g), uint8_t(b));
        EXPECT_GE(h.hue, 0.0f);
        EXPECT_LT(h.hue, 360.0f);
        EXPECT_GE(h.saturation, 0.0f);
        EXPECT_LE(h.saturation, 1.0f);
      }
}

}  // namespace
}  // namespace kx::pickers
