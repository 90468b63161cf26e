// The date-time picker's custom format syntax turned into Qt's, and the display format chosen
// by a record's format text. The result must format a date without trouble, and text without
// field letters must come out as written.
#include <QDateTime>
#include <QLocale>
#include <cstdint>
#include <string>

#include "datetime_format.h"
#include "fuzz_input.h"

namespace {

bool has_field_letter(const QString &s) {
  for (QChar c : s)
    if (QStringLiteral("dMyhHmst'").contains(c)) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace kx::orvex::dialogs;
  kx::fuzz::Input in(data, size);
  const uint8_t mode = in.byte();
  const std::string_view raw = in.rest();
  const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC);
  const QLocale c = QLocale::c();

  if (mode & 1) {
    // A record's format text: 8-bit, zero-terminated.
    const std::string text(raw.data(), strnlen(raw.data(), raw.size()));
    const QString qt = qt_display_format(text.c_str(), c);
    // Only a custom pattern of quotes alone shows nothing.
    if (display_kind(text.c_str()) != DateTimeDisplay::custom) KX_FUZZ_CHECK(!qt.isEmpty());
    (void)c.toString(when, qt);
  } else {
    const QString pattern =
        (mode & 2) ? QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()))
                   : QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
    const QString qt = custom_to_qt(pattern);
    const QString shown = c.toString(when, qt);
    if (!has_field_letter(pattern)) KX_FUZZ_CHECK(shown == pattern);
    // A quoted text is shown as it is ("''" alone is a quote, not an empty text).
    if (!pattern.isEmpty() && !pattern.contains(u'\'')) {
      const QString quoted = QStringLiteral("'") + pattern + QStringLiteral("'");
      KX_FUZZ_CHECK(c.toString(when, custom_to_qt(quoted)) == pattern);
    }
    const QString no_zone = without_time_zone(qt);
    KX_FUZZ_CHECK(no_zone.size() <= qt.size());
  }
  return 0;
}
