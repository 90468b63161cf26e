/*
 * Gives the zip tests their tools: text conversion, running shell commands and Python programs,
 * building and altering archives, and short calls into the zip service. Archives to read come from
 * Python's zipfile, so the service is measured against another implementation; python() puts a
 * program into a temporary file and runs it through shell(). The wrappers over the service open a
 * handle, use it and close it before they return, so a test can call them one after another on the
 * same archive. ZipTest owns a scratch folder that lives from SetUp to TearDown, and make_archive
 * and other_files work inside it.
 */
#include "zip_test_support.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "utf.h"
#include "zip_service.h"

namespace fs = std::filesystem;

namespace ztest {

std::u16string u16(const std::string &utf8) { return kx::platform::utf8_to_utf16(utf8); }
std::string u8(const std::u16string &wide) { return kx::platform::utf16_to_utf8(wide); }
// Null becomes a visible "<null>", because building a string from a null pointer is undefined
// behaviour.
std::string u8(const wchar16_t *wide) {
  return wide ? u8(std::u16string(wide)) : std::string("<null>");
}

// Gives -1 both when the command could not be started and when it did not exit by itself, for
// example after a signal. The output is read to its end before pclose, so a command that prints a
// lot is not cut off. Whatever was printed reaches out even when the command fails; standard error
// is not captured.
int shell(const std::string &command, std::string *out) {
  FILE *f = popen(command.c_str(), "r");
  if (!f) return -1;
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  const int status = pclose(f);
  if (out) *out = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The interpreter itself, found once: version-manager shims cost a second per start.
const std::string &python_binary() {
  // A static local is initialised once, on the first call, even with several threads. If asking
  // python3 for its path fails, the plain name is used and the shell looks it up on each run.
  static const std::string binary = [] {
    std::string out;
    if (shell("python3 -c 'import sys; print(sys.executable)'", &out) != 0 || out.empty())
      return std::string("python3");
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }();
  return binary;
}

// The program goes through a file, so its quotes and newlines need no escaping for the shell.
// Arguments are put between single quotes and so must not contain one themselves.
std::string python(const std::string &program, const std::vector<std::string> &args) {
  char tmpl[] = "/tmp/kx_zip_py_XXXXXX";
  const int fd = mkstemp(tmpl);
  EXPECT_GE(fd, 0);
  if (fd < 0) return {};
  // Only the unique name is needed from mkstemp; write_file opens the file again by that name.
  close(fd);
  write_file(tmpl, program);
  std::string command = python_binary() + " " + std::string(tmpl);
  for (const auto &a : args) command += " '" + a + "'";
  std::string out;
  const int rc = shell(command, &out);
  unlink(tmpl);
  // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void. The output
  // is still returned after a failure.
  EXPECT_EQ(rc, 0) << "python failed:\n" << program << "\noutput:\n" << out;
  return out;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string read_file(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The bytes are taken as unsigned char, since a negative char would give an index outside the
// digits. The byte 0xC3 gives 0xC3 >> 4 = 12 and 0xC3 & 15 = 3, so "c3".
std::string hex(const std::string &bytes) {
  static const char *digits = "0123456789abcdef";
  std::string h;
  for (unsigned char c : bytes) {
    h += digits[c >> 4];
    h += digits[c & 15];
  }
  return h;
}

void write_file(const fs::path &p, const std::string &bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The bytes 34 12 give 0x1234. The casts to unsigned char keep a byte such as 0xFF from being
// sign-extended and flooding the upper bits. There is no range check: the caller makes sure that
// at + 1 lies inside the string.
uint16_t get16(const std::string &b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               (static_cast<unsigned char>(b[at + 1]) << 8));
}
// The low half comes first. The high half is widened before the shift, because a uint16_t would be
// promoted to int and a large value would not fit after shifting by 16.
uint32_t get32(const std::string &b, size_t at) {
  return get16(b, at) | (static_cast<uint32_t>(get16(b, at + 2)) << 16);
}
void put16(std::string &b, size_t at, uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}
void put32(std::string &b, size_t at, uint32_t v) {
  put16(b, at, static_cast<uint16_t>(v & 0xFFFF));
  put16(b, at + 2, static_cast<uint16_t>(v >> 16));
}

// Searches for the signature of a central directory record, then compares the name, because the
// same four bytes can also turn up inside an entry's data. The name length lies at offset 28, the
// local header offset at 42 and the name at 46. The first match wins. If the offset has moved to a
// zip64 field, local is the marker 0xFFFFFFFF.
EntryHeaders find_headers(const std::string &bytes, const std::string &stored_name) {
  EntryHeaders h;
  for (size_t at = bytes.find("PK\x01\x02"); at != std::string::npos;
       at = bytes.find("PK\x01\x02", at + 1)) {
    // The fixed part of a record is 46 bytes; with fewer left, the field reads below would run
    // past the end.
    if (at + 46 > bytes.size()) break;
    const size_t n = get16(bytes, at + 28);
    if (bytes.compare(at + 46, n, stored_name) == 0 && n == stored_name.size()) {
      h.central = at;
      h.local = get32(bytes, at + 42);
      return h;
    }
  }
  return h;
}

// The zip64 record and its locator go between the central directory and the end record, which
// stays last. For "offsets" the directory is rebuilt first: each record gains a field of 4 + 8 =
// 12 bytes, so three entries add 36 to the directory size. The directory's start does not move,
// but the place of the zip64 record does, and so e is set again before the locator is packed.
void add_zip64_records(const fs::path &from, const fs::path &to, Zip64Form form) {
  // Indexed by the value of form, so the order must match that of Zip64Form.
  const char *forms[] = {"room", "escaped", "offsets"};
  python(R"(
import struct, sys, zipfile
data = open(sys.argv[1], "rb").read()
form = sys.argv[3]
e = data.rfind(b"PK\x05\x06")
eocd = bytearray(data[e:])
n, cd_size, cd_off = struct.unpack("<HII", eocd[10:20])
cd = data[cd_off:cd_off + cd_size]
if form == "offsets":
    # Every record's local header offset moves into a zip64 extra field.
    out, at = b"", 0
    while at < len(cd):
        name_len, extra_len, comment_len = struct.unpack("<HHH", cd[at + 28:at + 34])
        end = at + 46 + name_len + extra_len + comment_len
        rec = bytearray(cd[at:end])
        offset = struct.unpack("<I", rec[42:46])[0]
        rec[42:46] = struct.pack("<I", 0xFFFFFFFF)
        field = struct.pack("<HHQ", 1, 8, offset)
        rec[30:32] = struct.pack("<H", extra_len + len(field))
        cut = 46 + name_len + extra_len
        out += bytes(rec[:cut]) + field + bytes(rec[cut:])
        at = end
    cd = out
    cd_size = len(cd)
    data = data[:cd_off] + cd
    e = len(data)
    eocd[12:16] = struct.pack("<I", cd_size)
z64 = struct.pack("<4sQHHIIQQQQ", b"PK\x06\x06", 44, 45, 45, 0, 0, n, n, cd_size, cd_off)
loc = struct.pack("<4sIQI", b"PK\x06\x07", 0, e, 1)
if form != "room":
    eocd[8:20] = struct.pack("<HHII", 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF)
open(sys.argv[2], "wb").write(data[:e] + z64 + loc + bytes(eocd))
with zipfile.ZipFile(sys.argv[2]) as z:
    assert z.testzip() is None and len(z.namelist()) == n
)",
         {from.string(), to.string(), forms[static_cast<int>(form)]});
}

bool list(const fs::path &archive, std::vector<Listed> &out, int rex_full, const char16_t *rex) {
  out.clear();
  const std::u16string w = u16(archive.string());
  zip_ctl_t *h = Zip_List_OpenEx(w.c_str(), rex_full, rex);
  if (!h) return false;
  zip_wlist_t e;
  // Each successful read hands over two strings that the caller must free; they are converted to
  // UTF-8 copies first.
  while (Zip_ReadWList(h, &e)) {
    out.push_back({u8(e.fullname), u8(e.name), e.length, e.compressed, e.mtime});
    free(e.fullname);
    free(e.name);
  }
  Zip_Close(h);
  return true;
}

std::vector<std::string> names(const std::vector<Listed> &entries) {
  std::vector<std::string> v;
  for (const auto &e : entries) v.push_back(e.fullname);
  return v;
}

bool read_entry(const fs::path &archive, const std::string &entry, std::string &out,
                int32_t chunk) {
  out.clear();
  const std::u16string a = u16(archive.string()), e = u16(entry);
  zip_ctl_t *h = Zip_Read_Open(a.c_str(), e.c_str());
  if (!h) return false;
  std::string buf(chunk, '\0');
  int32_t n;
  bool ok = true;
  for (;;) {
    n = Zip_Read(h, buf.data(), chunk);
    // A count above the buffer size is treated as an error like a negative one, because appending
    // it would read beyond buf. Zero is the normal end. After an error, out keeps the bytes read
    // so far.
    if (n < 0 || n > chunk) {
      ok = false;
      break;
    }
    if (n == 0) break;
    out.append(buf.data(), n);
  }
  Zip_Close(h);
  return ok;
}

bool read_lines(const fs::path &archive, const std::string &entry, int bom, int cp,
                std::vector<std::u16string> &out) {
  out.clear();
  const std::u16string a = u16(archive.string()), e = u16(entry);
  zip_ctl_t *h = Zip_ReadLine_Open(a.c_str(), e.c_str(), bom, cp);
  if (!h) return false;
  // The loop ends at the first null, so the result true says only that the entry was opened;
  // callers check the lines themselves. Each line is freed once it has been copied.
  while (wchar16_t *line = Zip_ReadWLine(h)) {
    out.emplace_back(line);
    free(line);
  }
  Zip_Close(h);
  return true;
}

bool write_entry(const fs::path &archive, const std::string &entry, const std::string &bytes,
                 int32_t lv) {
  const std::u16string a = u16(archive.string()), e = u16(entry);
  zip_ctl_t *h = Zip_Write_Open(a.c_str(), e.c_str(), lv);
  if (!h) return false;
  bool ok = true;
  // Writes in pieces of at most 100000 bytes, so 400000 bytes take four calls on one handle. Empty
  // content makes no call at all, and the entry then comes from opening and closing alone. After a
  // short write, ok stays false and the remaining pieces are skipped, but the handle is still
  // closed.
  for (size_t at = 0; at < bytes.size(); at += 100000) {
    const auto n = static_cast<int32_t>(std::min<size_t>(100000, bytes.size() - at));
    ok = ok && Zip_Write(h, bytes.data() + at, n) == n;
  }
  Zip_Close(h);
  return ok;
}

void ZipTest::SetUp() {
  // mkdtemp fills in the X characters in place, so the template has to be a writable array.
  char tmpl[] = "/tmp/kx_zip_test_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir_ = tmpl;
}

void ZipTest::TearDown() {
  std::error_code ec;
  // The form with an error code does not throw, so a folder that cannot be removed does not fail
  // the test.
  fs::remove_all(dir_, ec);
}

fs::path ZipTest::make_archive(const std::string &name, const std::vector<Item> &entries) {
  // The contents go to Python through files, so that any byte and any size survives.
  std::string list;
  std::vector<fs::path> parts;
  for (size_t i = 0; i < entries.size(); ++i) {
    parts.push_back(dir_ / (".part" + std::to_string(i)));
    write_file(parts.back(), entries[i].content);
    // Three lines per entry: name, content file, and "d" or "s". The last newline leaves one empty
    // piece after Python's split, so two entries give 7 pieces and range(0, 6, 3) visits 0 and 3.
    // An entry name must not contain a newline.
    list += entries[i].name + "\n" + parts.back().string() + "\n" +
            (entries[i].deflate ? "d" : "s") + "\n";
  }
  const fs::path list_file = dir_ / ".parts";
  write_file(list_file, list);
  python(R"(
import sys, zipfile
a = open(sys.argv[2], encoding="utf-8").read().split("\n")
with zipfile.ZipFile(sys.argv[1], "w") as z:
    for i in range(0, len(a) - 1, 3):
        data = open(a[i + 1], "rb").read()
        kind = zipfile.ZIP_DEFLATED if a[i + 2] == "d" else zipfile.ZIP_STORED
        z.writestr(zipfile.ZipInfo(a[i], (2020, 5, 17, 13, 45, 30)), data, compress_type=kind)
)",
         {path(name).string(), list_file.string()});
  // The helper files have to go, or other_files would report them as leftovers of the service.
  for (const auto &p : parts) fs::remove(p);
  fs::remove(list_file);
  return path(name);
}

// Looks at the folder itself and not into subfolders. The order of the names is unspecified, so
// callers should compare a count or emptiness, or sort first.
std::vector<std::string> ZipTest::other_files(const std::vector<std::string> &known) const {
  std::vector<std::string> extra;
  for (const auto &entry : fs::directory_iterator(dir_)) {
    const std::string n = entry.path().filename().string();
    bool is_known = false;
    for (const auto &k : known) is_known = is_known || k == n;
    if (!is_known) extra.push_back(n);
  }
  return extra;
}

}  // namespace ztest
