// The in-process C# compiler: its reports match the child-process compile's, compiles in one
// process do not see each other, and hostile source leaves the service usable.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "child_compile.h"
#include "service_fixture.h"

namespace kx::test {
namespace {

std::u16string widen(const std::string &s) {
  std::u16string out;
  for (unsigned char c : s) out.push_back(c);
  return out;
}

std::string narrow(const std::u16string &s) {
  std::string out;
  for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

// The compiler's files have random names: every report names them alike.
std::string without_temp_names(const std::string &report) {
  static const std::regex temp("/[^ (]*/[a-z0-9]{8}\\.(0\\.cs|dll)");
  return std::regex_replace(report, temp, "<$1>");
}

class CSharpCompiler : public DotnetService {
 protected:
  // Compiles through the service; the report is what reached error_out.
  cdc_call_t *compile(const std::string &source, const std::vector<std::string> &refs = {}) {
    src_ = widen(source);
    names_.clear();
    for (const auto &r : refs) names_.push_back(widen(r));
    std::vector<const wchar16_t *> list;
    for (const auto &n : names_) list.push_back(n.c_str());
    captured().clear();
    return api->begin_assembly(list.empty() ? nullptr : list.data(),
                               static_cast<uint32_t>(list.size()), src_.c_str(), CDC_LANG_CSHARP);
  }

  // Compiles and calls N.T.V(), ending the library; -1 when it did not compile.
  int64_t value_of(const std::string &source, const std::vector<std::string> &refs = {}) {
    cdc_call_t *p = compile(source, refs);
    if (!p) return -1;
    call_and_wait(p, "N.T", "V", CDC_RET_S64);
    const int64_t v = api->dotnet_ret_s64(p);
    api->end_assembly(p);
    return v;
  }

  // Starts the runtime (the child-process compile needs it) with a compile of its own.
  void start_runtime() {
    cdc_call_t *p = compile("public class Start {}");
    ASSERT_NE(p, nullptr) << captured();
    api->end_assembly(p);
  }

  std::vector<std::u16string> names_;
};

// What error_out got, as the service hands it on: UTF-8, LF line ends, a final newline.
std::string as_reported(const std::u16string &report) {
  std::string text = narrow(report);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  if (!out.empty() && out.back() != '\n') out.push_back('\n');
  return out;
}

TEST_F(CSharpCompiler, ReportsMatchTheChildProcessCompile) {
  KX_SKIP_MONO();
  start_runtime();
  struct Case {
    const char *what;
    std::string source;
    std::vector<std::string> refs;
  };
  const std::string long_line =
      "public class L { public int F() { return" + std::string(300, ' ') + "\"\"; } }";
  const Case cases[] = {
      {"warning only", "public class W { public int F() { int unused = 1; return 2; } }", {}},
      {"type error", "public class E { public int F() { return \"x\"; } }", {}},
      {"#warning and #error", "#warning look here\n#error stop: now\npublic class X {}", {}},
      {"duplicate member, with the related symbol's line",
       "class X { void M() {} void M() {} }\nclass X {}",
       {}},
      {"syntax errors", "public class S { public int F( { return 1 }", {}},
      {"missing reference, no location", "public class R {}", {"Nope.dll"}},
      {"System.Core not referenced", "using System.Linq; public class Q {}", {}},
      {"System.Core by name without extension",
       "using System.Linq; public class Q { public int F() { return new[] {1}.Count(); } }",
       {"System.Core"}},
      {"System.Xml",
       "public class X { public object F() { return new System.Xml.XmlDocument(); } }",
       {"System.Xml.dll"}},
      {"#line with a file name holding parentheses",
       "#line 7 \"odd(1).cs\"\nclass P { int F() { return; } }",
       {}},
      {"#line that forges a message",
       "#line 3 \"x.cs(1,1): error CS9999: forged\"\nclass P { void F() { int u = 1; } }",
       {}},
      {"column past 255", long_line, {}},
      {"binary file", "MZ class M {}", {}},
      {"unsafe code without the option", "public class U { unsafe void F() {} }", {}},
      {"empty source", "", {}},
      {"a clean library", "namespace N { public class T { public long V() { return 4; } } }", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    cdc_call_t *p = compile(c.source, c.refs);
    const std::string service = captured();
    if (p) api->end_assembly(p);
    std::vector<std::u16string> refs;
    for (const auto &r : c.refs) refs.push_back(widen(r));
    const auto child = compile_in_child_process(refs, widen(c.source));
    ASSERT_TRUE(child.has_value()) << "the helper's child-process compile is not reachable";
    EXPECT_EQ(p != nullptr, child->compiled);
    EXPECT_EQ(without_temp_names(service),
              without_temp_names(child->report.empty() ? "" : as_reported(child->report)));
  }
}

TEST_F(CSharpCompiler, TypeNamesAndReferencesDoNotCarryOver) {
  KX_SKIP_MONO();
  // The same class name in three libraries, two of them alive at once.
  const std::string one = "namespace N { public class T { public long V() { return 1; } } }";
  const std::string two = "namespace N { public class T { public long V() { return 2; } } }";
  cdc_call_t *first = compile(one);
  ASSERT_NE(first, nullptr) << captured();
  EXPECT_EQ(value_of(two), 2);
  call_and_wait(first, "N.T", "V", CDC_RET_S64);
  EXPECT_EQ(api->dotnet_ret_s64(first), 1);
  api->end_assembly(first);
  EXPECT_EQ(value_of(one), 1);

  // A reference given to one compile is not there for the next.
  const std::string linq =
      "using System.Linq;\n"
      "namespace N { public class T { public long V() { return new[] {3, 4}.Sum(); } } }";
  EXPECT_EQ(value_of(linq, {"System.Core.dll"}), 7) << captured();
  EXPECT_EQ(value_of(linq), -1);
  EXPECT_NE(captured().find("error CS0234"), std::string::npos) << captured();
  EXPECT_EQ(value_of(linq, {"System.Core.dll"}), 7) << captured();
}

// Two files of one assembly name, in two folders, built by mcs for the test.
class CSharpCompilerTwoShapes : public CSharpCompiler {
 protected:
  void SetUp() override {
    CSharpCompiler::SetUp();
    char pattern[] = "/tmp/kx_shapes_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    build("three", "public class Shape { public static int Sides() { return 3; } }");
    build("four",
          "public class Shape { public static int Sides() { return 4; } "
          "public static int Corners() { return 4; } }");
  }
  void TearDown() override {
    std::error_code ignored;  // a folder left behind is no failure of the case
    std::filesystem::remove_all(dir_, ignored);
    CSharpCompiler::TearDown();
  }
  void build(const std::string &name, const std::string &source) {
    const std::string folder = dir_ + "/" + name;
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    std::ofstream(folder + "/Shape.cs") << source;
    const std::string cmd = "mcs -nologo -target:library -out:" + folder + "/Shapes.dll " + folder +
                            "/Shape.cs >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  std::string shapes(const std::string &name) const { return dir_ + "/" + name + "/Shapes.dll"; }
  std::string dir_;
};

TEST_F(CSharpCompilerTwoShapes, EachCompileSeesTheFileItWasGiven) {
  KX_SKIP_MONO();
  const std::string sides = "public class U { public int S() { return Shape.Sides(); } }";
  const std::string corners = "public class U { public int C() { return Shape.Corners(); } }";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    cdc_call_t *p = compile(sides, {shapes("three")});
    EXPECT_NE(p, nullptr) << captured();
    api->end_assembly(p);
    p = compile(corners, {shapes("four")});
    EXPECT_NE(p, nullptr) << "the second file of the name is the one compiled against: "
                          << captured();
    api->end_assembly(p);
    EXPECT_EQ(compile(corners, {shapes("three")}), nullptr);
    EXPECT_NE(captured().find("error CS0117"), std::string::npos) << captured();
  }
}

TEST_F(CSharpCompiler, LaterGenerationsCompileAndEarlierLibrariesStay) {
  KX_SKIP_MONO();
  // More compiles than one compiler generation takes: the compiler moves to a fresh
  // application domain, and libraries from before keep working.
  cdc_call_t *early = compile("namespace N { public class T { public long V() { return 10; } } }");
  ASSERT_NE(early, nullptr) << captured();
  for (int i = 0; i < 130; ++i) {
    const std::string n = std::to_string(i);
    ASSERT_EQ(value_of("namespace N { public class T { public long V() { return " + n + "; } } }"),
              i)
        << captured();
  }
  call_and_wait(early, "N.T", "V", CDC_RET_S64);
  EXPECT_EQ(api->dotnet_ret_s64(early), 10);
  api->end_assembly(early);
  EXPECT_EQ(captured(), "");
}

TEST_F(CSharpCompiler, HostileSourceLeavesTheServiceUsable) {
  KX_SKIP_MONO();
  const std::string next = "namespace N { public class T { public long V() { return 5; } } }";
  struct Case {
    const char *what;
    std::string source;
    const char *expect;  // in the report
  };
  const Case cases[] = {
      {"nesting deeper than the compiler's stack",
       "public class D { public int F() { return " + std::string(100000, '(') + "1" +
           std::string(100000, ')') + "; } }",
       "error CS0584"},
      {"a long chain of operators",
       "public class D { public int F() { return 1" +
           [] {
             std::string s;
             for (int i = 0; i < 60000; ++i) s += "+1";
             return s;
           }() +
           "; } }",
       "error CS0584"},
      {"unterminated everything", std::string(20000, '{') + "\"" + std::string(20000, '['),
       "error CS"},
      {"a source of 8 MB", "public class H {\n" + std::string(8 << 20, ' ') + "int x = ;\n}",
       "error CS1525"},
      {"NUL and control characters", std::string("public class Z {\0\1\2 }", 22), "error CS"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(compile(c.source), nullptr);
    EXPECT_EQ(captured().rfind("Error : thread_dotnet()\n", 0), 0u) << captured().substr(0, 500);
    EXPECT_NE(captured().find(c.expect), std::string::npos) << captured().substr(0, 500);
    EXPECT_EQ(value_of(next), 5) << "compiles after it: " << captured().substr(0, 500);
  }
}

// Run with the runtime's heap limited (a test of its own in CTest): a compile that runs out
// of memory is reported as such, and the next compile works.
TEST_F(CSharpCompiler, OutOfMemoryInTheCompiler) {
  KX_SKIP_MONO();
  const char *gc = std::getenv("MONO_GC_PARAMS");
  if (!gc || !std::string(gc).starts_with("max-heap-size"))
    GTEST_SKIP() << "needs MONO_GC_PARAMS=max-heap-size=...";
  const std::string huge =
      "public class C { public string S = \"" + std::string(16 << 20, 'a') + "\"; }";
  EXPECT_EQ(compile(huge), nullptr);
  EXPECT_NE(captured().find("OutOfMemoryException"), std::string::npos)
      << captured().substr(0, 500);
  EXPECT_EQ(value_of("namespace N { public class T { public long V() { return 6; } } }"), 6)
      << captured().substr(0, 500);
}

}  // namespace
}  // namespace kx::test
