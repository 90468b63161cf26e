// Table tests of the lexical path operations.
#include "path_ops.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "utf.h"

namespace kx::platform {
namespace {

// Runs tables of UTF-8 literals through the path functions, with u widening each input to UTF-16
// and n turning results back so that failures print readably. Functions that edit their argument
// get a named string p, which is compared after the call, while those that return a path are
// compared directly. No test creates a file, and the paths in the tables need not exist. Only the
// last test depends on process state, the current directory.
std::u16string u(const char *s) { return utf8_to_utf16(s); }
std::string n(const std::u16string &s) { return utf16_to_utf8(s); }

// One row for a function with a single text result: the input and the whole text expected
// afterwards.
struct InPlaceCase {
  const char *in;
  const char *out;
};

// Only the space character counts as blank, so "\t/a\t" comes back unchanged, and the space inside
// "/a b/c" stays because trimming works from the ends.
TEST(PathRemoveBlanks, StripsOnlySpacesAtBothEnds) {
  const InPlaceCase cases[] = {
      {"", ""},      {"   ", ""},  {"  /a b/c  ", "/a b/c"}, {"\t/a\t", "\t/a\t"},
      {"/x ", "/x"}, {" é ", "é"},
  };
  for (const auto &c : cases) {
    std::u16string p = u(c.in);
    path_remove_blanks(p);
    EXPECT_EQ(n(p), c.out) << "input '" << c.in << "'";
  }
}

// A trailing separator belongs to the last component, so "/a/b/" gives "b/" and not an empty
// string. The root has no component to keep and stays "/".
TEST(PathStripPath, KeepsTheLastComponent) {
  const InPlaceCase cases[] = {
      {"/dir/file.txt", "file.txt"},
      {"file.txt", "file.txt"},
      {"/a/b/", "b/"},
      {"/", "/"},
      {"", ""},
      {"a/b c/d e.txt", "d e.txt"},
      {"/a//b", "b"},
      {"/äö/ü", "ü"},
  };
  for (const auto &c : cases) {
    std::u16string p = u(c.in);
    path_strip_path(p);
    EXPECT_EQ(n(p), c.out) << "input '" << c.in << "'";
  }
}

// One call takes off one separator: "/a//" becomes "/a/", and a second call would be needed to
// reach "/a".
TEST(PathRemoveSeparator, RemovesOneTrailingSeparatorButNotTheRoot) {
  const InPlaceCase cases[] = {
      {"/a/", "/a"}, {"/a//", "/a/"}, {"/", "/"}, {"a", "a"}, {"", ""}, {"a/", "a"},
  };
  for (const auto &c : cases) {
    std::u16string p = u(c.in);
    path_remove_separator(p);
    EXPECT_EQ(n(p), c.out) << "input '" << c.in << "'";
  }
}

// A ".." removes the name before it. With no name left it is dropped at the root ("/../x" gives
// "/x") but kept in a relative path ("a/../.." gives ".."). A relative path that cancels out
// becomes ".", while empty input stays empty. A trailing separator survives, yet "/a/b/." ends
// without one.
TEST(PathCanonicalize, ResolvesDotsLexically) {
  const InPlaceCase cases[] = {
      {"", ""},
      {"/", "/"},
      {"//", "/"},
      {"/a/./b", "/a/b"},
      {"/a/b/../c", "/a/c"},
      {"/a/b/../../..", "/"},
      {"/../x", "/x"},
      {"a/../..", ".."},
      {"../a/./b/..", "../a"},
      {"a/..", "."},
      {"./", "."},
      {".", "."},
      {"a//b///c", "a/b/c"},
      {"/a/b/", "/a/b/"},
      {"/a/b/.", "/a/b"},
      {"../", "../"},
      {"/x y/ä/../z", "/x y/z"},
      {"/a/...", "/a/..."},  // three dots are a name
  };
  for (const auto &c : cases) {
    EXPECT_EQ(n(path_canonicalize(u(c.in))), c.out) << "input '" << c.in << "'";
  }
}

// A doubled separator still means the root, but an empty path does not.
TEST(PathIsRoot, OnlyTheRoot) {
  const struct {
    const char *in;
    bool root;
  } cases[] = {{"/", true}, {"//", true}, {"", false}, {"/a", false}, {"a", false}, {".", false}};
  for (const auto &c : cases) EXPECT_EQ(path_is_root(u(c.in)), c.root) << c.in;
}

// The result tells whether the text changed, so it is false just for "/" and "". A trailing
// separator counts as an empty last component: "a/b/" loses only that. The whole run of separators
// goes with the name, so "a//b" gives "a", but the root's own separator stays.
TEST(PathRemoveFileSpec, RemovesTheLastComponent) {
  const struct {
    const char *in;
    const char *out;
    bool changed;
  } cases[] = {
      {"/a/b", "/a", true}, {"/a", "/", true},
      {"/", "/", false},    {"a", "", true},
      {"", "", false},      {"a/b/", "a/b", true},
      {"a//b", "a", true},  {"//a", "/", true},
      {"./x", ".", true},   {"/a b/ü.txt", "/a b", true},
  };
  for (const auto &c : cases) {
    std::u16string p = u(c.in);
    EXPECT_EQ(path_remove_file_spec(p), c.changed) << c.in;
    EXPECT_EQ(n(p), c.out) << c.in;
  }
}

// Both paths are canonicalised before they are compared: from "/a/b/../c" to "/a/c/d" is "./d".
// Each folder of the start that is not shared costs one "..", so "/a/b" to "/" gives "../..". A
// target below the start begins with "./".
TEST(PathRelativeTo, FromAFolder) {
  const struct {
    const char *from;
    const char *to;
    const char *out;  // nullptr: no common root
  } cases[] = {
      {"/a/b", "/a/b/c/d.txt", "./c/d.txt"},
      {"/a/b", "/a/x/y", "../x/y"},
      {"/a/b/", "/a/b", "."},
      {"/a/b", "/", "../.."},
      {"/", "/etc", "./etc"},
      {"/a/b/../c", "/a/c/d", "./d"},
      {"/a/bc", "/a/b", "../b"},  // components, not characters, are compared
      {"a/b", "a/c", "../c"},
      {"../a", "../b", "../b"},
      {"..", "a", nullptr},  // the folder left behind has no known name
      {"/a", "a", nullptr},
      {"a", "/a", nullptr},
      {"/ä ö", "/ä ö/ü", "./ü"},
  };
  for (const auto &c : cases) {
    const std::optional<std::u16string> r = path_relative_to(u(c.from), true, u(c.to));
    if (c.out == nullptr) {
      EXPECT_FALSE(r.has_value()) << c.from << " -> " << c.to;
    } else {
      // Has to stop the test here, because the next line dereferences the optional.
      ASSERT_TRUE(r.has_value()) << c.from << " -> " << c.to;
      EXPECT_EQ(n(*r), c.out) << c.from << " -> " << c.to;
    }
  }
}

// With false the last component of the start is dropped first, so "/a/b/f.txt" counts from "/a/b"
// and reaches "/a/c" as "../c".
TEST(PathRelativeTo, FromAFileUsesItsFolder) {
  EXPECT_EQ(n(*path_relative_to(u("/a/b/f.txt"), false, u("/a/c"))), "../c");
  EXPECT_EQ(n(*path_relative_to(u("/a/f.txt"), false, u("/a/f.txt"))), "./f.txt");
}

// Only a separator as the very first character makes a path absolute. A leading space is not
// skipped and "~" is not expanded.
TEST(PathIsRelative, AnythingNotAtTheRoot) {
  const struct {
    const char *in;
    bool relative;
  } cases[] = {{"", true},   {"a", true},   {"./a", true}, {"../a", true},
               {"/", false}, {"/a", false}, {" /a", true}, {"~/a", true}};
  for (const auto &c : cases) EXPECT_EQ(path_is_relative(u(c.in)), c.relative) << c.in;
}

// A separator at the start of the second part does not restart at the root. Dots are resolved
// after joining, so ".." can still climb above the base: "/a/b" with "../c" gives "/a/c".
TEST(PathAppend, JoinsBelowAndCanonicalises) {
  const struct {
    const char *base;
    const char *more;
    const char *out;
  } cases[] = {
      {"/a", "b", "/a/b"},
      {"/a/", "b", "/a/b"},
      {"/a", "/b", "/a/b"},  // never escapes the base
      {"/a", "", "/a"},
      {"", "b", "b"},
      {"", "", ""},
      {"/a/b", "../c", "/a/c"},
      {"/a", "./b/./c", "/a/b/c"},
      {"/", "..", "/"},
      {"/a", "..", "/"},
      {"a", "../..", ".."},
      {"/a b", "c d/é", "/a b/c d/é"},
      {"/d", "*.txt", "/d/*.txt"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(n(path_append(u(c.base), u(c.more))), c.out) << c.base << " + " << c.more;
  }
}

TEST(PathFull, RelativeJoinsTheCurrentDirectory) {
  // With a null buffer and size 0, getcwd allocates a buffer of the needed length, which must be
  // freed once it has been converted.
  char *cwd = ::getcwd(nullptr, 0);
  ASSERT_NE(cwd, nullptr);
  const std::u16string here = u(cwd);
  ::free(cwd);
  // The x cancels by text alone, so no such folder has to exist.
  EXPECT_EQ(*path_full(u("x/../y")), path_append(here, u("y")));
  EXPECT_EQ(*path_full(u(".")), path_canonicalize(here));
  EXPECT_EQ(n(*path_full(u("/p/./q/../r"))), "/p/r");
  // An empty path yields no value; it does not stand for the current directory as "." does.
  EXPECT_FALSE(path_full(u("")).has_value());
}

}  // namespace
}  // namespace kx::platform
