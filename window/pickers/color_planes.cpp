// Computed palettes and work areas of the colour picker; no per-pixel drawing calls, the bytes
// are written straight into the picture's rows.
#include "color_planes.h"

#include <algorithm>

#include "color_models.h"

namespace kx::pickers {
namespace {

struct Size {
  int w, h;
};

Size palette_size(int index) { return index == 0 ? Size{400, 256} : Size{256, 256}; }

void put(uchar *p, int b, int g, int r) {
  p[0] = static_cast<uchar>(b);
  p[1] = static_cast<uchar>(g);
  p[2] = static_cast<uchar>(r);
}

void put(uchar *p, const double bgr[3]) {
  p[0] = to_byte(bgr[0]);
  p[1] = to_byte(bgr[1]);
  p[2] = to_byte(bgr[2]);
}

void draw_hue1(QImage &pic) {
  HueDir dirs[400];
  for (int x = 0; x < 400; ++x) dirs[x] = hue_dir(x * 255.0 / 399.0);
  double bgr[3];
  for (int y = 0; y < 256; ++y) {
    uchar *row = pic.scanLine(y);
    for (int x = 0; x < 400; ++x) {
      hsy2rgb_dir(bgr, dirs[x], 255.0, 255.0 - y);
      put(row + 3 * x, bgr);
    }
  }
}

void draw_hue2(QImage &pic) {
  double bgr[3];
  for (int y = 0; y < 256; ++y) {
    uchar *row = pic.scanLine(y);
    for (int x = 0; x < 256; ++x) {
      double yiq[3] = {127.5, double(x), double(y)};
      yiq2rgb(bgr, yiq);
      put(row + 3 * x, bgr);
    }
  }
}

// Palettes 2-13: each byte is a small integer function of x and y.
void draw_plane(QImage &pic, int index) {
  for (int y = 0; y < 256; ++y) {
    uchar *row = pic.scanLine(y);
    const unsigned k = 255u - y;
    for (int x = 0; x < 256; ++x) {
      const unsigned f = unsigned(x) * k / 255u;
      uchar *p = row + 3 * x;
      switch (index) {
        case 2:
          put(p, 0, y, x);
          break;
        case 3:
          put(p, y, x, 0);
          break;
        case 4:
          put(p, x, 0, y);
          break;
        case 5:
          put(p, 255, 255 - y, 255 - x);
          break;
        case 6:
          put(p, 255 - y, 255 - x, 255);
          break;
        case 7:
          put(p, 255 - x, 255, 255 - y);
          break;
        case 8:
          put(p, f, f, k);
          break;
        case 9:
          put(p, f, k, k);
          break;
        case 10:
          put(p, f, k, f);
          break;
        case 11:
          put(p, k, k, f);
          break;
        case 12:
          put(p, k, f, f);
          break;
        case 13:
          put(p, k, f, k);
          break;
      }
    }
  }
}

void fill(QImage &pic, int x0, int y0, int w, int h, uint32_t rgb) {
  const int x1 = std::min(x0 + w, pic.width()), y1 = std::min(y0 + h, pic.height());
  for (int y = std::max(y0, 0); y < y1; ++y) {
    uchar *row = pic.scanLine(y);
    for (int x = std::max(x0, 0); x < x1; ++x)
      put(row + 3 * x, rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  }
}

}  // namespace

QImage new_picture(int width, int height) {
  QImage pic(width, height, QImage::Format_BGR888);
  pic.fill(Qt::black);
  return pic;
}

QImage draw_computed_palette(int index) {
  if (index < 0 || index >= kComputedPalettes) return {};
  const Size size = palette_size(index);
  QImage pic = new_picture(size.w, size.h);
  if (index == 0)
    draw_hue1(pic);
  else if (index == 1)
    draw_hue2(pic);
  else
    draw_plane(pic, index);
  return pic;
}

void draw_work1(QImage &pic, uint32_t rgb) {
  double bgr[3] = {double(rgb & 0xFF), double((rgb >> 8) & 0xFF), double((rgb >> 16) & 0xFF)};
  double hsy[3];
  rgb2hsy(hsy, bgr);  // only the hue is kept
  const HueDir dir = hue_dir(hsy[0]);
  const int w = std::min(pic.width(), 128), h = std::min(pic.height(), 64);
  for (int y = 0; y < h; ++y) {
    uchar *row = pic.scanLine(y);
    const double luma = (63 - y) * 255.0 / 63.0;
    for (int x = 0; x < w; ++x) {
      hsy2rgb_dir(bgr, dir, x * 255.0 / 127.0, luma);
      put(row + 3 * x, bgr);
    }
  }
}

void draw_work2(QImage &pic, const uint32_t corners[4]) {
  const int w = std::min(pic.width(), 128), h = std::min(pic.height(), 128);
  for (int y = 0; y < h; ++y) {
    uchar *row = pic.scanLine(y);
    for (uint32_t x = 0; x < uint32_t(w); ++x) {
      for (int byte = 0; byte < 3; ++byte) {
        const int shift = 8 * byte;
        const uint32_t c0 = (corners[0] >> shift) & 0xFF, c1 = (corners[1] >> shift) & 0xFF;
        const uint32_t c2 = (corners[2] >> shift) & 0xFF, c3 = (corners[3] >> shift) & 0xFF;
        const uint32_t v =
            (((128 - x) * c0 + x * c1) * (128 - y) + ((128 - x) * c2 + x * c3) * y + 8192) >> 14;
        row[3 * x + byte] = static_cast<uchar>(v);
      }
    }
  }
}

void draw_work3(QImage &pic, const uint32_t stored[22]) {
  for (int i = 0; i < 22; ++i) fill(pic, 17 * i, 0, 17, 20, stored[i]);
}

void draw_swatch(QImage &pic, uint32_t rgb) { fill(pic, 0, 0, pic.width(), pic.height(), rgb); }

int work3_slot(int x) { return x < 0 ? 0 : std::min(x / 17, 21); }

uint32_t pixel_rgb(const QImage &pic, int x, int y) {
  if (x < 0 || y < 0 || x >= pic.width() || y >= pic.height() ||
      pic.format() != QImage::Format_BGR888)
    return 0;
  const uchar *p = pic.constScanLine(y) + 3 * x;
  return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

}  // namespace kx::pickers
