// A bounded, reproducible fuzz run: archives from the peers, also with zip64 end records and
// with data in front, damaged in many ways (bit flips, odd values, cuts, damage aimed at the
// headers), are opened, listed and read through every reading path. Nothing may crash, hang or
// leak (the sanitizer build checks the last), and no read gives more than the listed size.
#include <chrono>
#include <random>

#include "zip_service.h"
#include "zip_test_support.h"

namespace ztest {
namespace {

class ZipFuzz : public ZipTest {
 protected:
  // Reads everything an archive offers, with bounds so that a bomb cannot stall the run.
  void exercise(const std::filesystem::path &archive) {
    const std::u16string a = u16(archive.string());
    std::vector<std::u16string> entries;
    if (zip_ctl_t *h = Zip_List_OpenEx(a.c_str(), 1, u".")) {
      zip_wlist_t e;
      char buf[4096];
      for (int n = 0; n < 200 && Zip_ReadWList(h, &e); ++n) {
        entries.emplace_back(e.fullname);
        free(e.fullname);
        free(e.name);
        int64_t total = 0;
        for (int k = 0, got; k < 64 && (got = Zip_Read(h, n % 2 ? buf : nullptr, sizeof buf)) > 0;
             ++k)
          total += got;
        EXPECT_LE(total, e.length) << u8(entries.back());
      }
      Zip_Close(h);
    }
    for (size_t i = 0; i < entries.size() && i < 8; ++i) {
      if (zip_ctl_t *h = Zip_ReadLine_Open(a.c_str(), entries[i].c_str(), 1, 65001)) {
        for (int k = 0; k < 200; ++k) {
          wchar16_t *line = Zip_ReadWLine(h);
          if (!line) break;
          free(line);
        }
        Zip_Close(h);
      }
      if (zip_ctl_t *h = Zip_Read_Open(a.c_str(), entries[i].c_str())) {
        char buf[65536];
        for (int k = 0; k < 64 && Zip_Read(h, buf, sizeof buf) > 0; ++k) {
        }
        Zip_Close(h);
      }
    }
  }
};

TEST_F(ZipFuzz, DamagedArchivesNeverCrashOrHang) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "row " + std::to_string(i * 7) + "\r\n";
  make_archive("seed1.zip", {{"a.txt", text},
                             {"dir/", ""},
                             {"dir/b.bin", text.substr(0, 999), false},
                             {"ünï.txt", "x\ny"},
                             {"empty", ""}});
  std::filesystem::create_directory(path("t"));
  write_file(path("t/one.txt"), text);
  write_file(path("t/two.txt"), "short\n");
  ASSERT_EQ(shell("cd '" + path("t").string() + "' && zip -q -r ../seed2.zip ."), 0);
  add_zip64_records(path("seed1.zip"), path("seed3.zip"), Zip64Form::kOffsets);
  add_zip64_records(path("seed2.zip"), path("seed4.zip"), Zip64Form::kRoom);
  const std::string seeds[] = {read_file(path("seed1.zip")), read_file(path("seed2.zip")),
                               std::string(64, '#') + read_file(path("seed3.zip")),
                               std::string("JM\x01\x00", 4) + read_file(path("seed4.zip"))};

  std::mt19937 rng(20260214);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  int runs = 0;
  for (; runs < 1500 && std::chrono::steady_clock::now() < deadline; ++runs) {
    std::string bytes = seeds[(runs / 5) % 4];
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    // Damage aimed at a header signature's neighbourhood half of the time.
    size_t focus = pick(bytes.size());
    if (runs % 2) {
      const char *sigs[] = {"PK\x01\x02", "PK\x03\x04", "PK\x05\x06", "PK\x06\x06", "PK\x06\x07"};
      const size_t at = bytes.find(sigs[pick(5)]);
      if (at != std::string::npos) focus = std::min(bytes.size() - 1, at + pick(46));
    }
    switch (runs % 5) {
      case 0:
        for (int k = 1 + pick(8); k > 0; --k) bytes[pick(bytes.size())] ^= 1 << pick(8);
        break;
      case 1: {
        const unsigned char odd[] = {0x00, 0xFF, 0x7F, 0x80, 0xFE, 0x01};
        for (int k = 1 + pick(4); k > 0; --k)
          bytes[std::min(bytes.size() - 1, focus + pick(8))] = static_cast<char>(odd[pick(6)]);
        break;
      }
      case 2:
        bytes.resize(pick(bytes.size()));
        break;
      case 3:
        bytes.insert(focus, bytes.substr(pick(bytes.size()), pick(64)));
        break;
      default:
        for (int k = 0; k < 4 && focus + k < bytes.size(); ++k) bytes[focus + k] = '\xFF';
    }
    write_file(path("m.zip"), bytes);
    exercise(path("m.zip"));
  }
  EXPECT_GT(runs, 100);
  // The undamaged seeds still read in full afterwards: no handle or lock was left behind.
  std::vector<Listed> v;
  ASSERT_TRUE(list(path("seed1.zip"), v));
  EXPECT_EQ(v.size(), 5u);
  EXPECT_TRUE(write_entry(path("seed1.zip"), "after", "x"));
}

}  // namespace
}  // namespace ztest
