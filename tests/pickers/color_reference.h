// The colour picker's models written out once more, straight from their formulas and without
// the library's shortcuts (no shared hue direction, pow for the square), so that the library's
// pictures are checked against an independent computation.
#pragma once

#include <cmath>
#include <cstdint>

namespace ref {

struct Bgr {
  uint8_t b, g, r;
  bool operator==(const Bgr &) const = default;
};

inline double clamp255(double v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

inline Bgr bytes(double b, double g, double r) {
  return {uint8_t(std::trunc(clamp255(b))), uint8_t(std::trunc(clamp255(g))),
          uint8_t(std::trunc(clamp255(r)))};
}

inline Bgr hsy2rgb(double hue, double chroma, double luma) {
  const double angle = (255 - hue) * (2 * M_PI / 255);
  const double c = (1 - std::pow(std::fabs(127.5 - luma) / 127.5, 2)) * chroma;
  const double u = std::cos(angle) * c, v = std::sin(angle) * c;
  return bytes(luma + v, luma - 0.509369676320273 * u - 0.194207836456559 * v, luma + u);
}

inline Bgr yiq2rgb(double y, double i, double q) {
  i -= 127.5;
  q -= 127.5;
  return bytes(y - 1.317351577983245 * i + 1.779628074441962 * q,
               y - 0.324402561409881 * i - 0.676861909687404 * q,
               y + 1.13913840614612 * i + 0.650302142140878 * q);
}

// Hue on 0-255 of B, G, R (grey -> 0).
inline double hue_of(double b, double g, double r) {
  const double y = 0.114 * b + 0.587 * g + 0.299 * r;
  const double ry = r - y, by = b - y;
  if (std::hypot(ry, by) < 1e-9) return 0;
  double h = std::atan2(by, ry) / -(2 * M_PI / 255);
  return h < 0 ? h + 255 : h;
}

}  // namespace ref
