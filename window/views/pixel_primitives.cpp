// The slice walkers read the volume in ascending address order wherever the orientation allows:
// a slice of fixed x touches one cache line per pixel whatever the order (software prefetching
// measured no gain there), the others stream.
#include "pixel_primitives.h"

#include <cstring>

namespace kx::views {

namespace {

constexpr ptrdiff_t kPlane = ptrdiff_t{kSide} * kSide;

struct rgb_texel {
  static constexpr size_t size = kRgb;
  uint32_t operator()(const uint8_t *e) const { return rgb_pixel(e); }
};

struct tint_texel {
  static constexpr size_t size = 1;
  const uint32_t *px;
  uint32_t operator()(const uint8_t *e) const { return px[*e]; }
};

// pixel (255 - w, c) = texel(base + (c * HS + w * WS) entries). The inner loop runs along the
// smaller stride, so the source is read in ascending order.
template <ptrdiff_t HS, ptrdiff_t WS, class Texel>
void walk(uint32_t *pic, const uint8_t *base, Texel texel) {
  constexpr ptrdiff_t hs = HS * Texel::size, ws = WS * Texel::size;
  if constexpr (HS < WS) {
    for (int w = 0; w < kSide; ++w) {
      uint32_t *out = pic + (kSide - 1 - w) * kSide;
      const uint8_t *s = base + w * ws;
      for (int c = 0; c < kSide; ++c) out[c] = texel(s + c * hs);
    }
  } else {
    for (int c = 0; c < kSide; ++c) {
      uint32_t *out = pic + (kSide - 1) * kSide + c;
      const uint8_t *s = base + c * hs;
      for (int w = 0; w < kSide; ++w) out[-w * kSide] = texel(s + w * ws);
    }
  }
}

template <class Texel>
void slice(uint32_t *pic, const uint8_t *v, slice_axes axes, unsigned n, Texel texel) {
  const ptrdiff_t o = n & 0xFF;
  const size_t e = Texel::size;
  switch (axes) {
    case slice_axes::oyx:
      return walk<1, kSide>(pic, v + o * kPlane * e, texel);
    case slice_axes::oxy:
      return walk<kSide, 1>(pic, v + o * kPlane * e, texel);
    case slice_axes::yxo:
      return walk<kSide, kPlane>(pic, v + o * e, texel);
    case slice_axes::xyo:
      return walk<kPlane, kSide>(pic, v + o * e, texel);
    case slice_axes::xoy:
      return walk<kPlane, 1>(pic, v + o * kSide * e, texel);
    case slice_axes::yox:
      return walk<1, kPlane>(pic, v + o * kSide * e, texel);
  }
}

}  // namespace

tint_table make_tint(uint32_t color) {
  tint_table t;
  const int32_t cb = blue_of(color), cg = green_of(color), cr = red_of(color);
  for (int32_t v = 0; v < 256; ++v) {
    const auto ch = [v](int32_t c) { return uint32_t((v * (c - 255) + 65025) / 255); };
    t.px[v] = 0xFF000000u | ch(cr) << 16 | ch(cg) << 8 | ch(cb);
  }
  return t;
}

void vram_image_slice(uint32_t *pic, const uint8_t *volume, slice_axes axes, unsigned n) {
  slice(pic, volume, axes, n, rgb_texel{});
}

void vram_tint_slice(uint32_t *pic, const uint8_t *volume, slice_axes axes, unsigned n,
                     const tint_table &tint) {
  slice(pic, volume, axes, n, tint_texel{tint.px});
}

void vram_image_line(uint32_t *pic, const uint8_t *first, size_t stride) {
  uint32_t line[kSide];
  for (int c = 0; c < kSide; ++c) line[c] = rgb_pixel(first + c * stride * kRgb);
  for (int r = 0; r < kSide; ++r) std::memcpy(pic + r * kSide, line, sizeof line);
}

void vram_dot_line(uint32_t *pic, const uint8_t *first, size_t stride, uint32_t color) {
  const uint32_t px = opaque(color);
  for (int c = 0; c < kSide; ++c) pic[(kSide - 1 - first[c * stride]) * kSide + c] = px;
}

}  // namespace kx::views
