// The file dialog's filter list (description and pattern strings, each zero-terminated,
// ending with an empty string) turned into Qt name filters, and the default extension.
#include <cstdint>
#include <string>

#include "file_filters.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  kx::fuzz::Input in(data, size);
  const bool wide = in.flag();
  // The list as the caller gives it: units with zeros between strings, two zeros at the end.
  std::u16string list;
  if (wide) {
    while (in.left() >= 2) list.push_back(in.u16());
  } else {
    list = kx::fuzz::latin1(in.rest());
  }
  list.push_back(u'\0');
  list.push_back(u'\0');

  size_t strings = 0;
  for (const char16_t *p = list.c_str(); *p != 0; p += std::char_traits<char16_t>::length(p) + 1)
    ++strings;

  const QStringList filters = kx::orvex::dialogs::name_filters(list.c_str());
  KX_FUZZ_CHECK(static_cast<size_t>(filters.size()) <= strings / 2);
  for (const QString &f : filters) {
    KX_FUZZ_CHECK(f.endsWith(u')'));
    KX_FUZZ_CHECK(f.contains(QStringLiteral(" (")));
  }

  const QString suffix = kx::orvex::dialogs::default_suffix(list.c_str());
  if (!suffix.isEmpty()) {
    KX_FUZZ_CHECK(strings >= 2);
    for (QChar c : {QChar('*'), QChar('?'), QChar(' '), QChar('[')})
      KX_FUZZ_CHECK(!suffix.contains(c));
    // It is the first pattern's extension.
    const char16_t *second = list.c_str() + std::char_traits<char16_t>::length(list.c_str()) + 1;
    const QString first_pattern = QString::fromUtf16(second).split(u';').value(0).trimmed();
    KX_FUZZ_CHECK(first_pattern == QStringLiteral("*.") + suffix);
    // A list with a filter gives a name filter unless its patterns are all blank.
    KX_FUZZ_CHECK(!filters.isEmpty());
  }
  KX_FUZZ_CHECK(kx::orvex::dialogs::name_filters(nullptr).isEmpty());
  return 0;
}
