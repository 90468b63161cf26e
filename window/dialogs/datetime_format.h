// Display formats of the date-time picker: the kind chosen by the record's first character and
// the picker's custom-format syntax turned into Qt's.
#pragma once

#include <QLocale>
#include <QString>

namespace kx::orvex::dialogs {

enum class DateTimeDisplay { long_date, short_date, time, custom };

// T/t time of day, S/s short date, C/c custom (the rest of the text), anything else or an empty
// or null text the long date.
DateTimeDisplay display_kind(const char *format);

// The custom syntax: d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy, h hh (12-hour), H HH, m mm,
// s ss, t tt (AM/PM), text in single quotes ('' is a quote); every other character stands for
// itself. Qt has no one-digit year and no one-letter AM/PM: y shows two digits, t two letters.
QString custom_to_qt(const QString &pattern);

// Qt's format with time-zone sections (t) left out; the picker's values carry no zone.
QString without_time_zone(const QString &qt_format);

// The Qt display format for a record's format text; the custom pattern is read in the system's
// code page. An empty or undecodable custom pattern shows the long date.
QString qt_display_format(const char *format, const QLocale &locale);

}  // namespace kx::orvex::dialogs
