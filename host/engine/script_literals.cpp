// Numeric literals read as the nearest double. The engine's compiler reads the text of every
// decimal literal with asStringScanDouble, an exported function it calls through the dynamic
// linker; the engine's own version accumulates digits in double arithmetic (up to 3 units in the
// last place off, the largest double read as infinity, the smallest subnormal as 0). This
// definition takes its place and hands the literal's text to the C library's correctly rounded
// strtod, in the "C" locale whatever the process's locale. A float literal (suffix f) is read as
// the nearest float, so that the compiler's narrowing of the result is exact.
#include <locale.h>

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <string>

namespace {

locale_t c_locale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The length of the literal at text: digits, an optional fraction, an optional exponent (taken
// only when digits follow it). 0 when no digit leads or follows the point.
std::size_t literal_length(const char *text) {
  std::size_t i = 0, digits = 0;
  while (is_digit(text[i])) ++i, ++digits;
  if (text[i] == '.') {
    ++i;
    while (is_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (text[i] == 'e' || text[i] == 'E') {
    std::size_t j = i + 1;
    if (text[j] == '+' || text[j] == '-') ++j;
    if (is_digit(text[j])) {
      while (is_digit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

#pragma GCC visibility push(default)
namespace AngelScript {

double asStringScanDouble(const char *string, std::size_t *numScanned) {
  const std::size_t n = string ? literal_length(string) : 0;
  if (numScanned) *numScanned = n;
  if (n == 0) return 0;
  const std::string text(string, n);
  const char suffix = string[n];
  if ((suffix == 'f' || suffix == 'F') && c_locale() != nullptr)
    return static_cast<double>(strtof_l(text.c_str(), nullptr, c_locale()));
  if (c_locale() != nullptr) return strtod_l(text.c_str(), nullptr, c_locale());
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace AngelScript
#pragma GCC visibility pop
