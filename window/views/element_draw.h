// Drawing of the elements that touch few pixels: scatter points written as they are, and
// polylines blended through QPainter.
#pragma once

#include <cstdint>

#include "view_picture.h"

namespace kx::views {

// For each of `count` tuples of `size` bytes, place(tuple, h, w) decides whether it is drawn and
// where: pixel (column h, row 255 - w) becomes the full colour, alpha included.
template <class Place>
void draw_points(view_picture &pic, const uint8_t *tuples, uint32_t count, unsigned size,
                 uint32_t color, Place place) {
  if (!tuples) return;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t *t = tuples + size_t(i) * size;
    uint8_t h, w;
    if (place(t, h, w)) pic.px[(kSide - 1 - w) * kSide + h] = color;
  }
}

// A one-pixel polyline through the `count` pairs, each at (column a, row 255 - b), or
// (column b, row 255 - a) when swapped, in the full colour blended by its alpha. Fewer than two
// points draw nothing.
void draw_polyline(view_picture &pic, const uint8_t *pairs, uint32_t count, bool swapped,
                   uint32_t color);

}  // namespace kx::views
