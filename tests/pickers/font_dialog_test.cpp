// The font picker as a caller sees it, on the tests' fixed font set: the record after OK and
// Cancel, the rotated sample in the form, the locks, the filters and the face step as the form
// shows them, and names that do not fit.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "dialogs/dialog_service.h"
#include "font_constants.h"
#include "font_picker_window.h"
#include "font_test_support.h"
#include "form_driver.h"
#include "gui_thread.h"
#include "picker_test_env.h"
#include "picture_box.h"

namespace kx::pickers {
namespace {

using test::control;
using test::entry;
using test::FormCall;
using test::on_gui;
using Names = std::vector<std::string>;

orvex_font_t font_request(uint8_t pf = 0, uint32_t disable = 0) {
  orvex_font_t r{};
  r.title = u"Font";
  r.font.lfHeight = -16;
  r.font.lfWeight = 400;
  r.font.lfCharSet = kDefaultCharset;
  r.font.lfPitchAndFamily = pf;
  r.extra_space = 2;
  r.disable = disable;
  r.result = 5;
  r.reserved[1] = 0x77;
  return r;
}

Names combo_items(QComboBox *c) {
  Names out;
  for (int i = 0; i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
  return out;
}

// A form over a hand-made enumeration, built and released on the GUI thread.
class DirectForm {
 public:
  DirectForm(const orvex_font_t &io, std::vector<font_enum_t> fonts) {
    EXPECT_TRUE(orvex::gui::ensure_started());
    on_gui([&] {
      form_ = new Hlp_Font(io, std::move(fonts));
      form_->show();
    });
  }
  ~DirectForm() {
    on_gui([&] { delete form_; });
  }
  Hlp_Font *form() const { return form_; }

 private:
  Hlp_Font *form_ = nullptr;
};

std::vector<font_enum_t> sample_fonts() {
  return {
      entry("Alpha", "Western", 0, 0x22, 4),      entry("Alpha", "Cyrillic", 204, 0x22, 4),
      entry("Beta Mono", "Western", 0, 0x31, 4),  entry("Gamma", "Western", 0, 0x12, 6),
      entry("Delta", "Japanese", 128, 0x31, 4),   entry("Delta", "Japanese", 128, 0x31, 4),
      entry("Eps Raster", "Western", 0, 0x42, 1), entry("Zeta", "Greek", 161, 0x52, 2),
  };
}

TEST(FontDialog, OkUntouchedReturnsTheFirstFaceWithTheEntryFields) {
  const orvex_font_t entry_rec = font_request();
  orvex_font_t rec = entry_rec;
  int32_t status = -1;
  std::string first_face;
  FormCall call("Hlp_Font", [&] { status = OrvexSelFont(&rec); });
  ASSERT_NE(call.form(), nullptr);
  on_gui([&] {
    QWidget *form = call.form();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Font"));
    auto *names = control<QComboBox>(form, "SEL_NAME");
    EXPECT_EQ(names->currentIndex(), 0);
    EXPECT_GE(names->count(), 5);
    first_face = names->itemText(0).toStdString();
    EXPECT_EQ(control<QComboBox>(form, "SEL_WIDTH")->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(control<QSpinBox>(form, "NUM_HEIGHT")->value(), -16);
    for (const char *list : {"SEL_SCRIPT", "SEL_PF_LO", "SEL_PF_HI", "SEL_TYPE"}) {
      EXPECT_TRUE(control<QListWidget>(form, list)->isEnabled()) << list;
      EXPECT_TRUE(control<QListWidget>(form, list)->selectedItems().isEmpty()) << list;
    }
    control<QPushButton>(form, "BTN_OK")->click();
  });
  call.finish();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(rec.result, 1);
  EXPECT_EQ(test::text(rec.font.lfFaceName), first_face);
  EXPECT_EQ(rec.font.lfHeight, -16);
  EXPECT_EQ(rec.font.lfWeight, 400);
  EXPECT_EQ(rec.font.lfCharSet, kAnsiCharset);  // the face's first script, Western
  EXPECT_NE(rec.font.lfPitchAndFamily, 0);
  EXPECT_EQ(rec.extra_space, 2);
  EXPECT_EQ(rec.title, entry_rec.title);
  EXPECT_EQ(rec.reserved[1], 0x77);
}

TEST(FontDialog, CancelAndCloseBoxLeaveTheRecordUntouched) {
  for (bool close_box : {false, true}) {
    const orvex_font_t entry_rec = font_request();
    orvex_font_t rec = entry_rec;
    int32_t status = -1;
    FormCall call("Hlp_Font", [&] { status = OrvexSelFont(&rec); });
    ASSERT_NE(call.form(), nullptr);
    on_gui([&] {
      QWidget *form = call.form();
      control<QSpinBox>(form, "NUM_HEIGHT")->setValue(40);
      if (close_box)
        form->close();
      else
        control<QPushButton>(form, "BTN_CANCEL")->click();
    });
    call.finish();
    EXPECT_EQ(status, 1) << close_box;
    EXPECT_EQ(0, std::memcmp(&rec, &entry_rec, sizeof rec)) << close_box;
  }
}

struct Box {
  int w, h;
};
Box label_box(QLabel *label) {
  static const QRegularExpression re(QStringLiteral("^Size \\(x, y\\) = \\((\\d+) , (\\d+)\\)$"));
  const auto m = re.match(label->text());
  EXPECT_TRUE(m.hasMatch()) << label->text().toStdString();
  return {m.captured(1).toInt(), m.captured(2).toInt()};
}

// The box around the dark pixels of the sample.
QRect ink_of(const QImage &pic) {
  QRect ink;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x)
      if (qGray(pic.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  return ink;
}

TEST(FontDialog, QuarterTurnsAreDrawnFromTheirOriginsAndReturnedNormalised) {
  const struct {
    int32_t field;
    int32_t returned;
    QPoint origin;
  } cases[] = {{-900, 2700, {188, 95}}, {900, 900, {188, 285}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.field);
    orvex_font_t rec = font_request();
    rec.font.lfHeight = -20;
    rec.extra_space = 0;
    FormCall call("Hlp_Font", [&] { OrvexSelFont(&rec); });
    ASSERT_NE(call.form(), nullptr);
    on_gui([&] {
      QWidget *form = call.form();
      auto *label = control<QLabel>(form, "LBL_SIZE");
      auto *escapement = control<QSpinBox>(form, "NUM_ESCAPEMENT");
      auto *sample = control<PictureBox>(form, "PIC_SAMPLE");
      EXPECT_TRUE(label->text().isEmpty());
      EXPECT_EQ(control<QLineEdit>(form, "TXT_SAMPLE")->text(), QStringLiteral("Sample"));
      control<QPushButton>(form, "BTN_DRAW")->click();
      const Box flat = label_box(label);
      ASSERT_GT(flat.w, flat.h);
      escapement->setValue(c.field);
      control<QPushButton>(form, "BTN_DRAW")->click();
      // A quarter turn swaps the sides of the box.
      const Box turned = label_box(label);
      EXPECT_EQ(turned.w, flat.h);
      EXPECT_EQ(turned.h, flat.w);
      // The text leaves its origin along the turned baseline: down from (188,95) at 270
      // degrees, up from (188,285) at 90, its cell on the side the turn puts it.
      const QRect ink = ink_of(sample->picture());
      ASSERT_FALSE(ink.isEmpty());
      const QRect cell = c.returned == 2700
                             ? QRect(c.origin.x() - flat.h, c.origin.y(), flat.h, flat.w)
                             : QRect(c.origin.x(), c.origin.y() - flat.w, flat.h, flat.w);
      EXPECT_TRUE(cell.adjusted(-2, -2, 2, 2).contains(ink))
          << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
      EXPECT_GT(ink.height(), flat.w / 2);  // runs along y, not x
      control<QPushButton>(form, "BTN_OK")->click();
    });
    call.finish();
    EXPECT_EQ(rec.font.lfEscapement, c.returned);
    EXPECT_EQ(rec.font.lfOrientation, c.returned);
  }
}

TEST(FontDialog, TheSampleIsInSightAfterDrawWithoutScrolling) {
  // Every quarter and the turns between: the panel shows the drawn text, not the white top of
  // the tall picture. Also run at a scale factor of 2 (see CMakeLists.txt).
  for (int32_t e : {0, 300, 900, 1500, 1800, 2400, 2700, 3300}) {
    SCOPED_TRACE(e);
    orvex_font_t rec = font_request();
    rec.font.lfHeight = -20;
    rec.font.lfEscapement = e;
    FormCall call("Hlp_Font", [&] { OrvexSelFont(&rec); });
    ASSERT_NE(call.form(), nullptr);
    on_gui([&] {
      QWidget *form = call.form();
      control<QPushButton>(form, "BTN_DRAW")->click();
      auto *sample = control<PictureBox>(form, "PIC_SAMPLE");
      auto *panel = control<QScrollArea>(form, "PNL_SAMPLE");
      const QRect ink = ink_of(sample->picture());
      ASSERT_FALSE(ink.isEmpty());
      // The ink as the panel's viewport shows it.
      const double s = orvex::gui::layout_scale();
      const QRect shown(sample->mapTo(panel->viewport(), QPoint(int(std::floor(ink.x() * s)),
                                                                int(std::floor(ink.y() * s)))),
                        QSize(int(std::ceil(ink.width() * s)), int(std::ceil(ink.height() * s))));
      EXPECT_TRUE(panel->viewport()->rect().contains(shown))
          << "ink at " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
          << shown.height() << " in a view of " << panel->viewport()->width() << "x"
          << panel->viewport()->height();
      control<QPushButton>(form, "BTN_CANCEL")->click();
    });
  }
}

// What the sample panel shows, in the screen's pixels.
QImage panel_view(QScrollArea *panel) {
  return panel->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The box around every pixel that is not white, the lightest edge of a letter included.
QRect marks_of(const QImage &pic) {
  QRect marks;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x)
      if ((pic.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) marks |= QRect(x, y, 1, 1);
  return marks;
}

std::string rect_text(const QRect &r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

TEST(FontDialog, TheSampleIsInSightWholeAtEverySizeAndTurnWhateverTheWheelDoes) {
  // From the smallest to the largest heights the form takes, italic and spaced out, at every
  // quarter and the turns between: the whole sample lies inside the panel's view, clear of its
  // edges, and wheel notches over it neither lose it nor move it. Also run at a scale factor of
  // 2 (see CMakeLists.txt).
  const struct {
    const char *text;
    int height;
    bool italic;
    int extra;
  } samples[] = {{"Sample", -36, false, 0},
                 {"Sample", -12, false, 0},
                 {"Sample", 60, true, 0},
                 {"Sample", -200, false, 0},
                 {"Sample", -1024, true, 0},
                 {"Sample", 1024, false, 0},
                 {"A much longer sample", -30, false, 6},
                 {"Sample", -40, false, -30}};
  const int32_t turns[] = {0, 450, 900, 1350, 1800, 2700, 3150, -450};
  static const QRegularExpression label_re(
      QStringLiteral("^Size \\(x, y\\) = \\((\\d+) , (\\d+)\\)(, shown at ([0-9.]+)%)?$"));
  orvex_font_t rec = font_request();
  FormCall call("Hlp_Font", [&] { OrvexSelFont(&rec); });
  ASSERT_NE(call.form(), nullptr);
  on_gui([&] {
    QWidget *form = call.form();
    auto *sample = control<PictureBox>(form, "PIC_SAMPLE");
    auto *panel = control<QScrollArea>(form, "PNL_SAMPLE");
    auto *label = control<QLabel>(form, "LBL_SIZE");
    const double s = orvex::gui::layout_scale();
    const QPoint middle = sample->mapFrom(panel->viewport(), panel->viewport()->rect().center());
    // The view in picture pixels.
    const double view_w = panel->viewport()->width() / s, view_h = panel->viewport()->height() / s;
    for (const auto &c : samples) {
      for (int32_t e : turns) {
        SCOPED_TRACE(std::string(c.text) + " height " + std::to_string(c.height) + " turn " +
                     std::to_string(e));
        control<QLineEdit>(form, "TXT_SAMPLE")->setText(QString::fromLatin1(c.text));
        control<QSpinBox>(form, "NUM_HEIGHT")->setValue(c.height);
        control<QSpinBox>(form, "NUM_ESCAPEMENT")->setValue(e);
        control<QSpinBox>(form, "NUM_EXTRASPACE")->setValue(c.extra);
        control<QCheckBox>(form, "CHK_ITALIC")->setChecked(c.italic);
        control<QPushButton>(form, "BTN_DRAW")->click();

        const QImage before = panel_view(panel);
        const QRect inner = before.rect().adjusted(1, 1, -1, -1);
        const QRect marks = marks_of(before);
        ASSERT_FALSE(marks.isEmpty());
        EXPECT_TRUE(inner.contains(marks)) << "sample at " << rect_text(marks) << " in a view of "
                                           << before.width() << "x" << before.height();

        // The label keeps the sample's whole size and says how much smaller it is shown
        // when the view cannot hold it.
        const auto m = label_re.match(label->text());
        ASSERT_TRUE(m.hasMatch()) << label->text().toStdString();
        const double w = m.captured(1).toDouble(), h = m.captured(2).toDouble();
        const bool reduced = m.hasCaptured(3);
        if (w > view_w || h > view_h) {
          EXPECT_TRUE(reduced);
        }
        if (c.height == -12 && c.extra == 0) {
          EXPECT_FALSE(reduced);
        }
        if (reduced) {
          const double k = m.captured(4).toDouble() / 100.0;
          EXPECT_GT(k, 0.0);
          EXPECT_LT(k, 1.0);
          // Drawn at that scale (given in whole percent at most), and not much smaller than
          // the view lets it be.
          const double per_pixel = before.devicePixelRatio() * s;
          const double shown_w = marks.width() / per_pixel, shown_h = marks.height() / per_pixel;
          EXPECT_LE(shown_w, w * (k + 0.01) + 4);
          EXPECT_LE(shown_h, h * (k + 0.01) + 4);
          EXPECT_GT(std::max(shown_w / view_w, shown_h / view_h), 0.6);
        }

        // One notch down and up, then three.
        for (int notches : {1, 3}) {
          SCOPED_TRACE(notches);
          for (int i = 0; i < notches; ++i) test::wheel_step(sample, middle, true);
          const QImage down = panel_view(panel);
          EXPECT_TRUE(inner.contains(marks_of(down))) << rect_text(marks_of(down));
          for (int i = 0; i < notches; ++i) test::wheel_step(sample, middle, false);
          EXPECT_TRUE(panel_view(panel) == before);
        }
      }
    }
    control<QPushButton>(form, "BTN_CANCEL")->click();
  });
}

TEST(FontDialog, NumberFieldsShowNoGroupSeparatorsUnderAnyLocale) {
  const QLocale before;
  for (const QLocale &locale : {QLocale(QLocale::German, QLocale::Germany),
                                QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::French, QLocale::France)}) {
    SCOPED_TRACE(locale.name().toStdString());
    ASSERT_FALSE(locale.groupSeparator().isEmpty());
    QLocale::setDefault(locale);  // what a desktop in that language gives the program
    orvex_font_t rec = font_request();
    FormCall call("Hlp_Font", [&] { OrvexSelFont(&rec); });
    ASSERT_NE(call.form(), nullptr);
    on_gui([&] {
      QWidget *form = call.form();
      const struct {
        const char *field;
        int value;
      } cases[] = {{"NUM_ESCAPEMENT", 3599},
                   {"NUM_ESCAPEMENT", -3599},
                   {"NUM_HEIGHT", -1024},
                   {"NUM_WIDTH", 1024},
                   {"NUM_EXTRASPACE", 1000}};
      for (const auto &c : cases) {
        auto *n = control<QSpinBox>(form, c.field);
        n->setValue(c.value);
        EXPECT_EQ(n->value(), c.value) << c.field;
        EXPECT_EQ(n->text(), QString::number(c.value)) << c.field;
      }
      control<QPushButton>(form, "BTN_OK")->click();
    });
    call.finish();
    EXPECT_EQ(rec.result, 1);
    EXPECT_EQ(rec.font.lfEscapement, 1);  // -3599 comes back normalised
    EXPECT_EQ(rec.font.lfHeight, -1024);
    EXPECT_EQ(rec.font.lfWidth, 1024);
  }
  QLocale::setDefault(before);
}

TEST(FontDialog, StyleLockReturnsWeightInHundredsAndStyleBytesAsFlags) {
  orvex_font_t rec = font_request(0, kLockStyle);
  rec.font.lfWeight = 550;
  rec.font.lfItalic = 7;
  rec.font.lfUnderline = 0;
  rec.font.lfStrikeOut = 200;
  FormCall call("Hlp_Font", [&] { OrvexSelFont(&rec); });
  ASSERT_NE(call.form(), nullptr);
  on_gui([&] {
    QWidget *form = call.form();
    auto *weight = control<QComboBox>(form, "SEL_WIDTH");
    EXPECT_FALSE(weight->isEnabled());
    EXPECT_EQ(weight->currentText(), QStringLiteral("Medium"));
    EXPECT_FALSE(control<QCheckBox>(form, "CHK_ITALIC")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(form, "CHK_STRIKE")->isChecked());
    control<QPushButton>(form, "BTN_OK")->click();
  });
  call.finish();
  EXPECT_EQ(rec.font.lfWeight, 500);
  EXPECT_EQ(rec.font.lfItalic, 1);
  EXPECT_EQ(rec.font.lfUnderline, 0);
  EXPECT_EQ(rec.font.lfStrikeOut, 1);
}

TEST(FontDialog, DisableBitsAndPitchFamilyLockTheirControls) {
  const struct {
    uint32_t disable;
    uint8_t pf;
    std::vector<const char *> locked;
  } cases[] = {
      {kLockHeight, 0, {"NUM_HEIGHT"}},
      {kLockWidth, 0, {"NUM_WIDTH"}},
      {kLockExtraSpace, 0, {"NUM_EXTRASPACE"}},
      {kLockEscapement, 0, {"NUM_ESCAPEMENT"}},
      {kLockPrecision, 0, {"SEL_PRECIS"}},
      {kLockQuality, 0, {"SEL_QUALITY"}},
      {kLockStyle, 0, {"CHK_ITALIC", "CHK_UNDERLINE", "CHK_STRIKE", "SEL_WIDTH"}},
      {0, 0x31, {"SEL_PF_LO", "SEL_PF_HI"}},
      {0, 0x02, {"SEL_PF_LO"}},
      {0, 0x20, {"SEL_PF_HI"}},
  };
  const char *const all[] = {"NUM_HEIGHT", "NUM_WIDTH",   "NUM_EXTRASPACE", "NUM_ESCAPEMENT",
                             "SEL_PRECIS", "SEL_QUALITY", "CHK_ITALIC",     "CHK_UNDERLINE",
                             "CHK_STRIKE", "SEL_WIDTH",   "SEL_PF_LO",      "SEL_PF_HI",
                             "SEL_SCRIPT", "SEL_TYPE",    "TXT_SAMPLE"};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.locked[0]);
    orvex_font_t io = font_request(c.pf, c.disable);
    DirectForm f(io, sample_fonts());
    on_gui([&] {
      for (const char *name : all) {
        const bool locked = std::find_if(c.locked.begin(), c.locked.end(), [&](const char *l) {
                              return std::strcmp(l, name) == 0;
                            }) != c.locked.end();
        EXPECT_EQ(control<QWidget>(f.form(), name)->isEnabled(), !locked) << name;
      }
    });
  }
}

// Values the controls cannot show are brought to the nearest end of their range, locked or not.
TEST(FontDialog, OutOfRangeFieldsAreClampedToTheControls) {
  for (uint32_t disable : {0u, 0x7Fu}) {
    SCOPED_TRACE(disable);
    orvex_font_t rec = font_request(0, disable);
    rec.font.lfHeight = 5000;
    rec.font.lfWidth = -7000;
    rec.font.lfEscapement = 90000;
    rec.font.lfWeight = 4000;
    rec.font.lfOutPrecision = 200;
    rec.font.lfQuality = 99;
    rec.extra_space = INT32_MIN;
    FormCall call("Hlp_Font", [&] { OrvexSelFont(&rec); });
    ASSERT_NE(call.form(), nullptr);
    on_gui([&] { control<QPushButton>(call.form(), "BTN_OK")->click(); });
    call.finish();
    EXPECT_EQ(rec.font.lfHeight, 1024);
    EXPECT_EQ(rec.font.lfWidth, -1024);
    EXPECT_EQ(rec.font.lfEscapement, 3599);
    EXPECT_EQ(rec.font.lfWeight, 900);
    EXPECT_EQ(rec.font.lfOutPrecision, 10);
    EXPECT_EQ(rec.font.lfQuality, 6);
    EXPECT_EQ(rec.extra_space, -1024);
  }
}

TEST(FontDialog, TrueTypeFilterDropsFontsReportedWithTwoTypes) {
  DirectForm f(font_request(), sample_fonts());
  on_gui([&] {
    auto *names = control<QComboBox>(f.form(), "SEL_NAME");
    EXPECT_EQ(combo_items(names),
              (Names{"Alpha", "Beta Mono", "Gamma", "Delta", "Eps Raster", "Zeta"}));
    control<QListWidget>(f.form(), "SEL_TYPE")->item(0)->setSelected(true);  // "TrueType"
    EXPECT_EQ(combo_items(names), (Names{"Alpha", "Beta Mono", "Delta"}));
    // A second list narrows further; clearing both brings every face back.
    control<QListWidget>(f.form(), "SEL_PF_LO")->item(1)->setSelected(true);  // "Fixed"
    EXPECT_EQ(combo_items(names), (Names{"Beta Mono", "Delta"}));
    control<QListWidget>(f.form(), "SEL_PF_LO")->clearSelection();
    control<QListWidget>(f.form(), "SEL_TYPE")->clearSelection();
    EXPECT_EQ(names->count(), 6);
  });
}

TEST(FontDialog, FaceStepListsAFaceOncePerEnumeratedEntry) {
  // A real face in several scripts, through the dialog-table entry.
  orvex_font_t rec = font_request();
  FormCall call("Hlp_Font", [&] { OrvexSelFont(&rec); });
  ASSERT_NE(call.form(), nullptr);
  on_gui([&] {
    auto *names = control<QComboBox>(call.form(), "SEL_NAME");
    auto *scripts = control<QComboBox>(call.form(), "SEL_SCRIPT2");
    const int sans = names->findText(QStringLiteral("Liberation Sans"));
    ASSERT_GE(sans, 0);
    names->setCurrentIndex(sans);
    // One entry per script the face covers, Western first.
    const Names listed = combo_items(scripts);
    ASSERT_GE(listed.size(), 3u);
    EXPECT_EQ(listed[0], "Western");
    for (const char *script : {"Cyrillic", "Greek", "Hebrew"})
      EXPECT_EQ(std::count(listed.begin(), listed.end(), script), 1) << script;
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size());
    EXPECT_TRUE(scripts->isEnabled());
    scripts->setCurrentIndex(scripts->findText(QStringLiteral("Cyrillic")));
    control<QPushButton>(call.form(), "BTN_OK")->click();
  });
  call.finish();
  EXPECT_EQ(test::text(rec.font.lfFaceName), "Liberation Sans");
  EXPECT_EQ(rec.font.lfCharSet, kRussianCharset);

  // A face reported twice for one script is listed twice; one with one script leaves the list
  // disabled.
  DirectForm f(font_request(), sample_fonts());
  on_gui([&] {
    auto *names = control<QComboBox>(f.form(), "SEL_NAME");
    auto *scripts = control<QComboBox>(f.form(), "SEL_SCRIPT2");
    EXPECT_EQ(combo_items(scripts), (Names{"Western", "Cyrillic"}));
    names->setCurrentIndex(3);  // Delta
    EXPECT_EQ(combo_items(scripts), (Names{"Japanese", "Japanese"}));
    names->setCurrentIndex(2);  // Gamma
    EXPECT_EQ(combo_items(scripts), (Names{"Western"}));
    EXPECT_FALSE(scripts->isEnabled());
  });
}

TEST(FontDialog, NoMatchingFontLeavesEmptyListsAndReturnsNothing) {
  const orvex_font_t entry_rec = font_request();
  orvex_font_t rec = entry_rec;
  int32_t status = -1;
  FormCall call("Hlp_Font", [&] { status = OrvexSelFont(&rec); });
  ASSERT_NE(call.form(), nullptr);
  on_gui([&] {
    QWidget *form = call.form();
    control<QListWidget>(form, "SEL_TYPE")->item(2)->setSelected(true);  // "Raster": none here
    auto *names = control<QComboBox>(form, "SEL_NAME");
    EXPECT_EQ(combo_items(names), (Names{""}));
    EXPECT_FALSE(names->isEnabled());
    EXPECT_EQ(combo_items(control<QComboBox>(form, "SEL_SCRIPT2")), (Names{""}));
    control<QPushButton>(form, "BTN_DRAW")->click();
    EXPECT_TRUE(control<QLabel>(form, "LBL_SIZE")->text().isEmpty());
    EXPECT_TRUE(ink_of(control<PictureBox>(form, "PIC_SAMPLE")->picture()).isEmpty());
    control<QPushButton>(form, "BTN_OK")->click();
  });
  call.finish();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(0, std::memcmp(&rec, &entry_rec, sizeof rec));
}

TEST(FontDialog, NamesThatFillTheirFieldAreCutToFit) {
  // A request whose face field has no terminator, and an enumerated face of 32 units.
  orvex_font_t io = font_request();
  io.title = nullptr;
  for (auto &u : io.font.lfFaceName) u = u'X';
  font_enum_t long_face = entry("", "Western", 0, 0x22, 4);
  for (int i = 0; i < 32; ++i) long_face.elf.elfLogFont.lfFaceName[i] = char16_t(u'A' + i % 26);
  DirectForm f(io, {long_face});
  orvex_font_t out{};
  on_gui([&] {
    EXPECT_TRUE(f.form()->windowTitle().isEmpty());
    EXPECT_EQ(control<QComboBox>(f.form(), "SEL_NAME")->itemText(0).size(), 32);
    control<QPushButton>(f.form(), "BTN_OK")->click();
    out = f.form()->io();
  });
  EXPECT_EQ(out.result, 1);
  EXPECT_EQ(out.font.lfFaceName[31], u'\0');
  EXPECT_EQ(test::text(out.font.lfFaceName).size(), 31u);
  EXPECT_EQ(out.font.lfFaceName[30], char16_t(u'A' + 30 % 26));
}

TEST(FontDialog, LayoutFollowsTheFormTable) {
  DirectForm f(font_request(), sample_fonts());
  double s = 1.0;
  on_gui([&] { s = orvex::gui::layout_scale(); });
  auto r = [s](int x, int y, int w, int h) {
    return QRect(int(std::lround(x * s)), int(std::lround(y * s)), int(std::lround(w * s)),
                 int(std::lround(h * s)));
  };
  on_gui([&] {
    EXPECT_EQ(f.form()->size(), r(0, 0, 404, 441).size());
    const struct {
      const char *name;
      QRect at;  // in the enclosing group box or the client area
    } cases[] = {
        {"GRP_1", r(4, 4, 170, 160)},           {"SEL_SCRIPT", r(4, 18, 160, 52)},
        {"SEL_PF_HI", r(84, 78, 80, 76)},       {"SEL_TYPE", r(4, 114, 78, 40)},
        {"GRP_2", r(180, 4, 210, 160)},         {"GRP_4", r(90, 166, 300, 80)},
        {"NUM_ESCAPEMENT", r(220, 37, 70, 19)}, {"TXT_SAMPLE", r(4, 256, 150, 19)},
        {"BTN_CANCEL", r(310, 254, 70, 23)},    {"PNL_SAMPLE", r(4, 315, 376, 115)},
    };
    for (const auto &c : cases) {
      auto *w = control<QWidget>(f.form(), c.name);
      ASSERT_NE(w, nullptr) << c.name;
      EXPECT_EQ(w->geometry(), c.at) << c.name;
    }
    EXPECT_EQ(control<QWidget>(f.form(), "SEL_NAME")->parentWidget()->objectName(),
              QStringLiteral("GRP_2"));
    EXPECT_EQ(control<QSpinBox>(f.form(), "NUM_ESCAPEMENT")->minimum(), -3599);
    EXPECT_EQ(control<PictureBox>(f.form(), "PIC_SAMPLE")->picture().size(), QSize(376, 380));
  });
}

TEST(FontDialog, NullRecordReturnsNothingChosen) { EXPECT_EQ(OrvexSelFont(nullptr), 1); }

}  // namespace
}  // namespace kx::pickers
