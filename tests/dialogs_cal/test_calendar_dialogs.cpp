// The calendar and date-time dialogs as a caller and a user see them: records in and out,
// ranges picked with the mouse, display formats, limits, Cancel, and records refused without
// a window.
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>
#include <future>

#include "calendar_month_view.h"
#include "datetime_format.h"
#include "dialog_service.h"
#include "gui_test_main.h"
#include "window_driver.h"

namespace {

using namespace kx::orvex;
using namespace kx::orvex::test;
using dialogs::CalendarMonthView;

bool same_date(const orvex_date_t &t, QDate d) {
  return t.year == d.year() && t.month == d.month() && t.day == d.day();
}

template <class Record>
std::future<void> open_async(void (*fn)(Record *), Record *r) {
  return std::async(std::launch::async, [fn, r] { fn(r); });
}

void press(QWidget *window, const char *button) {
  auto *b = window->findChild<QPushButton *>(button);
  ASSERT_NE(b, nullptr) << button;
  b->click();
}

CalendarMonthView *month_view(QWidget *w) {
  return w->findChild<CalendarMonthView *>("DLG_CALENDER");
}

TEST(CalendarDialog, AnEmptyRecordShowsTodayAndOkReturnsIt) {
  orvex_calender_t r{};
  r.title = u"Pick a day";
  r.max_select = 1;
  auto done = open_async(OrvexSelCalender, &r);
  const QDate today = QDate::currentDate();
  ASSERT_TRUE(with_window("Hlp_Calender", [&](QWidget *w) {
    EXPECT_EQ(w->windowTitle(), "Pick a day");
    CalendarMonthView *cal = month_view(w);
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(cal->shown_month(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(cal->selection().start(), today);
    press(w, "BTN_OK");
  }));
  ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(r.result, 1);
  EXPECT_TRUE(same_date(r.sel_start, today));
  EXPECT_TRUE(same_date(r.sel_end, today));
}

TEST(CalendarDialog, DragAndShiftClickSelectRunsUpToTheLargestSelection) {
  orvex_calender_t r{};
  r.title = u"Range";
  r.max_select = 5;
  r.sel_start = {2024, 3, 10};
  auto done = open_async(OrvexSelCalender, &r);
  ASSERT_TRUE(with_window("Hlp_Calender", [&](QWidget *w) {
    CalendarMonthView *cal = month_view(w);
    EXPECT_EQ(cal->shown_month(), QDate(2024, 3, 1));
    auto centre = [&](int day) { return cal->day_rect(QDate(2024, 3, day)).center(); };
    // Drag from the 12th to the 25th: cut to five days.
    mouse(cal, QEvent::MouseButtonPress, centre(12), Qt::LeftButton);
    mouse(cal, QEvent::MouseMove, centre(18), Qt::LeftButton);
    mouse(cal, QEvent::MouseMove, centre(25), Qt::LeftButton);
    mouse(cal, QEvent::MouseButtonRelease, centre(25), Qt::NoButton);
    EXPECT_EQ(cal->selection().start(), QDate(2024, 3, 12));
    EXPECT_EQ(cal->selection().end(), QDate(2024, 3, 16));
    // A click, then Shift+click before it.
    click(cal, centre(20));
    click(cal, centre(18), Qt::ShiftModifier);
    EXPECT_EQ(cal->selection().start(), QDate(2024, 3, 18));
    EXPECT_EQ(cal->selection().end(), QDate(2024, 3, 20));
    // The keyboard: an arrow picks the next day, Shift+arrow grows the run from the anchor,
    // into the next month too, which comes on show.
    auto key = [&](int k, Qt::KeyboardModifiers mods) {
      QKeyEvent e(QEvent::KeyPress, k, mods);
      QApplication::sendEvent(cal, &e);
    };
    click(cal, centre(29));
    key(Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(cal->selection().start(), QDate(2024, 3, 30));
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(cal->selection().start(), QDate(2024, 3, 30));
    EXPECT_EQ(cal->selection().end(), QDate(2024, 4, 2));
    EXPECT_EQ(cal->shown_month(), QDate(2024, 4, 1));
    key(Qt::Key_Down, Qt::ShiftModifier);  // past five days: cut
    EXPECT_EQ(cal->selection().end(), QDate(2024, 4, 3));
    key(Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(cal->selection().start(), QDate(2024, 4, 2));
    EXPECT_EQ(cal->selection().end(), QDate(2024, 4, 2));
    cal->show_month(QDate(2024, 3, 1));
    click(cal, centre(18));
    click(cal, centre(20), Qt::ShiftModifier);
    press(w, "BTN_OK");
  }));
  ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(r.result, 1);
  EXPECT_TRUE(same_date(r.sel_start, QDate(2024, 3, 18)));
  EXPECT_TRUE(same_date(r.sel_end, QDate(2024, 3, 20)));
}

TEST(CalendarDialog, SingleDaysOnlyWithALargestSelectionOfOne) {
  orvex_calender_t r{};
  r.max_select = 1;
  r.sel_start = {2024, 7, 3};
  auto done = open_async(OrvexSelCalender, &r);
  ASSERT_TRUE(with_window("Hlp_Calender", [&](QWidget *w) {
    CalendarMonthView *cal = month_view(w);
    auto centre = [&](int day) { return cal->day_rect(QDate(2024, 7, day)).center(); };
    mouse(cal, QEvent::MouseButtonPress, centre(8), Qt::LeftButton);
    mouse(cal, QEvent::MouseMove, centre(12), Qt::LeftButton);
    mouse(cal, QEvent::MouseButtonRelease, centre(12), Qt::NoButton);
    click(cal, centre(20), Qt::ShiftModifier);
    EXPECT_EQ(cal->selection().start(), QDate(2024, 7, 8));
    EXPECT_EQ(cal->selection().end(), QDate(2024, 7, 8));
    press(w, "BTN_OK");
  }));
  ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(same_date(r.sel_start, QDate(2024, 7, 8)));
  EXPECT_TRUE(same_date(r.sel_end, QDate(2024, 7, 8)));
}

TEST(CalendarDialog, LimitsKeepDaysAndMonthsOutsideThemAway) {
  orvex_calender_t r{};
  r.max_select = 31;
  r.min_date = {2024, 3, 5};
  r.max_date = {2024, 4, 10};
  r.sel_start = {2024, 3, 6};
  r.sel_end = {2024, 3, 7};
  auto done = open_async(OrvexSelCalender, &r);
  ASSERT_TRUE(with_window("Hlp_Calender", [&](QWidget *w) {
    CalendarMonthView *cal = month_view(w);
    auto *prev = cal->findChild<QWidget *>("BTN_PREV_MONTH");
    auto *next = cal->findChild<QWidget *>("BTN_NEXT_MONTH");
    EXPECT_FALSE(prev->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    // A day before the earliest one is not taken; dragging to it stops at the limit.
    click(cal, cal->day_rect(QDate(2024, 3, 2)).center());
    EXPECT_EQ(cal->selection().start(), QDate(2024, 3, 6));
    EXPECT_EQ(cal->selection().end(), QDate(2024, 3, 7));
    mouse(cal, QEvent::MouseButtonPress, cal->day_rect(QDate(2024, 3, 9)).center(), Qt::LeftButton);
    mouse(cal, QEvent::MouseMove, cal->day_rect(QDate(2024, 3, 1)).center(), Qt::LeftButton);
    mouse(cal, QEvent::MouseButtonRelease, cal->day_rect(QDate(2024, 3, 1)).center(), Qt::NoButton);
    EXPECT_EQ(cal->selection().start(), QDate(2024, 3, 5));
    EXPECT_EQ(cal->selection().end(), QDate(2024, 3, 9));
    static_cast<QAbstractButton *>(next)->click();
    EXPECT_EQ(cal->shown_month(), QDate(2024, 4, 1));
    EXPECT_FALSE(next->isEnabled());
    press(w, "BTN_OK");
  }));
  ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(same_date(r.sel_start, QDate(2024, 3, 5)));
  EXPECT_TRUE(same_date(r.sel_end, QDate(2024, 3, 9)));
}

TEST(CalendarDialog, CancelAndTheCloseBoxLeaveTheRecordAsItCame) {
  for (const bool close_box : {false, true}) {
    SCOPED_TRACE(close_box ? "close box" : "Cancel");
    orvex_calender_t r{};
    r.title = u"Keep";
    r.max_select = 7;
    r.sel_start = {2024, 1, 10};
    r.sel_end = {2024, 1, 14};
    r.result = 0xAA;
    orvex_calender_t before = r;
    before.result = 0;
    auto done = open_async(OrvexSelCalender, &r);
    ASSERT_TRUE(with_window("Hlp_Calender", [&](QWidget *w) {
      CalendarMonthView *cal = month_view(w);
      EXPECT_EQ(cal->selection().start(), QDate(2024, 1, 10));
      EXPECT_EQ(cal->selection().end(), QDate(2024, 1, 14));
      click(cal, cal->day_rect(QDate(2024, 1, 20)).center());
      if (close_box) {
        w->close();
      } else {
        press(w, "BTN_CANCEL");
      }
    }));
    ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
  }
}

TEST(CalendarDialog, LayoutFontsAndTabOrder) {
  orvex_calender_t r{};
  r.max_select = 1;
  auto done = open_async(OrvexSelCalender, &r);
  ASSERT_TRUE(with_window("Hlp_Calender", [&](QWidget *w) {
    const double s = gui::layout_scale();
    EXPECT_EQ(w->size(), QSize(qRound(202 * s), qRound(189 * s)));
    EXPECT_TRUE(w->windowFlags() & Qt::Tool);
    EXPECT_EQ(w->font().family(), "Arial");
    EXPECT_EQ(w->font().pointSize(), 9);
    auto *ok = w->findChild<QPushButton *>("BTN_OK");
    auto *cancel = w->findChild<QPushButton *>("BTN_CANCEL");
    EXPECT_EQ(ok->geometry(),
              QRect(qRound(84 * s), qRound(164 * s), qRound(55 * s), qRound(20 * s)));
    EXPECT_EQ(cancel->geometry(),
              QRect(qRound(144 * s), qRound(164 * s), qRound(55 * s), qRound(20 * s)));
    // Cancel keeps the window's margin from the right and bottom edges (3 and 4).
    EXPECT_EQ(w->width() - (cancel->geometry().right() + 1), qRound(202 * s) - qRound(199 * s));
    EXPECT_EQ(w->height() - (cancel->geometry().bottom() + 1), qRound(189 * s) - qRound(184 * s));
    EXPECT_GE(w->width() - (cancel->geometry().right() + 1), 3);
    EXPECT_GE(w->height() - (cancel->geometry().bottom() + 1), 4);
    EXPECT_EQ(ok->font().pointSize(), 8);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(cancel->text(), "Cancel");
    QWidget *cal = month_view(w);
    EXPECT_EQ(cal->pos(), QPoint(0, qRound(2 * s)));
    EXPECT_EQ(next_tab_stop(cal), ok);
    EXPECT_EQ(next_tab_stop(ok), cancel);
    EXPECT_EQ(next_tab_stop(cancel), cal);
    press(w, "BTN_CANCEL");
  }));
  ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
}

// Records the calendar cannot show come back at once, as passed in, with no window.
TEST(CalendarDialog, RefusedRecordsReturnAtOnceWithoutAWindow) {
  const struct {
    const char *what;
    uint16_t max_select;
    orvex_date_t lo, hi, start, end;
  } cases[] = {
      {"largest selection 0", 0, {}, {}, {}, {}},
      {"29 February of a common year", 1, {2023, 2, 29}, {}, {}, {}},
      {"month 13", 1, {}, {2024, 13, 1}, {}, {}},
      {"limits reversed", 1, {2024, 5, 2}, {2024, 5, 1}, {}, {}},
      {"selection outside the limits", 2, {2024, 5, 1}, {2024, 5, 9}, {2024, 5, 10}, {}},
      {"year 0", 1, {}, {}, {0, 5, 1}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    orvex_calender_t r{};
    r.title = u"never shown";
    r.max_select = c.max_select;
    r.min_date = c.lo;
    r.max_date = c.hi;
    r.sel_start = c.start;
    r.sel_end = c.end;
    r.result = 1;
    orvex_calender_t before = r;
    before.result = 0;
    auto done = open_async(OrvexSelCalender, &r);
    ASSERT_EQ(done.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
    EXPECT_FALSE(window_visible("Hlp_Calender"));
  }
  OrvexSelCalender(nullptr);
}

orvex_datetime_t datetime_record(const char *format, orvex_datetime_value_t v) {
  orvex_datetime_t r{};
  r.title = u"When";
  r.format = format;
  r.value = v;
  return r;
}

QDateTimeEdit *picker(QWidget *w) { return w->findChild<QDateTimeEdit *>("DLG_DateTime"); }

TEST(DateTimeDialog, CustomFormatShowsThePatternAndKeepsTheMilliseconds) {
  orvex_datetime_t r = datetime_record("c'Date:' yyyy-MM-dd HH:mm", {2024, 5, 6, 7, 8, 9, 123});
  auto done = open_async(OrvexSelDateTime, &r);
  ASSERT_TRUE(with_window("Hlp_DateTime", [&](QWidget *w) {
    EXPECT_EQ(w->windowTitle(), "When");
    QDateTimeEdit *p = picker(w);
    EXPECT_EQ(p->text(), "Date: 2024-05-06 07:08");
    EXPECT_TRUE(p->calendarPopup());
    p->setTime(QTime(22, 30));  // the user edits the minutes; the seconds are not shown
    press(w, "BTN_OK");
  }));
  ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(r.result, 1);
  const orvex_datetime_value_t want{2024, 5, 6, 22, 30, 0, 123};
  EXPECT_EQ(std::memcmp(&r.value, &want, sizeof want), 0)
      << r.value.hour << ':' << r.value.minute << ':' << r.value.second << '.'
      << r.value.millisecond;
}

TEST(DateTimeDialog, TheFieldIsAsWideAsALongPatternAndTheButtonsMoveWithIt) {
  for (const char *format : {"c'Due on the evening of' dddd, dd MMMM yyyy 'at' hh:mm:ss tt",
                             "cdddd dd MMMM yyyy", "T", ""}) {
    SCOPED_TRACE(format);
    orvex_datetime_t r = datetime_record(format, {2024, 9, 25, 20, 8, 9, 0});
    auto done = open_async(OrvexSelDateTime, &r);
    ASSERT_TRUE(with_window("Hlp_DateTime", [&](QWidget *w) {
      QDateTimeEdit *p = picker(w);
      auto *text = p->findChild<QLineEdit *>();
      ASSERT_NE(text, nullptr);
      // The line edit's own margins: 2 pixels on either side.
      EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text()) + 4)
          << text->text().toStdString();
      EXPECT_GE(p->width(), qRound(233 * gui::layout_scale()));
      auto *cancel = w->findChild<QPushButton *>("BTN_CANCEL");
      EXPECT_EQ(cancel->geometry().right(), p->geometry().right());
      EXPECT_TRUE(w->rect().contains(cancel->geometry()));
      press(w, "BTN_CANCEL");
    }));
    ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
  }
}

TEST(DateTimeDialog, APatternWithoutFieldsIsNamedOnStandardErrorOnce) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    orvex_datetime_t r = datetime_record("c'no field here'", {2024, 9, 25, 20, 8, 9, 0});
    ::testing::internal::CaptureStderr();
    auto done = open_async(OrvexSelDateTime, &r);
    ASSERT_TRUE(with_window("Hlp_DateTime", [&](QWidget *w) { press(w, "BTN_CANCEL"); }));
    ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("has no date or time field") != std::string::npos, round == 0) << said;
  }
}

TEST(DateTimeDialog, DateOnlyFormatsKeepTheTimeOfDay) {
  for (const char *format : {"", "S", "Long"}) {
    SCOPED_TRACE(format);
    orvex_datetime_t r = datetime_record(format, {2024, 5, 6, 7, 8, 9, 500});
    auto done = open_async(OrvexSelDateTime, &r);
    ASSERT_TRUE(with_window("Hlp_DateTime", [&](QWidget *w) {
      QDateTimeEdit *p = picker(w);
      EXPECT_EQ(p->displayedSections() & QDateTimeEdit::TimeSections_Mask, 0);
      EXPECT_EQ(p->displayFormat(), dialogs::qt_display_format(format, QLocale()));
      p->setDate(QDate(2025, 1, 2));
      press(w, "BTN_OK");
    }));
    ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
    const orvex_datetime_value_t want{2025, 1, 2, 7, 8, 9, 500};
    EXPECT_EQ(std::memcmp(&r.value, &want, sizeof want), 0);
  }
}

TEST(DateTimeDialog, TimeFormatShowsTheTimeOnly) {
  orvex_datetime_t r = datetime_record("T", {2024, 5, 6, 7, 8, 9, 0});
  auto done = open_async(OrvexSelDateTime, &r);
  ASSERT_TRUE(with_window("Hlp_DateTime", [&](QWidget *w) {
    QDateTimeEdit *p = picker(w);
    EXPECT_EQ(p->displayedSections() & QDateTimeEdit::DateSections_Mask, 0);
    EXPECT_NE(p->displayedSections() & QDateTimeEdit::SecondSection, 0);
    p->setTime(QTime(13, 14, 15));
    press(w, "BTN_OK");
  }));
  ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
  const orvex_datetime_value_t want{2024, 5, 6, 13, 14, 15, 0};
  EXPECT_EQ(std::memcmp(&r.value, &want, sizeof want), 0);
}

TEST(DateTimeDialog, WithoutAValueItStartsNowWithoutMilliseconds) {
  orvex_datetime_t r = datetime_record("T", {});
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  auto done = open_async(OrvexSelDateTime, &r);
  ASSERT_TRUE(with_window("Hlp_DateTime", [&](QWidget *w) { press(w, "BTN_OK"); }));
  ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
  const QDateTime after = QDateTime::currentDateTime().addSecs(1);
  const QDateTime got(QDate(r.value.year, r.value.month, r.value.day),
                      QTime(r.value.hour, r.value.minute, r.value.second));
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.value.millisecond, 0);
  EXPECT_GE(got, QDateTime(before.date(), before.time()));
  EXPECT_LE(got, QDateTime(after.date(), after.time()));
}

TEST(DateTimeDialog, LimitsCoverWholeDays) {
  orvex_datetime_t r = datetime_record("cyyyy-MM-dd HH:mm", {2024, 1, 31, 22, 0, 0, 0});
  r.min_date = {2024, 1, 1};
  r.max_date = {2024, 1, 31};
  auto done = open_async(OrvexSelDateTime, &r);
  ASSERT_TRUE(with_window("Hlp_DateTime", [&](QWidget *w) {
    QDateTimeEdit *p = picker(w);
    EXPECT_EQ(p->minimumDateTime(), QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(p->maximumDateTime(), QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59, 999), Qt::UTC));
    p->setDateTime(QDateTime(QDate(2024, 2, 3), QTime(1, 0), Qt::UTC));  // past the end: held
    press(w, "BTN_OK");
  }));
  ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(r.value.year, 2024);
  EXPECT_EQ(r.value.month, 1);
  EXPECT_EQ(r.value.day, 31);
}

TEST(DateTimeDialog, CancelLeavesTheRecordAsItCame) {
  orvex_datetime_t r = datetime_record("T", {2024, 5, 6, 7, 8, 9, 10});
  r.result = 7;
  orvex_datetime_t before = r;
  before.result = 0;
  auto done = open_async(OrvexSelDateTime, &r);
  ASSERT_TRUE(with_window("Hlp_DateTime", [&](QWidget *w) {
    picker(w)->setTime(QTime(1, 2, 3));
    press(w, "BTN_CANCEL");
  }));
  ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
}

TEST(DateTimeDialog, LayoutFontsAndTabOrder) {
  orvex_datetime_t r = datetime_record("", {});
  auto done = open_async(OrvexSelDateTime, &r);
  ASSERT_TRUE(with_window("Hlp_DateTime", [&](QWidget *w) {
    const double s = gui::layout_scale();
    auto at = [s](int x, int y, int wd, int h) {
      return QRect(qRound(x * s), qRound(y * s), qRound(wd * s), qRound(h * s));
    };
    EXPECT_EQ(w->size(), QSize(qRound(234 * s), qRound(49 * s)));
    EXPECT_EQ(picker(w)->geometry(), at(0, 0, 233, 21));
    auto *ok = w->findChild<QPushButton *>("BTN_OK");
    auto *cancel = w->findChild<QPushButton *>("BTN_CANCEL");
    EXPECT_EQ(ok->geometry(), at(118, 25, 55, 20));
    EXPECT_EQ(cancel->geometry(), at(178, 25, 55, 20));
    EXPECT_EQ(w->font().pointSize(), 9);
    EXPECT_EQ(cancel->font().pointSize(), 8);
    EXPECT_EQ(next_tab_stop(picker(w)), ok);
    EXPECT_EQ(next_tab_stop(ok), cancel);
    press(w, "BTN_CANCEL");
  }));
  ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
}

TEST(DateTimeDialog, RefusedRecordsReturnAtOnceWithoutAWindow) {
  const struct {
    const char *what;
    orvex_date_t lo, hi;
    orvex_datetime_value_t v;
  } cases[] = {
      {"31 April", {}, {}, {2024, 4, 31, 0, 0, 0, 0}},
      {"hour 24", {}, {}, {2024, 4, 1, 24, 0, 0, 0}},
      {"millisecond 1000", {}, {}, {2024, 4, 1, 0, 0, 0, 1000}},
      {"limits reversed", {2024, 4, 2}, {2024, 4, 1}, {}},
      {"value before the limits", {2024, 4, 2}, {}, {2024, 4, 1, 23, 0, 0, 0}},
      {"invalid limit", {}, {2024, 2, 30}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    orvex_datetime_t r = datetime_record("T", c.v);
    r.min_date = c.lo;
    r.max_date = c.hi;
    r.result = 1;
    orvex_datetime_t before = r;
    before.result = 0;
    auto done = open_async(OrvexSelDateTime, &r);
    ASSERT_EQ(done.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
    EXPECT_FALSE(window_visible("Hlp_DateTime"));
  }
  OrvexSelDateTime(nullptr);
  // A null title and a null format: an empty caption and the long date.
  orvex_datetime_t bare{};
  auto done = open_async(OrvexSelDateTime, &bare);
  ASSERT_TRUE(with_window("Hlp_DateTime", [&](QWidget *w) {
    EXPECT_EQ(w->windowTitle(), "");
    EXPECT_EQ(picker(w)->displayFormat(), QLocale().dateFormat(QLocale::LongFormat));
    press(w, "BTN_CANCEL");
  }));
  ASSERT_EQ(done.wait_for(5s), std::future_status::ready);
}

}  // namespace
