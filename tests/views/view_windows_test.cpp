// The view windows through their entries: the opening state, the controls and what they change,
// the readout at several zooms, Clear, Close, Save, Copy and the wait handles.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "view_controls.h"
#include "view_window_fixture.h"
#include "views_test_support.h"

namespace fs = std::filesystem;

// The file dialog of this test program: hands out the name the test chose, with the extension
// that option 0x20 takes from the first pattern (three characters into it) when the name has none.
std::u16string g_dialog_answer;
extern "C" int32_t KX_STDCALL OrvexGetFile(const wchar16_t *title, wchar16_t *, uint32_t sz_file,
                                           wchar16_t *file, const wchar16_t *filter, int32_t,
                                           int32_t opt) {
  if (std::u16string_view(title) != u"Select File Name" || opt != 49 ||
      std::u16string_view(filter) != u"Bitmap(*.bmp)" || g_dialog_answer.empty())
    return 0;
  const std::u16string_view pattern(filter + std::u16string_view(filter).size() + 1);
  std::u16string name = g_dialog_answer;
  const size_t slash = name.rfind(u'/');
  if (name.find(u'.', slash == name.npos ? 0 : slash) == name.npos && pattern.size() > 2)
    name += u"." + std::u16string(pattern.substr(2));
  if (name.size() >= sz_file) return 0;
  std::copy(name.begin(), name.end(), file);
  file[name.size()] = 0;
  return 1;
}

namespace kx::views::test {
namespace {

using namespace std::chrono_literals;

using view1 = open_view_t<orvex_view1v_t>;
using view2 = open_view_t<orvex_view2v_t>;
using view3 = open_view_t<orvex_view3v_t>;

// Plane z = 0 of the coordinate volume: the [y][x] image whose entry is blue x, green y.
const uint8_t *coordinate_image() { return coordinate_volume(); }

// Sets a numeric field, a track bar, a list row or a tab as a user would.
void set_value(QWidget *w, const char *name, int v) {
  on_gui([&] {
    if (auto *s = w->findChild<QSpinBox *>(name))
      s->setValue(v);
    else if (auto *b = w->findChild<QSlider *>(name))
      b->setValue(v);
    else if (auto *l = w->findChild<QListWidget *>(name))
      l->setCurrentRow(v);
    else if (auto *t = w->findChild<QTabWidget *>(name))
      t->setCurrentIndex(v);
    else
      ADD_FAILURE() << "no control " << name;
  });
}
int value_of(QWidget *w, const char *name) {
  int v = -1;
  on_gui([&] {
    if (auto *s = w->findChild<QSpinBox *>(name)) v = s->value();
    if (auto *b = w->findChild<QSlider *>(name)) v = b->value();
  });
  return v;
}
QString label_of(QWidget *w, const char *name) {
  QString t;
  on_gui([&] { t = child<QLabel>(w, name)->text(); });
  return t;
}

TEST(View2D, OpensOnTheProfileAlongXAtYZeroWithTheReadoutSuppressed) {
  std::vector<uint8_t> dots(65536);
  for (unsigned y = 0; y < 256; ++y)
    for (unsigned x = 0; x < 256; ++x) dots[y * 256 + x] = uint8_t(x + 3 * y);
  view2 v;
  v.elements = {element(ORVEX_VIEW_VALUE_DOTS, dots.data(), 0xFF0000FFu)};
  readouts() = {};
  open(v, OrvexView2, readout2, u"opening 2-D");
  on_gui([&] {
    auto &w = dynamic_cast<View_2C &>(*v.window);
    EXPECT_EQ(child<QTabWidget>(v.window, "TAB_3D")->currentIndex(), 0);
    EXPECT_EQ(child<QListWidget>(v.window, "SEL_1D")->currentRow(), 0);
    EXPECT_EQ(w.renderer().view_dim, 0);
    EXPECT_EQ(w.renderer().view_xy, 0);
    EXPECT_EQ(w.renderer().ofs, 0);
    // Row y = 0 holds value x at x: a diagonal from the bottom-left corner.
    for (int c : {0, 100, 255}) EXPECT_EQ(w.renderer().bmp_2d->at(c, 255 - c), 0xFF0000FFu);
  });
  EXPECT_EQ(readouts().calls, 0);
  EXPECT_EQ(readout_text(v.window), "");
  set_value(v.window, "NUM_OFS1", 3);  // a redraw: still suppressed
  EXPECT_EQ(readouts().calls, 0);
  OrvexCloseHandle(v.handle);
}

struct readout2_case {
  int tab, axis, ofs, sx, sy, mx, my;
  uint32_t x, y;
};

TEST(View2D, ReadoutCoordinatesFollowTheModeAndTheZoom) {
  const readout2_case cases[] = {
      {1, 0, 0, 3, 2, 100, 100, 33, 205},      // plane: column 33, row 50
      {1, 0, 0, 1, 1, 0, 0, 0, 255},           // the top-left corner
      {1, 0, 0, 5, 5, 1279, 1279, 255, 0},     // the bottom-right corner at the largest zoom
      {0, 1, 40, 1, 1, 7, 0, 40, 7},           // profile along y at x = 40
      {0, 0, 40, 2, 3, 21, 500, 10, 40},       // profile along x at y = 40
      {0, 1, 255, 4, 1, 1023, 255, 255, 255},  // the last column at zoom 4
  };
  view2 v;
  v.elements = {element(ORVEX_VIEW_COLOR_IMAGE, coordinate_image())};
  open(v, OrvexView2, readout2, u"readout 2-D");
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "tab " << c.tab << " axis " << c.axis << " zoom " << c.sx
                                    << "x" << c.sy << " mouse " << c.mx << "," << c.my);
    set_value(v.window, "TAB_3D", c.tab);
    set_value(v.window, "SEL_1D", c.axis);
    set_value(v.window, "NUM_OFS1", c.ofs);
    set_value(v.window, "Num_X", c.sx);
    set_value(v.window, "Num_Y", c.sy);
    readouts() = {};
    move_mouse(v.window, "Pic_2D", c.mx, c.my);
    EXPECT_EQ(readouts().calls, 1);
    EXPECT_EQ(readouts().xyz[0], c.x);
    EXPECT_EQ(readouts().xyz[1], c.y);
    // Every mode shows the image entry at the reported point: blue x, green y.
    EXPECT_EQ(readouts().rgb, (std::array<uint8_t, 3>{0, uint8_t(c.y), uint8_t(c.x)}));
    EXPECT_EQ(readout_text(v.window), QString("at %1 %2 0").arg(c.x).arg(c.y));
  }
  OrvexCloseHandle(v.handle);
}

TEST(View2D, ZoomEnlargesTheLastPictureByNearestNeighbourAndTheWindowGrowsToTheScreen) {
  view2 v;
  v.elements = {element(ORVEX_VIEW_COLOR_IMAGE, coordinate_image())};
  open(v, OrvexView2, readout2, u"zoom 2-D");
  set_value(v.window, "TAB_3D", 1);
  QSize window_before;
  on_gui([&] { window_before = v.window->size(); });
  set_value(v.window, "Num_X", 3);
  set_value(v.window, "Num_Y", 2);
  on_gui([&] {
    auto *box = dynamic_cast<PictureBox *>(child<QWidget>(v.window, "Pic_2D"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), QSize(768, 512));
    const QImage &shown = box->image();
    ASSERT_EQ(shown.size(), QSize(768, 512));
    // Pixel (row r, column c) of the plane is the image entry [255 - r][c]: blue c, green 255 - r.
    for (int r : {0, 50, 255})
      for (int c : {0, 33, 255})
        for (int k = 0; k < 3; ++k)
          for (int j = 0; j < 2; ++j)
            ASSERT_EQ(shown.pixel(3 * c + k, 2 * r + j), coordinate_pixel(c, 255 - r, 0))
                << r << " " << c;
    // 340 + 768 + 2 + 4 pixels wide is more than the screen has: the window takes the screen's
    // width, the buttons stay where they were and only the picture scrolls.
    const QRect room = v.window->screen()->availableGeometry();
    EXPECT_GT(v.window->width(), window_before.width());
    EXPECT_LE(v.window->frameGeometry().width(), room.width());
    EXPECT_LE(v.window->frameGeometry().height(), room.height());
    auto *scroll = child<QScrollArea>(v.window, "picture_scroll");
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << "512 rows fit the screen";
    EXPECT_EQ(scroll->viewport()->height(), 514)
        << "the whole height of the picture and its border";
    for (const char *b : {"Btn_Save", "Btn_Close", "Num_X"}) {
      const QWidget *w = child<QWidget>(v.window, b);
      EXPECT_EQ(w->parentWidget(), v.window) << b;
      EXPECT_TRUE(v.window->rect().contains(w->geometry())) << b;
    }
  });
  // Back at zoom 1 the window has its first size again, with no scroll bar.
  set_value(v.window, "Num_X", 1);
  set_value(v.window, "Num_Y", 1);
  on_gui([&] {
    EXPECT_EQ(v.window->size(), window_before);
    auto *scroll = child<QScrollArea>(v.window, "picture_scroll");
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
  });
  OrvexCloseHandle(v.handle);
}

TEST(View2D, OffsetFieldAndTrackBarStayEqualAndTypedValuesAreLimited) {
  std::vector<uint8_t> dots(65536, 0);
  view2 v;
  v.elements = {element(ORVEX_VIEW_VALUE_DOTS, dots.data())};
  open(v, OrvexView2, readout2, u"offset 2-D");
  set_value(v.window, "NUM_OFS1", 77);
  EXPECT_EQ(value_of(v.window, "BAR_OFS1"), 77);
  set_value(v.window, "BAR_OFS1", 12);
  EXPECT_EQ(value_of(v.window, "NUM_OFS1"), 12);
  on_gui([&] {
    EXPECT_EQ(dynamic_cast<View_2C &>(*v.window).renderer().ofs, 12);
    auto *edit = child<QSpinBox>(v.window, "NUM_OFS1")->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    edit->setText("300");
    child<QSpinBox>(v.window, "NUM_OFS1")->interpretText();
  });
  EXPECT_EQ(value_of(v.window, "NUM_OFS1"), 255);
  EXPECT_EQ(value_of(v.window, "BAR_OFS1"), 255);
  on_gui([&] { EXPECT_EQ(dynamic_cast<View_2C &>(*v.window).renderer().ofs, 255); });
  OrvexCloseHandle(v.handle);
}

TEST(View3D, OpensOnTheProfileAlongXWithFieldsNamedYAndZ) {
  view3 v;
  v.elements = {element(ORVEX_VIEW_COLOR_IMAGE, coordinate_volume())};
  open(v, OrvexView3, readout3, u"opening 3-D");
  EXPECT_EQ(label_of(v.window, "LBL_OFS1"), "Y");
  EXPECT_EQ(label_of(v.window, "LBL_OFS2"), "Z");
  on_gui([&] {
    const auto &r = dynamic_cast<View_3C &>(*v.window).renderer();
    EXPECT_EQ(r.view_dim, 0);
    EXPECT_EQ(r.view_xy1, 0);
    // The profile along x at y = z = 0: column c shows the entry (c, 0, 0).
    EXPECT_EQ(r.bmp_3d->at(200, 17), coordinate_pixel(200, 0, 0));
  });
  OrvexCloseHandle(v.handle);
}

TEST(View3D, ProfileAlongYRelabelsTheFieldsAndReadsOutInTheirRoles) {
  view3 v;
  v.elements = {element(ORVEX_VIEW_COLOR_IMAGE, coordinate_volume())};
  open(v, OrvexView3, readout3, u"relabel 3-D");
  set_value(v.window, "SEL_1D", 1);
  EXPECT_EQ(label_of(v.window, "LBL_OFS1"), "Z");
  EXPECT_EQ(label_of(v.window, "LBL_OFS2"), "X");
  set_value(v.window, "SEL_1D", 2);
  EXPECT_EQ(label_of(v.window, "LBL_OFS1"), "X");
  EXPECT_EQ(label_of(v.window, "LBL_OFS2"), "Y");
  set_value(v.window, "SEL_1D", 1);
  set_value(v.window, "NUM_OFS1", 5);
  set_value(v.window, "NUM_OFS2", 9);
  EXPECT_EQ(value_of(v.window, "BAR_OFS2"), 9);
  set_value(v.window, "BAR_OFS3", 44);
  EXPECT_EQ(value_of(v.window, "NUM_OFS3"), 44);
  EXPECT_EQ(value_of(v.window, "NUM_OFS1"), 5) << "the other fields keep their values";
  readouts() = {};
  move_mouse(v.window, "Pic_3D", 30, 100);
  EXPECT_EQ(readouts().xyz, (std::array<uint32_t, 3>{9, 30, 5}));
  EXPECT_EQ(readouts().rgb, (std::array<uint8_t, 3>{5, 30, 9}));
  OrvexCloseHandle(v.handle);
}

struct readout3_case {
  int tab, list, sx, sy, mx, my;
  std::array<uint32_t, 3> xyz;
};

TEST(View3D, ReadoutInEverySliceOrientationAndProfile) {
  // ofs1 = 3, ofs2 = 9, ofs3 = 7; the mouse on picture column 12, row 250 (pic_y 5).
  const readout3_case cases[] = {
      {1, 0, 1, 1, 12, 250, {12, 5, 7}}, {1, 1, 1, 1, 12, 250, {5, 12, 7}},
      {1, 2, 1, 1, 12, 250, {7, 12, 5}}, {1, 3, 1, 1, 12, 250, {7, 5, 12}},
      {1, 4, 1, 1, 12, 250, {5, 7, 12}}, {1, 5, 1, 1, 12, 250, {12, 7, 5}},
      {0, 0, 1, 1, 12, 250, {12, 3, 9}}, {0, 1, 1, 1, 12, 250, {9, 12, 3}},
      {0, 2, 1, 1, 12, 250, {3, 9, 12}}, {1, 4, 4, 2, 51, 501, {5, 7, 12}},
      {0, 1, 5, 3, 64, 752, {9, 12, 3}},
  };
  view3 v;
  v.elements = {element(ORVEX_VIEW_COLOR_IMAGE, coordinate_volume())};
  open(v, OrvexView3, readout3, u"readout 3-D");
  set_value(v.window, "NUM_OFS1", 3);
  set_value(v.window, "NUM_OFS2", 9);
  set_value(v.window, "NUM_OFS3", 7);
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "tab " << c.tab << " list " << c.list << " zoom " << c.sx << "x" << c.sy);
    set_value(v.window, "TAB_3D", c.tab);
    set_value(v.window, c.tab == 1 ? "SEL_2D" : "SEL_1D", c.list);
    set_value(v.window, "Num_X", c.sx);
    set_value(v.window, "Num_Y", c.sy);
    readouts() = {};
    move_mouse(v.window, "Pic_3D", c.mx, c.my);
    EXPECT_EQ(readouts().xyz, c.xyz);
    // The volume entry at the reported point: red z, green y, blue x.
    EXPECT_EQ(readouts().rgb,
              (std::array<uint8_t, 3>{uint8_t(c.xyz[2]), uint8_t(c.xyz[1]), uint8_t(c.xyz[0])}));
  }
  OrvexCloseHandle(v.handle);
}

TEST(View3D, TheReadoutBoxShowsFourLinesWhole) {
  // Position, colour and the values of two elements: the text a script's 3-D view gets.
  view3 v;
  v.elements = {element(ORVEX_VIEW_COLOR_IMAGE, coordinate_volume())};
  open(v, OrvexView3, readout3, u"four lines");
  on_gui([&] {
    auto *text = child<QPlainTextEdit>(v.window, "Txt_Mesg");
    text->setPlainText(
        "x=255 y=255 z=255\nred=255 green=255 blue=255\nvalue of element 0: 255\n"
        "value of element 1: 255");
    QTextCursor end = text->textCursor();
    end.movePosition(QTextCursor::End);
    const QRect last = text->cursorRect(end);
    EXPECT_EQ(text->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(last.top(), 0);
    EXPECT_LE(last.bottom(), text->viewport()->height()) << "the fourth line is cut";
  });
  OrvexCloseHandle(v.handle);
}

TEST(View1D, ReadoutRunsFromTheFirstMovementAtEveryZoom) {
  std::vector<uint8_t> values(256);
  for (int i = 0; i < 256; ++i) values[i] = uint8_t(i);
  view1 v;
  v.elements = {element(ORVEX_VIEW_VALUE_DOTS, values.data(), 0xFF00FF00u)};
  open(v, OrvexView1, readout1, u"readout 1-D");
  on_gui([&] { EXPECT_EQ(v.window->findChild<QWidget *>("Btn_Clear"), nullptr); });
  set_value(v.window, "Num_X", 2);
  readouts() = {};
  move_mouse(v.window, "Pic_1D", 511, 0);  // the top-right dot of the diagonal
  EXPECT_EQ(readouts().calls, 1);
  EXPECT_EQ(readouts().xyz[0], 255u);
  EXPECT_EQ(readouts().rgb, (std::array<uint8_t, 3>{0, 255, 0}));
  set_value(v.window, "Num_Y", 5);
  move_mouse(v.window, "Pic_1D", 21, 5 * 245 + 4);  // column 10, row 245: the dot of value 10
  EXPECT_EQ(readouts().xyz[0], 10u);
  EXPECT_EQ(readouts().rgb, (std::array<uint8_t, 3>{0, 255, 0}));
  move_mouse(v.window, "Pic_1D", 21, 0);  // white above it
  EXPECT_EQ(readouts().rgb, (std::array<uint8_t, 3>{255, 255, 255}));
  OrvexCloseHandle(v.handle);
}

TEST(Views, ClearSuppressesTheReadoutUntilTheMouseMovesAgain) {
  view2 v;
  v.elements = {element(ORVEX_VIEW_COLOR_IMAGE, coordinate_image())};
  open(v, OrvexView2, readout2, u"clear");
  readouts() = {};
  move_mouse(v.window, "Pic_2D", 10, 10);
  EXPECT_EQ(readouts().calls, 1);
  set_value(v.window, "NUM_OFS1", 4);  // enabled: a redraw reads out again
  EXPECT_EQ(readouts().calls, 2);
  click(v.window, "Btn_Clear");
  EXPECT_EQ(readout_text(v.window), "");
  on_gui([&] {
    const QImage shown = child<QWidget>(v.window, "Pic_2D")->grab().toImage();
    EXPECT_EQ(shown.pixel(5, 5), 0xFFFFFFFFu) << "the shown picture is white";
  });
  set_value(v.window, "NUM_OFS1", 5);
  set_value(v.window, "Num_X", 2);
  EXPECT_EQ(readouts().calls, 2) << "no readout after Clear";
  move_mouse(v.window, "Pic_2D", 10, 10);
  EXPECT_EQ(readouts().calls, 3);
  OrvexCloseHandle(v.handle);
}

TEST(Views, CloseSetsClosedAndTheTitleBarDoesNotAndBothSignalTheHandle) {
  view2 by_button, by_title_bar;
  open(by_button, OrvexView2, readout2, u"close by button");
  open(by_title_bar, OrvexView2, readout2, u"close by title bar");
  EXPECT_EQ(OrvexWaitHandle(by_button.handle, 0), 0);
  click(by_button.window, "Btn_Close");
  EXPECT_EQ(OrvexWaitHandle(by_button.handle, 5000), 1);
  EXPECT_EQ(std::atomic_ref<uint8_t>(by_button.rec.closed).load(), 1);
  on_gui([&] { by_title_bar.window->close(); });
  EXPECT_EQ(OrvexWaitHandle(by_title_bar.handle, 5000), 1);
  EXPECT_EQ(std::atomic_ref<uint8_t>(by_title_bar.rec.closed).load(), 0);
  OrvexCloseHandle(by_button.handle);
  OrvexCloseHandle(by_title_bar.handle);
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "view-save-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(SaveTest, SaveWritesTheUnscaledPictureAsA24BitBmp) {
  // Shown in the plane, picture row r column c is red r, green c, blue r ^ c.
  std::vector<uint8_t> image(256 * 256 * 3);
  for (unsigned y = 0; y < 256; ++y)
    for (unsigned x = 0; x < 256; ++x) {
      uint8_t *e = &image[(y * 256 + x) * 3];
      e[0] = uint8_t((255 - y) ^ x);
      e[1] = uint8_t(x);
      e[2] = uint8_t(255 - y);
    }
  view2 v;
  v.elements = {element(ORVEX_VIEW_COLOR_IMAGE, image.data())};
  open(v, OrvexView2, readout2, u"save");
  set_value(v.window, "TAB_3D", 1);
  set_value(v.window, "Num_X", 3);
  const fs::path file = dir_ / "saved.bmp";
  g_dialog_answer = file.u16string();
  click(v.window, "Btn_Save");
  const std::string check =
      "python3 '" KX_SOURCE_DIR "/tests/views/decode_bmp.py' '" + file.string() + "' >/dev/null";
  EXPECT_EQ(std::system(check.c_str()), 0);

  // A name typed without an extension is saved as NAME.bmp.
  g_dialog_answer = (dir_ / "typed").u16string();
  click(v.window, "Btn_Save");
  EXPECT_TRUE(fs::exists(dir_ / "typed.bmp"));
  EXPECT_FALSE(fs::exists(dir_ / "typed.BMP"));
  fs::remove(dir_ / "typed.bmp");

  // Cancelled: nothing written.
  g_dialog_answer.clear();
  fs::remove(file);
  click(v.window, "Btn_Save");
  EXPECT_FALSE(fs::exists(file));

  // A failed write: reported in a message box, no file left.
  int err = 0;
  const fs::path missing = dir_ / "missing" / "x.bmp";
  on_gui([&] { err = dynamic_cast<view_window &>(*v.window).save_to(missing.u16string()); });
  EXPECT_EQ(err, ENOENT);
  on_gui([&] {
    auto *box = v.window->findChild<QMessageBox *>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->text().contains("missing/x.bmp")) << box->text().toStdString();
  });
  EXPECT_TRUE(fs::is_empty(dir_));
  OrvexCloseHandle(v.handle);
}

QString clipboard_text() {
  QString t;
  on_gui([&] { t = QGuiApplication::clipboard()->text(); });
  return t;
}
QImage clipboard_image() {
  QImage i;
  on_gui([&] { i = QGuiApplication::clipboard()->image(); });
  return i;
}

TEST(Views, CopyPlacesThePictureAndPositionAndTheyOutliveTheWindow) {
  view2 v;
  v.elements = {element(ORVEX_VIEW_COLOR_IMAGE, coordinate_image())};
  open(v, OrvexView2, readout2, u"copy 2-D");
  set_value(v.window, "SEL_1D", 1);
  set_value(v.window, "NUM_OFS1", 12);
  click(v.window, "Btn_Copy");
  EXPECT_EQ(clipboard_text(), "[Y X=12]");
  set_value(v.window, "TAB_3D", 1);
  click(v.window, "Btn_Copy");
  EXPECT_EQ(clipboard_text(), "") << "the plane has no position text";
  click(v.window, "Btn_Close");
  ASSERT_EQ(OrvexWaitHandle(v.handle, 5000), 1);
  const QImage img = clipboard_image();
  ASSERT_EQ(img.size(), QSize(256, 256));
  EXPECT_EQ(img.pixel(33, 50) & 0xFFFFFFu, coordinate_pixel(33, 205, 0) & 0xFFFFFFu);
  OrvexCloseHandle(v.handle);

  view3 w;
  w.elements = {element(ORVEX_VIEW_COLOR_IMAGE, coordinate_volume())};
  open(w, OrvexView3, readout3, u"copy 3-D");
  set_value(w.window, "TAB_3D", 1);
  set_value(w.window, "SEL_2D", 1);
  set_value(w.window, "NUM_OFS3", 3);
  click(w.window, "Btn_Copy");
  EXPECT_EQ(clipboard_text(), "[X-Y Z=3]");
  set_value(w.window, "TAB_3D", 0);
  set_value(w.window, "SEL_1D", 1);
  set_value(w.window, "NUM_OFS1", 5);
  set_value(w.window, "NUM_OFS2", 9);
  click(w.window, "Btn_Copy");
  EXPECT_EQ(clipboard_text(), "[X=9 Y Z=5]");
  click(w.window, "Btn_AllCopy");
  QSize window_size;
  on_gui([&] { window_size = w.window->size(); });
  EXPECT_EQ(clipboard_image().size(), window_size) << "All Copy takes the whole window";
  OrvexCloseHandle(w.handle);
}

TEST(Views, EmptyRequestsOpenAndCopyOnlyWhereThereIsAPicture) {
  on_gui([] { QGuiApplication::clipboard()->setText("before"); });
  view2 empty2;  // no elements, null title
  empty2.rec.readout = readout2;
  empty2.handle = OrvexView2(&empty2.rec);
  ASSERT_NE(empty2.handle, nullptr);
  empty2.window = find_window("");
  ASSERT_NE(empty2.window, nullptr);
  click(empty2.window, "Btn_Copy");
  EXPECT_EQ(clipboard_text(), "before") << "nothing to copy without elements";
  readouts() = {};
  move_mouse(empty2.window, "Pic_2D", 3, 3);
  EXPECT_EQ(readouts().rgb, (std::array<uint8_t, 3>{0, 0, 0})) << "transparent pixels read as 0";
  OrvexCloseHandle(empty2.handle);

  view1 empty1;
  open(empty1, OrvexView1, readout1, u"empty 1-D");
  click(empty1.window, "Btn_Copy");
  EXPECT_EQ(clipboard_image().size(), QSize(256, 256)) << "the 1-D view always copies";
  OrvexCloseHandle(empty1.handle);

  // Kinds the views do not know are skipped: the picture is white.
  std::vector<uint8_t> bytes(65536, 7);
  view2 unknown;
  unknown.elements = {element(0, bytes.data()), element(12, bytes.data()),
                      element(255, bytes.data())};
  open(unknown, OrvexView2, readout2, u"unknown kinds");
  on_gui(
      [&] { EXPECT_TRUE(all_white(*dynamic_cast<View_2C &>(*unknown.window).renderer().bmp_2d)); });
  OrvexCloseHandle(unknown.handle);

  EXPECT_EQ(OrvexView1(nullptr), nullptr);
  EXPECT_EQ(OrvexView2(nullptr), nullptr);
  EXPECT_EQ(OrvexView3(nullptr), nullptr);
}

TEST(Views, WithoutACallbackTheWindowShowsThePointAndANullAnswerKeepsTheText) {
  view3 own;
  own.elements = {element(ORVEX_VIEW_COLOR_IMAGE, coordinate_volume())};
  open(own, OrvexView3, nullptr, u"no callback");
  move_mouse(own.window, "Pic_3D", 20, 0);
  EXPECT_EQ(readout_text(own.window), "x=20 y=0 z=0\nred=0 green=0 blue=20");
  OrvexCloseHandle(own.handle);

  // A 1-D view's vertical axis holds the values: the one under the mouse, 0 at the bottom row.
  view1 line;
  open(line, OrvexView1, nullptr, u"no callback 1-D");
  move_mouse(line.window, "Pic_1D", 5, 55);
  EXPECT_EQ(readout_text(line.window), "x=5 value=200\nred=0 green=0 blue=0");
  set_value(line.window, "Num_Y", 2);
  move_mouse(line.window, "Pic_1D", 5, 511);
  EXPECT_EQ(readout_text(line.window), "x=5 value=0\nred=0 green=0 blue=0");
  OrvexCloseHandle(line.handle);

  view2 quiet;
  quiet.elements = {element(ORVEX_VIEW_COLOR_IMAGE, coordinate_image())};
  open(quiet, OrvexView2, readout2, u"null answer");
  readouts() = {};
  move_mouse(quiet.window, "Pic_2D", 1, 0);
  EXPECT_EQ(readout_text(quiet.window), "at 1 0 0");
  readouts().answer_null = true;
  move_mouse(quiet.window, "Pic_2D", 2, 0);
  EXPECT_EQ(readouts().calls, 2);
  EXPECT_EQ(readout_text(quiet.window), "at 1 0 0");
  OrvexCloseHandle(quiet.handle);
}

TEST(ViewHandles, WaitsTimeOutWhileOpenAndUnknownHandlesAreRefused) {
  view1 v;
  open(v, OrvexView1, readout1, u"wait");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(OrvexWaitHandle(v.handle, 150), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 140ms);
  int marker = 0;
  EXPECT_EQ(OrvexWaitHandle(&marker, 0xFFFFFFFFu), 0) << "not a handle: refused at once";
  OrvexCloseHandle(&marker);
  // A waiter released by the close, on another thread, while waiting forever.
  std::thread closer([&] {
    std::this_thread::sleep_for(50ms);
    click(v.window, "Btn_Close");
  });
  EXPECT_EQ(OrvexWaitHandle(v.handle, 0xFFFFFFFFu), 1);
  closer.join();
  EXPECT_EQ(OrvexWaitHandle(v.handle, 0), 1) << "stays signalled";
  OrvexCloseHandle(v.handle);
  OrvexCloseHandle(v.handle);  // a second close is ignored
  EXPECT_EQ(OrvexWaitHandle(v.handle, 0), 0);
}

TEST(ViewHandles, ManyViewsFromManyThreadsAndShutdownClosesThemAll) {
  constexpr int kViews = 9;
  auto count_views = [] {
    int n = 0;
    on_gui([&] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (dynamic_cast<view_window *>(w) && w->isVisible()) ++n;
    });
    return n;
  };
  const int before = count_views();
  std::vector<view2> views(kViews);
  std::vector<std::thread> openers;
  for (int i = 0; i < kViews; ++i)
    openers.emplace_back([&, i] {
      views[i].rec.readout = readout2;
      views[i].handle = i % 3 == 0 ? OrvexView1(reinterpret_cast<orvex_view1v_t *>(&views[i].rec))
                        : i % 3 == 1
                            ? OrvexView2(&views[i].rec)
                            : OrvexView3(reinterpret_cast<orvex_view3v_t *>(&views[i].rec));
    });
  for (auto &t : openers) t.join();
  for (auto &v : views) ASSERT_NE(v.handle, nullptr);
  for (auto &v : views) EXPECT_EQ(OrvexWaitHandle(v.handle, 0), 0);
  // The windows are built on the GUI thread after the entries return.
  for (int i = 0; i < 500 && count_views() < before + kViews; ++i)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(count_views(), before + kViews);
  OrvexShutdown();
  for (auto &v : views) EXPECT_EQ(OrvexWaitHandle(v.handle, 5000), 1);
  for (auto &v : views) EXPECT_EQ(v.rec.closed, 0);
  for (auto &v : views) OrvexCloseHandle(v.handle);
  // A view asked for after the stop starts the GUI thread again.
  view2 late;
  late.rec.readout = readout2;
  late.handle = OrvexView2(&late.rec);
  ASSERT_NE(late.handle, nullptr) << "a view after a stop starts the GUI again";
  for (int i = 0; i < 500 && count_views() < 1; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(count_views(), 1);
  OrvexShutdown();
  EXPECT_EQ(OrvexWaitHandle(late.handle, 5000), 1);
  OrvexCloseHandle(late.handle);
}

}  // namespace
}  // namespace kx::views::test
