// Archives written by peers we did not write: Info-ZIP zip and Python's zipfile, compared with
// what Python reads from them.
#include <sstream>

#include "zip_service.h"
#include "zip_test_support.h"

namespace ztest {
namespace {

using ::testing::ElementsAreArray;

// Compares the library's reading of an archive with Python's, entry by entry: name, length,
// compressed size and content. The archives come from the zip tool run over a tree on disk or from
// make_archive, and expect_same_as_python drives both readers over the same file. The last test
// goes without a peer and checks that an entry whose name is not valid text can still be listed,
// read and deleted.
class ZipInterop : public ZipTest {
 protected:
  struct PeerEntry {
    std::string name;
    int64_t size, compressed;
    std::string data_hex;
  };
  // Python's reading of every entry.
  std::vector<PeerEntry> python_entries(const std::filesystem::path &archive) {
    // Two lines per entry: the name alone, since names may hold spaces, then sizes and content.
    // The content travels as hex to survive text output, with "-" for an empty entry so that the
    // third field is never missing.
    const std::string out = python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    for i in z.infolist():
        # zipfile reads names without the UTF-8 flag as CP437; here they are in the system
        # code page, UTF-8.
        name = i.filename if i.flag_bits & 0x800 else i.filename.encode("cp437").decode("utf-8")
        print(name)
        print(i.file_size, i.compress_size, z.read(i).hex() or "-")
)",
                                   {archive.string()});
    std::vector<PeerEntry> v;
    std::istringstream in(out);
    std::string name, rest;
    while (std::getline(in, name) && std::getline(in, rest)) {
      PeerEntry e{name, 0, 0, ""};
      std::istringstream r(rest);
      r >> e.size >> e.compressed >> e.data_hex;
      if (e.data_hex == "-") e.data_hex.clear();
      v.push_back(e);
    }
    return v;
  }
  void expect_same_as_python(const std::filesystem::path &archive) {
    const auto peer = python_entries(archive);
    std::vector<Listed> ours;
    ASSERT_TRUE(list(archive, ours));
    // Checked before the loop, which indexes both vectors together. A failed ASSERT leaves only
    // this helper, not the calling test.
    ASSERT_EQ(ours.size(), peer.size());
    for (size_t i = 0; i < peer.size(); ++i) {
      EXPECT_EQ(ours[i].fullname, peer[i].name);
      EXPECT_EQ(ours[i].length, peer[i].size) << peer[i].name;
      EXPECT_EQ(ours[i].compressed, peer[i].compressed) << peer[i].name;
      std::string data;
      ASSERT_TRUE(read_entry(archive, peer[i].name, data)) << peer[i].name;
      EXPECT_EQ(hex(data), peer[i].data_hex) << peer[i].name;
    }
  }
  // Covers an empty folder, an empty file, mixed line ends, spaces and non-ASCII letters in paths,
  // and a log of 208890 bytes.
  void make_tree() {
    std::filesystem::create_directories(path("tree/sub dir/ünïcödé"));
    std::filesystem::create_directories(path("tree/empty folder"));
    write_file(path("tree/a.txt"), "alpha\r\nbeta\n");
    write_file(path("tree/empty.txt"), "");
    std::string big;
    for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i) + "\n";
    write_file(path("tree/sub dir/big.log"), big);
    write_file(path("tree/sub dir/ünïcödé/日本.txt"), "\xE6\x97\xA5");
  }
};

TEST_F(ZipInterop, InfoZipArchivesListAndReadLikePython) {
  make_tree();
  for (const char *opts : {"-r -q", "-r -q -0", "-r -q -9 -X"}) {
    // zip would update an existing archive, so entries packed with the previous options could
    // remain.
    std::filesystem::remove(path("iz.zip"));
    ASSERT_EQ(shell("cd '" + path("tree").string() + "' && zip " + opts + " ../iz.zip ."), 0);
    expect_same_as_python(path("iz.zip"));
  }
  std::vector<Listed> v;
  // Runs on the archive of the last options. The "^" holds although the full name starts with "sub
  // dir/", because mode 0 matches the file name alone.
  ASSERT_TRUE(list(path("iz.zip"), v, 0, u"^日本\\.TXT$"));
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].fullname, "sub dir/ünïcödé/日本.txt");
  std::vector<std::u16string> lines;
  ASSERT_TRUE(read_lines(path("iz.zip"), "a.txt", 0, 65001, lines));
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"alpha", u"beta"}));
}

TEST_F(ZipInterop, PythonArchivesListAndReadLikePython) {
  std::string big;
  // 31 is odd, so the sequence passes through all 256 byte values before it repeats.
  for (int i = 0; i < 3000; ++i) big += static_cast<char>(i * 31);
  make_archive("py.zip", {{"plain.txt", "text"},
                          {"folder/", ""},
                          {"folder/über.bin", big, false},
                          {"folder/über-deflated.bin", big},
                          {"zero", ""},
                          {"zero-stored", "", false}});
  expect_same_as_python(path("py.zip"));
}

TEST_F(ZipInterop, UnflaggedNamesInAnotherEncodingStayUsable) {
  // A name stored as raw bytes without the UTF-8 flag and not valid in the system code page:
  // it is still listed under some name, and that name opens the entry.
  make_archive("raw.zip", {{"cafX.txt", "raw name"}});
  std::string bytes = read_file(path("raw.zip"));
  // Replaces the letter in both the local header and the central record. The name keeps its
  // length, so no offset moves, and the loop ends once the old name is no longer found.
  for (size_t at; (at = bytes.find("cafX.txt")) != std::string::npos;) bytes[at + 3] = '\xE9';
  write_file(path("raw.zip"), bytes);
  std::vector<Listed> v;
  ASSERT_TRUE(list(path("raw.zip"), v));
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].fullname.substr(0, 3), "caf");
  EXPECT_NE(v[0].fullname, "caf\xE9.txt");  // never ill-formed text
  std::string data;
  ASSERT_TRUE(read_entry(path("raw.zip"), v[0].fullname, data));
  EXPECT_EQ(data, "raw name");
  // The listed name must also find the entry for deletion.
  EXPECT_EQ(Zip_Delete(wpath("raw.zip").c_str(), u16(v[0].fullname).c_str()), 1);
}

}  // namespace
}  // namespace ztest
