// The colour picker's computed pictures: the 14 colour planes and the three work areas, written
// pixel by pixel into 24-bit pictures whose bytes run blue, green, red.
#pragma once

#include <QImage>
#include <cstdint>

namespace kx::pickers {

constexpr int kComputedPalettes = 14;

// A 24-bit picture (QImage::Format_BGR888) of the given size, black.
QImage new_picture(int width, int height);

// The computed palette 0-13 at its own size; a null image for any other index.
QImage draw_computed_palette(int index);

// Work area 1 (128 x 64): the hue of rgb (0x00RRGGBB) with chroma growing to the right and luma
// falling from 255 at the top to 0 at the bottom.
void draw_work1(QImage &pic, uint32_t rgb);

// Work area 2 (128 x 128): the bilinear blend of four corners (0x00RRGGBB: top-left, top-right,
// bottom-left, bottom-right).
void draw_work2(QImage &pic, const uint32_t corners[4]);

// Work area 3 (374 x 20): 22 slots of 17 x 20 in the stored colours.
void draw_work3(QImage &pic, const uint32_t stored[22]);

// The swatch: the whole picture in one colour.
void draw_swatch(QImage &pic, uint32_t rgb);

// The slot of work area 3 under column x (0-21; columns past the strip give the last slot).
int work3_slot(int x);

// The colour (0x00RRGGBB) of a pixel of a 24-bit picture; 0 outside it.
uint32_t pixel_rgb(const QImage &pic, int x, int y);

}  // namespace kx::pickers
