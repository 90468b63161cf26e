// Date triples of the calendar and date-time records: read, checked and turned into QDate.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "orvex_dialogs.h"

namespace kx::orvex::dialogs {

// The years the pickers can show.
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

// A triple as read from a record: not given (all zero), a valid day, or neither.
struct TripleDate {
  bool ok = true;             // false: given but not a calendar day the pickers can show
  std::optional<QDate> date;  // set when given and valid
};

TripleDate read_triple(const orvex_date_t &t);
orvex_date_t to_triple(QDate d);

// A caption from a caller's UTF-16 text; null gives an empty caption.
QString read_wide(const char16_t *text);

// The calendar's settings once checked: limits always set (the pickers' range when not given).
struct CalendarSetup {
  int max_select = 1;
  QDate min;
  QDate max;
  std::optional<QDate> start;
  std::optional<QDate> end;
};

// Empty when the record cannot be shown: a date that is given but invalid, limits in the wrong
// order, an initial selection outside them, or a largest selection of 0.
std::optional<CalendarSetup> check_calendar(const orvex_calender_t &r);

// The date-time picker's settings once checked.
struct DateTimeSetup {
  QDateTime min;                   // midnight of the earliest day
  QDateTime max;                   // the last millisecond of the latest day
  std::optional<QDateTime> value;  // the initial value when one is given
};

// Empty when the record cannot be shown: an invalid date or time of day, limits in the wrong
// order, or an initial value outside them.
std::optional<DateTimeSetup> check_datetime(const orvex_datetime_t &r);

}  // namespace kx::orvex::dialogs
