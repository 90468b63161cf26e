// The progress values as the window shows them: a bar range that fits the bar's int range
// and the message text with its line ends.
#pragma once

#include <QString>
#include <cstdint>

namespace kx::orvex::dialogs {

// The bar's maximum and value; a position above the maximum shows a full bar, and values past
// the bar's int range are halved together so the proportion stays. A maximum of 0 shows an
// empty bar rather than a busy one.
struct BarRange {
  int maximum;
  int value;
};
BarRange bar_range(uint32_t max, uint32_t pos);

// A caller's message (null: empty) with CR LF and lone CR turned into line breaks.
QString message_text(const char16_t *text);

// What the refresh thread read from the caller's variables.
struct ProgressValues {
  uint32_t max = 0;
  uint32_t pos = 0;
  bool has_message = false;
  QString message;
};

}  // namespace kx::orvex::dialogs
