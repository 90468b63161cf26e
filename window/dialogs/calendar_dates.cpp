// Checks of the calendar and date-time records before any window is built.
#include "calendar_dates.h"

namespace kx::orvex::dialogs {

TripleDate read_triple(const orvex_date_t &t) {
  if (t.year == 0 && t.month == 0 && t.day == 0) return {};
  if (t.year < kFirstYear || t.year > kLastYear) return {false, std::nullopt};
  QDate d(t.year, t.month, t.day);
  if (!d.isValid()) return {false, std::nullopt};
  return {true, d};
}

orvex_date_t to_triple(QDate d) {
  return {static_cast<uint16_t>(d.year()), static_cast<uint16_t>(d.month()),
          static_cast<uint16_t>(d.day())};
}

QString read_wide(const char16_t *text) {
  return text == nullptr ? QString() : QString::fromUtf16(text);
}

namespace {

const QDate kFirstDay(kFirstYear, 1, 1);
const QDate kLastDay(kLastYear, 12, 31);

bool inside(QDate d, QDate lo, QDate hi) { return d >= lo && d <= hi; }

}  // namespace

std::optional<CalendarSetup> check_calendar(const orvex_calender_t &r) {
  if (r.max_select == 0) return std::nullopt;
  const TripleDate lo = read_triple(r.min_date), hi = read_triple(r.max_date);
  const TripleDate start = read_triple(r.sel_start), end = read_triple(r.sel_end);
  if (!lo.ok || !hi.ok || !start.ok || !end.ok) return std::nullopt;
  CalendarSetup s;
  s.max_select = r.max_select;
  s.min = lo.date.value_or(kFirstDay);
  s.max = hi.date.value_or(kLastDay);
  if (s.min > s.max) return std::nullopt;
  if (start.date && !inside(*start.date, s.min, s.max)) return std::nullopt;
  if (end.date && !inside(*end.date, s.min, s.max)) return std::nullopt;
  s.start = start.date;
  s.end = end.date;
  return s;
}

std::optional<DateTimeSetup> check_datetime(const orvex_datetime_t &r) {
  const TripleDate lo = read_triple(r.min_date), hi = read_triple(r.max_date);
  if (!lo.ok || !hi.ok) return std::nullopt;
  DateTimeSetup s;
  s.min = QDateTime(lo.date.value_or(kFirstDay), QTime(0, 0), Qt::UTC);
  s.max = QDateTime(hi.date.value_or(kLastDay), QTime(23, 59, 59, 999), Qt::UTC);
  if (s.min > s.max) return std::nullopt;
  const orvex_datetime_value_t &v = r.value;
  if (v.year != 0 || v.month != 0 || v.day != 0) {
    const TripleDate day = read_triple({v.year, v.month, v.day});
    if (!day.ok || !day.date) return std::nullopt;
    if (v.hour > 23 || v.minute > 59 || v.second > 59 || v.millisecond > 999) return std::nullopt;
    QDateTime value(*day.date, QTime(v.hour, v.minute, v.second, v.millisecond), Qt::UTC);
    if (value < s.min || value > s.max) return std::nullopt;
    s.value = value;
  }
  return s;
}

}  // namespace kx::orvex::dialogs
