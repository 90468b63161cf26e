#include "file_filters.h"

#include <vector>

namespace kx::orvex::dialogs {
namespace {

// The zero-terminated strings of the list, up to its empty string.
std::vector<QString> strings_of(const char16_t *filter) {
  std::vector<QString> out;
  if (filter == nullptr) return out;
  for (const char16_t *p = filter; *p != 0;) {
    const char16_t *end = p;
    while (*end != 0) ++end;
    out.push_back(QString::fromUtf16(p, end - p));
    p = end + 1;
  }
  return out;
}

QStringList patterns_of(const QString &text) {
  QStringList out;
  for (QString p : text.split(u';')) {
    p = p.trimmed();
    if (p.isEmpty()) continue;
    // Patterns are space-separated in a Qt name filter; a space inside one cannot survive.
    for (const QString &part : p.split(u' ', Qt::SkipEmptyParts))
      out.push_back(part == QLatin1String("*.*") ? QStringLiteral("*") : part);
  }
  return out;
}

}  // namespace

QStringList name_filters(const char16_t *filter) {
  const std::vector<QString> s = strings_of(filter);
  QStringList out;
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    const QStringList patterns = patterns_of(s[i + 1]);
    if (patterns.isEmpty()) continue;
    const QString joined = patterns.join(u' ');
    const QString description = s[i].trimmed().isEmpty() ? joined : s[i];
    out.push_back(description + QStringLiteral(" (") + joined + u')');
  }
  return out;
}

QString default_suffix(const char16_t *filter) {
  const std::vector<QString> s = strings_of(filter);
  if (s.size() < 2) return {};
  const QString first = s[1].split(u';').value(0).trimmed();
  if (!first.startsWith(QLatin1String("*."))) return {};
  const QString ext = first.mid(2);
  if (ext.isEmpty() || ext.contains(u'*') || ext.contains(u'?') || ext.contains(u' ') ||
      ext.contains(u'[')) {
    return {};
  }
  return ext;
}

}  // namespace kx::orvex::dialogs
