/*
 * Converts text between UTF-16 and a numbered code page. Both directions first turn the number
 * into an iconv name, then either take the direct UTF-8 route or borrow a converter from a
 * per-thread cache and run it over a buffer that grows on demand. They differ on bad input:
 * encoding replaces what it can't convert with a question mark, while decoding fails as a whole.
 */
#include "codepage.h"

#include <errno.h>
#include <iconv.h>
#include <langinfo.h>
#include <string.h>

#include <vector>

#include "utf.h"

namespace kx::platform {
namespace {

struct CodePageName {
  int cp;
  const char *name;
};

// Searched in order for an exact number. Two numbers may share a name, as 20932 and 51932 do. The
// UTF-8 entry must keep this spelling, since is_utf8_name compares exactly.
constexpr CodePageName kNames[] = {
    {37, "IBM037"},         {437, "CP437"},        {500, "IBM500"},        {737, "CP737"},
    {775, "CP775"},         {850, "CP850"},        {852, "CP852"},         {855, "CP855"},
    {857, "CP857"},         {860, "CP860"},        {861, "CP861"},         {862, "CP862"},
    {863, "CP863"},         {864, "CP864"},        {865, "CP865"},         {866, "CP866"},
    {869, "CP869"},         {874, "CP874"},        {932, "CP932"},         {936, "CP936"},
    {949, "CP949"},         {950, "CP950"},        {1200, "UTF-16LE"},     {1201, "UTF-16BE"},
    {1250, "CP1250"},       {1251, "CP1251"},      {1252, "CP1252"},       {1253, "CP1253"},
    {1254, "CP1254"},       {1255, "CP1255"},      {1256, "CP1256"},       {1257, "CP1257"},
    {1258, "CP1258"},       {1361, "JOHAB"},       {10000, "MACINTOSH"},   {12000, "UTF-32LE"},
    {12001, "UTF-32BE"},    {20127, "ASCII"},      {20866, "KOI8-R"},      {20932, "EUC-JP"},
    {21866, "KOI8-U"},      {28591, "ISO-8859-1"}, {28592, "ISO-8859-2"},  {28593, "ISO-8859-3"},
    {28594, "ISO-8859-4"},  {28595, "ISO-8859-5"}, {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},
    {28598, "ISO-8859-8"},  {28599, "ISO-8859-9"}, {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"},
    {50220, "ISO-2022-JP"}, {51932, "EUC-JP"},     {51936, "EUC-CN"},      {51949, "EUC-KR"},
    {54936, "GB18030"},     {65000, "UTF-7"},      {65001, "UTF-8"},
};

bool is_utf8_name(const char *name) { return strcmp(name, "UTF-8") == 0; }

// One converter per direction and code page per thread: opening iconv costs more than a
// short conversion.
class ConverterCache {
 public:
  // The cache keeps ownership of the returned descriptor, so callers must not close it. Reuse
  // needs the reset because a conversion that returned early can leave a shift state behind.
  iconv_t get(const char *to, const char *from) {
    for (auto &e : entries_) {
      if (e.to == to && e.from == from) {
        iconv(e.cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        return e.cd;
      }
    }
    iconv_t cd = iconv_open(to, from);
    // A failed open isn't stored, so the next call for the same pair tries again.
    if (cd == reinterpret_cast<iconv_t>(-1)) return cd;
    entries_.push_back({to, from, cd});
    return cd;
  }
  ~ConverterCache() {
    for (auto &e : entries_) iconv_close(e.cd);
  }

 private:
  struct Entry {
    // Copies, because the codeset name from nl_langinfo lives in storage that the C library may
    // overwrite.
    std::string to, from;
    iconv_t cd;
  };
  std::vector<Entry> entries_;
};

// A descriptor carries conversion state, so threads can't share one; a cache per thread also needs
// no lock. Its converters are closed when the thread ends.
thread_local ConverterCache t_cache;

const iconv_t kBad = reinterpret_cast<iconv_t>(-1);

}  // namespace

const char *iconv_name(int cp) {
  if (cp == -1 || cp == 0) {
    const char *cs = nl_langinfo(CODESET);
    // The C locale reports ASCII: the process never chose a codeset, so UTF-8 applies.
    if (!cs || !*cs || strcmp(cs, "ANSI_X3.4-1968") == 0) return "UTF-8";
    return cs;
  }
  for (const auto &n : kNames)
    if (n.cp == cp) return n.name;
  return nullptr;
}

bool wide_to_multibyte(std::u16string_view in, int cp, std::string &out) {
  const char *name = iconv_name(cp);
  if (!name) return false;
  if (is_utf8_name(name)) {
    out = utf16_to_utf8(in);
    return true;
  }
  // Naming the byte order keeps iconv from adding or expecting a byte order mark. The units are
  // passed as raw memory, which relies on a little-endian host.
  iconv_t cd = t_cache.get(name, "UTF-16LE");
  if (cd == kBad) return false;
  out.clear();
  // Only a first guess, as E2BIG enlarges it: 3 units start with 28 bytes.
  out.resize(in.size() * 4 + 16);
  auto *src = const_cast<char *>(reinterpret_cast<const char *>(in.data()));
  size_t src_left = in.size() * 2;
  char *dst = out.data();
  size_t dst_left = out.size();
  while (src_left > 0) {
    size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      // Resizing may move the buffer, so the position is kept as an offset and the pointer rebuilt
      // from it.
      size_t used = dst - out.data();
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dst_left = out.size() - used;
      continue;
    }
    if (errno != EILSEQ && errno != EINVAL) return false;
    // A character the code page cannot hold (or a lone surrogate): emit the default character
    // and step over one UTF-16 unit, or a surrogate pair.
    size_t skip = 2;
    if (src_left >= 4) {
      char16_t hi;
      memcpy(&hi, src, 2);
      char16_t lo;
      memcpy(&lo, src + 2, 2);
      if (hi >= 0xD800 && hi <= 0xDBFF && lo >= 0xDC00 && lo <= 0xDFFF) skip = 4;
    }
    src += skip;
    src_left -= skip;
    // Makes room for the replacement character, together with any shift sequence a stateful code
    // page puts before it.
    if (dst_left < 8) {
      size_t used = dst - out.data();
      out.resize(out.size() * 2 + 8);
      dst = out.data() + used;
      dst_left = out.size() - used;
    }
    // The question mark goes through the converter rather than being appended as a byte, so it
    // fits the target: 0x6F in IBM037, four bytes in UTF-32LE.
    char16_t q = u'?';
    char *qsrc = reinterpret_cast<char *>(&q);
    size_t qleft = 2;
    if (iconv(cd, &qsrc, &qleft, &dst, &dst_left) == static_cast<size_t>(-1)) return false;
  }
  // Flush any shift state.
  if (iconv(cd, nullptr, nullptr, &dst, &dst_left) == static_cast<size_t>(-1)) {
    // The usual cause is a full buffer, so one retry follows with 16 spare bytes; ISO-2022-JP, for
    // one, needs 3 to return to ASCII.
    size_t used = dst - out.data();
    out.resize(used + 16);
    dst = out.data() + used;
    dst_left = 16;
    if (iconv(cd, nullptr, nullptr, &dst, &dst_left) == static_cast<size_t>(-1)) return false;
  }
  out.resize(dst - out.data());
  return true;
}

// Nothing is substituted here. After a false return `out` may hold a partly filled buffer, so its
// content must not be used.
bool multibyte_to_wide(std::string_view in, int cp, std::u16string &out) {
  const char *name = iconv_name(cp);
  if (!name) return false;
  if (is_utf8_name(name)) {
    auto r = utf8_to_utf16_strict(in);
    if (!r) return false;
    out = std::move(*r);
    return true;
  }
  iconv_t cd = t_cache.get("UTF-16LE", name);
  if (cd == kBad) return false;
  out.clear();
  // One unit per input byte, plus 8. From here on sizes are in bytes: 5 input bytes give 13 units,
  // so dst_left starts at 26.
  out.resize(in.size() + 8);
  auto *src = const_cast<char *>(in.data());
  size_t src_left = in.size();
  char *base = reinterpret_cast<char *>(out.data());
  char *dst = base;
  size_t dst_left = out.size() * 2;
  while (src_left > 0) {
    size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    if (r != static_cast<size_t>(-1)) break;
    if (errno != E2BIG) return false;  // invalid or incomplete input
    size_t used = dst - base;
    out.resize(out.size() * 2);
    base = reinterpret_cast<char *>(out.data());
    dst = base + used;
    dst_left = out.size() * 2 - used;
  }
  out.resize((dst - base) / 2);
  return true;
}

}  // namespace kx::platform
