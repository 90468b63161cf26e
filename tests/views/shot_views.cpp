// shot_views OUTPUT_FOLDER: opens the three view windows over the data of examples/views.vs
// (Bessel J0 to J3, a drum mode, a gyroid), moves the mouse over each picture and saves what a
// user sees as PNG files. Run under a display (Xvfb): `./dev shots`.
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "callbacks.h"
#include "dialogs/dialog_service.h"
#include "view_1d_window.h"
#include "view_2d_window.h"
#include "view_3d_window.h"

// Returns 0 and leaves the name buffer untouched, which Save takes as no file chosen, so no file
// dialog appears in this program.
extern "C" int32_t KX_STDCALL OrvexGetFile(const wchar16_t *, wchar16_t *, uint32_t, wchar16_t *,
                                           const wchar16_t *, int32_t, int32_t) {
  return 0;
}

namespace {

using kx::views::View_1C;
using kx::views::View_2C;
using kx::views::View_3C;

// Owns the text whose c_str() the three readout callbacks return. A local string would be
// destroyed before the caller could read the pointer; here the text lasts until the next readout
// replaces it.
std::string g_text;
// Points at the gyroid volume that main owns. It is set before the 3-D window exists, and the
// vector behind it must not be resized or freed while readout3 can still be called.
const uint8_t *g_volume = nullptr;

const char *KX_STDCALL readout1(uint32_t x, uint8_t r, uint8_t g, uint8_t b) {
  g_text = "x=" + std::to_string(x) + "\nred=" + std::to_string(r) + " green=" + std::to_string(g) +
           " blue=" + std::to_string(b);
  return g_text.c_str();
}
const char *KX_STDCALL readout2(uint32_t x, uint32_t y, uint8_t r, uint8_t g, uint8_t b) {
  g_text = "x=" + std::to_string(x) + " y=" + std::to_string(y) + "\nred=" + std::to_string(r) +
           " green=" + std::to_string(g) + " blue=" + std::to_string(b);
  return g_text.c_str();
}
const char *KX_STDCALL readout3(uint32_t x, uint32_t y, uint32_t z, uint8_t r, uint8_t g,
                                uint8_t b) {
  // The volume runs fastest in x, then y, then z: the point (1, 2, 3) is byte (3 * 256 + 2) * 256
  // + 1 = 197121.
  g_text = "x=" + std::to_string(x) + " y=" + std::to_string(y) + " z=" + std::to_string(z) +
           "\nred=" + std::to_string(r) + " green=" + std::to_string(g) +
           " blue=" + std::to_string(b) +
           "\nvalue of element 0: " + std::to_string(g_volume[(size_t(z) * 256 + y) * 256 + x]);
  return g_text.c_str();
}

// Stores a pointer into the vector, so the vector must outlive the view and must not be resized.
// The fields not set here are zero from the initialiser.
orvex_view1s_t element(uint8_t kind, uint32_t color, const std::vector<uint8_t> &data,
                       uint32_t count = 0) {
  orvex_view1s_t e{};
  e.kind = kind;
  e.color = color;
  e.data = data.data();
  e.count = count;
  return e;
}

// The position is in pixels of the named child. sendEvent runs the handler before it returns, so
// the readout text is in place when save grabs the window, and the event can live on the stack.
void move_mouse(QWidget *w, const char *picture, int x, int y) {
  QWidget *pic = w->findChild<QWidget *>(picture);
  QMouseEvent e(QEvent::MouseMove, QPointF(x, y), pic->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(pic, &e);
}

bool save(QWidget *w, const std::string &folder, const char *name) {
  w->show();
  // Handling one event can post others, such as layout and then paint, so several passes run
  // before the grab.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  const std::string path = folder + "/" + name;
  if (!w->grab().save(QString::fromStdString(path))) {
    std::fprintf(stderr, "shot_views: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  const std::string folder = argc > 1 ? argv[1] : "docs/images";
  QApplication app(argc, argv);
  // A picture that cannot be written does not stop the later ones; it turns the exit status into
  // 1.
  bool ok = true;

  // Bessel J0 to J3 on [0, 20], value 0 at row 100.
  std::vector<std::vector<uint8_t>> lines;
  // Two x, y pairs, (0, 100) and (255, 100), which draw the zero axis.
  lines.push_back({0, 100, 255, 100});
  for (int n = 0; n <= 3; ++n) {
    std::vector<uint8_t> line(512);
    for (unsigned i = 0; i < 256; ++i) {
      line[2 * i] = uint8_t(i);
      // The added half rounds to the nearest integer. J0(0) = 1 gives floor(250.5) = 250 and the
      // lowest value, about -0.403, gives 40, so the curves stay within a byte.
      line[2 * i + 1] = uint8_t(std::floor(100.5 + 150 * std::cyl_bessel_j(n, 20.0 * i / 255)));
    }
    lines.push_back(line);
  }
  const uint32_t colours[] = {0xFFB0B0B0, 0xFFD00000, 0xFF00A000, 0xFF0000E0, 0xFFC000C0};
  std::vector<orvex_view1s_t> e1;
  for (size_t i = 0; i < lines.size(); ++i) e1.push_back(element(6, colours[i], lines[i], 256));
  // The axis holds 2 points in 4 bytes; the 256 given in the loop would read past its end.
  e1[0].count = 2;
  orvex_view1v_t r1{u"Bessel J0 to J3 on [0, 20]", 0, {}, uint32_t(e1.size()), readout1, e1.data()};
  auto *w1 = new View_1C(&r1, nullptr);
  w1->show();
  move_mouse(w1, "Pic_1D", 40, 60);
  ok &= save(w1, folder, "view_1d.png");

  // The drum mode (1, 2), shown in the plane.
  std::vector<uint8_t> image(256 * 256 * 3);
  for (unsigned y = 0; y < 256; ++y)
    for (unsigned x = 0; x < 256; ++x) {
      // Maps column 0 to -1 and column 255 to 1, so the unit disc touches the picture's edges.
      const double px = (x - 127.5) / 127.5, py = (y - 127.5) / 127.5, r = std::hypot(px, py);
      // J1 is zero at 7.0156, which keeps the rim r = 1 at rest, and px / r is cos(phi). Outside
      // the disc u is 0, which comes out white.
      const double u =
          r <= 1 && r > 0 ? std::cyl_bessel_j(1, 7.015586669815619 * r) * px / r / 0.3461 : 0;
      // J1 peaks near 0.582, so u reaches about 1.68 and 255 - 429 would be negative without the
      // limit at 0.
      const int shade = std::max(0, 255 - int(std::floor(255 * std::fabs(u) + 0.5)));
      uint8_t *e = &image[(y * 256 + x) * 3];
      // The bytes are blue, green, red. u = -0.5 has shade 255 - 128 = 127 and becomes 255, 127,
      // 127, a light blue; positive u turns red in the same way.
      e[0] = uint8_t(u < 0 ? 255 : shade);
      e[1] = uint8_t(shade);
      e[2] = uint8_t(u > 0 ? 255 : shade);
    }
  std::vector<orvex_view1s_t> e2 = {element(1, 0, image)};
  orvex_view2v_t r2{u"Drum mode (1, 2): J1(k r) cos(phi)", 0, {}, 1, readout2, e2.data()};
  auto *w2 = new View_2C(&r2, nullptr);
  w2->findChild<QTabWidget *>("TAB_3D")->setCurrentIndex(1);
  w2->show();
  move_mouse(w2, "Pic_2D", 70, 120);
  ok &= save(w2, folder, "view_2d.png");

  // The gyroid: a slice, then a profile.
  std::vector<uint8_t> volume(size_t(256) * 256 * 256);
  g_volume = volume.data();
  double s[256], c[256];
  for (int i = 0; i < 256; ++i) {
    // Two full periods over 256 samples. All three axes share the tables, so the 16 million
    // entries below need no further sine calls.
    s[i] = std::sin(4 * M_PI * i / 256);
    c[i] = std::cos(4 * M_PI * i / 256);
  }
  size_t at = 0;
  // The nesting must match the index in readout3. The sum of products stays within 1.5 of zero, so
  // the scaled value lies between 1.5 and 253.5 and fits a byte.
  for (int z = 0; z < 256; ++z)
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        volume[at++] = uint8_t(std::floor((s[x] * c[y] + s[y] * c[z] + s[z] * c[x]) * 84 + 127.5));
  std::vector<orvex_view1s_t> e3 = {element(4, 0xFF206040, volume), element(3, 0xFFE00000, volume)};
  orvex_view3v_t r3{u"Gyroid, 256 x 256 x 256", 0, {}, 2, readout3, e3.data()};
  auto *w3 = new View_3C(&r3, nullptr);
  // The window opens on the profile along x, where these two fields hold y = 64 and z = 20.
  w3->findChild<QSpinBox *>("NUM_OFS1")->setValue(64);
  w3->findChild<QSpinBox *>("NUM_OFS2")->setValue(20);
  w3->show();
  move_mouse(w3, "Pic_3D", 100, 128);
  ok &= save(w3, folder, "view_3d_profile.png");
  w3->findChild<QTabWidget *>("TAB_3D")->setCurrentIndex(1);
  // Row 2 is the slice with y across and z upwards; the third offset then fixes x, here at 40.
  w3->findChild<QListWidget *>("SEL_2D")->setCurrentRow(2);
  w3->findChild<QSpinBox *>("NUM_OFS3")->setValue(40);
  move_mouse(w3, "Pic_3D", 150, 60);
  ok &= save(w3, folder, "view_3d_slice.png");

  // Widgets must be destroyed before the QApplication, and at this point the requests and data
  // they were given still exist.
  delete w1;
  delete w2;
  delete w3;
  return ok ? 0 : 1;
}
