// The plug-in's path functions (strfile, strfolder, path_relative, path_absolute, path_append)
// and the path arithmetic under them: '..' chains, runs of separators, blanks, texts made
// long by repetition to cross the buffer limits. Results stay inside their buffers, canonical
// paths are canonical, and a relative path found for a target leads back to it.
#include <cstdint>
#include <string>

#include "fs_functions.h"
#include "fuzz_input.h"
#include "path_ops.h"
#include "utf.h"

namespace {

using kx::fs::kAppendChars;
using kx::fs::kLongPathChars;
namespace platform = kx::platform;

// Script strings are std::string in UTF-8 here.
velloc_string *vs(std::string &s) { return reinterpret_cast<velloc_string *>(&s); }
const velloc_string *vs(const std::string &s) {
  return reinterpret_cast<const velloc_string *>(&s);
}

size_t units(const std::string &utf8) { return platform::utf8_to_utf16(utf8).size(); }

std::u16string without_trailing_separator(std::u16string p) {
  while (p.size() > 1 && p.back() == u'/') p.pop_back();
  return p;
}

// A text from the input, repeated so that a few bytes can reach the limits.
std::string piece(kx::fuzz::Input &in) {
  const uint8_t r = in.byte();
  const std::string_view unit = in.text();
  const size_t times = r < 200 ? 1 : r < 240 ? (r - 190) : (r - 239) * 700;
  std::string out;
  for (size_t i = 0; i < times && out.size() < 70000; ++i) out += unit;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  kx::fuzz::Input in(data, size);
  const std::string a = piece(in), b = piece(in);

  std::string out = "stale";
  kx::fs::strfile(vs(out), vs(a));
  KX_FUZZ_CHECK(units(out) <= units(a));
  kx::fs::strfolder(vs(out), vs(a));
  KX_FUZZ_CHECK(units(out) < kLongPathChars);
  kx::fs::path_relative(vs(out), vs(a), vs(b));
  KX_FUZZ_CHECK(units(out) < kLongPathChars);
  kx::fs::path_absolute(vs(out), vs(a), vs(b));
  KX_FUZZ_CHECK(units(out) < kLongPathChars);
  kx::fs::path_append(vs(out), vs(a), vs(b));
  KX_FUZZ_CHECK(units(out) < kAppendChars);

  if (a.size() + b.size() > 4096) return 0;  // the properties below need no long texts
  const std::u16string pa = platform::utf8_to_utf16(a), pb = platform::utf8_to_utf16(b);
  const std::u16string canonical = platform::path_canonicalize(pa);
  KX_FUZZ_CHECK(platform::path_canonicalize(canonical) == canonical);
  KX_FUZZ_CHECK(canonical.empty() == pa.empty());
  KX_FUZZ_CHECK(platform::path_is_relative(canonical) == platform::path_is_relative(pa));

  // The way from b to a, appended to b, is a again.
  if (const auto rel = pa.empty() ? std::nullopt : platform::path_relative_to(pb, true, pa)) {
    KX_FUZZ_CHECK(platform::path_is_relative(*rel));
    KX_FUZZ_CHECK(without_trailing_separator(platform::path_append(pb, *rel)) ==
                  without_trailing_separator(canonical));
  }

  std::u16string stripped = pa;
  platform::path_strip_path(stripped);
  KX_FUZZ_CHECK(pa.ends_with(stripped));
  std::u16string parent = pa;
  if (platform::path_remove_file_spec(parent)) KX_FUZZ_CHECK(parent.size() < pa.size());
  std::u16string blanks = pa;
  platform::path_remove_blanks(blanks);
  KX_FUZZ_CHECK(blanks.empty() || (blanks.front() != u' ' && blanks.back() != u' '));
  return 0;
}
