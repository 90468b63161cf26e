// velloc without a script: one input with -e, and a session fed through a pipe with -i. What
// the session prints is checked against values worked out independently (mpmath, IEEE facts).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;  // -1: killed by a signal
  std::string out, err;
};

std::string read_all(const fs::path &p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string shell_quoted(const std::string &s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class VellocSession : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("velloc_session_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  Outcome velloc(const std::string &args, const std::string &input = "") {
    std::ofstream(dir_ / "in.txt") << input;
    const std::string cmd = "QT_QPA_PLATFORM=offscreen " + std::string(KX_BUILD_DIR) +
                            "/bin/velloc " + args + " <" + (dir_ / "in.txt").string() + " >" +
                            (dir_ / "out.txt").string() + " 2>" + (dir_ / "err.txt").string();
    const int raw = std::system(cmd.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = read_all(dir_ / "out.txt");
    o.err = read_all(dir_ / "err.txt");
    return o;
  }

  Outcome eval(const std::string &code, const std::string &args = "") {
    return velloc("-e " + shell_quoted(code) + " " + args);
  }

  fs::path dir_;
};

TEST_F(VellocSession, AnExpressionsValueInTheScriptsFormatting) {
  const struct {
    const char *code;
    const char *out;
  } cases[] = {
      {"math_rzeta(3)", "1.2020569031595942\n"},            // zeta(3), mpmath
      {"math_bessel_jn(3, 2.5)", "0.21660039103911352\n"},  // J_3(2.5), mpmath
      {"0.1 + 0.2", "0.30000000000000004\n"},
      {"1.0f / 3", "0.33333334\n"},
      {"int64(1) << 40", "1099511627776\n"},
      {"uint8(255) + uint8(1)", "256\n"},  // promoted to int
      {"-7 / 2", "-3\n"},
      {"true && !false", "true\n"},
      {"\"tab\\there \\\"q\\\"\"", "\"tab\\there \\\"q\\\"\"\n"},
      {"int[] a = {1, 2, 3}; a", "[1, 2, 3]\n"},
      {"int[] a(12); for (uint i = 0; i < 12; ++i) a[i] = i; a",
       "[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, ... (12 items)]\n"},
      {"array<string> s = {\"x\"}; s", "[\"x\"]\n"},
      {"dictionary d = {{\"k\", 1}}; d", "{\"k\": 1}\n"},
      {"pointer_t()", "pointer_t(0x0)\n"},
      {"enum E { A, B } E e = B; e", "B\n"},
      {"class P { int x = 2; string s = \"t\"; } P p; p", "P{x: 2, s: \"t\"}\n"},
      {"class P {} P@ h; h", "null\n"},
      {"print(\"said\")", "said\n"},  // no value: nothing more
      {"int x = 4;", ""},             // a declaration shows nothing
      {"int x = 4; x = 5;", ""},      // a semicolon at the end: run, not shown
      {"int x = 4; x = 5", "5\n"},
      {"string r; for (int i = 0; i < 3; ++i) r += i; r", "\"012\"\n"},
  };
  for (const auto &c : cases) {
    const Outcome o = eval(c.code);
    EXPECT_EQ(o.status, 0) << c.code << "\n" << o.err;
    EXPECT_EQ(o.out, c.out) << c.code;
  }
}

TEST_F(VellocSession, EvalFailsWithTheCompilersMessageOrTheException) {
  const struct {
    const char *code;
    const char *message;
  } cases[] = {
      {"1 +", "input:1:4: error: Expected expression value"},
      {"undefined_name * 2", "input:1:1: error: No matching symbol 'undefined_name'"},
      {"int[] a = {1}; a[5]", "exception: Index out of bounds"},
      {"throw(\"boom\")", "input:1:1: exception: boom"},
      {"int f() { return nope; }", "No matching symbol 'nope'"},
      {"class C { int }", "error"},
  };
  for (const auto &c : cases) {
    const Outcome o = eval(c.code);
    EXPECT_EQ(o.status, 1) << c.code;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << c.code << "\n" << o.err;
    EXPECT_EQ(o.out, "") << c.code;
  }
  // The message shows the line and points at the column.
  const Outcome o = eval("x = 1 + nope");
  EXPECT_NE(o.err.find("  x = 1 + nope\n          ^\n"), std::string::npos) << o.err;
}

TEST_F(VellocSession, EvalTakesTheArgumentsThatFollow) {
  const Outcome o = eval("get_args()", "one 'two words'");
  EXPECT_EQ(o.out, "[\"one\", \"two words\"]\n");
}

TEST_F(VellocSession, DeclarationsStayForTheInputsThatFollow) {
  const Outcome o = velloc("-i",
                           "int n = 20;\n"
                           "int twice(int v) { return 2 * v; }\n"
                           "twice(n) + 2\n"
                           "int twice(int v) { return 3 * v; }\n"  // replaced
                           "twice(n)\n"
                           "n = n + 1;\n"
                           "n\n"
                           "import string kx_version() from \".Kestrix\";\n"
                           "kx_version().length() > 0\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "42\n60\n21\ntrue\n");
}

TEST_F(VellocSession, ATypeDeclarationKeepsEveryValueSoFar) {
  // A class declared after variables rebuilds the session's module: values, handles to the same
  // object and objects of a class declared again all come through.
  const Outcome o = velloc("-i",
                           "class P { double x = 1; string s = \"a\"; }\n"
                           "P p;\n"
                           "p.x = 5;\n"
                           "P@ h = p;\n"
                           "int[] list = {4, 5};\n"
                           "dictionary d = {{\"k\", 3}};\n"
                           "string text = \"kept\";\n"
                           "enum E { A, B }\n"
                           "E e = B;\n"
                           "double sq(double v) { return v * v; }\n"
                           "class P { double x = 1; string s = \"a\"; int extra = 7; }\n"
                           "class Q { int q = 9; }\n"
                           "p\n"
                           "h is p\n"
                           "list\n"
                           "d\n"
                           "text\n"
                           "e\n"
                           "sq(3)\n"
                           "Q().q\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "P{x: 5, s: \"a\", extra: 7}\ntrue\n[4, 5]\n{\"k\": 3}\n\"kept\"\nB\n9\n9\n");
}

TEST_F(VellocSession, ErrorsNeverEndTheSession) {
  const Outcome o = velloc("-i",
                           "int x = 1;\n"
                           "x +\n"  // an incomplete line is an error, not the end
                           "undefined_name\n"
                           "int x = 2;\n"  // declared already
                           "class Broken { nope n; }\n"
                           "throw(\"raised\")\n"
                           "x\n");
  EXPECT_EQ(o.status, 1);  // some input failed
  EXPECT_EQ(o.out, "1\n");
  EXPECT_NE(o.err.find("No matching symbol 'undefined_name'"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("'x' is declared already"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("exception: raised"), std::string::npos) << o.err;
}

TEST_F(VellocSession, ContinuationLinesMakeOneInput) {
  const Outcome o = velloc("-i",
                           "int add(int a,\n"
                           "        int b) {\n"
                           "  return a + b;\n"
                           "}\n"
                           "for (int i = 0; i < 2; ++i)\n"
                           "  print(\"i=\" + i);\n"
                           "string s = \"\"\"two\n"
                           "lines\"\"\";\n"
                           "s\n"
                           "add(2,\n"
                           "    3)\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "i=0\ni=1\n\"two\\nlines\"\n5\n");
}

TEST_F(VellocSession, AViewStaysOpenWhileTheSessionGoesOn) {
  // Closed when the session ends (--no-wait-views; without it velloc waits as after main).
  const Outcome o = velloc("--no-wait-views -i",
                           "uint8[] values(256);\n"
                           "view v(1, \"from the prompt\");\n"
                           "v.add(VIEW_VALUE_DOTS, 0xFF0000FF, values);\n"
                           "v.open();\n"
                           "1 + 1\n"
                           "v.is_open()\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "2\ntrue\n");
}

TEST_F(VellocSession, CommandLine) {
  Outcome o = velloc("");  // no terminal, no -i: the usage error as before
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("no script given"), std::string::npos);
  o = velloc("-i some.vs");
  EXPECT_EQ(o.status, 2);
  o = velloc("-e");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("-e needs"), std::string::npos);
  o = velloc("--help");
  EXPECT_NE(o.out.find("-e CODE"), std::string::npos);
  EXPECT_NE(o.out.find("  -i "), std::string::npos);
  o = velloc("-i", "");  // an empty session
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "");
}

}  // namespace

TEST_F(VellocSession, AnInputRunsOnlyWhenAllOfItCompiles) {
  const struct {
    const char *code;
    const char *message;
  } cases[] = {
      {"print(\"ran\"); int y = ;", "input:1:23: error: Expected expression value"},
      {"print(\"ran\");\nint z = 2;\nz + nope", "input:3:5: error: No matching symbol 'nope'"},
      {"int k = 1; print(\"ran\"); k(", "error"},
  };
  for (const auto &c : cases) {
    const Outcome o = eval(c.code);
    EXPECT_EQ(o.status, 1) << c.code;
    EXPECT_EQ(o.out, "") << c.code;  // nothing ran
    EXPECT_NE(o.err.find(c.message), std::string::npos) << c.code << "\n" << o.err;
  }
  // What does compile still runs unit by unit.
  const Outcome o = eval("print(\"a\"); int q = 3; q * 2");
  EXPECT_EQ(o.out, "a\n6\n") << o.err;
}

TEST_F(VellocSession, ADeclarationListInitialisesEveryVariable) {
  const struct {
    const char *code;
    const char *out;
  } cases[] = {
      {"int a = 1, b = 2; a * 10 + b", "12\n"},
      {"uint[] s1, s2; s1.length() + s2.length()", "0\n"},
      {"int a = 5, b = a + 1, c = max(a, 8); a + b + c", "19\n"},
      {"const double x = 1.5, y = x * 2; y", "3\n"},
      {"string s = \"a,b\", t = s + \",c\"; t", "\"a,b,c\"\n"},
  };
  for (const auto &c : cases) {
    const Outcome o = eval(c.code);
    EXPECT_EQ(o.status, 0) << c.code << "\n" << o.err;
    EXPECT_EQ(o.out, c.out) << c.code;
  }
  // The message of a later variable points at its place.
  const Outcome o = eval("int a = 1, b = nope;");
  EXPECT_NE(o.err.find("input:1:16: error: No matching symbol 'nope'"), std::string::npos) << o.err;
}

TEST_F(VellocSession, RunawayRecursionFailsAndTheSessionGoesOn) {
  const Outcome o = velloc("-i",
                           "int down(int n) { return down(n + 1) + 1; }\n"
                           "down(0)\n"
                           "int fact(int n) { return n < 2 ? 1 : n * fact(n - 1); }\n"
                           "fact(10)\n"
                           "int fact(int n) { return n < 2 ? 2 : n * fact(n - 1); }\n"
                           "fact(3)\n"
                           "1 + 1\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("exception in int down(int): Stack overflow"), std::string::npos) << o.err;
  EXPECT_EQ(o.out, "3628800\n12\n2\n");
}

TEST_F(VellocSession, NumbersShowAsTheShortestTextThatReadsBack) {
  const Outcome o = eval("\"\" + 1.0 / 3 + \" \" + formatFloat(0.1) + \" \" + 1e16 + \" \" + 0.1f");
  EXPECT_EQ(o.out, "\"0.3333333333333333 0.1 1e+16 0.1\"\n") << o.err;
  const Outcome p = eval("1.0 / 3");
  EXPECT_EQ(p.out, "0.3333333333333333\n") << p.err;
}

TEST_F(VellocSession, TheScriptLibraryNeedsNoImportAtThePrompt) {
  fs::create_directories(dir_ / "tree" / "sub");
  for (const char *f : {"tree/a.txt", "tree/b.dat", "tree/sub/c.txt"}) std::ofstream(dir_ / f);
  const std::string tree = (dir_ / "tree").string();
  const struct {
    std::string code, out;
  } cases[] = {
      {"folder_walk(\"" + tree + "\", \"*.txt\").length()", "2\n"},
      {"kx_window(\"hamming\", 64, 0).length()", "64\n"},
      {"memory_block b(16); b.size()", "16\n"},
      {"kx_version().length() > 0", "true\n"},
      // A name the user declares himself is his, whatever the library has.
      {"int folder_walk = 3; folder_walk + 1", "4\n"},
      {"string kx_version() { return \"mine\"; } kx_version()", "\"mine\"\n"},
      {"class memory_block { int n = 5; } memory_block m; m.n", "5\n"},
  };
  for (const auto &c : cases) {
    const Outcome o = eval(c.code);
    EXPECT_EQ(o.status, 0) << c.code << "\n" << o.err;
    EXPECT_EQ(o.out, c.out) << c.code;
  }
  // In a session too, with imports of its own still accepted, and a failed declaration of a
  // library name leaving the library's function in place.
  const Outcome o = velloc("-i",
                           "path_extension(\"x/y.tar.gz\")\n"
                           "int path_extension = ;\n"
                           "path_extension(\"a.b\")\n"
                           "import string path_extension(const string &in) from \".Kestrix\";\n"
                           "path_extension(\"c.d\")\n"
                           "external shared class memory_block;\n"
                           "memory_block m(3);\n"
                           "m.size()\n");
  EXPECT_EQ(o.status, 1);  // the broken declaration
  EXPECT_EQ(o.out, "\"gz\"\n\"b\"\n\"d\"\n3\n") << o.err;
  // A script keeps its imports.
  std::ofstream(dir_ / "s.vs") << "void main() { print(\"\" + kx_version()); }\n";
  const Outcome script = velloc((dir_ / "s.vs").string());
  EXPECT_EQ(script.status, 1);
  EXPECT_NE(script.err.find("No matching symbol 'kx_version'"), std::string::npos) << script.err;
}

TEST_F(VellocSession, AnImportThatDoesNotResolveNamesTheFunctionAndTheModule) {
  const struct {
    const char *code;
    const char *message;
  } cases[] = {
      {"import int nope(int) from \".Kestrix\";",
       "input:1:1: error: the imported function 'int nope(int)' is not in module \".Kestrix\""},
      {"int a = 1;\n  import double kx_version() from \".Kestrix\";",
       "input:2:3: error: the imported function 'double kx_version()' is not in module "
       "\".Kestrix\""},
      {"import void f() from \"elsewhere\";",
       "input:1:1: error: the imported function 'void f()' names module \"elsewhere\", which is "
       "not loaded"},
  };
  for (const auto &c : cases) {
    const Outcome o = eval(c.code);
    EXPECT_EQ(o.status, 1) << c.code;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << c.code << "\n" << o.err;
  }
}
