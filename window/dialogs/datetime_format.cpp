// Format conversion of the date-time picker, apart from the widget.
#include "datetime_format.h"

#include <string>

#include "codepage.h"

namespace kx::orvex::dialogs {

DateTimeDisplay display_kind(const char *format) {
  if (format == nullptr) return DateTimeDisplay::long_date;
  switch (format[0]) {
    case 'T':
    case 't':
      return DateTimeDisplay::time;
    case 'S':
    case 's':
      return DateTimeDisplay::short_date;
    case 'C':
    case 'c':
      return DateTimeDisplay::custom;
    default:
      return DateTimeDisplay::long_date;
  }
}

namespace {

// Qt text for one field of the custom syntax, given its letter and length (within its limit).
QString field(QChar letter, int n) {
  switch (letter.unicode()) {
    case 'y':
      return n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
    case 't':
      return QStringLiteral("AP");
    default:
      return QString(n, letter);  // d M h H m s mean the same in both syntaxes
  }
}

int longest_field(QChar letter) {
  switch (letter.unicode()) {
    case 'd':
    case 'M':
    case 'y':
      return 4;
    case 'h':
    case 'H':
    case 'm':
    case 's':
    case 't':
      return 2;
    default:
      return 0;
  }
}

// Literal text for Qt: quoted, with quotes doubled; text of quotes alone as doubled quotes.
void put_literal(QString &out, const QString &text) {
  if (text.isEmpty()) return;
  QString doubled = text;
  doubled.replace(QChar('\''), QStringLiteral("''"));
  if (text.count(QChar('\'')) == text.size()) {
    out += doubled;
  } else {
    out += '\'' + doubled + '\'';
  }
}

}  // namespace

QString custom_to_qt(const QString &pattern) {
  QString out, literal;
  const int n = static_cast<int>(pattern.size());
  for (int i = 0; i < n;) {
    const QChar c = pattern[i];
    if (c == '\'' && i + 1 < n && pattern[i + 1] == '\'') {  // '' outside quotes: a quote
      literal += c;
      i += 2;
      continue;
    }
    if (c == '\'') {
      int j = i + 1;
      for (; j < n; ++j) {
        if (pattern[j] != '\'') {
          literal += pattern[j];
        } else if (j + 1 < n && pattern[j + 1] == '\'') {
          literal += '\'';
          ++j;
        } else {
          break;
        }
      }
      i = j + 1;  // past the closing quote; an unclosed quote runs to the end
      continue;
    }
    const int limit = longest_field(c);
    if (limit == 0) {
      literal += c;
      ++i;
      continue;
    }
    int run = 1;
    while (i + run < n && pattern[i + run] == c) ++run;
    put_literal(out, literal);
    literal.clear();
    for (int left = run; left > 0; left -= limit) out += field(c, left < limit ? left : limit);
    i += run;
  }
  put_literal(out, literal);
  return out;
}

QString without_time_zone(const QString &qt_format) {
  QString out;
  bool quoted = false;
  for (int i = 0; i < qt_format.size(); ++i) {
    const QChar c = qt_format[i];
    if (c == '\'') quoted = !quoted;
    if (!quoted && c == 't') {
      while (!out.isEmpty() && out.back().isSpace()) out.chop(1);
      continue;
    }
    out += c;
  }
  return out;
}

QString qt_display_format(const char *format, const QLocale &locale) {
  switch (display_kind(format)) {
    case DateTimeDisplay::time:
      return without_time_zone(locale.timeFormat(QLocale::LongFormat));
    case DateTimeDisplay::short_date:
      return locale.dateFormat(QLocale::ShortFormat);
    case DateTimeDisplay::custom: {
      // The pattern is 8-bit text in the system's code page; undecodable text counts as empty.
      std::u16string wide;
      if (!platform::multibyte_to_wide(format + 1, 0, wide)) wide.clear();
      const QString pattern = QString::fromStdU16String(wide);
      if (!pattern.isEmpty()) return custom_to_qt(pattern);
      break;
    }
    case DateTimeDisplay::long_date:
      break;
  }
  return locale.dateFormat(QLocale::LongFormat);
}

}  // namespace kx::orvex::dialogs
