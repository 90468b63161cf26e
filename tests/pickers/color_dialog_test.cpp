// The colour picker as a caller sees it: the record after OK and after Cancel, the events of the
// form (stores, corners, picks, the three fields, the palette list) and its layout.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <cmath>
#include <cstring>

#include "color_readout.h"
#include "dialogs/dialog_service.h"
#include "form_driver.h"
#include "gui_thread.h"
#include "named_colors.h"
#include "orvex_pickers.h"
#include "picker_test_env.h"
#include "picture_box.h"

namespace kx::pickers {
namespace {

using test::control;
using test::FormCall;
using test::on_gui;

// Fills the record with values that differ from slot to slot, so a mixed-up index shows: corner 1
// is 0x204060 and slot 3 is 0xAB030609. The 0xAB top bytes reveal whether untouched slots come
// back unaltered, and the marks in reserved whether the dialog writes there.
orvex_color_t entry_record(const char16_t *title = u"Colour") {
  orvex_color_t rec{};
  rec.title = title;
  rec.color = 0xFF123456;  // the caller left the top byte set
  for (int i = 0; i < 4; ++i) rec.color2[i] = 0x00102030u * uint32_t(i + 1);
  for (int i = 0; i < 22; ++i) rec.color3[i] = 0xAB000000u | uint32_t(0x010203 * i);
  // Neither of the two results the tests expect, 1 after OK and 0 otherwise, so a result that was
  // never written is noticed.
  rec.result = 9;
  rec.reserved[0] = 0x5A;
  rec.reserved[2] = 0xA5;
  return rec;
}

// Fetches the layout scale on the GUI thread. The tests call this, and over(), before they enter
// their own on_gui blocks, so the calls are not nested.
double scale() {
  double s = 1.0;
  on_gui([&] { s = orvex::gui::layout_scale(); });
  return s;
}

// Lets the tests name a spot by its picture pixel, whatever scale the widgets are drawn at.
QPoint over(int x, int y) { return test::over_pixel(x, y, scale()); }

// Packs the three fields as 0xRRGGBB. It reads widgets, so the tests call it inside on_gui.
uint32_t fields_rgb(QWidget *form) {
  return uint32_t(control<QSpinBox>(form, "NUM_R")->value()) << 16 |
         uint32_t(control<QSpinBox>(form, "NUM_G")->value()) << 8 |
         uint32_t(control<QSpinBox>(form, "NUM_B")->value());
}

// Pressing OK without touching anything must change only two members: result becomes 1 and color
// loses its top byte, from 0xFF123456 to 0x123456. The slots are compared byte for byte, so they
// have to keep their 0xAB.
TEST(ColorDialog, OkUntouchedReturnsTheEntryValues) {
  const orvex_color_t entry = entry_record();
  orvex_color_t rec = entry;
  // The call works on rec by reference while the test drives the form, so the record is checked
  // only after finish().
  FormCall call("Hlp_Color", [&] { OrvexSelColor(&rec); });
  ASSERT_NE(call.form(), nullptr);
  on_gui([&] {
    QWidget *form = call.form();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Colour"));
    // The colour is shown without its top byte.
    EXPECT_EQ(fields_rgb(form), 0x123456u);
    // The mask removes the alpha byte that QRgb carries above the colour.
    EXPECT_EQ(control<PictureBox>(form, "PIC_SELECT")->picture().pixel(5, 5) & 0xFFFFFFu,
              0x123456u);
    control<QPushButton>(form, "BTN_OK")->click();
  });
  call.finish();
  EXPECT_EQ(rec.result, 1);
  EXPECT_EQ(rec.color, 0x123456u);
  EXPECT_EQ(rec.title, entry.title);
  EXPECT_EQ(0, std::memcmp(rec.color2, entry.color2, sizeof rec.color2));
  EXPECT_EQ(0, std::memcmp(rec.color3, entry.color3, sizeof rec.color3));
  EXPECT_EQ(0, std::memcmp(rec.reserved, entry.reserved, sizeof rec.reserved));
}

// Stores into the last slot and sets a corner, then ends with OK, Cancel or the close box.
TEST(ColorDialog, StoresAndCornersAreKeptOnlyAfterOk) {
  // Cancel and the close box must leave the same record, so both run through the same
  // expectations.
  enum class End { ok, cancel, close_box };
  for (End end : {End::ok, End::cancel, End::close_box}) {
    SCOPED_TRACE(int(end));
    const orvex_color_t entry = entry_record();
    orvex_color_t rec = entry;
    FormCall call("Hlp_Color", [&] { OrvexSelColor(&rec); });
    ASSERT_NE(call.form(), nullptr);
    // Work area 3 has 22 slots of 17 pixels, 374 in all. Column 373 therefore belongs to slot 373
    // / 17 = 21, and this click catches an index that is off by one at the end.
    const QPoint last_column = over(373, 10);  // the last pixel column of work area 3
    on_gui([&] {
      QWidget *form = call.form();
      control<QSpinBox>(form, "NUM_R")->setValue(0xAB);
      control<QSpinBox>(form, "NUM_G")->setValue(0xCD);
      control<QSpinBox>(form, "NUM_B")->setValue(0xEF);
      // The click below stores only while this box is ticked. Unticked, the same click would pick
      // the slot's colour.
      ASSERT_TRUE(control<QCheckBox>(form, "CHK_WORK3")->isChecked());
      auto *work3 = control<PictureBox>(form, "PIC_WORK3");
      test::mouse_click(work3, last_column);
      // Slot 21 is repainted; slot 20 is not; storing does not change the current colour.
      EXPECT_EQ(work3->picture().pixel(373, 10) & 0xFFFFFFu, 0xABCDEFu);
      // Column 20 * 17 = 340 is the first one of slot 20, the neighbour that a store drawn too
      // wide would overwrite.
      EXPECT_EQ(work3->picture().pixel(20 * 17, 10) & 0xFFFFFFu, entry.color3[20] & 0xFFFFFFu);
      EXPECT_EQ(fields_rgb(form), 0xABCDEFu);
      auto *work2 = control<PictureBox>(form, "PIC_WORK2");
      // Column 127 of row 0 is the top-right pixel of the 128-pixel square. It has to be read
      // before the button recolours that corner.
      const QRgb corner_before = work2->picture().pixel(127, 0);
      control<QPushButton>(form, "BTN_WK2")->click();
      // The top-right corner moves toward the new colour (the edge stops one step short).
      EXPECT_NE(work2->picture().pixel(127, 0), corner_before);
      switch (end) {
        case End::ok:
          control<QPushButton>(form, "BTN_OK")->click();
          break;
        case End::cancel:
          control<QPushButton>(form, "BTN_CANCEL")->click();
          break;
        case End::close_box:
          form->close();
          break;
      }
    });
    call.finish();
    // Expected values start from the entry record. The top byte of color is dropped however the
    // form ends, while the current colour, slot 21 and corner 1, the one BTN_WK2 sets, change only
    // after OK.
    orvex_color_t expect = entry;
    expect.color &= 0xFFFFFFu;
    expect.result = 0;
    if (end == End::ok) {
      expect.result = 1;
      expect.color = 0xABCDEF;
      expect.color3[21] = 0xABCDEF;
      expect.color2[1] = 0xABCDEF;
    }
    EXPECT_EQ(rec.result, expect.result);
    EXPECT_EQ(rec.color, expect.color);
    // Compared one by one instead of with memcmp, so that a failure names the corner or slot.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rec.color2[i], expect.color2[i]) << "corner " << i;
    for (int i = 0; i < 22; ++i) EXPECT_EQ(rec.color3[i], expect.color3[i]) << "slot " << i;
  }
}

TEST(ColorDialog, PaletteSelectionRedrawsAndResizesThePicture) {
  orvex_color_t rec = entry_record(nullptr);  // a null title gives an empty caption
  FormCall call("Hlp_Color", [&] { OrvexSelColor(&rec); });
  ASSERT_NE(call.form(), nullptr);
  const double s = scale();
  on_gui([&] {
    QWidget *form = call.form();
    EXPECT_TRUE(form->windowTitle().isEmpty());
    auto *list = control<QListWidget>(form, "LST_PALETTE");
    auto *pic = control<PictureBox>(form, "PIC_PALETTE");
    auto *panel = control<QScrollArea>(form, "PNL_PALETTE");
    ASSERT_EQ(list->count(), 20);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->item(16)->text(), QStringLiteral("Eorope"));
    // "Hue 1" is wider than the panel, which scrolls sideways.
    EXPECT_EQ(pic->picture().size(), QSize(400, 256));
    // The widget grows with the layout scale while the picture keeps its own pixel size, so the
    // two are checked separately.
    EXPECT_EQ(pic->width(), int(std::lround(400 * s)));
    EXPECT_GT(panel->horizontalScrollBar()->maximum(), 0);
    const struct {
      int row;
      QSize size;
    } cases[] = {{18, {240, 9400}}, {2, {256, 256}}, {14, {240, 2800}}, {0, {400, 256}}};
    // Row 0 is already selected at the start, so the first case picks another row. Coming back to
    // row 0 at the end shows that the picture also shrinks again after a much taller one.
    for (const auto &c : cases) {
      list->setCurrentRow(c.row);
      EXPECT_EQ(pic->picture().size(), c.size) << c.row;
      EXPECT_EQ(pic->height(), int(std::lround(c.size.height() * s))) << c.row;
    }
    // "Japan" scrolls down over 9,400 rows; its first band is 桜色 (254,244,244).
    list->setCurrentRow(18);
    // The panel shows about 260 of the 9400 rows, which leaves a range near 9140 times the scale.
    // Starting from 9000 allows some slack for frame and scroll bar.
    EXPECT_GT(panel->verticalScrollBar()->maximum(), 9000 * s - 260 * s);
    EXPECT_EQ(pic->picture().pixel(5, 5) & 0xFFFFFFu, 0xFEF4F4u);
  });
}

TEST(ColorDialog, ClicksPickAndMovesReadOut) {
  orvex_color_t rec = entry_record();
  FormCall call("Hlp_Color", [&] { OrvexSelColor(&rec); });
  ASSERT_NE(call.form(), nullptr);
  const QPoint at = over(10, 5);
  // 3 * 17 + 2 = 53 lies inside slot 3, which covers columns 51 to 67.
  const QPoint slot3 = over(3 * 17 + 2, 4);
  on_gui([&] {
    QWidget *form = call.form();
    control<QListWidget>(form, "LST_PALETTE")->setCurrentRow(2);  // "Red-Green": red x, green y
    auto *pic = control<PictureBox>(form, "PIC_PALETTE");
    auto *readout = control<QLineEdit>(form, "TXT_COLOR");
    // The move comes first and alone, to show that the readout follows the pointer while the
    // fields still hold the entry colour. In this palette pixel (10, 5) is red 0x0A, green 0x05,
    // blue 0.
    test::mouse_move(pic, at);
    EXPECT_EQ(readout->text().toStdString(), color_readout(0x0A0500));
    EXPECT_EQ(fields_rgb(form), 0x123456u);  // hovering picks nothing
    test::mouse_click(pic, at);
    EXPECT_EQ(fields_rgb(form), 0x0A0500u);
    EXPECT_EQ(control<PictureBox>(form, "PIC_SELECT")->picture().pixel(0, 0) & 0xFFFFFFu,
              0x0A0500u);
    // With "Store" off, work area 3 picks its slot's colour instead of storing.
    control<QCheckBox>(form, "CHK_WORK3")->setChecked(false);
    test::mouse_click(control<PictureBox>(form, "PIC_WORK3"), slot3);
    // Slot 3 was filled with 0xAB030609, and the pick must arrive without the top byte, as
    // 0x030609.
    EXPECT_EQ(fields_rgb(form), (0x010203u * 3) & 0xFFFFFFu);
    // The fields alone rebuild the colour and work area 1 (black: hue 0, so reds to the right).
    for (const char *name : {"NUM_R", "NUM_G", "NUM_B"}) control<QSpinBox>(form, name)->setValue(0);
    const QImage work1 = control<PictureBox>(form, "PIC_WORK1")->picture();
    // The right edge at half height. For a black current colour red has to dominate here, which
    // would fail if the area still showed the colour picked before.
    const QRgb right = work1.pixel(127, 32);
    EXPECT_GT(qRed(right), qGreen(right));
    EXPECT_GT(qRed(right), qBlue(right));
    control<QPushButton>(form, "BTN_OK")->click();
  });
  call.finish();
  EXPECT_EQ(rec.color, 0u);
  EXPECT_EQ(rec.result, 1);
}

TEST(ColorDialog, AClickAnywhereOnANamedRowPicksThatRowsColour) {
  orvex_color_t rec = entry_record();
  FormCall call("Hlp_Color", [&] { OrvexSelColor(&rec); });
  ASSERT_NE(call.form(), nullptr);
  // One form serves both tables and every point, so each step selects its own row and resets a
  // field first. Otherwise the colour left by the previous click could pass for a new pick.
  for (int index : {14, 18}) {  // a Latin table and a CJK one
    SCOPED_TRACE(index);
    const NamedTable t = named_table(index);
    const size_t row = 3;
    const uint32_t c = t.rows[row].color;
    // The tables hold red in the low byte and the fields hold it in the high one, so the outer
    // bytes are swapped: 0xF4F4FE becomes 0xFEF4F4.
    const uint32_t want = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16);
    // Each named row is 20 pixels high, so row 3 covers y 60 to 79. The points below include its
    // top line, y = 60, and x = 238 close to the right edge of the 240-pixel picture.
    const int y = int(20 * row);
    // The swatch, the name's ink or background, and the empty end of the band.
    for (const QPoint p : {QPoint(30, y + 10), QPoint(70, y + 8), QPoint(120, y + 6),
                           QPoint(238, y + 18), QPoint(61, y)}) {
      SCOPED_TRACE(std::to_string(p.x()) + "," + std::to_string(p.y()));
      const QPoint at = over(p.x(), p.y());
      on_gui([&] {
        QWidget *form = call.form();
        control<QListWidget>(form, "LST_PALETTE")->setCurrentRow(index);
        control<QSpinBox>(form, "NUM_R")->setValue(want == 1 ? 2 : 1);  // anything else
        auto *pic = control<PictureBox>(form, "PIC_PALETTE");
        // Hovering and clicking are checked at the same point, so the readout and the pick must
        // agree on the row's colour.
        test::mouse_move(pic, at);
        EXPECT_EQ(control<QLineEdit>(form, "TXT_COLOR")->text().toStdString(), color_readout(want));
        test::mouse_click(pic, at);
        EXPECT_EQ(fields_rgb(form), want);
      });
    }
  }
  on_gui([&] { control<QPushButton>(call.form(), "BTN_OK")->click(); });
  call.finish();
  EXPECT_EQ(rec.result, 1);
}

void press(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent down(QEvent::KeyPress, key, mods);
  QCoreApplication::sendEvent(w, &down);
  QKeyEvent up(QEvent::KeyRelease, key, mods);
  QCoreApplication::sendEvent(w, &up);
}

uint32_t row_rgb(const NamedTable &t, size_t row) {
  const uint32_t c = t.rows[row].color;
  return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16);
}

TEST(ColorDialog, TheArrowKeysMoveTheChosenColourOnThePaletteAndEnterTakesIt) {
  orvex_color_t rec = entry_record();
  FormCall call("Hlp_Color", [&] { OrvexSelColor(&rec); });
  ASSERT_NE(call.form(), nullptr);
  on_gui([&] {
    QWidget *form = call.form();
    auto *panel = control<QScrollArea>(form, "PNL_PALETTE");
    control<QListWidget>(form, "LST_PALETTE")->setCurrentRow(2);  // "Red-Green": red x, green y
    panel->setFocus();
    // A colour plane: the first key picks the top left, then a pixel a key (eight with Shift).
    const struct {
      int key;
      Qt::KeyboardModifiers mods;
      uint32_t want;
    } plane[] = {
        {Qt::Key_Right, Qt::NoModifier, 0x000000},   {Qt::Key_Right, Qt::NoModifier, 0x010000},
        {Qt::Key_Right, Qt::NoModifier, 0x020000},   {Qt::Key_Down, Qt::NoModifier, 0x020100},
        {Qt::Key_Down, Qt::ShiftModifier, 0x020900}, {Qt::Key_Left, Qt::ShiftModifier, 0x000900},
        {Qt::Key_Up, Qt::ShiftModifier, 0x000100},   {Qt::Key_Up, Qt::ShiftModifier, 0x000000},
        {Qt::Key_Left, Qt::NoModifier, 0x000000},  // the edge holds
    };
    for (const auto &step : plane) {
      press(panel, step.key, step.mods);
      EXPECT_EQ(fields_rgb(form), step.want) << step.key;
      EXPECT_EQ(control<QLineEdit>(form, "TXT_COLOR")->text().toStdString(),
                color_readout(step.want));
    }
    // A named table: a row a key (ten with Shift); the table scrolls to keep the row in view.
    control<QListWidget>(form, "LST_PALETTE")->setCurrentRow(18);
    panel->setFocus();
    const NamedTable t = named_table(18);
    press(panel, Qt::Key_Down);
    EXPECT_EQ(fields_rgb(form), row_rgb(t, 0));
    press(panel, Qt::Key_Down);
    EXPECT_EQ(fields_rgb(form), row_rgb(t, 1));
    for (int i = 0; i < 5; ++i) press(panel, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(fields_rgb(form), row_rgb(t, 51));
    const int row_top = int(std::lround(51 * 20 * orvex::gui::layout_scale()));
    const int shown = panel->verticalScrollBar()->value();
    EXPECT_GT(shown, 0);
    EXPECT_LE(shown, row_top);
    EXPECT_GE(shown + panel->viewport()->height(), row_top);
    press(panel, Qt::Key_Left);  // the whole row is the colour: left and right keep it
    EXPECT_EQ(fields_rgb(form), row_rgb(t, 51));
    press(panel, Qt::Key_Up);
    EXPECT_EQ(fields_rgb(form), row_rgb(t, 50));
    // Enter takes the colour.
    press(panel, Qt::Key_Return);
  });
  call.finish();
  EXPECT_EQ(rec.result, 1);
  EXPECT_EQ(rec.color, row_rgb(named_table(18), 50));
}

TEST(ColorDialog, NamedTablesAreDrawnAtTheScreensScale) {
  orvex_color_t rec = entry_record();
  FormCall call("Hlp_Color", [&] { OrvexSelColor(&rec); });
  ASSERT_NE(call.form(), nullptr);
  double ratio = 1;
  on_gui([&] { ratio = call.form()->devicePixelRatioF(); });
  for (int index : {14, 18}) {
    SCOPED_TRACE(index);
    on_gui([&] {
      QWidget *form = call.form();
      control<QListWidget>(form, "LST_PALETTE")->setCurrentRow(index);
      auto *pic = control<PictureBox>(form, "PIC_PALETTE");
      // The names of the first rows, as the screen gets them.
      const QImage shot = pic->grab(QRect(QPoint(62, 0) * orvex::gui::layout_scale(),
                                          QSize(170, 60) * orvex::gui::layout_scale()))
                              .toImage();
      const int step = int(std::lround(ratio * orvex::gui::layout_scale()));
      if (step < 2) return;  // one screen pixel a picture pixel: nothing to compare
      // An enlarged picture repeats each pixel step x step times; drawn anew, the ink does not.
      int differing = 0, ink = 0;
      for (int y = 0; y + step <= shot.height(); y += step) {
        for (int x = 0; x + step <= shot.width(); x += step) {
          const QRgb first = shot.pixel(x, y);
          if (first != qRgb(240, 255, 255)) ++ink;
          bool same = true;
          for (int dy = 0; dy < step && same; ++dy)
            for (int dx = 0; dx < step && same; ++dx) same = shot.pixel(x + dx, y + dy) == first;
          if (!same) ++differing;
        }
      }
      EXPECT_GT(ink, 20);
      EXPECT_GT(differing, ink / 4);
    });
  }
  on_gui([&] { control<QPushButton>(call.form(), "BTN_CANCEL")->click(); });
  call.finish();
  if (ratio * scale() < 2) GTEST_SKIP() << "shown at 1x; pickers.color_named_at_2x runs it at 2x";
}

TEST(ColorDialog, LayoutFollowsTheFormTable) {
  orvex_color_t rec = entry_record();
  FormCall call("Hlp_Color", [&] { OrvexSelColor(&rec); });
  ASSERT_NE(call.form(), nullptr);
  const double s = scale();
  // Scales a rectangle from the unscaled form table, rounding position and size separately. At a
  // scale of 1.25, a width of 446 gives 557.5 and so 558. Rounding the right edge instead could
  // differ by a pixel.
  auto r = [s](int x, int y, int w, int h) {
    return QRect(int(std::lround(x * s)), int(std::lround(y * s)), int(std::lround(w * s)),
                 int(std::lround(h * s)));
  };
  on_gui([&] {
    QWidget *form = call.form();
    EXPECT_EQ(form->size(), r(0, 0, 446, 335).size());
    // A selection of controls, with positions relative to their parent. PIC_WORK3 is 374 wide
    // because it holds 22 slots of 17 pixels, and the click positions in the tests above depend on
    // that.
    const struct {
      const char *name;
      QRect at;
    } cases[] = {
        {"LST_PALETTE", r(2, 2, 170, 60)},   {"PNL_PALETTE", r(180, 2, 260, 260)},
        {"PIC_WORK1", r(22, 68, 128, 64)},   {"PIC_WORK2", r(22, 134, 128, 128)},
        {"BTN_WK1", r(2, 134, 20, 20)},      {"BTN_WK4", r(150, 242, 20, 20)},
        {"PIC_WORK3", r(68, 268, 374, 20)},  {"NUM_G", r(102, 290, 44, 20)},
        {"PIC_SELECT", r(202, 290, 56, 20)}, {"BTN_OK", r(328, 290, 55, 20)},
        {"BTN_CANCEL", r(388, 290, 55, 20)}, {"TXT_COLOR", r(2, 312, 440, 20)},
    };
    for (const auto &c : cases) {
      auto *w = control<QWidget>(form, c.name);
      // Stops here when a name is not found, since the next line dereferences the pointer.
      ASSERT_NE(w, nullptr) << c.name;
      EXPECT_EQ(w->geometry(), c.at) << c.name;
    }
    // Each field stands for one byte of the colour. A larger value would spill into the
    // neighbouring component when the three are packed together.
    EXPECT_EQ(control<QSpinBox>(form, "NUM_B")->maximum(), 255);
    EXPECT_TRUE(control<QLineEdit>(form, "TXT_COLOR")->isReadOnly());
  });
}

// No FormCall drives a form here, so the call has to return on its own. A dialog opened for a null
// record would leave the test waiting.
TEST(ColorDialog, NullRecordIsIgnored) { OrvexSelColor(nullptr); }

}  // namespace
}  // namespace kx::pickers
