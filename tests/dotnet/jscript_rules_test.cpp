// What JScript .NET's class rules decide: visibility, interfaces and abstract classes, final,
// override and hide, expando classes, overloads chosen by declared types, and which methods
// a call from outside finds. No Mono is started here.
#include <string>

#include "jscript_fixture.h"

namespace kx::test {
namespace {

// A source that must not compile and a fragment of its one-line report.
struct Refused {
  const char *source;
  const char *report;
};

class JScriptRules : public JScriptClasses {
 protected:
  void expect_refused(const Refused *cases, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      SCOPED_TRACE(cases[i].source);
      const std::string report = compile_error(cases[i].source);
      EXPECT_EQ(report.rfind("Error : thread_dotnet()\n", 0), 0u) << report;
      EXPECT_NE(report.find(cases[i].report), std::string::npos) << report;
      // One message, on one line.
      EXPECT_EQ(report.find('\n', report.find(cases[i].report)), report.size() - 1) << report;
    }
  }
};

TEST_F(JScriptRules, VisibilityReachesWhereItSays) {
  // private: the declaring class only; protected: it and derived classes; internal: its
  // package; public, the default: everyone.
  run_calls(R"js(
package Bank {
  class Account {
    private var balance : double = 0;
    protected var owner : String = "nobody";
    internal var branch : String = "main";
    public var id : int = 7;
    private function Audit() : String { return "audit " + balance; }
    function Deposit(x : double) : double { balance += x; return balance; }
    function Same(other : Account) : double { return other.balance; }
    function Report() : String { return this.Audit(); }
  }
  class Savings extends Account {
    function Owner() : String { owner = "saver"; return this.owner; }
  }
  class Teller {
    function Branch() : String { var a : Account = new Account(); return a.branch; }
  }
}
class Outside {
  function Id() : int { var a : Bank.Account = new Bank.Account(); return a.id; }
}
)js",
            {{"Bank.Account", "Deposit", {arg_dbl(2.5)}, "2.5"},
             {"Bank.Account", "Report", {}, "audit 0"},
             {"Bank.Savings", "Owner", {}, "saver"},
             {"Bank.Teller", "Branch", {}, "main"},
             {"Outside", "Id", {}, "7"},
             // Private members stay out of reach of calls from outside too.
             {"Bank.Account", "Audit", {}, "!method 'Audit' not found"}});
  const Refused cases[] = {
      {"class A { private var secret : int = 1; }\n"
       "class B { function F() : int { var a : A = new A(); return a.secret; } }",
       "(2,61) : error JS1123: 'secret' is not accessible from this scope"},
      // Not even a derived class reaches a private member.
      {"class A { private var s : int = 1; }\nclass B extends A { function F() : int { return s; } "
       "}",
       "(2,49) : error JS1123: 's' is not accessible from this scope"},
      {"class A { private function H() { } }\nclass B extends A { function F() { this.H(); } }",
       "error JS1123: 'H' is not accessible from this scope"},
      {"class A { protected function P() : int { return 1; } }\n"
       "class C { function F() : int { return new A().P(); } }",
       "error JS1123: 'P' is not accessible from this scope"},
      {"package P { class A { internal var n : int = 1; } }\n"
       "package Q { class B { function F() : int { var a : P.A = new P.A(); return a.n; } } }",
       "error JS1123: 'n' is not accessible from this scope"},
      {"class A { private static var k : int = 3; }\nclass B { function F() : int { return A.k; } "
       "}",
       "error JS1123: 'k' is not accessible from this scope"},
  };
  expect_refused(cases, std::size(cases));
}

TEST_F(JScriptRules, InterfacesAndAbstractClasses) {
  run_calls(R"js(
interface IShape { function Area() : double; function get Name() : String; }
interface ISolid extends IShape { function Volume() : double; }
abstract class Base implements ISolid {
  function get Name() : String { return "base"; }
  abstract function Volume() : double;
}
class Cube extends Base {
  var side : double = 2;
  function Area() : double { return 6 * side * side; }
  function Volume() : double { return side * side * side; }
  function Describe() : String { var s : IShape = this; return s.Name + " " + s.Area(); }
}
abstract class Half { abstract function F() : int; }
class StillHalf extends Half { function G() : int { return 1; } }
)js",
            {{"Cube", "Volume", {}, "8"},
             {"Cube", "Describe", {}, "base 24"},
             {"Base", "Volume", {}, "!abstract"},
             // A class left with an abstract member of its base cannot be created either.
             {"StillHalf", "G", {}, "!abstract"}});
  const Refused cases[] = {
      {"interface I { function F() : int; }\nclass C implements I { function G() : int { return 1; "
       "} }",
       "(2,1) : error JS1128: Class 'C' must provide an implementation for 'I.F'"},
      // The parameter types are part of what must be implemented; so are base interfaces.
      {"interface I { function F(x : int); }\nclass C implements I { function F(x : String) { } }",
       "error JS1128: Class 'C' must provide an implementation for 'I.F'"},
      {"interface I { function F(); }\ninterface J extends I { }\nclass C implements J { }",
       "error JS1128: Class 'C' must provide an implementation for 'I.F'"},
      {"abstract class A { }\nclass B { function F() { return new A(); } }",
       "(2,33) : error JS1214: It is not possible to construct an instance of an abstract class"},
      {"abstract class A { abstract function F(); }\nclass B extends A { }\n"
       "class C { function G() { return new B(); } }",
       "error JS1214: It is not possible to construct an instance of an abstract class"},
      {"interface I { }\nclass C { function G() { return new I(); } }", "error JS1214"},
      {"class A { }\nclass B implements A { }", "(2,1) : error JS1129: 'A' is not an interface"},
      // An abstract method has nothing to call.
      {"abstract class A { abstract function F() : int; }\n"
       "class B extends A { function F() : int { return super.F(); } }",
       "error JS1189: 'A.F' is abstract and cannot be called"},
  };
  expect_refused(cases, std::size(cases));
}

TEST_F(JScriptRules, FinalOverrideAndHide) {
  // A derived method overrides by default (override says so); hide keeps the base's method
  // for code that knows the object as the base class.
  run_calls(R"js(
class Base {
  function Name() : String { return "base"; }
  final function Id() : String { return "id"; }
  function Show() : String { return Name() + "/" + Id(); }
}
class Derived extends Base {
  override function Name() : String { return "derived"; }
  hide function Id() : String { return "own id"; }
  function AsBase() : String { var b : Base = this; return b.Id() + "/" + Id(); }
}
)js",
            {{"Derived", "Show", {}, "derived/id"},
             {"Derived", "Id", {}, "own id"},
             {"Derived", "AsBase", {}, "id/own id"},
             {"Base", "Show", {}, "base/id"}});
  const Refused cases[] = {
      {"final class A { }\nclass B extends A { }",
       "(2,1) : error JS1134: Type 'A' cannot be extended"},
      {"interface I { }\nclass B extends I { }", "error JS1134: Type 'I' cannot be extended"},
      {"class A { final function F() { } }\nclass B extends A { function F() { } }",
       "(2,21) : error JS1174: 'A.F' is final and cannot be overridden"},
      {"class A { }\nclass B extends A { override function F() { } }",
       "(2,30) : error JS1180: 'F' is marked 'override' but there is no base class method to "
       "override"},
      // Another parameter type is another method: nothing to override.
      {"class A { function F(x : int) { } }\nclass B extends A { override function F(x : String) { "
       "} }",
       "error JS1180"},
      {"class A { function F() { } }\nclass B extends A { override hide function F() { } }",
       "error JS1178: 'override' and 'hide' cannot be used together"},
      {"abstract final class A { }", "(1,1) : error JS1209: A final class cannot be abstract"},
      {"abstract class A { abstract final function F(); }",
       "error JS1209: A final member cannot be abstract"},
      {"abstract class A { abstract function F(); }\nclass B extends A { hide function F() { } }",
       "error JS1172: 'F' hides the abstract method of 'A'"},
  };
  expect_refused(cases, std::size(cases));
}

TEST_F(JScriptRules, ExpandoClasses) {
  // An expando instance takes new properties through []; they are apart from its fields.
  run_calls(R"js(
expando class CExpandoExample { var x : int = 10; }
class Use {
  function Run() : String {
    var testClass : CExpandoExample = new CExpandoExample;
    var testObject : Object = new Object;
    testClass["x"] = "ten";
    testObject["x"] = "twelve";
    return [testClass.x, testClass["x"], testObject.x, testObject["x"]].join(",");
  }
  function Fresh() : String { var c : CExpandoExample = new CExpandoExample; return "" + c["y"]; }
}
)js",
            {{"Use", "Run", {}, "10,ten,twelve,twelve"}, {"Use", "Fresh", {}, "undefined"}});
  const Refused cases[] = {
      {"class P { var x : int; }\nclass U { function F() { var p : P = new P(); p.y = 1; } }",
       "(2,48) : error JS1151: Objects of type 'P' do not have such a member"},
      {"class P { var x : int; }\nclass U { function F() { var p : P = new P(); p[\"y\"] = 1; } }",
       "error JS1151: Objects of type 'P' do not have such a member"},
      // On an expando instance too, new properties are reached with [] only.
      {"expando class E { }\nclass U { function F() { var e : E = new E(); e.y = 1; } }",
       "error JS1151: Objects of type 'E' do not have such a member"},
  };
  expect_refused(cases, std::size(cases));
}

TEST_F(JScriptRules, OverloadsChosenByDeclaredTypes) {
  // Where the argument types are known the compiler picks the overload; an untyped value is
  // a Number (a double) when the call runs.
  run_calls(R"js(
class Show {
  function Of(x : int) : String { return "int " + x; }
  function Of(x : double) : String { return "double " + x; }
  function Of(x : String) : String { return "String " + x; }
  function Of(x : long, y : int) : String { return "long,int"; }
  function Of(x : double, y : double) : String { return "double,double"; }
  function Int() : String { var i : int = 7; return Of(i); }
  function Dbl() : String { var d : double = 7; return Of(d); }
  function Lit() : String { return Of(7) + "/" + Of(-7.5) + "/" + Of("7"); }
  function Pair() : String { var i : int = 1; return Of(i, 2) + "/" + Of(1.5, i); }
  function Late() : String { var o = 7; return Of(o); }
}
class Other {
  function Call() : String { var s : Show = new Show(); var b : byte = 3; return s.Of(b); }
}
class Made {
  var how : String;
  function Made() { how = "none"; }
  function Made(x : int) { how = "int"; }
  function Made(x : double) { how = "double"; }
  static function Both() : String {
    var i : int = 2, o = 2;
    return new Made(i).how + "/" + new Made(2.5).how + "/" + new Made(o).how;
  }
}
)js",
            {{"Show", "Int", {}, "int 7"},
             {"Show", "Dbl", {}, "double 7"},
             {"Show", "Lit", {}, "int 7/double -7.5/String 7"},
             {"Show", "Pair", {}, "long,int/double,double"},
             {"Show", "Late", {}, "double 7"},
             // A byte widens to int before double.
             {"Other", "Call", {}, "int 3"},
             // Constructors too.
             {"Made", "Both", {}, "int/double/double"}});
}

TEST_F(JScriptRules, CallsFromOutsideFindInstanceAndOwnStaticMethods) {
  // The lookup of a call by name: public instance methods of the class and its bases, public
  // static methods of the class itself, not those of its bases.
  run_calls(R"js(
class Base {
  static function Made() : String { return "base static"; }
  function Inst() : String { return "inst"; }
}
class Derived extends Base { static function Own() : String { return "own static"; } }
)js",
            {{"Derived", "Own", {}, "own static"},
             {"Derived", "Inst", {}, "inst"},
             {"Base", "Made", {}, "base static"},
             {"Derived", "Made", {}, "!method 'Made' not found"}});
}

}  // namespace
}  // namespace kx::test
