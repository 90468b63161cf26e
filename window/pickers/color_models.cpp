// HSY and YIQ conversions of the colour picker.
#include "color_models.h"

#include <cmath>

namespace kx::pickers {
namespace {

constexpr double kStep = 0.024639942381096416;  // 2 pi / 255: one hue unit in radians

constexpr double kGreyResidue = 1e-9;  // far below the 1/255 of one byte step

constexpr double kToYuv[9] = {0.114, 0.587, 0.299, -0.114, -0.587, 0.701, 0.886, -0.587, -0.299};
constexpr double kFromYuv[9] = {1.0, 0.0, 1.0, 1.0, -0.509369676320273, -0.194207836456559,
                                1.0, 1.0, 0.0};
constexpr double kFromYiq[9] = {1.0, -1.317351577983245, 1.779628074441962,
                                1.0, -0.324402561409881, -0.676861909687404,
                                1.0, 1.13913840614612,   0.650302142140878};

double clamp_byte(double v) { return v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v); }

}  // namespace

void mx3x3(double out[3], const double m[9], const double v[3]) {
  for (int i = 0; i < 3; ++i) out[i] = m[3 * i] * v[0] + m[3 * i + 1] * v[1] + m[3 * i + 2] * v[2];
}

void rgb2hsy(double hsy[3], const double bgr[3]) {
  if (bgr[0] + bgr[1] + bgr[2] < 1.0) {
    hsy[0] = hsy[1] = hsy[2] = 0.0;
    return;
  }
  double t[3];  // (Y, R - Y, B - Y)
  mx3x3(t, kToYuv, bgr);
  const double chroma = std::hypot(t[1], t[2]);
  hsy[2] = t[0];
  // A grey leaves only rounding residue in R-Y and B-Y (white gives B-Y = 1.4e-14), whose angle
  // means nothing: greys get hue 0 and chroma 0.
  if (chroma < kGreyResidue) {
    hsy[0] = hsy[1] = 0.0;
    return;
  }
  double hue = std::atan2(t[2], t[1]) / -kStep;
  if (hue < 0.0) hue += 255.0;
  hsy[0] = hue;
  hsy[1] = chroma;
}

HueDir hue_dir(double hue) {
  double angle = (255.0 - hue) * kStep;
  return {std::cos(angle), std::sin(angle)};
}

void hsy2rgb_dir(double bgr[3], HueDir dir, double chroma, double luma) {
  // Chroma shrinks towards black and white so that luma 0 and 255 are always grey.
  double r = std::fabs(127.5 - luma) / 127.5;
  double c = (1.0 - r * r) * chroma;
  double t[3] = {luma, dir.cos_a * c, dir.sin_a * c};
  mx3x3(bgr, kFromYuv, t);
  for (int i = 0; i < 3; ++i) bgr[i] = clamp_byte(bgr[i]);
}

void hsy2rgb(double bgr[3], const double hsy[3]) {
  hsy2rgb_dir(bgr, hue_dir(hsy[0]), hsy[1], hsy[2]);
}

void yiq2rgb(double bgr[3], const double yiq[3]) {
  double t[3] = {yiq[0], yiq[1] - 127.5, yiq[2] - 127.5};
  mx3x3(bgr, kFromYiq, t);
  for (int i = 0; i < 3; ++i) bgr[i] = clamp_byte(bgr[i]);
}

}  // namespace kx::pickers
