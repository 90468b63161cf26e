// The HSY and YIQ models at the points where they are defined to be exact.
#include "color_models.h"

#include <gtest/gtest.h>

#include "color_reference.h"

namespace kx::pickers {
namespace {

// Exercises the colour conversions on triples of doubles, with RGB colours held in B, G, R order.
// Grey, black and full-luma inputs must give exact results. Other colours are compared with the
// separately written formulas in ref, within a tolerance for doubles or as truncated bytes. Each
// test stands alone and shares no state, so a failure points to one conversion.
TEST(ColorModels, MatrixTimesVectorIsRowMajor) {
  const double m[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const double v[3] = {1, 10, 100};
  double out[3];
  mx3x3(out, m, v);
  EXPECT_EQ(out[0], 321);
  EXPECT_EQ(out[1], 654);
  EXPECT_EQ(out[2], 987);
}

TEST(ColorModels, GreysAndBlackHaveHueAndChromaZero) {
  // Rounding leaves B-Y of white at 1.4e-14; its angle would give hue 191.25.
  struct Case {
    // An input of 0.3 expects luma 0, not 0.3, so a level this close to black is reported as
    // black; 1 already keeps its own luma.
    double v, luma;
  } cases[] = {{255, 255}, {128, 128}, {1, 1}, {0.3, 0}, {0, 0}};
  for (const Case &c : cases) {
    const double bgr[3] = {c.v, c.v, c.v};
    double hsy[3];
    rgb2hsy(hsy, bgr);
    EXPECT_EQ(hsy[0], 0.0) << c.v;
    EXPECT_EQ(hsy[1], 0.0) << c.v;
    EXPECT_NEAR(hsy[2], c.luma, 1e-12) << c.v;
  }
}

TEST(ColorModels, PrimaryHuesAndLuma) {
  // Red lies at angle 0 of (R-Y, B-Y), so its hue is 0 (or a full turn); blue a quarter turn
  // the other way: atan2(0.886, -0.114) / -step + 255.
  struct Case {
    double b, g, r;
  } cases[] = {{0, 0, 255}, {255, 0, 0}, {0, 255, 0}, {40, 200, 90}, {250, 3, 77}};
  for (const Case &c : cases) {
    const double bgr[3] = {c.b, c.g, c.r};
    double hsy[3];
    rgb2hsy(hsy, bgr);
    const double y = 0.114 * c.b + 0.587 * c.g + 0.299 * c.r;
    EXPECT_NEAR(hsy[2], y, 1e-9);
    // Chroma is the length of (R-Y, B-Y). For {40, 200, 90} luma is 148.87, the differences are
    // -58.87 and -108.87, and chroma is about 123.77.
    EXPECT_NEAR(hsy[1], std::hypot(c.r - y, c.b - y), 1e-9);
    EXPECT_NEAR(hsy[0], ref::hue_of(c.b, c.g, c.r), 1e-9);
    EXPECT_GE(hsy[0], 0.0);
    // The upper bound is strict: hue 255 is a full turn and must come back as 0.
    EXPECT_LT(hsy[0], 255.0);
  }
}

// Chroma is scaled by 1 - (|127.5 - luma| / 127.5)^2, which is exactly 0 at both ends, so even
// chroma 1000 must vanish without a rounding residue.
TEST(ColorModels, HsyAtLumaZeroAndFullIsGreyForAnyChroma) {
  for (double luma : {0.0, 255.0})
    for (double hue : {0.0, 31.0, 100.5, 254.9})
      for (double chroma : {0.0, 90.0, 255.0, 1000.0}) {
        const double hsy[3] = {hue, chroma, luma};
        double bgr[3];
        hsy2rgb(bgr, hsy);
        EXPECT_EQ(bgr[0], luma);
        EXPECT_EQ(bgr[1], luma);
        EXPECT_EQ(bgr[2], luma);
      }
}

TEST(ColorModels, HsyAndYiqMatchTheirFormulasAndClamp) {
  for (double hue = 0; hue < 255; hue += 17.3)
    for (double chroma : {0.0, 40.0, 255.0})
      for (double luma : {1.0, 60.0, 127.5, 200.0, 254.0}) {
        const double hsy[3] = {hue, chroma, luma};
        double bgr[3];
        hsy2rgb(bgr, hsy);
        const ref::Bgr want = ref::hsy2rgb(hue, chroma, luma);
        EXPECT_EQ((ref::Bgr{to_byte(bgr[0]), to_byte(bgr[1]), to_byte(bgr[2])}), want)
            << hue << " " << chroma << " " << luma;
        // The doubles themselves must be in range, so the clamp has to happen in hsy2rgb and not
        // in the later conversion to bytes.
        for (double c : bgr) {
          EXPECT_GE(c, 0.0);
          EXPECT_LE(c, 255.0);
        }
      }
  for (double i = 0; i < 256; i += 51)
    for (double q = 0; q < 256; q += 51) {
      const double yiq[3] = {127.5, i, q};
      double bgr[3];
      yiq2rgb(bgr, yiq);
      EXPECT_EQ((ref::Bgr{to_byte(bgr[0]), to_byte(bgr[1]), to_byte(bgr[2])}),
                ref::yiq2rgb(127.5, i, q));
    }
  const double centre[3] = {127.5, 127.5, 127.5};
  double grey[3];
  yiq2rgb(grey, centre);
  EXPECT_EQ(to_byte(grey[0]), 127);
  EXPECT_EQ(to_byte(grey[2]), 127);
}

TEST(ColorModels, BytesTruncateTowardZero) {
  EXPECT_EQ(to_byte(254.999), 254);
  EXPECT_EQ(to_byte(0.99), 0);
  EXPECT_EQ(to_byte(255.0), 255);
}

}  // namespace
}  // namespace kx::pickers
