// Speed of the pickers' pure parts: the "Hue 1" plane (102,400 pixels through the HSY model),
// the tallest named table, and font enumeration with one filter change, on the installed fonts
// and on 1,000 made-up faces.
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "color_drawing.h"
#include "color_planes.h"
#include "font_chooser.h"
#include "font_constants.h"
#include "font_enumeration.h"

namespace kx::pickers {
namespace {

void BM_Hue1(benchmark::State &state) {
  for (auto _ : state) benchmark::DoNotOptimize(draw_computed_palette(0));
  // A plain counter without a rate flag, so it shows 102,400 however many iterations run.
  state.counters["pixels"] = 400 * 256;
}
BENCHMARK(BM_Hue1)->Unit(benchmark::kMillisecond);

// Goes through the same function as BM_Hue1, so the two differ only in the palette index.
void BM_TintSquare(benchmark::State &state) {
  for (auto _ : state) benchmark::DoNotOptimize(draw_computed_palette(8));
}
BENCHMARK(BM_TintSquare)->Unit(benchmark::kMillisecond);

void BM_Work1(benchmark::State &state) {
  // Allocated once outside the loop: each pass draws over the last picture, and only the drawing
  // is timed.
  QImage pic = new_picture(128, 64);
  for (auto _ : state) {
    draw_work1(pic, 0x3060C0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Work1)->Unit(benchmark::kMicrosecond);

void BM_JapanTable(benchmark::State &state) {
  ColorDrawing d(nullptr);
  for (auto _ : state) {
    d.draw_palette(18);
    // constBits() does not detach a shared QImage, whereas bits() could add a deep copy to the
    // measured time.
    benchmark::DoNotOptimize(d.palette().constBits());
  }
  state.counters["height"] = d.palette().height();
}
BENCHMARK(BM_JapanTable)->Unit(benchmark::kMillisecond);

// Everything but the character set is zero. That field is set because 0 is itself a character set
// (ANSI) in LOGFONT terms, which would narrow the request.
orvex_font_t any_font_request() {
  orvex_font_t r{};
  r.font.lfCharSet = kDefaultCharset;
  return r;
}

// Enumeration of the installed fonts, the dialog's lists, and one filter change (Western).
void BM_InstalledFontsEnumerateAndFilter(benchmark::State &state) {
  const orvex_font_t r = any_font_request();
  size_t faces = 0, entries = 0;
  for (auto _ : state) {
    // The chooser is built anew in each pass, so the filter change always starts from a fresh
    // dialog state.
    FontChooser c(r, enumerate_fonts(r.font));
    c.set_filters({{0}, {}, {}, {}});
    faces = c.name_items().size();
    entries = c.fonts().size();
  }
  // Both counts are taken after the filter change, so they describe the filtered lists.
  state.counters["faces"] = double(faces);
  state.counters["entries"] = double(entries);
}
BENCHMARK(BM_InstalledFontsEnumerateAndFilter)->Unit(benchmark::kMillisecond);

// fontconfig's list read and mapped, per installed family.
void BM_ReadInstalledFaces(benchmark::State &state) {
  size_t families = 0;
  for (auto _ : state) families = read_faces(nullptr).size();
  state.counters["families"] = double(families);
}
BENCHMARK(BM_ReadInstalledFaces)->Unit(benchmark::kMillisecond);

// A font configuration of 1,000 faces: the installed Liberation and DejaVu files linked under
// many paths (fontconfig lists each path as a face of its own).
FcConfig *thousand_face_config() {
  namespace fs = std::filesystem;
  // The directory has a fixed name and is not removed, so a later run finds its links and font
  // cache again.
  const fs::path root = fs::temp_directory_path() / "kx_bench_pickers_fonts";
  const fs::path dir = root / "files";
  fs::create_directories(dir);
  std::vector<fs::path> files;
  for (const char *d :
       {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/dejavu"}) {
    // With an error code a missing directory yields an empty range instead of an exception, so
    // either font package may be absent.
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(d, ec))
      if (e.path().extension() == ".ttf") files.push_back(e.path());
  }
  // Also keeps the modulo below from dividing by zero.
  if (files.empty()) return nullptr;
  for (int i = 0; i < 1000; ++i) {
    // Cycles through the files: with 20 of them, i = 20 takes the first again, and the index in
    // front keeps the link names distinct.
    const fs::path &f = files[i % files.size()];
    const fs::path link = dir / (std::to_string(i) + "-" + f.filename().string());
    std::error_code ec;
    // symlink_status looks at the link itself, so a link left by an earlier run counts as present
    // even if its target is gone.
    if (!fs::exists(fs::symlink_status(link))) fs::create_symlink(f, link, ec);
  }
  const fs::path conf = root / "fonts.conf";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // fontconfig parses it.
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << dir.string()
                      << "</dir><cachedir>" << (root / "cache").string() << "</cachedir>"
                      << "<include ignore_missing=\"yes\">/etc/fonts/conf.d/45-latin.conf</include>"
                      << "</fontconfig>\n";
  FcConfig *config = FcConfigCreate();
  FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8 *>(conf.c_str()), FcTrue);
  // Parsing only records the directories; this call scans them, so it has to come after.
  FcConfigBuildFonts(config);
  return config;
}

void BM_ThousandInstalledFacesEnumerateAndFilter(benchmark::State &state) {
  // Static, because the library may call this function several times while it settles on an
  // iteration count; the links and the font scan are made once, outside the timed loop.
  static FcConfig *config = thousand_face_config();
  if (config == nullptr) {
    state.SkipWithError("no font files to link");
    return;
  }
  const orvex_font_t r = any_font_request();
  size_t entries = 0;
  for (auto _ : state) {
    FontChooser c(r, enumerate_fonts(r.font, config));
    c.set_filters({{0}, {}, {}, {}});
    entries = c.fonts().size();
  }
  state.counters["entries"] = double(entries);
}
BENCHMARK(BM_ThousandInstalledFacesEnumerateAndFilter)->Unit(benchmark::kMillisecond);

// 1,000 families in four scripts each: mapping to entries, the lists, one filter change.
void BM_ThousandFacesEnumerateAndFilter(benchmark::State &state) {
  // Built once before the loop, so the made-up data costs no measured time and fontconfig is not
  // involved.
  std::vector<FaceFacts> faces(1000);
  for (size_t i = 0; i < faces.size(); ++i) {
    faces[i].family = u"Face Family " + QString::number(i).toStdU16String();
    faces[i].fixed_pitch = i % 7 == 0;
    // Cycles through 0x10, 0x20, 0x30, 0x40 and 0x50, giving 200 faces each; the line above marks
    // 143 of the 1,000 as fixed pitch.
    faces[i].family_bits = uint8_t(0x10 * (1 + i % 5));
    faces[i].charsets = {kAnsiCharset, kEastEuropeCharset, kRussianCharset, kGreekCharset};
  }
  const orvex_font_t r = any_font_request();
  for (auto _ : state) {
    FontChooser c(r, enumerate_faces(faces, kDefaultCharset));
    // Sets three of the four filters, where the benchmarks on real font files set only the first.
    c.set_filters({{2}, {0}, {}, {0}});
    benchmark::DoNotOptimize(c.name_items().size());
  }
}
BENCHMARK(BM_ThousandFacesEnumerateAndFilter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kx::pickers

int main(int argc, char **argv) {
  // Must precede the application object, which reads the variable when it starts; the final 0
  // keeps a value already set by the user.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Takes Qt's own options out of argv first, so the check for unrecognized arguments below does
  // not trip over them.
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
