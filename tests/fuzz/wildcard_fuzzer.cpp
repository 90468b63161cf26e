// The folder search's name matcher: '*' and '?' runs, long patterns against long names,
// surrogate pairs. Its answer must agree with a plain dynamic-programming matcher that takes
// the same steps ('?' one character, a pair counting as one; '*' any run of characters).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "find_file.h"
#include "fuzz_input.h"

namespace {

size_t units_at(std::u16string_view s, size_t i) {
  const bool pair = s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
                    s[i + 1] <= 0xDFFF;
  return pair ? 2 : 1;
}

// ok[p][n]: pattern from p matches name from n.
bool reference_match(std::u16string_view pattern, std::u16string_view name) {
  const size_t P = pattern.size(), N = name.size();
  std::vector<std::vector<char>> ok(P + 1, std::vector<char>(N + 2, 0));
  ok[P][N] = 1;
  for (size_t p = P; p-- > 0;) {
    for (size_t n = N + 1; n-- > 0;) {
      bool m = false;
      if (pattern[p] == u'*') {
        m = ok[p + 1][n] || (n < N && ok[p][n + units_at(name, n)]);
      } else if (n < N && pattern[p] == u'?') {
        m = ok[p + 1][n + units_at(name, n)];
      } else if (n < N && pattern[p] == name[n]) {
        m = ok[p + 1][n + 1];
      }
      ok[p][n] = m;
    }
  }
  return ok[0][0];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  kx::fuzz::Input in(data, size);
  const bool wide = in.flag();
  // A separate repeat count lets short inputs make long names and patterns.
  const unsigned repeat = in.byte() % 8 + 1;
  std::u16string pattern = wide ? in.text16() : kx::fuzz::latin1(in.text());
  std::u16string name = wide ? in.text16() : kx::fuzz::latin1(in.text());
  std::u16string long_pattern, long_name;
  for (unsigned i = 0; i < repeat; ++i) {
    long_pattern += pattern;
    long_name += name;
  }
  if (long_pattern.size() > 600 || long_name.size() > 600) return 0;  // the reference is O(P*N)
  const bool got = kx::platform::wildcard_match(long_pattern, long_name);
  bool want = reference_match(long_pattern, long_name);
  // A final ".*" also matches a name without a dot.
  if (!want && long_pattern.size() >= 2 && long_pattern.ends_with(u".*") &&
      long_name.find(u'.') == std::u16string::npos)
    want = reference_match(std::u16string_view(long_pattern).substr(0, long_pattern.size() - 2),
                           long_name);
  KX_FUZZ_CHECK(got == want);
  // A pattern of its own name matches, as long as it holds no wildcard.
  if (long_name.find_first_of(u"*?") == std::u16string::npos)
    KX_FUZZ_CHECK(kx::platform::wildcard_match(long_name, long_name));
  return 0;
}
