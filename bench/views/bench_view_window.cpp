// A redraw as the 3-D view window does it when its slice field changes: render the slice of a
// 48 MiB colour volume, enlarge it to the display image at zoom 5 x 5 and paint the picture box
// (offscreen). The goal for the whole is under 10 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSpinBox>
#include <cstdlib>
#include <memory>

#include "callbacks.h"
#include "dialogs/dialog_service.h"
#include "orvex_views.h"
#include "view_3d_window.h"

extern "C" int32_t KX_STDCALL OrvexGetFile(const wchar16_t *, wchar16_t *, uint32_t, wchar16_t *,
                                           const wchar16_t *, int32_t, int32_t) {
  return 0;
}

namespace {

constexpr size_t kVolumeBytes = size_t{256} * 256 * 256 * 3;

const uint8_t *volume() {
  static const std::unique_ptr<uint8_t[]> v = [] {
    auto p = std::make_unique<uint8_t[]>(kVolumeBytes);
    for (size_t i = 0; i < kVolumeBytes; ++i) p[i] = uint8_t(i * 2654435761u >> 24);
    return p;
  }();
  return v.get();
}

// Arg: slice orientation 0-5.
void BM_WindowSliceRedrawZoom5x5(benchmark::State &state) {
  orvex_view3s_t element{};
  element.kind = ORVEX_VIEW_COLOR_IMAGE;
  element.data = volume();
  orvex_view3v_t rec{};
  rec.title = u"bench";
  rec.count = 1;
  rec.elements = &element;
  auto *w = new kx::views::View_3C(&rec, nullptr);
  w->findChild<QWidget *>("TAB_3D")->setProperty("currentIndex", 1);
  w->findChild<QWidget *>("SEL_2D")->setProperty("currentRow", int(state.range(0)));
  w->findChild<QSpinBox *>("Num_X")->setValue(5);
  w->findChild<QSpinBox *>("Num_Y")->setValue(5);
  w->show();
  QWidget *box = w->findChild<QWidget *>("Pic_3D");
  auto *slice = w->findChild<QSpinBox *>("NUM_OFS3");
  int i = 0;
  for (auto _ : state) {
    slice->setValue((i++ * 97) & 0xFF);  // render, zoom, hand the image to the picture box
    box->repaint();                      // and paint it
  }
  delete w;
}
BENCHMARK(BM_WindowSliceRedrawZoom5x5)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
