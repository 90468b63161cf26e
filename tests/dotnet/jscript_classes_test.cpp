// JScript .NET sources through the service: classes, packages, typed values, the binder's
// choice of method, and the compiler's messages. No Mono is started here.
#include <cmath>
#include <string>
#include <vector>

#include "jscript_fixture.h"

namespace kx::test {
namespace {

constexpr const char *kCalc = R"js(import System;
class Calc {
  function Add(a : double, b : double) : double { return a + b; }
  function Greet(name : String) : String { return "Hello, " + name; }
  function Tenth() { return 0.1 + 0.2; }
  function Pattern() : RegExp { return /a/gi; }
  function Self() : Object { return this; }
}
class Named { function ToString() : String { return "named!"; } function Me() { return this; } }
)js";

TEST_F(JScriptClasses, CalcExample) {
  const std::u16string two = u"2";
  run_calls(kCalc, {
                       {"Calc", "Add", {arg_dbl(2.5), arg_dbl(0.25)}, "2.75"},
                       // Int64 and UInt64 widen to double.
                       {"Calc", "Add", {arg_s64(-7), arg_u64(3)}, "-4"},
                       {"Calc", "Greet", {arg_str(s2_)}, "Hello, Bob"},
                       {"Calc", "Tenth", {}, "0.30000000000000004"},
                       {"Calc", "Pattern", {}, "/a/gi"},
                       // An instance's text: its ToString(), else the class's full name.
                       {"Calc", "Self", {}, "Calc"},
                       {"Named", "Me", {}, "named!"},
                       // A string does not widen to double; a count that differs never binds.
                       {"Calc", "Add", {arg_str(two), arg_dbl(1)}, "!method 'Add' not found"},
                       {"Calc", "Add", {arg_dbl(1)}, "!method 'Add' not found"},
                       {"Calc", "Nope", {}, "!method 'Nope' not found"},
                       {"Nope", "Add", {}, "!class 'Nope' not found"},
                   });
}

TEST_F(JScriptClasses, NumberResultsKeepTheirValue) {
  cdc_call_t *p = compile(CDC_LANG_JSCRIPT, kCalc);
  ASSERT_NE(p, nullptr) << captured();
  const val_t args[] = {arg_dbl(0.1), arg_dbl(0.2)};
  call_and_wait(p, "Calc", "Add", CDC_RET_DBL, args, 2);
  EXPECT_EQ(api->dotnet_ret_dbl(p), 0.1 + 0.2);
  const val_t big[] = {arg_s64(int64_t{1} << 52), arg_s64(1)};
  call_and_wait(p, "Calc", "Add", CDC_RET_S64, big, 2);
  EXPECT_EQ(api->dotnet_ret_s64(p), (int64_t{1} << 52) + 1);
  api->end_assembly(p);
}

constexpr const char *kShapes = R"js(
package Shapes.Flat {
  class Shape {
    var name : String = "shape";
    static var made : int = 0;
    function Shape() { made++; }
    function Area() : double { return 0; }
    function Describe() : String { return name + ":" + Area(); }
    function Made() : int { return made; }
  }
  class Circle extends Shape {
    private var r : double = 1;
    function Circle() { super(); name = "circle"; r = 2; }
    override function Area() : double { return Math.PI * r * r; }
    function get Radius() : double { return r; }
    function set Radius(v : double) { r = v; }
    function Grow() : double { Radius = Radius * 3; return Radius; }
    function Secret() : double { return Hidden(); }
    private function Hidden() : double { return r; }
    static function Twice(x : double) : int { return 2 * x; }
  }
  class Square extends Shape {
    var side : double;
    function Square() { side = 3; }
    override function Area() : double { return side * side; }
    override function Describe() : String { return "[" + super.Describe() + "]"; }
  }
}
)js";

TEST_F(JScriptClasses, ClassesInPackages) {
  const std::string circle_area = [] {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", M_PI * 2.0 * 2.0);
    return std::string(buf);
  }();
  const std::string described = "circle:" + circle_area;
  run_calls(kShapes, {
                         {"Shapes.Flat.Circle", "Describe", {}, described.c_str()},
                         {"Shapes.Flat.Circle", "Grow", {}, "6"},
                         // A fresh instance per call: Grow above did not stay.
                         {"Shapes.Flat.Circle", "Secret", {}, "2"},
                         {"Shapes.Flat.Circle", "Hidden", {}, "!method 'Hidden' not found"},
                         {"Shapes.Flat.Circle", "Twice", {arg_dbl(21.75)}, "43"},
                         // Inherited, and overriding; the base's constructor ran with super().
                         {"Shapes.Flat.Square", "Describe", {}, "[shape:9]"},
                         // Static fields keep their values: every call made an instance (as
                         // .NET makes it before looking for the method), this one's included.
                         {"Shapes.Flat.Square", "Made", {}, "7"},
                         {"Shapes.Flat.Shape", "Made", {}, "8"},
                         {"Circle", "Describe", {}, "!class 'Circle' not found"},
                     });
}

TEST_F(JScriptClasses, ClassesFindEachOtherByShortName) {
  // Within a package, and from elsewhere through import; a derived class may come first.
  run_calls(
      R"js(
import Zoo.Animals;
class Keeper {
  function Feed() : String { var d = new Dog(); return d.Speak() + "/" + Zoo.Animals.Dog.Count(); }
}
package Zoo.Animals {
  class Dog extends Animal {
    function Speak() : String { return "woof " + Sound(); }
    static function Count() : int { return legs; }
  }
  class Animal {
    static var legs : int = 4;
    function Sound() : String { return "(animal)"; }
  }
}
)js",
      {{"Keeper", "Feed", {}, "woof (animal)/4"}, {"Zoo.Animals.Dog", "Sound", {}, "(animal)"}});
}

TEST_F(JScriptClasses, StaticFieldsStayInstanceFieldsDoNot) {
  run_calls(R"js(
class Counter {
  static var calls : int = 0;
  var mine : int;
  static Counter { calls = 100; }
  function Hit() : String { calls++; mine++; return calls + "/" + mine; }
}
)js",
            {{"Counter", "Hit", {}, "101/1"},
             {"Counter", "Hit", {}, "102/1"},
             {"Counter", "Hit", {}, "103/1"}});
}

TEST_F(JScriptClasses, TypedValuesAreConverted) {
  run_calls(R"js(
class Conv {
  function ToInt(x : double) : int { var i : int = x; return i; }
  function ToUint(x : double) : uint { var u : uint; u = x; return u; }
  function ToShort(x : double) : short { return x; }
  function ToByte(x : double) : byte { return x; }
  function Add(x : double) : int { var i : int = 2147483647; i += x; return i; }
  function Bool(s : String) : String { var b : boolean = s; return "" + b; }
  function NullText() : String { var s : String = null; return s === null ? "null" : "text"; }
  function Unset() : String { var s : String; var n : int; var d : double; var b : boolean;
                              return [s === null, n, d, b].join(","); }
  function Calls(s : String) : String { return "" + (int(s) + 1) + "," + uint(-1) + "," + byte(258); }
  function Untyped(x) { return x; }
  function Inc() : String { var i : int = 2147483647; i++; var j : uint = 0; --j; return i + "," + j; }
  function Post() : String { var b : byte = 255; var old = b++; return old + "," + b + "," + (b--) + "," + b; }
  static var counter : short = 32767;
  function Field() : int { counter++; return counter; }
}
)js",
            {
                {"Conv", "ToInt", {arg_dbl(3.99)}, "3"},
                {"Conv", "ToInt", {arg_dbl(-3.99)}, "-3"},
                {"Conv", "ToInt", {arg_dbl(2147483648.0)}, "-2147483648"},
                {"Conv", "ToInt", {arg_dbl(4294967297.0)}, "1"},
                {"Conv", "ToUint", {arg_dbl(-1)}, "4294967295"},
                {"Conv", "ToShort", {arg_dbl(32768)}, "-32768"},
                {"Conv", "ToByte", {arg_dbl(257)}, "1"},
                {"Conv", "Add", {arg_dbl(1)}, "-2147483648"},
                {"Conv", "Bool", {arg_str(s1_)}, "true"},
                {"Conv", "NullText", {}, "null"},
                {"Conv", "Unset", {}, "true,0,0,false"},
                {"Conv", "Calls", {arg_str(std::u16string(u"41"))}, "42,4294967295,2"},
                {"Conv", "Untyped", {arg_str(s2_)}, "Bob"},
                {"Conv", "Untyped", {arg_u64(7)}, "7"},
                {"Conv", "Inc", {}, "-2147483648,4294967295"},
                {"Conv", "Post", {}, "255,0,0,255"},
                {"Conv", "Field", {}, "-32768"},
            });
}

TEST_F(JScriptClasses, BinderChoosesByArgumentTypes) {
  const std::u16string text = u"t";
  run_calls(R"js(
class Over {
  function F(a : int) : String { return "int"; }
  function F(a : long) : String { return "long"; }
  function F(a : double) : String { return "double"; }
  function F(a : Object) : String { return "object"; }
  function G(a : int) : String { return "int"; }
  function H(a : double, b : Object) : String { return "do"; }
  function H(a : Object, b : double) : String { return "od"; }
  function Rest(first : String, ...more : Object[]) : String { return first + more.length; }
  function Inside(x) : String { return F(x); }
}
class Base {
  function M(a : double) : String { return "base"; }
  function K(s : String) : String { return "base " + s; }
}
class Derived extends Base {
  function M(a : double) : String { return "derived"; }
}
)js",
            {
                {"Over", "F", {arg_s64(1)}, "long"},
                {"Over", "F", {arg_u64(1)}, "double"},
                {"Over", "F", {arg_dbl(1)}, "double"},
                {"Over", "F", {arg_str(text)}, "object"},
                {"Over", "G", {arg_s64(1)}, "!method 'G' not found"},
                {"Over", "H", {arg_dbl(1), arg_dbl(2)}, "!Ambiguous match"},
                {"Over", "H", {arg_dbl(1), arg_str(text)}, "do"},
                {"Over", "Rest", {arg_str(text), arg_dbl(1), arg_str(text)}, "t2"},
                {"Over", "Rest", {arg_str(text)}, "t0"},
                // Inside the source, overloads are chosen by the values at run time.
                {"Over", "Inside", {arg_str(text)}, "object"},
                {"Over", "Inside", {arg_dbl(2.5)}, "double"},
                {"Derived", "M", {arg_dbl(1)}, "derived"},
                {"Derived", "K", {arg_str(text)}, "base t"},
            });
}

TEST_F(JScriptClasses, ClassesThatCannotBeCreated) {
  run_calls(R"js(
abstract class Shape {
  abstract function Area() : double;
  abstract function get Size() : int;
  function One() : int { return 1; }
}
class NeedsArgs { function NeedsArgs(x : int) {} function One() : int { return 1; } }
class Either { function Either() {} function Either(x : int) {} function One() : int { return 1; } }
)js",
            {
                {"Shape", "One", {}, "!abstract"},
                {"NeedsArgs", "One", {}, "!No parameterless constructor"},
                {"Either", "One", {}, "1"},
            });
}

TEST_F(JScriptClasses, EnumsPrintTheirNames) {
  run_calls(
      R"js(
enum Color : short { Red, Green = 5, Blue }
class Paint {
  function Name() : String { return String(Color.Blue); }
  function Next() : int { return Color.Blue + 1; }
  function First() : String { var c = Color.Red; return c + "=" + (c - 0); }
}
)js",
      {{"Paint", "Name", {}, "Blue"}, {"Paint", "Next", {}, "7"}, {"Paint", "First", {}, "0=0"}});
}

TEST_F(JScriptClasses, TypedArrays) {
  run_calls(R"js(
class Arrays {
  function Ints() : String { var a : int[] = new int[3]; a[1] = 7; return a.Length + ":" + a.join(","); }
  function Texts() : String { var s : String[] = new String[2]; return "" + (s[0] === null) + s.length; }
  function Grid() : String {
    var g : double[,] = new double[2, 3];
    g[1, 2] = 4.5; g[0, 0] += 1;
    var sum = 0;
    for (var i = 0; i < g.GetLength(0); i++)
      for (var j = 0; j < g.GetLength(1); j++) sum += g[i, j];
    return g.Length + "," + g.Rank + "," + g.GetLength(1) + "," + sum;
  }
  function Jagged() : String { var j : int[][] = new int[2][]; j[0] = new int[4]; return j[0].Length + "," + j[1]; }
  function FromScript() : String { var a : int[] = [1.9, -2.9, "3"]; return a.join("|"); }
  function Outside() : String { var g = new double[2, 2]; return "" + g[2, 0]; }
}
)js",
            {
                {"Arrays", "Ints", {}, "3:0,7,0"},
                {"Arrays", "Texts", {}, "true2"},
                {"Arrays", "Grid", {}, "6,2,3,5.5"},
                {"Arrays", "Jagged", {}, "4,null"},
                {"Arrays", "FromScript", {}, "1|-2|3"},
                {"Arrays", "Outside", {}, "!Index was outside the bounds of the array."},
            });
}

TEST_F(JScriptClasses, ConditionalCompilation) {
  run_calls(R"js(/*@cc_on @*/
@set @debug = 2
@set @level = @debug * 10 + 1
class Cc {
  function Version() : String { return "" + @_jscript_version + "," + @_win32 + "," + @level; }
  function Branch() : String {
    @if (@debug > 5)
      return "big";
    @elif (@debug == 2 && @_jscript)
      return "two";
    @else
      return "other";
    @end
  }
  function Hidden() : String {
    var s = "plain";
    /*@ s += " cc"; @*/
    //@ s += " line";
    return s + (@undefined_name + "");
  }
}
)js",
            {{"Cc", "Version", {}, "10,true,21"},
             {"Cc", "Branch", {}, "two"},
             {"Cc", "Hidden", {}, "plain cc lineNaN"}});
  // ~ takes the whole part modulo 2^32, for any magnitude.
  run_calls(R"js(/*@cc_on @*/
@set @a = ~4e23
@set @b = ~-4e23
@set @c = ~1e300
@set @d = ~4294967297.5
class Big { function Bits() : String { return @a + "," + @b + "," + @c + "," + @d; } }
)js",
            {{"Big", "Bits", {}, "671088639,-671088641,-1,-2"}});
  // Without @cc_on the /*@ blocks stay comments.
  run_calls("class Off { function F() : String { var s = 'a'; /*@ s += 'b'; @*/ return s; } }",
            {{"Off", "F", {}, "a"}});
  EXPECT_NE(compile_error("/*@cc_on @*/\n@if (true)\nvar x = 1;\n").find("JS1029: Expected '@end'"),
            std::string::npos);
}

TEST_F(JScriptClasses, EvalInsideCompiledCode) {
  run_calls(R"js(
class Ev {
  function Local() : String { var x = 20; eval("var y = x + 1"); return "" + eval("y * 2"); }
  function Unsafe() : String { return "" + eval("6 * 7", "unsafe"); }
}
)js",
            {{"Ev", "Local", {}, "42"}, {"Ev", "Unsafe", {}, "42"}});
}

TEST_F(JScriptClasses, PrintIsNotDefined) {
  run_calls("class P { function F() : String { return typeof print; } }",
            {{"P", "F", {}, "undefined"}});
}

TEST_F(JScriptClasses, RunTimeErrorsPointAtTheUsersLine) {
  cdc_call_t *p = compile(CDC_LANG_JSCRIPT,
                          "class Thrower {\n"
                          "  var a : int = 1;\n"
                          "  function Go() {\n"
                          "    throw new Error('went wrong');\n"
                          "  }\n"
                          "}\n");
  ASSERT_NE(p, nullptr) << captured();
  call_and_wait(p, "Thrower", "Go", CDC_RET_STR);
  EXPECT_EQ(take_str(p), "<null>");
  EXPECT_NE(captured().find("Error: went wrong"), std::string::npos) << captured();
  EXPECT_NE(captured().find("source:4"), std::string::npos) << captured();
  api->end_assembly(p);

  // A method written before the constructor comes after it in the generated code: its line
  // is still the user's.
  captured().clear();
  p = compile(CDC_LANG_JSCRIPT,
              "class Early {\n"
              "  function Go() : int {\n"
              "    return this.missing.field;\n"
              "  }\n"
              "  function Early() {\n"
              "  }\n"
              "}\n");
  ASSERT_NE(p, nullptr) << captured();
  call_and_wait(p, "Early", "Go", CDC_RET_STR);
  EXPECT_EQ(take_str(p), "<null>");
  EXPECT_NE(captured().find("TypeError"), std::string::npos) << captured();
  EXPECT_NE(captured().find("source:3"), std::string::npos) << captured();
  api->end_assembly(p);
}

TEST_F(JScriptClasses, CompileErrorsInTheCompilersForm) {
  struct Case {
    const char *source;
    const char *line;
  };
  const Case cases[] = {
      {"class A {\n var x : = 3;\n}", "(2,10) : error JS1010: Expected identifier"},
      {"package P {\n  var x = 1;\n}", "(2,3) : error JS1002: Syntax error"},
      {"return 5;", "(1,1) : error JS1018: 'return' statement outside of function"},
      {"class C { function f() { break; } }",
       "(1,26) : error JS1019: Can't have 'break' outside of loop"},
      {"var s = 'abc\n';", "(1,9) : error JS1015: Unterminated string constant"},
      {"class D {\n  function f() {\n    var x = (1 + 2;\n  }\n}",
       "(3,19) : error JS1006: Expected ')'"},
      {"class E extends E { }", "Cyclic inheritance"},
      {"class F {\n  function g() : int { return 1 }\n  function h( { }\n}",
       "(3,15) : error JS1010: Expected identifier"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.source);
    const std::string report = compile_error(c.source);
    EXPECT_EQ(report.rfind("Error : thread_dotnet()\n", 0), 0u) << report;
    EXPECT_NE(report.find(c.line), std::string::npos) << report;
  }
}

TEST_F(JScriptClasses, ConstructorFunctionsStillWork) {
  // Untyped ECMAScript beside a class: both callable by name.
  run_calls(
      R"js(
function Old() {}
Old.prototype.hi = function (x) { return 'old ' + x; };
class New { function hi(x) { return 'new ' + new Old().hi(x); } }
)js",
      {{"Old", "hi", {arg_str(s2_)}, "old Bob"}, {"New", "hi", {arg_str(s2_)}, "new old Bob"}});
  // ECMAScript the front end does not read (the engine's later additions) still runs as it is.
  run_calls(
      "function Pow() {}\nPow.prototype.f = function () { var a = 1; return [2 ** 10, {a}.a]; };",
      {{"Pow", "f", {}, "1024,1"}});
}

}  // namespace
}  // namespace kx::test
