// The path functions at their buffer limits, where a result is refused rather than cut short.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "fs_functions.h"
#include "fs_test_support.h"

namespace kx::fs {
namespace {

using test::vs;

using TwoInputs = void (*)(velloc_string *, const velloc_string *, const velloc_string *);

std::string call(TwoInputs fn, const std::string &a, const std::string &b) {
  std::string out = "stale";
  fn(vs(out), vs(a), vs(b));
  return out;
}

TEST(PathAppend, JoinedTextMustFitItsBuffer) {
  const std::string base = "/" + std::string(500, 'b');
  // base + '/' + more: 501 + 1 + 521 = 1023 characters and the terminator fill the buffer.
  EXPECT_EQ(call(path_append, base, std::string(521, 'm')), base + "/" + std::string(521, 'm'));
  EXPECT_EQ(call(path_append, base, std::string(522, 'm')), "");
  // Characters, not bytes, count: 'ü' is one UTF-16 unit.
  std::string wide_more;
  for (int i = 0; i < 521; ++i) wide_more += "ü";
  EXPECT_EQ(call(path_append, base, wide_more), base + "/" + wide_more);
}

TEST(LongPathFunctions, RefuseInputsBeyondTheirBuffers) {
  const std::string huge = "/" + std::string(40000, 'h');
  EXPECT_EQ(call(path_relative, huge, "/base"), "");
  EXPECT_EQ(call(path_relative, "/base/x", huge), "");
  EXPECT_EQ(call(path_absolute, "rel", huge), "");
  EXPECT_EQ(call(path_absolute, huge, "/base"), "");
  std::string out = "stale";
  strfolder(vs(out), vs(huge));
  EXPECT_EQ(out, "");
  // Just inside the limit still works.
  const std::string big = "/" + std::string(30000, 'g');
  EXPECT_EQ(call(path_absolute, big, "/base"), big);
  EXPECT_EQ(call(path_relative, big + "/x", big), "./x");
}

TEST(PathFunctions, ReportNothing) {
  test::reset_host_errno();
  errno = 0;
  std::string out;
  strfile(vs(out), vs(std::string("/no/such/file.txt")));
  EXPECT_EQ(out, "file.txt");
  strfolder(vs(out), vs(std::string("/no/such/file.txt")));
  EXPECT_EQ(out, "/");
  EXPECT_EQ(errno, 0);
  EXPECT_EQ(test::host_errno(), 0);
}

}  // namespace
}  // namespace kx::fs
