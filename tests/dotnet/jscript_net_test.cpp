// .NET from JScript code, through the embedded Mono runtime: names by full name and from
// imported namespaces, System.String members on strings, objects, collections, exceptions.
// One process for every case, since starting Mono takes about a second.
#include <cmath>
#include <string>
#include <vector>

#include "service_fixture.h"

namespace kx::test {
namespace {

class JScriptNet : public DotnetService {
 protected:
  void SetUp() override {
    DotnetService::SetUp();
    KX_SKIP_MONO();
  }

  // Calls Probe.Run() of a library made of the body and returns its text (or the report).
  std::string run(const std::string &imports, const std::string &body) {
    const std::string source =
        imports + "\nclass Probe {\n  function Run() : String {\n" + body + "\n  }\n}\n";
    cdc_call_t *p = compile(CDC_LANG_JSCRIPT, source.c_str());
    if (!p) return "compile: " + captured();
    call_and_wait(p, "Probe", "Run", CDC_RET_STR);
    std::string got = take_str(p);
    if (got == "<null>") got += " " + captured();
    api->end_assembly(p);
    return got;
  }
};

TEST_F(JScriptNet, EvaluationResolvesFullNames) {
  cdc_call_t rec;
  const std::u16string sqrt2 = u"System.Math.Sqrt(2)";
  EXPECT_EQ(api->jsc_eval_dbl(&rec, sqrt2.c_str()), std::sqrt(2.0)) << captured();
  const std::u16string max = u"System.Int32.MaxValue + 1";
  EXPECT_EQ(api->jsc_eval_dbl(&rec, max.c_str()), 2147483648.0) << captured();
  const std::u16string upper = u"'abc'.ToUpper() + 'x,y'.Split(',').Length";
  wchar16_t *s = api->jsc_eval_str(&rec, upper.c_str());
  ASSERT_NE(s, nullptr) << captured();
  EXPECT_EQ(to_narrow(s), "ABC2");
  std::free(s);
  // Plain ECMAScript evaluation is unchanged.
  const std::u16string plain = u"var q = 6; q * 7";
  EXPECT_EQ(api->jsc_eval_s64(&rec, plain.c_str()), 42);
  EXPECT_EQ(captured(), "");
}

TEST_F(JScriptNet, StaticMembersByFullAndImportedNames) {
  struct Case {
    const char *imports, *body, *want;
  };
  const Case cases[] = {
      {"", "return '' + System.Math.Sqrt(16) + ',' + System.Math.Max(3, 7.5);", "4,7.5"},
      {"import System;", "return Convert.ToString(255, 16);", "ff"},
      {"import System;", "return '' + Int32.Parse('-42') * 2;", "-84"},
      {"import System.IO;", "return Path.GetFileName('/tmp/some/file.txt');", "file.txt"},
      {"import System.IO;", "return Path.GetExtension('a.tar.gz');", ".gz"},
      {"", "return '' + System.Int32.MaxValue;", "2147483647"},
      {"import System;", "return String(Math.floor(2.5)) + Environment.NewLine.length;", "21"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.body);
    captured().clear();
    EXPECT_EQ(run(c.imports, c.body), c.want);
  }
}

TEST_F(JScriptNet, OneCallSiteFollowsItsArguments) {
  // A call site keeps the method it found; arguments of another kind choose again, as the
  // binder would: Convert.ToString(Int32), (Double), (String), (Boolean), then Int32 again.
  struct Case {
    const char *imports, *body, *want;
  };
  const Case cases[] = {
      {"",
       "var out = [], v = [255, 2.5, 'abc', true, -3, 1e10];\n"
       "for (var k = 0; k < v.length; k++) out.push(System.Convert.ToString(v[k]));\n"
       "return out.join('|');",
       "255|2.5|abc|True|-3|10000000000"},
      // One-character texts are tried as char where nothing else binds: Char.IsDigit(Char).
      {"import System;",
       "var out = [];\n"
       "for (var k = 0; k < 3; k++) out.push(Char.IsDigit(['7', 'a', '9'][k]));\n"
       "return out.join(',');",
       "true,false,true"},
      // Exceptions of a method reached through a site, on the first call and on later ones.
      {"",
       "var out = [];\n"
       "for (var k = 0; k < 3; k++) {\n"
       "  try { out.push(System.Int32.Parse(['12', 'zz', '7'][k])); }\n"
       "  catch (e) { out.push(e.name); }\n"
       "}\n"
       "return out.join(',');",
       "12,System.FormatException,7"},
      // A path that is no .NET type is called the ordinary way.
      {"Helper = { twice: function (x) { return 2 * x; } };",
       "var s = 0; for (var k = 0; k < 3; k++) s += Helper.twice(k); return '' + s;", "6"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.body);
    captured().clear();
    EXPECT_EQ(run(c.imports, c.body), c.want);
  }
}

TEST_F(JScriptNet, StringsAndNumbersHaveDotnetMembers) {
  struct Case {
    const char *body, *want;
  };
  const Case cases[] = {
      {"return 'abc'.ToUpper() + 'DEF'.ToLower();", "ABCdef"},
      {"var s : String = 'a,b,c'; var parts = s.Split(','); return parts[1] + parts.Length;", "b3"},
      {"return 'hello'.Substring(1, 3) + 'hello'.IndexOf('l') + '  x '.Trim() + 'ab'.Length;",
       "ell2x2"},
      {"return 'x'.PadLeft(3, '*') + 'abc'.Replace('b', 'B') + 'abc'.StartsWith('ab');",
       "**xaBctrue"},
      {"return (3.14159).ToString('F2');", "3.14"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.body);
    captured().clear();
    EXPECT_EQ(run("import System;", c.body), c.want);
  }
}

TEST_F(JScriptNet, ObjectsAndCollections) {
  struct Case {
    const char *imports, *body, *want;
  };
  const Case cases[] = {
      {"import System.Text;",
       "var sb = new StringBuilder(); sb.Append('a').Append(1).Append(true);"
       "return sb.ToString() + '|' + sb.Length + '|' + sb.GetType().FullName;",
       "a1True|6|System.Text.StringBuilder"},
      {"",
       "var sb = new System.Text.StringBuilder('xy'); sb.Capacity = 100; return '' + sb.Capacity + "
       "sb;",
       "100xy"},
      {"import System.Collections;",
       "var a = new ArrayList(); a.Add(1); a.Add('two'); a[0] = 5; return a.Count + ':' + a[0] + "
       "a[1];",
       "2:5two"},
      {"import System.Collections;",
       "var h = new Hashtable(); h['k'] = 'v'; h.Add('n', 3); return h['k'] + h['n'] + h.Count;",
       "v32"},
      {"import System.Collections;",
       "var q = new Queue(); q.Enqueue('a'); q.Enqueue('b'); var s = new Stack(); s.Push(1); "
       "s.Push(2);"
       "return q.Dequeue() + s.Pop() + q.Count + s.Count;",
       "a211"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.body);
    captured().clear();
    EXPECT_EQ(run(c.imports, c.body), c.want);
  }
}

TEST_F(JScriptNet, DotnetExceptionsBecomeScriptErrors) {
  EXPECT_EQ(run("import System;",
                "try { Int32.Parse('abc'); return 'no error'; }\n"
                "catch (e) { return e.name + ':' + (e.message.length > 0); }"),
            "System.FormatException:true");
  // Uncaught: the call's error report carries the .NET type and message.
  const std::string report = run("", "return '' + System.Int32.Parse('zz');");
  EXPECT_EQ(report.rfind("<null>", 0), 0u);
  EXPECT_NE(report.find("System.FormatException"), std::string::npos) << report;
  // A name nothing defines stays a reference error.
  const std::string missing = run("import System;", "return '' + NoSuchThing.X;");
  EXPECT_NE(missing.find("ReferenceError: NoSuchThing is not defined"), std::string::npos)
      << missing;
}

TEST_F(JScriptNet, ManyObjectsAreReleased) {
  // Handles go back when the engine collects the wrappers ($jsc.net(11) counts those in use).
  EXPECT_EQ(
      run("import System.Text;",
          "var before = $jsc.net(11), n = 0;\n"
          "for (var i = 0; i < 20000; ++i) { var sb = new StringBuilder('x'); n += sb.Length; }\n"
          "sb = null; Duktape.gc(); Duktape.gc();\n"
          "return n + ' ' + ($jsc.net(11) - before < 100);"),
      "20000 true");
}

}  // namespace
}  // namespace kx::test
