#include "result_store.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace kx::dotnet {

namespace {

bool is_space(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0xA0; }

std::u16string_view trim(std::u16string_view t) {
  while (!t.empty() && is_space(t.front())) t.remove_prefix(1);
  while (!t.empty() && is_space(t.back())) t.remove_suffix(1);
  return t;
}

// Splits off a leading sign; true when it was a minus.
bool take_sign(std::u16string_view &t) {
  if (!t.empty() && (t.front() == u'+' || t.front() == u'-')) {
    const bool minus = t.front() == u'-';
    t.remove_prefix(1);
    return minus;
  }
  return false;
}

std::optional<uint64_t> digits(std::u16string_view t) {
  if (t.empty()) return std::nullopt;
  uint64_t v = 0;
  for (char16_t c : t) {
    if (c < u'0' || c > u'9') return std::nullopt;
    const uint64_t d = c - u'0';
    if (v > (std::numeric_limits<uint64_t>::max() - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  return v;
}

}  // namespace

bool store_text(cdc_call_t &rec, std::u16string_view text) {
  auto *copy = static_cast<wchar16_t *>(std::malloc((text.size() + 1) * sizeof(wchar16_t)));
  if (!copy) return false;
  if (!text.empty()) std::memcpy(copy, text.data(), text.size() * sizeof(wchar16_t));
  copy[text.size()] = 0;
  rec.ret.str = copy;
  return true;
}

std::optional<uint64_t> parse_u64(std::u16string_view text) {
  auto t = trim(text);
  const bool minus = take_sign(t);
  auto v = digits(t);
  if (!v || (minus && *v != 0)) return std::nullopt;
  return v;
}

std::optional<int64_t> parse_s64(std::u16string_view text) {
  auto t = trim(text);
  const bool minus = take_sign(t);
  auto v = digits(t);
  if (!v) return std::nullopt;
  constexpr uint64_t kMaxPos = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (minus) {
    if (*v > kMaxPos + 1) return std::nullopt;
    return static_cast<int64_t>(0 - *v);
  }
  if (*v > kMaxPos) return std::nullopt;
  return static_cast<int64_t>(*v);
}

std::optional<double> parse_double(std::u16string_view text) {
  auto t = trim(text);
  if (t == u"NaN") return std::numeric_limits<double>::quiet_NaN();
  const bool minus = take_sign(t);
  const double sign = minus ? -1.0 : 1.0;
  if (t == u"Infinity") return sign * std::numeric_limits<double>::infinity();
  // Plain ASCII number text; separators are only allowed before the decimal point.
  std::string ascii;
  bool seen_point = false, seen_exp = false, seen_digit = false;
  for (char16_t c : t) {
    if (c == u',' && !seen_point && !seen_exp && seen_digit) continue;
    if (c == u'.') {
      if (seen_point || seen_exp) return std::nullopt;
      seen_point = true;
    } else if (c == u'e' || c == u'E') {
      if (seen_exp || !seen_digit) return std::nullopt;
      seen_exp = true;
    } else if (c == u'+' || c == u'-') {
      if (ascii.empty() || (ascii.back() != 'e' && ascii.back() != 'E')) return std::nullopt;
    } else if (c >= u'0' && c <= u'9') {
      seen_digit = true;
    } else {
      return std::nullopt;
    }
    ascii.push_back(static_cast<char>(c));
  }
  if (!seen_digit) return std::nullopt;
  double v = 0;
  const char *end = ascii.data() + ascii.size();
  auto [ptr, ec] = std::from_chars(ascii.data(), end, v, std::chars_format::general);
  if (ptr != end) return std::nullopt;
  // Out of range: .NET gives infinity for too large values and 0 for too small ones.
  if (ec == std::errc::result_out_of_range) {
    const auto exp_at = ascii.find_first_of("eE");
    const bool tiny = exp_at != std::string::npos && ascii[exp_at + 1] == '-';
    v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (ec != std::errc()) {
    return std::nullopt;
  }
  return sign * v;
}

void store_parsed(cdc_call_t &rec, std::u16string_view text) {
  switch (rec.req_ret) {
    case CDC_RET_U64:
      rec.ret.u64 = parse_u64(text).value_or(0);
      break;
    case CDC_RET_S64:
      rec.ret.s64 = parse_s64(text).value_or(0);
      break;
    case CDC_RET_DBL:
      rec.ret.dbl = parse_double(text).value_or(0.0);
      break;
    default:
      break;
  }
}

}  // namespace kx::dotnet
