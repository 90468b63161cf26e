// Conversions of the progress values for the window.
#include "progress_values.h"

#include <algorithm>
#include <climits>

namespace kx::orvex::dialogs {

BarRange bar_range(uint32_t max, uint32_t pos) {
  uint32_t value = std::min(pos, max);
  if (max > static_cast<uint32_t>(INT_MAX)) {
    max >>= 1;
    value >>= 1;
  }
  if (max == 0) return {1, 0};
  return {static_cast<int>(max), static_cast<int>(value)};
}

QString message_text(const char16_t *text) {
  if (text == nullptr) return {};
  QString s = QString::fromUtf16(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}

}  // namespace kx::orvex::dialogs
