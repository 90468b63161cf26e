// Redrawing the 3-D view from a 48 MiB colour volume: a slice in each orientation, a line
// profile along each axis, and a slice shown at zoom 5 x 5, against a plain memcpy of one
// 256 x 256 x 3 picture. The slice position moves at every iteration so that the volume is
// read from memory, not from a cache warmed by the last run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "orvex_views.h"
#include "view3_renderer.h"
#include "view_display.h"

namespace {

using kx::views::orvex_class_view3v_t;

constexpr size_t kVolumeBytes = size_t{256} * 256 * 256 * 3;

const uint8_t *volume() {
  static const std::unique_ptr<uint8_t[]> v = [] {
    auto p = std::make_unique<uint8_t[]>(kVolumeBytes);
    for (size_t i = 0; i < kVolumeBytes; ++i) p[i] = uint8_t(i * 2654435761u >> 24);
    return p;
  }();
  return v.get();
}

// Steps through the positions in an order that keeps neighbours apart.
uint8_t next_position(unsigned &i) { return uint8_t((i++ * 97) & 0xFF); }

void BM_PictureMemcpy(benchmark::State &state) {
  std::vector<uint8_t> from(256 * 256 * 3, 1), to(256 * 256 * 3);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(from.size()));
}
BENCHMARK(BM_PictureMemcpy);

orvex_view3s_t colour_volume() {
  orvex_view3s_t d{};
  d.kind = ORVEX_VIEW_COLOR_IMAGE;
  d.data = volume();
  return d;
}

// Arg: orientation 0-5 (X-Y, Y-X, Y-Z, Z-Y, Z-X, X-Z).
void BM_SliceRedraw(benchmark::State &state) {
  const orvex_view3s_t element = colour_volume();
  orvex_class_view3v_t view;
  view.view_dim = 1;
  view.view_xy2 = uint8_t(state.range(0));
  view.chg_view(&element, 1);
  unsigned i = 0;
  for (auto _ : state) {
    view.ofs3 = next_position(i);
    view.draw_pic();
    benchmark::DoNotOptimize(view.bmp_3d->px);
  }
}
BENCHMARK(BM_SliceRedraw)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// Arg: profile axis 0-2 (x, y, z): the colour line stretched over its columns and the dots of
// the same volume read as values.
void BM_ProfileRedraw(benchmark::State &state) {
  orvex_view3s_t elements[2] = {colour_volume(), colour_volume()};
  elements[1].kind = ORVEX_VIEW_VALUE_DOTS;
  elements[1].color = 0xFF0000FFu;
  orvex_class_view3v_t view;
  view.view_dim = 0;
  view.view_xy1 = uint8_t(state.range(0));
  view.chg_view(elements, 2);
  unsigned i = 0;
  for (auto _ : state) {
    view.ofs1 = next_position(i);
    view.ofs2 = next_position(i);
    view.draw_pic();
    benchmark::DoNotOptimize(view.bmp_3d->px);
  }
}
BENCHMARK(BM_ProfileRedraw)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Arg: orientation. The redraw and the display image at zoom 5 x 5 (1280 x 1280 pixels).
void BM_SliceZoomed5x5(benchmark::State &state) {
  const orvex_view3s_t element = colour_volume();
  orvex_class_view3v_t view;
  view.view_dim = 1;
  view.view_xy2 = uint8_t(state.range(0));
  view.chg_view(&element, 1);
  std::vector<uint32_t> display(1280 * 1280);
  unsigned i = 0;
  for (auto _ : state) {
    view.ofs3 = next_position(i);
    view.draw_pic();
    kx::views::zoom_nearest(*view.bmp_3d, 5, 5, display.data(), 1280);
    benchmark::DoNotOptimize(display.data());
  }
}
BENCHMARK(BM_SliceZoomed5x5)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The zoom alone.
void BM_Zoom5x5(benchmark::State &state) {
  kx::views::view_picture pic{};
  std::vector<uint32_t> display(1280 * 1280);
  for (auto _ : state) {
    kx::views::zoom_nearest(pic, 5, 5, display.data(), 1280);
    benchmark::DoNotOptimize(display.data());
  }
}
BENCHMARK(BM_Zoom5x5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
