// The script reference is complete (every declaration a script can call is described, every
// family has an example) and the committed pages are what the generator makes of the built
// host and plug-in.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "reference_pages.h"

namespace {

const std::string kPlugin = std::string(KX_BUILD_DIR) + "/lib/KESTRIX32.so";
const std::string kExamples = std::string(KX_SOURCE_DIR) + "/docs/examples";
const std::string kDocs = std::string(KX_SOURCE_DIR) + "/docs";

const kx::docs::ReferenceSet &reference() {
  static const kx::docs::ReferenceSet set = kx::docs::load_reference_set(kPlugin, KX_SOURCE_DIR);
  return set;
}

std::string joined(const std::vector<std::string> &lines) {
  std::string s;
  for (const auto &l : lines) s += "  " + l + "\n";
  return s;
}

TEST(FunctionReference, EveryCallableDeclarationIsDescribed) {
  const auto &set = reference();
  ASSERT_EQ(set.error, "");
  // The window library lies beside the plug-in here, so the table holds its families too.
  ASSERT_FALSE(set.plugin.functions.empty());
  bool has_zip = false;
  for (const auto &f : set.plugin.functions) has_zip |= f.family == "zip";
  EXPECT_TRUE(has_zip) << "the window library's entries are missing";
  ASSERT_FALSE(set.api.host.empty());
  ASSERT_FALSE(set.api.module.empty());
  const auto gaps = kx::docs::find_all_gaps(set, kExamples);
  EXPECT_TRUE(gaps.empty()) << gaps.size() << " gaps in the script reference:\n" << joined(gaps);
  std::printf("%s\n", kx::docs::coverage_line(set).c_str());
}

TEST(FunctionReference, TestHooksAreNotPartOfTheReference) {
  const auto &set = reference();
  ASSERT_EQ(set.error, "");
  for (const auto &item : set.api.host)
    EXPECT_EQ(item.line.find("host_"), std::string::npos) << item.line;
  for (const auto &[name, md] : kx::docs::render_pages(set, kExamples)) {
    EXPECT_EQ(md.find("host_heap"), std::string::npos) << name;
    EXPECT_EQ(md.find("host_messages"), std::string::npos) << name;
  }
}

TEST(FunctionReference, CommittedPagesAreCurrent) {
  const auto &set = reference();
  ASSERT_EQ(set.error, "");
  for (const auto &[name, want] : kx::docs::render_pages(set, kExamples)) {
    std::ifstream in(kDocs + "/" + name, std::ios::binary);
    ASSERT_TRUE(in) << "docs/" << name << " is missing; run ./dev docs";
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string have = ss.str();
    if (have == want) continue;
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
    ADD_FAILURE() << "docs/" << name << " is out of date (run ./dev docs); line " << line
                  << "\n  committed: " << la << "\n  generated: " << lb;
  }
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

// The library's descriptions come from the comment right above each definition: examples and
// the failure line are told apart, a blank line ends a comment, overloads are told apart by
// their number of parameters.
TEST(LibraryDocs, CommentsAboveDefinitions) {
  const std::string path = testing::TempDir() + "/kestrix_sample.as";
  std::ofstream(path) << "// File header, not a description.\n"
                         "\n"
                         "// Adds two numbers.\n"
                         "//   import int add(int, int) from \".Kestrix\";\n"
                         "// On failure: never.\n"
                         "int add(int a, int b) { return a + b; }\n"
                         "int bare() { return 0; }\n"
                         "// Split over lines.\n"
                         "int wide(int a,\n"
                         "         int b) { int c = max(a, b); return c; }\n"
                         "// A box.\n"
                         "shared class box {\n"
                         "  // empty\n"
                         "  box() {}\n"
                         "  // holding n\n"
                         "  box(uint n) { if (n > 0) { n = 0; } }\n"
                         "  ~box() {}\n"
                         "  bool full() const { return false; }\n"
                         "}\n";
  const auto docs = kx::docs::read_library_docs({path});
  ASSERT_TRUE(docs.count("add/2"));
  EXPECT_EQ(docs.at("add/2").summary, "Adds two numbers.");
  EXPECT_EQ(docs.at("add/2").failure, "never.");
  ASSERT_TRUE(docs.count("bare/0"));
  EXPECT_EQ(docs.at("bare/0").summary, "");
  EXPECT_EQ(docs.at("class box").summary, "A box.");
  EXPECT_EQ(docs.at("box::box/0").summary, "empty");
  EXPECT_EQ(docs.at("box::box/1").summary, "holding n");
  EXPECT_EQ(docs.at("box::full/0").summary, "");
  ASSERT_TRUE(docs.count("wide/2"));
  EXPECT_EQ(docs.at("wide/2").summary, "Split over lines.");
  EXPECT_EQ(docs.size(), 7u);
  EXPECT_EQ(kx::docs::library_key("box", "box@ box(uint n)"), "box::box/1");
  EXPECT_EQ(kx::docs::library_key("", "string[]@ f(const string&in a, array<int>@ b)"), "f/2");
}

}  // namespace
