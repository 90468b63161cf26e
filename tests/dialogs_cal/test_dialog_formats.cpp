// The plain functions behind the calendar, date-time and progress windows: date checks, the
// selection rules, the custom date-time format and the bar's range.
#include <gtest/gtest.h>

#include <QLocale>
#include <climits>

#include "calendar_dates.h"
#include "calendar_selection.h"
#include "datetime_format.h"
#include "progress_values.h"

namespace {

using namespace kx::orvex::dialogs;

// Two answers are kept apart. An all-zero triple is ok but carries no date, meaning "not given";
// an impossible day is not ok and carries none either. A single zero field, as in {2024, 0, 1},
// counts as an error and not as an omission. Accepted years run from 100 to 9999, with 99 and
// 10000 as the nearest refused neighbours.
TEST(DateTriple, ReadsGivenValidAndInvalidDays) {
  const struct {
    orvex_date_t t;
    bool ok;
    bool given;
  } cases[] = {
      {{0, 0, 0}, true, false},
      {{2024, 2, 29}, true, true},
      {{2023, 2, 29}, false, false},
      {{2024, 4, 31}, false, false},
      {{2024, 13, 1}, false, false},
      {{2024, 0, 1}, false, false},
      {{2024, 1, 0}, false, false},
      {{0, 1, 1}, false, false},
      {{99, 12, 31}, false, false},
      {{100, 1, 1}, true, true},
      {{9999, 12, 31}, true, true},
      {{10000, 1, 1}, false, false},
      {{65535, 65535, 65535}, false, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.t.year << '-' << c.t.month << '-' << c.t.day);
    const TripleDate r = read_triple(c.t);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.date.has_value(), c.given);
    // Only a given date can be converted back; the round trip must restore the same three numbers.
    if (r.date) {
      EXPECT_EQ(*r.date, QDate(c.t.year, c.t.month, c.t.day));
      const orvex_date_t back = to_triple(*r.date);
      EXPECT_EQ(back.year, c.t.year);
      EXPECT_EQ(back.month, c.t.month);
      EXPECT_EQ(back.day, c.t.day);
    }
  }
}

// Builds a record for the tables below. A date left out or written as {} stays all zero and so
// counts as not given.
orvex_calender_t calendar(uint16_t max_select, orvex_date_t lo, orvex_date_t hi,
                          orvex_date_t start = {}, orvex_date_t end = {}) {
  orvex_calender_t r{};
  r.max_select = max_select;
  r.min_date = lo;
  r.max_date = hi;
  r.sel_start = start;
  r.sel_end = end;
  return r;
}

// Limits are inclusive: a selection lying on both of them passes, and so does a range whose first
// and last day are the same. Either end of the selection is checked even when the other is
// missing, as with a lone start on 30 April against an earliest day of 1 May.
TEST(CalendarCheck, RefusesWhatTheCalendarCannotShow) {
  const struct {
    const char *what;
    orvex_calender_t r;
    bool shown;
  } cases[] = {
      {"all dates open", calendar(1, {}, {}), true},
      {"largest selection 0", calendar(0, {}, {}), false},
      {"limits reversed", calendar(3, {2024, 5, 2}, {2024, 5, 1}), false},
      {"one-day range", calendar(3, {2024, 5, 1}, {2024, 5, 1}), true},
      {"invalid earliest day", calendar(3, {2024, 2, 30}, {}), false},
      {"invalid latest day", calendar(3, {}, {2024, 6, 31}), false},
      {"invalid selection end", calendar(3, {}, {}, {}, {2024, 1, 32}), false},
      {"selection before the limits", calendar(3, {2024, 5, 1}, {}, {2024, 4, 30}), false},
      {"selection after the limits", calendar(3, {}, {2024, 5, 1}, {}, {2024, 5, 2}), false},
      {"selection on the limits",
       calendar(3, {2024, 5, 1}, {2024, 5, 3}, {2024, 5, 1}, {2024, 5, 3}), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(check_calendar(c.r).has_value(), c.shown);
  }
  // Missing limits are not passed on as missing: they become the first and last day the calendar
  // supports, so code using the checked result can always compare against real dates.
  const auto open = check_calendar(calendar(4, {}, {}));
  ASSERT_TRUE(open);
  EXPECT_EQ(open->min, QDate(kFirstYear, 1, 1));
  EXPECT_EQ(open->max, QDate(kLastYear, 12, 31));
  EXPECT_EQ(open->max_select, 4);
}

// Takes the limits as days and the value down to the millisecond, in the record's own form. The
// title and format stay null, and the check has to accept that.
orvex_datetime_t datetime(orvex_date_t lo, orvex_date_t hi, orvex_datetime_value_t v) {
  orvex_datetime_t r{};
  r.min_date = lo;
  r.max_date = hi;
  r.value = v;
  return r;
}

// The time fields have upper bounds of their own: 23:59:59.999 passes, while hour 24, minute 60,
// second 60 and millisecond 1000 are refused. A time without a day passes, but a month and day
// without a year do not.
TEST(DateTimeCheck, RefusesInvalidValuesAndKeepsTheWholeLastDay) {
  const struct {
    const char *what;
    orvex_datetime_t r;
    bool shown;
  } cases[] = {
      {"nothing given", datetime({}, {}, {}), true},
      {"full value", datetime({}, {}, {2024, 3, 5, 23, 59, 59, 999}), true},
      {"hour 24", datetime({}, {}, {2024, 3, 5, 24, 0, 0, 0}), false},
      {"minute 60", datetime({}, {}, {2024, 3, 5, 0, 60, 0, 0}), false},
      {"second 60", datetime({}, {}, {2024, 3, 5, 0, 0, 60, 0}), false},
      {"millisecond 1000", datetime({}, {}, {2024, 3, 5, 0, 0, 0, 1000}), false},
      {"day without year", datetime({}, {}, {0, 3, 5, 0, 0, 0, 0}), false},
      {"time without a day", datetime({}, {}, {0, 0, 0, 12, 0, 0, 0}), true},
      {"limits reversed", datetime({2024, 3, 6}, {2024, 3, 5}, {}), false},
      {"late on the last day", datetime({2024, 3, 1}, {2024, 3, 5}, {2024, 3, 5, 23, 0, 0, 0}),
       true},
      {"the day after", datetime({2024, 3, 1}, {2024, 3, 5}, {2024, 3, 6, 0, 0, 0, 0}), false},
      {"midnight of the first day", datetime({2024, 3, 1}, {}, {2024, 3, 1, 0, 0, 0, 0}), true},
      {"before the first day", datetime({2024, 3, 1}, {}, {2024, 2, 29, 23, 59, 59, 999}), false},
      {"invalid limit", datetime({2023, 2, 29}, {}, {}), false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(check_datetime(c.r).has_value(), c.shown);
  }
  // The latest day, 5 March, becomes 23:59:59.999 on that day. So 23:00 on the 5th is inside the
  // range, and midnight of the 6th is outside it.
  const auto s = check_datetime(datetime({2024, 3, 1}, {2024, 3, 5}, {}));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->min, QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC));
  EXPECT_EQ(s->max, QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 999), Qt::UTC));
  // With nothing given the value stays empty, so "no value" remains distinct from any real time.
  EXPECT_FALSE(s->value);
}

// The operations resolve a run that is too long in two ways. set_end keeps the day it was given
// and moves the start: an end on 20 January with seven days allowed gives 14 to 20. extend keeps
// the picked day and cuts the moving end: from 12 March towards the 25th with five allowed gives
// 12 to 16.
TEST(CalendarSelection, KeepsRunsInOrderInsideTheLimitsAndNoLongerThanAllowed) {
  const QDate lo(2024, 1, 1), hi(2024, 12, 31);
  // Names the calls, so that each row of the table can hold its own sequence of them.
  enum Op { set_start, set_end, pick, extend };
  const struct {
    const char *what;
    QDate today;
    int max_select;
    QDate min, max;
    std::vector<std::pair<Op, QDate>> ops;
    QDate start, end;
  } cases[] = {
      {"today by default", {2024, 6, 1}, 1, lo, hi, {}, {2024, 6, 1}, {2024, 6, 1}},
      {"today moved inside the limits",
       {2024, 6, 1},
       3,
       lo,
       {2024, 3, 31},
       {},
       {2024, 3, 31},
       {2024, 3, 31}},
      {"start then end",
       {2024, 6, 1},
       7,
       lo,
       hi,
       {{set_start, {2024, 1, 10}}, {set_end, {2024, 1, 14}}},
       {2024, 1, 10},
       {2024, 1, 14}},
      {"end too far moves the start",
       {2024, 6, 1},
       7,
       lo,
       hi,
       {{set_start, {2024, 1, 1}}, {set_end, {2024, 1, 20}}},
       {2024, 1, 14},
       {2024, 1, 20}},
      {"start after the end moves the end",
       {2024, 6, 1},
       7,
       lo,
       hi,
       {{set_start, {2024, 1, 1}}, {set_end, {2024, 1, 3}}, {set_start, {2024, 1, 10}}},
       {2024, 1, 10},
       {2024, 1, 10}},
      {"end before the start moves the start",
       {2024, 6, 1},
       7,
       lo,
       hi,
       {{set_end, {2024, 3, 2}}},
       {2024, 3, 2},
       {2024, 3, 2}},
      {"drag forward cut to the largest run",
       {2024, 6, 1},
       5,
       lo,
       hi,
       {{pick, {2024, 3, 12}}, {extend, {2024, 3, 25}}},
       {2024, 3, 12},
       {2024, 3, 16}},
      {"drag backward cut to the largest run",
       {2024, 6, 1},
       5,
       lo,
       hi,
       {{pick, {2024, 3, 12}}, {extend, {2024, 3, 1}}},
       {2024, 3, 8},
       {2024, 3, 12}},
      {"drag back over the anchor",
       {2024, 6, 1},
       5,
       lo,
       hi,
       {{pick, {2024, 3, 12}}, {extend, {2024, 3, 14}}, {extend, {2024, 3, 10}}},
       {2024, 3, 10},
       {2024, 3, 12}},
      {"single days only",
       {2024, 6, 1},
       1,
       lo,
       hi,
       {{pick, {2024, 3, 12}}, {extend, {2024, 3, 20}}},
       {2024, 3, 12},
       {2024, 3, 12}},
      {"drag stops at the earliest day",
       {2024, 6, 1},
       10,
       {2024, 3, 5},
       hi,
       {{pick, {2024, 3, 7}}, {extend, {2024, 3, 1}}},
       {2024, 3, 5},
       {2024, 3, 7}},
      {"run across a year end",
       {2024, 6, 1},
       3,
       {2023, 1, 1},
       hi,
       {{pick, {2023, 12, 31}}, {extend, {2024, 1, 9}}},
       {2023, 12, 31},
       {2024, 1, 2}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a new object, which starts with today as its one selected day, moved inside
    // the limits if needed: 1 June becomes 31 March when that is the latest day.
    CalendarSelection s(c.today, c.max_select, c.min, c.max);
    // The order counts, as each call works on what the last one left. After a pick on the 12th,
    // extending to the 14th and then to the 10th gives 10 to 12: the run swings round the picked
    // day instead of growing from the 14th.
    for (const auto &[op, d] : c.ops) {
      switch (op) {
        case set_start:
          s.set_start(d);
          break;
        case set_end:
          s.set_end(d);
          break;
        case pick:
          s.pick(d);
          break;
        case extend:
          s.extend(d);
          break;
      }
    }
    EXPECT_EQ(s.start(), c.start);
    EXPECT_EQ(s.end(), c.end);
  }
}

// Only the first character decides, in either case, so "time" means the same as "T". Null, empty
// text and unknown letters all fall back to the long date and are not errors.
TEST(DateTimeFormat, DisplayKindFromTheFirstCharacter) {
  const struct {
    const char *format;
    DateTimeDisplay kind;
  } cases[] = {
      {"T", DateTimeDisplay::time},       {"time", DateTimeDisplay::time},
      {"S", DateTimeDisplay::short_date}, {"s", DateTimeDisplay::short_date},
      {"Cyyyy", DateTimeDisplay::custom}, {"c", DateTimeDisplay::custom},
      {"", DateTimeDisplay::long_date},   {nullptr, DateTimeDisplay::long_date},
      {"L", DateTimeDisplay::long_date},  {"x", DateTimeDisplay::long_date},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.format ? c.format : "(null)");
    EXPECT_EQ(display_kind(c.format), c.kind);
  }
}

// Each custom pattern, converted, must show what the picker's custom syntax means for
// Tuesday 5 March 2024, 14:07:09 (hand-written expectations, English names).
TEST(DateTimeFormat, CustomPatternsShowWhatThePickerShows) {
  // Two times are needed to tell the fields apart. At 14:07:09 the 12-hour and 24-hour forms
  // differ, 2 against 14, and the marker is PM; at 09:05:03 the padding of the hour shows, and the
  // marker is AM.
  const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC);
  const QDateTime morning(QDate(2024, 3, 5), QTime(9, 5, 3), Qt::UTC);
  // A fixed locale keeps the day and month names independent of the machine that runs the test.
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  // Some rows cover the edges of the syntax. Six d's split into a run of four and a run of two,
  // the day name followed by 05. Three y's give the full year. Two quotes inside quoted text stand
  // for one quote, and a quote never closed makes the rest of the pattern plain text.
  const struct {
    const char *pattern;
    const char *afternoon;
    const char *morning;
  } cases[] = {
      {"yyyy-MM-dd", "2024-03-05", "2024-03-05"},
      {"d/M/yy", "5/3/24", "5/3/24"},
      {"dd.MM.yyyy", "05.03.2024", "05.03.2024"},
      {"ddd dd MMM", "Tue 05 Mar", "Tue 05 Mar"},
      {"dddd, MMMM d", "Tuesday, March 5", "Tuesday, March 5"},
      {"h:mm tt", "2:07 PM", "9:05 AM"},
      {"hh:mm:ss tt", "02:07:09 PM", "09:05:03 AM"},
      {"H:m:s", "14:7:9", "9:5:3"},
      {"HH:mm:ss", "14:07:09", "09:05:03"},
      {"HH'h'mm", "14h07", "09h05"},
      {"'Today is' dddd", "Today is Tuesday", "Today is Tuesday"},
      {"'It''s' H", "It's 14", "It's 9"},
      {"''", "'", "'"},
      {"x z a P", "x z a P", "x z a P"},  // letters Qt would read as fields stay letters
      {"'unclosed yyyy", "unclosed yyyy", "unclosed yyyy"},
      {"dddddd", "Tuesday05", "Tuesday05"},
      {"yyy", "2024", "2024"},
      {"", "", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.pattern);
    // The converted pattern is judged by the text Qt makes from it, so the conversion may quote or
    // split things differently as long as the display is right.
    const QString qt = custom_to_qt(QString::fromUtf8(c.pattern));
    EXPECT_EQ(english.toString(when, qt), QString::fromUtf8(c.afternoon)) << qt.toStdString();
    EXPECT_EQ(english.toString(morning, qt), QString::fromUtf8(c.morning)) << qt.toStdString();
  }
}

TEST(DateTimeFormat, OneLetterFieldsQtLacksShowTwo) {
  // Qt has no one-digit year and no one-letter AM/PM marker.
  EXPECT_EQ(custom_to_qt("y"), "yy");
  // The capital form is used, which Qt shows as upper-case AM or PM.
  EXPECT_EQ(custom_to_qt("t"), "AP");
}

// The zone letter goes together with the blank before it, so nothing trails at the end. At the
// start there is no such blank, and the one after it stays. The t inside quoted 'at' is text and
// is left alone.
TEST(DateTimeFormat, TimeZonesLeftOutOfTimeFormats) {
  const struct {
    const char *in;
    const char *out;
  } cases[] = {
      {"h:mm:ss AP t", "h:mm:ss AP"},
      {"HH:mm:ss t", "HH:mm:ss"},
      {"HH 'at' mm", "HH 'at' mm"},
      {"t HH", " HH"},
  };
  for (const auto &c : cases) EXPECT_EQ(without_time_zone(c.in), QString(c.out)) << c.in;
}

// Brings the kind of display and the pattern conversion together. A custom format with nothing
// usable behind its c, either empty or not decodable, gives the long date and not an empty picker.
TEST(DateTimeFormat, RecordFormatsPickTheLocaleFormats) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  EXPECT_EQ(qt_display_format("", english), english.dateFormat(QLocale::LongFormat));
  EXPECT_EQ(qt_display_format(nullptr, english), english.dateFormat(QLocale::LongFormat));
  EXPECT_EQ(qt_display_format("s", english), english.dateFormat(QLocale::ShortFormat));
  EXPECT_EQ(qt_display_format("C", english), english.dateFormat(QLocale::LongFormat));
  // The c is removed before the conversion, so only the rest reaches custom_to_qt.
  EXPECT_EQ(qt_display_format("cHH:mm", english), custom_to_qt("HH:mm"));
  // The pattern is the system's 8-bit text (UTF-8 here); text that does not decode is empty.
  EXPECT_EQ(qt_display_format("c'\xc3\xa9t\xc3\xa9' yyyy", english),
            custom_to_qt(QString::fromUtf8("'\xc3\xa9t\xc3\xa9' yyyy")));
  // The bytes FF and FE never occur in valid UTF-8, so the whole pattern counts as empty.
  EXPECT_EQ(qt_display_format("c\xff\xfe", english), english.dateFormat(QLocale::LongFormat));
  const QString time = qt_display_format("T", english);
  // The search is case-sensitive, so it looks for the zone letter only and an AP marker does not
  // trip it.
  EXPECT_FALSE(time.contains('t')) << time.toStdString();
  EXPECT_TRUE(time.contains("ss")) << time.toStdString();
}

// The caller counts in 32-bit unsigned numbers, but Qt's bar takes int. When the maximum is above
// INT_MAX, both numbers are halved: 0x80000000 and 0x40000000 become 0x40000000 and 0x20000000,
// still half full. A maximum of exactly INT_MAX stays as it is. A position above the maximum is
// held at it, in the halved case too.
TEST(ProgressValues, BarRangeFitsTheBarAndKeepsTheProportion) {
  const struct {
    uint32_t max, pos;
    int bar_max, bar_value;
  } cases[] = {
      {100, 50, 100, 50},
      {100, 150, 100, 100},  // above the maximum: a full bar
      {0, 0, 1, 0},          // an empty bar, not a busy one
      {0, 7, 1, 0},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {0x80000000u, 0x40000000u, 0x40000000, 0x20000000},
      {0xFFFFFFFFu, 0xFFFFFFFFu, INT_MAX, INT_MAX},
      {0xFFFFFFFFu, 0x80000000u, INT_MAX, 0x40000000},
      {0x90000000u, 0xFFFFFFFFu, 0x48000000, 0x48000000},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.max << ' ' << c.pos);
    const BarRange r = bar_range(c.max, c.pos);
    EXPECT_EQ(r.maximum, c.bar_max);
    EXPECT_EQ(r.value, c.bar_value);
  }
}

// CR LF counts as one line end, so "a\r\nb" has no blank line between a and b, and a lone CR
// becomes a line end as well. QString treats null and empty as equal, so the null and empty rows
// both check just that there is no text.
TEST(ProgressValues, MessageLineEnds) {
  EXPECT_EQ(message_text(nullptr), QString());
  EXPECT_EQ(message_text(u"a\r\nb\rc\nd\r"), QString("a\nb\nc\nd\n"));
  EXPECT_EQ(message_text(u""), QString());
}

}  // namespace
