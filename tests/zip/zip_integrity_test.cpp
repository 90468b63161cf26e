// Damaged and unreadable entries: a read never returns more than the entry's size, and a
// damaged entry or one this library cannot decode ends with errno set (EIO, ENOTSUP) where a
// good entry ends with errno 0, through every reading path.
#include <cerrno>

#include "zip_service.h"
#include "zip_test_support.h"

namespace ztest {
namespace {

// Patches chosen header fields or data bytes of a good archive and checks what the reading calls
// return and which errno they end with. One full read of an entry is gathered by read_with_errno
// into an Outcome, which keeps a refused open apart from a read that ended early. The damage table
// sends its cases through a read handle in several chunk sizes and then through a listing handle,
// and a separate test covers the line reader. The remaining tests hold the other side: good,
// lenient and bzip2 entries must end with errno 0.
struct Outcome {
  bool opened = false;
  int open_errno = 0;
  std::string bytes;
  int end_errno = -1;  // errno with the read that returned 0
};

// Reads until Zip_Read gives 0 or less and keeps the errno of that last call. If the guard runs
// out first, end_errno stays -1, which matches none of the expected values, so an endless read
// fails the test instead of hanging it.
Outcome read_with_errno(const std::filesystem::path &archive, const std::string &entry,
                        int32_t chunk = 4096) {
  Outcome o;
  const std::u16string a = u16(archive.string()), e = u16(entry);
  errno = 0;
  zip_ctl_t *h = Zip_Read_Open(a.c_str(), e.c_str());
  // Saved at once, before any later call can change errno.
  o.open_errno = errno;
  if (!h) return o;
  o.opened = true;
  std::string buf(chunk, '\0');
  for (int guard = 0; guard < 100000; ++guard) {
    // Set before each read, so that a 0 found afterwards was written by the call itself and is not
    // left over from earlier.
    errno = -1;
    const int32_t n = Zip_Read(h, buf.data(), chunk);
    if (n <= 0) {
      o.end_errno = errno;
      break;
    }
    o.bytes.append(buf.data(), n);
  }
  Zip_Close(h);
  return o;
}

// The growing number makes the lines differ. 2000 lines come to 49639 bytes, so even reads of one
// byte stay below the 100000 calls that read_with_errno allows.
std::string text_of(int lines) {
  std::string s;
  for (int i = 0; i < lines; ++i) s += "line " + std::to_string(i * 31) + " of the entry\r\n";
  return s;
}

class ZipIntegrity : public ZipTest {
 protected:
  // "z" is the control entry: no case damages it, so it must still read after each one. good_
  // keeps the archive's bytes, and the tests patch copies of it.
  void SetUp() override {
    ZipTest::SetUp();
    deflated_ = text_of(2000);
    stored_ = "stored text, kept as it is\n";
    make_archive("good.zip", {{"d.txt", deflated_}, {"s.txt", stored_, false}, {"z", "tail"}});
    good_ = read_file(path("good.zip"));
  }
  std::string deflated_, stored_, good_;
};

TEST_F(ZipIntegrity, GoodEntriesEndWithErrnoZero) {
  for (const auto &[entry, content] :
       {std::pair{"d.txt", deflated_}, std::pair{"s.txt", stored_}}) {
    const Outcome o = read_with_errno(path("good.zip"), entry, 1000);
    ASSERT_TRUE(o.opened) << entry;
    EXPECT_TRUE(o.bytes == content) << entry;
    EXPECT_EQ(o.end_errno, 0) << entry;
  }
}

TEST_F(ZipIntegrity, DamageIsReportedAndNothingBeyondTheSizeIsReturned) {
  struct Case {
    const char *what, *entry;
    int want_errno;
    std::function<void(std::string &, const EntryHeaders &)> damage;
  };
  // Writes the same value to the central record and the local header, where a field lies at
  // different offsets (the CRC at 16 and 14). The two headers then agree, and the damage shows
  // only against the data or the method.
  auto both = [](std::string &b, const EntryHeaders &h, size_t central_field, size_t local_field,
                 uint32_t v, bool wide) {
    if (wide) {
      put32(b, h.central + central_field, v);
      put32(b, h.local + local_field, v);
    } else {
      put16(b, h.central + central_field, static_cast<uint16_t>(v));
      put16(b, h.local + local_field, static_cast<uint16_t>(v));
    }
  };
  // The first case skips the 30 fixed bytes of the local header and the 5 of the name "s.txt",
  // then flips a bit in the fourth data byte: the "r" of "stored" becomes "R" while the sizes stay
  // right.
  const Case cases[] = {
      {"stored byte flipped", "s.txt", EIO,
       [](std::string &b, const EntryHeaders &h) { b[h.local + 30 + 5 + 3] ^= 0x20; }},
      {"deflated CRC wrong", "d.txt", EIO,
       [&](std::string &b, const EntryHeaders &h) {
         both(b, h, 16, 14, get32(b, h.central + 16) ^ 1, true);
       }},
      {"stored compressed size past its data", "s.txt", EIO,
       [&](std::string &b, const EntryHeaders &h) {
         // The entry holds 27 bytes, so the headers now claim 67 packed bytes for a length of 27.
         // The bytes that follow belong to the next header and must not be returned.
         both(b, h, 20, 18, get32(b, h.central + 20) + 40, true);
       }},
      {"stored compressed size short of its length", "s.txt", EIO,
       [&](std::string &b, const EntryHeaders &h) {
         // Now 24 packed bytes stand against a recorded length of 27, which cannot agree for a
         // stored entry.
         both(b, h, 20, 18, get32(b, h.central + 20) - 3, true);
       }},
      {"deflate data cut short", "d.txt", EIO,
       [&](std::string &b, const EntryHeaders &h) {
         both(b, h, 20, 18, get32(b, h.central + 20) / 2, true);
       }},
      {"recorded length smaller than the data", "d.txt", EIO,
       [&](std::string &b, const EntryHeaders &h) { both(b, h, 24, 22, 1000, true); }},
      {"recorded length larger than the data", "d.txt", EIO,
       [&](std::string &b, const EntryHeaders &h) {
         // One byte more than the stream gives, 49640 instead of 49639, so the data ends before
         // the recorded length is reached.
         both(b, h, 24, 22, get32(b, h.central + 24) + 1, true);
       }},
      {"local header signature damaged", "d.txt", EIO,
       [](std::string &b, const EntryHeaders &h) { b[h.local + 2] = 'X'; }},
      {"LZMA method", "d.txt", ENOTSUP,
       [&](std::string &b, const EntryHeaders &h) { both(b, h, 10, 8, 14, false); }},
      {"encrypted", "s.txt", ENOTSUP,
       [&](std::string &b, const EntryHeaders &h) {
         // Bit 0 of the flags marks an encrypted entry; the other flag bits are kept.
         both(b, h, 8, 6, get16(b, h.central + 8) | 1, false);
       }},
  };
  for (const Case &c : cases) {
    std::string bytes = good_;
    const EntryHeaders h = find_headers(bytes, c.entry);
    ASSERT_NE(h.central, std::string::npos);
    // Taken before the damage, because two cases overwrite this field. The bound below is the
    // smaller of the true and the recorded length: 1000 when the record was lowered, still 49639
    // when it was raised by one.
    const uint32_t length = get32(bytes, h.central + 24);
    c.damage(bytes, h);
    write_file(path("bad.zip"), bytes);
    // One byte, a small odd size, and a buffer larger than any entry here, so the failure must
    // show however the reads are split.
    for (int32_t chunk : {1, 7, 65536}) {
      const Outcome o = read_with_errno(path("bad.zip"), c.entry, chunk);
      // Damage may be noticed by the open or only while reading. Either is accepted, but the errno
      // must be the same.
      if (o.opened) {
        EXPECT_EQ(o.end_errno, c.want_errno) << c.what << " chunk " << chunk;
        EXPECT_LE(o.bytes.size(), std::min(length, get32(bytes, h.central + 24)))
            << c.what << " chunk " << chunk;
      } else {
        EXPECT_EQ(o.open_errno, c.want_errno) << c.what;
      }
    }
    // The other entries are not affected.
    const Outcome z = read_with_errno(path("bad.zip"), "z");
    EXPECT_EQ(z.bytes, "tail") << c.what;
    EXPECT_EQ(z.end_errno, 0) << c.what;

    // The same through a listing handle: the read fails with the same errno, and the next
    // entry reads as before.
    const std::u16string a = u16(path("bad.zip").string());
    zip_ctl_t *l = Zip_List_Open(a.c_str());
    ASSERT_NE(l, nullptr) << c.what;
    zip_wlist_t e;
    while (Zip_ReadWList(l, &e)) {
      const std::string name = u8(e.fullname);
      // The caller owns both strings, so the name is copied out before they are freed.
      free(e.fullname);
      free(e.name);
      std::string got;
      char buf[512];
      int32_t n;
      // Set once before the loop; the checks below look at what the last read left, so nothing
      // that may change errno belongs between the loop and them.
      errno = -1;
      while ((n = Zip_Read(l, buf, sizeof buf)) > 0) got.append(buf, n);
      if (name == c.entry) {
        EXPECT_EQ(errno, c.want_errno) << c.what << " (listing)";
        EXPECT_LE(got.size(), length) << c.what << " (listing)";
      } else {
        EXPECT_EQ(errno, 0) << c.what << " (listing) " << name;
      }
    }
    Zip_Close(l);
  }
}

TEST_F(ZipIntegrity, DamagedTextEndsWithErrnoAfterItsLines) {
  std::string bytes = good_;
  const EntryHeaders h = find_headers(bytes, "d.txt");
  // Only the central record is changed; the local header keeps the right CRC.
  put32(bytes, h.central + 16, get32(bytes, h.central + 16) ^ 0x80000000u);
  write_file(path("bad.zip"), bytes);
  const std::u16string a = u16(path("bad.zip").string());
  zip_ctl_t *r = Zip_ReadLine_Open(a.c_str(), u"d.txt", 0, 65001);
  ASSERT_NE(r, nullptr);
  size_t lines = 0;
  errno = -1;
  while (wchar16_t *line = Zip_ReadWLine(r)) {
    ++lines;
    free(line);
  }
  EXPECT_EQ(errno, EIO);
  EXPECT_LT(lines, 2000u);  // the text that failed its check is not handed out in full
  // Reset so that the repeated call has to set EIO again by itself.
  errno = -1;
  EXPECT_EQ(Zip_ReadWLine(r), nullptr);  // and the failure stays
  EXPECT_EQ(errno, EIO);
  Zip_Close(r);

  std::vector<std::u16string> good;
  errno = -1;
  ASSERT_TRUE(read_lines(path("good.zip"), "d.txt", 0, 65001, good));
  EXPECT_EQ(good.size(), 2000u);
  EXPECT_EQ(errno, 0);
}

// The script's central records are built with local header offset 0, so bytes 42 to 45 of the
// second one are replaced with the length of the first local part, where "empty" begins.
TEST_F(ZipIntegrity, WhatOtherReadersAcceptStands) {
  // A deflate stream ended by a flush instead of a final block, and an empty entry flagged as
  // deflated with no data at all: Python reads both, their sizes and CRC-32 agree.
  python(R"(
import struct, sys, zipfile, zlib
def entry(name, method, raw, packed):
    crc = zlib.crc32(raw)
    local = struct.pack("<4sHHHHHIIIHH", b"PK\x03\x04", 20, 0, method, 0, 0x21, crc,
                        len(packed), len(raw), len(name), 0) + name + packed
    central = struct.pack("<4sHHHHHHIIIHHHHHII", b"PK\x01\x02", 20, 20, 0, method, 0, 0x21,
                          crc, len(packed), len(raw), len(name), 0, 0, 0, 0, 0, 0) + name
    return local, central
text = b"flushed, not finished\n" * 40
c = zlib.compressobj(6, zlib.DEFLATED, -15)
packed = c.compress(text) + c.flush(zlib.Z_SYNC_FLUSH)
l1, c1 = entry(b"sync.txt", 8, text, packed)
l2, c2 = entry(b"empty", 8, b"", b"")
c2 = c2[:42] + struct.pack("<I", len(l1)) + c2[46:]
cd = c1 + c2
eocd = struct.pack("<4sHHHHIIH", b"PK\x05\x06", 0, 0, 2, 2, len(cd), len(l1) + len(l2), 0)
open(sys.argv[1], "wb").write(l1 + l2 + cd + eocd)
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.read("sync.txt") == text and z.read("empty") == b""
)",
         {path("lenient.zip").string()});
  std::string text;
  for (int i = 0; i < 40; ++i) text += "flushed, not finished\n";
  for (const auto &[entry, want] :
       {std::pair{"sync.txt", text}, std::pair{"empty", std::string()}}) {
    const Outcome o = read_with_errno(path("lenient.zip"), entry, 100);
    ASSERT_TRUE(o.opened) << entry << " errno " << o.open_errno;
    EXPECT_TRUE(o.bytes == want) << entry;
    EXPECT_EQ(o.end_errno, 0) << entry;
  }
}

TEST_F(ZipIntegrity, Bzip2EntriesAreRead) {
  python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_BZIP2) as z:
    z.writestr("b.txt", sys.argv[2] * 500)
)",
         {path("bz.zip").string(), "bzip2 text "});
  std::string want;
  for (int i = 0; i < 500; ++i) want += "bzip2 text ";
  // The entry has 5500 bytes, so reads of 333 end in a short piece of 172.
  const Outcome o = read_with_errno(path("bz.zip"), "b.txt", 333);
  ASSERT_TRUE(o.opened);
  EXPECT_TRUE(o.bytes == want);
  EXPECT_EQ(o.end_errno, 0);
}

}  // namespace
}  // namespace ztest
