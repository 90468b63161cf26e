// The reference of the script functions is complete and docs/functions.md is what the
// generator makes of the built plug-in.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "function_docs.h"

namespace {

const std::string kPlugin = std::string(KX_BUILD_DIR) + "/lib/KESTRIX32.so";
const std::string kExamples = std::string(KX_SOURCE_DIR) + "/docs/examples";
const std::string kReference = std::string(KX_SOURCE_DIR) + "/docs/functions.md";

const kx::docs::Reference &reference() {
  static const kx::docs::Reference ref = kx::docs::load_reference(kPlugin);
  return ref;
}

std::string joined(const std::vector<std::string> &lines) {
  std::string s;
  for (const auto &l : lines) s += "  " + l + "\n";
  return s;
}

TEST(FunctionReference, EveryRegisteredFunctionIsDescribed) {
  const auto &ref = reference();
  ASSERT_EQ(ref.error, "");
  // The window library lies beside the plug-in here, so the table holds its families too.
  ASSERT_FALSE(ref.functions.empty());
  bool has_zip = false;
  for (const auto &f : ref.functions) has_zip |= f.family == "zip";
  EXPECT_TRUE(has_zip) << "the window library's entries are missing";
  const auto gaps = kx::docs::find_gaps(ref, kExamples);
  EXPECT_TRUE(gaps.empty()) << gaps.size() << " gaps in the function reference:\n" << joined(gaps);
}

TEST(FunctionReference, CommittedReferenceIsCurrent) {
  const auto &ref = reference();
  ASSERT_EQ(ref.error, "");
  const std::string want = kx::docs::render_markdown(ref, kExamples);
  std::ifstream in(kReference, std::ios::binary);
  ASSERT_TRUE(in) << kReference << " is missing; run ./dev docs";
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string have = ss.str();
  if (have == want) return;
  // Point at the first line that differs.
  std::istringstream a(have), b(want);
  std::string la, lb;
  int line = 0;
  while (true) {
    ++line;
    const bool more_a = static_cast<bool>(std::getline(a, la));
    const bool more_b = static_cast<bool>(std::getline(b, lb));
    if (!more_a || !more_b || la != lb) break;
  }
  ADD_FAILURE() << "docs/functions.md is out of date (run ./dev docs); line " << line
                << "\n  committed: " << la << "\n  generated: " << lb;
}

TEST(FunctionReference, RenderingListsEveryFunctionOnceAndFlagsGaps) {
  // A small table of its own: one described function, one without a description.
  kx::docs::Reference ref;
  ref.functions = {
      {"int f(int)", "fam", "A family", "Does f | with a bar *.", ""},
      {"void g()", "", "", "", ""},
  };
  const std::string md = kx::docs::render_markdown(ref, "/nonexistent");
  EXPECT_NE(md.find("| [A family](#a-family) | 1 |"), std::string::npos) << md;
  EXPECT_NE(md.find("| `int f(int)` | Does f \\| with a bar \\*. | cannot fail |"),
            std::string::npos)
      << md;
  EXPECT_NE(md.find("## Not yet described"), std::string::npos) << md;
  const auto gaps = kx::docs::find_gaps(ref, "/nonexistent");
  ASSERT_EQ(gaps.size(), 2u) << joined(gaps);
  EXPECT_NE(gaps[0].find("void g()"), std::string::npos);
  EXPECT_NE(gaps[1].find("/nonexistent/fam.vs"), std::string::npos);
}

}  // namespace
