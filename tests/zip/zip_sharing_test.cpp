// Sharing of an archive between handles, in this process and across processes, and the
// atomic rewrite when a writer is killed.
#include <chrono>
#include <thread>

#include "child_process.h"
#include "zip_service.h"
#include "zip_test_support.h"

namespace ztest {
namespace {

using ::testing::IsEmpty;

// Each kind names one way of using the archive. kDelete differs from the others: it is a single
// call that gives back a result and leaves no handle to hold open.
enum class Kind { kList, kRead, kReadLine, kWrite, kWriteLine, kDelete };

const char *kind_name(Kind k) {
  switch (k) {
    case Kind::kList:
      return "list";
    case Kind::kRead:
      return "read";
    case Kind::kReadLine:
      return "readline";
    case Kind::kWrite:
      return "write";
    case Kind::kWriteLine:
      return "writeline";
    case Kind::kDelete:
      return "delete";
  }
  return "?";
}

// Deleting an entry counts as writing, because it rewrites the archive just as adding one does.
bool is_writer(Kind k) { return k == Kind::kWrite || k == Kind::kWriteLine || k == Kind::kDelete; }

class ZipSharing : public ZipTest {
 protected:
  // Opens a handle of the given kind, which the caller closes. The readers need an entry "a" in
  // the archive, while the writers add "n". kDelete gives null, as there is no handle for it, so
  // try_access deals with it before it calls this.
  zip_ctl_t *open(Kind k, const std::u16string &a) {
    switch (k) {
      case Kind::kList:
        return Zip_List_Open(a.c_str());
      case Kind::kRead:
        return Zip_Read_Open(a.c_str(), u"a");
      case Kind::kReadLine:
        return Zip_ReadLine_Open(a.c_str(), u"a", 0, 65001);
      case Kind::kWrite:
        return Zip_Write_Open(a.c_str(), u"n", 0);
      case Kind::kWriteLine:
        return Zip_WriteLine_Open(a.c_str(), u"n", 65001, 0);
      case Kind::kDelete:
        break;
    }
    return nullptr;
  }
  // Whether the second kind of access succeeds while a handle of the first is open.
  bool try_access(Kind k, const std::u16string &a) {
    // Removes "b" and not "a", so that a delete that goes through leaves the entry the readers
    // open. The archive under test must therefore still hold "b" when a delete is expected to
    // succeed.
    if (k == Kind::kDelete) return Zip_Delete(a.c_str(), u"b") == 1;
    // The handle is closed at once, so a successful access holds nothing afterwards. For a writer,
    // that close also carries out the rewrite, and the archive then has an entry "n".
    zip_ctl_t *h = open(k, a);
    Zip_Close(h);
    return h != nullptr;
  }
};

TEST_F(ZipSharing, ReadersShareAndWritersHoldAlone) {
  // kDelete is missing here because it cannot be held; it appears only among the second accesses
  // below. That makes 5 holders times 6 others, or 30 pairs.
  const Kind holders[] = {Kind::kList, Kind::kRead, Kind::kReadLine, Kind::kWrite,
                          Kind::kWriteLine};
  const Kind others[] = {Kind::kList,  Kind::kRead,      Kind::kReadLine,
                         Kind::kWrite, Kind::kWriteLine, Kind::kDelete};
  const auto original = make_archive("original.zip", {{"a", "x"}, {"b", "y"}});
  for (Kind held : holders) {
    for (Kind other : others) {
      const auto archive = path("s.zip");
      // Each pair starts from a fresh copy, since the access after the holder's close may have
      // added "n" or removed "b". Without the copy, a later delete would find no "b" and look like
      // a refused access.
      std::filesystem::copy_file(original, archive,
                                 std::filesystem::copy_options::overwrite_existing);
      const std::u16string a = u16(archive.string());
      zip_ctl_t *h = open(held, a);
      ASSERT_NE(h, nullptr) << kind_name(held);
      // Only two readers may overlap: 3 reading holders times 3 reading others gives 9 pairs that
      // must succeed, and the remaining 21 must be refused. kRead with kList is expected to work,
      // kRead with kDelete is not.
      const bool expected = !is_writer(held) && !is_writer(other);
      EXPECT_EQ(try_access(other, a), expected) << kind_name(held) << " then " << kind_name(other);
      Zip_Close(h);
      // Once the holder is gone the archive is free again.
      EXPECT_TRUE(try_access(other, a)) << kind_name(other) << " after " << kind_name(held);
    }
  }
}

// The guard must follow the file and not the spelling of its path: a symbolic link and a path with
// "/./" in it both have to run into the writer's hold.
TEST_F(ZipSharing, SameArchiveUnderAnotherName) {
  const auto archive = make_archive("s.zip", {{"a", "x"}});
  std::filesystem::create_symlink(archive, path("link.zip"));
  zip_ctl_t *h = Zip_Write_Open(u16(archive.string()).c_str(), u"n", 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Zip_List_Open(wpath("link.zip").c_str()), nullptr);
  EXPECT_EQ(Zip_List_Open(u16(dir_.string() + "/./s.zip").c_str()), nullptr);
  Zip_Close(h);
  // A new archive is guarded as well, before the file exists.
  h = Zip_Write_Open(wpath("fresh.zip").c_str(), u"n", 0);
  ASSERT_NE(h, nullptr);
  // The second writer asks for another entry, "m", so what refuses it is the hold on the whole
  // archive and not a clash of entry names.
  EXPECT_EQ(Zip_Write_Open(wpath("fresh.zip").c_str(), u"m", 0), nullptr);
  Zip_Close(h);
  EXPECT_TRUE(std::filesystem::exists(path("fresh.zip")));
}

TEST_F(ZipSharing, AcrossProcesses) {
  const auto archive = make_archive("p.zip", {{"a", "x"}, {"b", "y"}});
  const std::u16string a = u16(archive.string());
  {
    ChildProcess writer({"hold-write", archive.string(), "n"});
    // Waiting for "ready" makes sure the child already holds the archive; without it, the accesses
    // below could run before the child has opened anything.
    ASSERT_EQ(writer.read_line(), "ready");
    for (Kind k : {Kind::kList, Kind::kRead, Kind::kWrite, Kind::kDelete})
      EXPECT_FALSE(try_access(k, a)) << kind_name(k) << " while another process writes";
    EXPECT_EQ(writer.finish(), 0);
  }
  std::vector<Listed> v;
  ASSERT_TRUE(list(archive, v));
  // Two original entries plus the child's "n" make 3. The count also shows that the refused delete
  // did not remove "b".
  EXPECT_EQ(v.size(), 3u);  // the other process's entry is in
  {
    // With a reader in the other process, the same split applies as within one process: list and
    // read get in, write and delete do not.
    ChildProcess reader({"hold-list", archive.string()});
    ASSERT_EQ(reader.read_line(), "ready");
    EXPECT_TRUE(try_access(Kind::kList, a));
    EXPECT_TRUE(try_access(Kind::kRead, a));
    EXPECT_FALSE(try_access(Kind::kWrite, a));
    EXPECT_FALSE(try_access(Kind::kDelete, a));
    EXPECT_EQ(reader.finish(), 0);
  }
  // Now the roles are swapped: this process holds the archive for listing, and the child must
  // report that it could not open it for writing.
  zip_ctl_t *h = Zip_List_Open(a.c_str());
  ASSERT_NE(h, nullptr);
  ChildProcess blocked({"hold-write", archive.string(), "n"});
  EXPECT_EQ(blocked.read_line(), "failed");
  EXPECT_EQ(blocked.finish(), 1);
  Zip_Close(h);
}

// Kills a writer at the last moment of its rewrite, with the new archive complete beside the old
// one: the old archive must stay whole.
TEST_F(ZipSharing, KilledWriterLeavesTheOldArchiveWhole) {
  const auto archive = make_archive("k.zip", {{"a", "first"}, {"b", std::string(100000, 'b')}});
  const std::string before = read_file(archive);
  ChildProcess writer({"write-big", archive.string(), "big", "8", "hold-rename"});
  ASSERT_EQ(writer.read_line(), "ready");
  ASSERT_EQ(writer.read_line(), "closing");
  ASSERT_EQ(writer.read_line(), "renaming");
  const auto pending = other_files({"k.zip"});
  ASSERT_EQ(pending.size(), 1u) << "the new archive is written beside the old one";
  EXPECT_GT(std::filesystem::file_size(path(pending[0])), 8u << 20);
  // While that writer lives its file is its own: another writer is refused and removes nothing.
  errno = 0;
  EXPECT_EQ(Zip_Write_Open(u16(archive.string()).c_str(), u"c", 0), nullptr);
  EXPECT_EQ(errno, EBUSY);
  EXPECT_EQ(other_files({"k.zip"}), pending);
  ASSERT_TRUE(writer.kill_now());
  EXPECT_EQ(read_file(archive), before);
  std::vector<Listed> v;
  ASSERT_TRUE(list(archive, v));
  EXPECT_EQ(names(v), (std::vector<std::string>{"a", "b"}));
  std::string got;
  ASSERT_TRUE(read_entry(archive, "a", got));
  EXPECT_EQ(got, "first");
  // Files of the user's that only look alike stay.
  write_file(path("k.zip.backup"), "PK\x03\x04 a copy");
  write_file(path("k.zip.Q1"), "PK");
  // The lock died with the process: the archive can be written again, and the next writer
  // removes what the dead one left.
  ASSERT_TRUE(write_entry(archive, "c", "after"));
  EXPECT_THAT(other_files({"k.zip"}), ::testing::UnorderedElementsAre("k.zip.backup", "k.zip.Q1"));
  ASSERT_TRUE(list(archive, v));
  EXPECT_EQ(names(v), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ZipSharing, KilledBeforeCloseChangesNothing) {
  const auto archive = make_archive("k.zip", {{"a", "first"}});
  const std::string before = read_file(archive);
  // The child replaces the existing entry "a", so a change made too early would damage old content
  // and not just add something new.
  ChildProcess writer({"hold-write", archive.string(), "a"});
  ASSERT_EQ(writer.read_line(), "ready");
  ASSERT_TRUE(writer.kill_now());
  EXPECT_EQ(read_file(archive), before);
  EXPECT_THAT(other_files({"k.zip"}), IsEmpty());  // the spool had no name
}

// Eight threads with 50 rounds each make 400 rounds, each opening the archive once for lines and
// once for a listing. All of these are readers, so none may be refused. The final newline of
// "line1\nline2\n" does not begin a third line, hence the expected count of 2.
TEST_F(ZipSharing, HandlesOnManyThreadsAtOnce) {
  const auto archive = make_archive("m.zip", {{"a", "line1\nline2\n"}, {"b", "x"}});
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < 8; ++t) {
    // The lambda refers to the archive path and the counter by reference, so the threads must be
    // joined before these locals go away. The join also has to come before the counter is read, or
    // late failures would be missed.
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i) {
        std::vector<std::u16string> lines;
        std::vector<Listed> v;
        if (!read_lines(archive, "a", 0, 65001, lines) || lines.size() != 2) ++failures;
        if (!list(archive, v) || v.size() != 2) ++failures;
      }
    });
  }
  for (auto &t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
}  // namespace ztest
