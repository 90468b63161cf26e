// Reading prompt input: when an input is whole, what kind it is, where its first unit ends.
#include <gtest/gtest.h>

#include <string>

#include "repl/repl_completion.h"
#include "repl/repl_input.h"

using kx::host::InputKind;

TEST(ReplInput, WholeOnlyOnceBracketsStringsAndCommentsAreClosed) {
  const struct {
    const char *text;
    bool whole;
  } cases[] = {
      {"", true},
      {"1 + 2", true},
      {"f(1,", false},
      {"int f() {", false},
      {"int f() {\n return 1;\n}", true},
      {"int[] a = {1, 2", false},
      {"a[0", false},
      {"print(\"(\")", true},  // a bracket in a string
      {"print(\"a", false},    // the string is open
      {"x = 1; // (", true},   // a bracket in a line comment
      {"x = 1; /* (", false},  // the block comment is open
      {"x = 1; /* ( */", true},
      {"string s = \"\"\"one\n", false},  // a heredoc string runs over lines
      {"string s = \"\"\"one\ntwo\"\"\";", true},
      {"'\\''", true},                         // an escaped quote in a character string
      {"f())", true},                          // more closing than opening: the compiler says so
      {"for (int i = 0; i < 3; ++i)", false},  // the body is still to come
      {"if (x > 0)", false},
      {"while (go())", false},
      {"if (x) f(); else", false},
      {"do", false},
      {"f(g(1))", true},
      {"if (x) f(1)", true},
  };
  for (const auto &c : cases)
    EXPECT_EQ(kx::host::input_complete(c.text), c.whole) << '"' << c.text << '"';
}

TEST(ReplInput, KindAndName) {
  const struct {
    const char *text;
    InputKind kind;
    const char *name;
  } cases[] = {
      {"  // nothing", InputKind::Empty, ""},
      {"class Point { double x; }", InputKind::Declaration, "Point"},
      {"shared class Base {}", InputKind::Declaration, "Base"},
      {"enum Colour { Red, Green }", InputKind::Declaration, "Colour"},
      {"funcdef void Callback(int)", InputKind::Declaration, "Callback"},
      {"import string kx_version() from \".Kestrix\";", InputKind::Declaration, "kx_version"},
      {"int square(int x) { return x * x; }", InputKind::Function, "square"},
      {"array<int>@ make() { return {1}; };", InputKind::Function, "make"},
      {"string name() const { return \"\"; }", InputKind::Function, "name"},
      {"int x = 5", InputKind::Variable, "x"},
      {"int x", InputKind::Variable, "x"},
      {"const double k = 2;", InputKind::Variable, "k"},
      {"auto a = 1.5;", InputKind::Variable, "a"},
      {"int[] list = {1, 2};", InputKind::Variable, "list"},
      {"array<string> names;", InputKind::Variable, "names"},
      {"dictionary@ d = dictionary();", InputKind::Variable, "d"},
      {"Point p(1, 2);", InputKind::Variable, "p"},
      {"int a = 1, b = 2;", InputKind::Variable, "a"},
      {"x = 5", InputKind::Statement, ""},
      {"math_rzeta(3)", InputKind::Statement, ""},
      {"int(3.7)", InputKind::Statement, ""},
      {"-x", InputKind::Statement, ""},
      {"for (int i = 0; i < 3; ++i) print(\"\" + i);", InputKind::Statement, ""},
      {"return 1", InputKind::Statement, ""},
      {"{ int local = 1; }", InputKind::Statement, ""},
      {"p.x = 1", InputKind::Statement, ""},
      {"a < b", InputKind::Statement, ""},
  };
  for (const auto &c : cases) {
    const kx::host::InputShape s = kx::host::classify_input(c.text);
    EXPECT_EQ(s.kind, c.kind) << c.text;
    EXPECT_EQ(s.name, c.name) << c.text;
  }
}

TEST(ReplInput, FirstUnitEndsAtItsSemicolonOrClosingBrace) {
  const struct {
    const char *text;
    const char *first;  // null: the input is one unit
  } cases[] = {
      {"int x = 1; x", "int x = 1;"},
      {"int[] a = {1, 2}; a", "int[] a = {1, 2};"},
      {"class A { int n; } A a;", "class A { int n; }"},
      {"class A { int n; }; A a;", "class A { int n; };"},
      {"int f() { return 1; } f()", "int f() { return 1; }"},
      {"for (int i = 0; i < 2; ++i) f(i);", nullptr},
      {"x = 1;", nullptr},
      {"f(\";\"); g()", "f(\";\");"},
      {"x; // tail;", nullptr},
  };
  for (const auto &c : cases) {
    const size_t end = kx::host::first_unit_end(c.text);
    if (!c.first) {
      EXPECT_EQ(end, std::string::npos) << c.text;
    } else {
      ASSERT_NE(end, std::string::npos) << c.text;
      EXPECT_EQ(std::string(c.text).substr(0, end), c.first);
    }
  }
}

TEST(ReplInput, ExpressionWithoutItsSemicolons) {
  EXPECT_EQ(kx::host::strip_trailing_semicolons("x + 1;; "), "x + 1");
  EXPECT_EQ(kx::host::strip_trailing_semicolons("f(\";\")"), "f(\";\")");
  EXPECT_EQ(kx::host::strip_trailing_semicolons("x; // a;b"), "x");
  EXPECT_EQ(kx::host::strip_trailing_semicolons(";"), "");
}

TEST(ReplInput, WordBeforeTheCursor) {
  EXPECT_EQ(kx::host::word_start("x = math_bes", 12), 4u);
  EXPECT_EQ(kx::host::word_start("f(", 2), 2u);
  EXPECT_EQ(kx::host::word_start("", 0), 0u);
  EXPECT_EQ(kx::host::word_start("abc", 99), 0u);
}

TEST(ReplCompletion, NamesByPrefixWithTheSessionsOwn) {
  kx::host::CompletionIndex index;
  for (const char *n : {"math_bessel_jn", "math_bessel_yn", "math_beta", "print", "__hidden"})
    index.add_name(n);
  using V = std::vector<std::string>;
  EXPECT_EQ(index.matches("math_bessel_"), (V{"math_bessel_jn", "math_bessel_yn"}));
  EXPECT_EQ(index.matches("pr", {"prime", "print", "__p"}), (V{"prime", "print"}));
  EXPECT_EQ(index.matches("__"), V{});
  EXPECT_EQ(index.matches("zzz"), V{});
  EXPECT_EQ(kx::host::common_prefix({"math_bessel_jn", "math_bessel_yn", "math_beta"}), "math_be");
  EXPECT_EQ(kx::host::common_prefix({}), "");
  EXPECT_EQ(kx::host::function_name("double math_beta(double a, double b)"), "math_beta");
  EXPECT_EQ(kx::host::function_name("string[]@ folder_list (const string&in)"), "folder_list");
  EXPECT_EQ(kx::host::function_name("bool pointer_t::is_null() const"), "");
  EXPECT_EQ(kx::host::function_name("int x"), "");
}
