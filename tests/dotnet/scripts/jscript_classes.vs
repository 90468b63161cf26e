// JScript .NET classes through the plug-in: a class in a package called by its full name, the
// method chosen by the argument types, typed results, static fields between calls, and the
// compiler's message for a source that does not compile.

const string kSource =
    "package Geometry.Plane {\n"
    "  class Point {\n"
    "    var x : double; var y : double;\n"
    "    static var made : int = 0;\n"
    "    function Point() { made++; }\n"
    "    function Dist(a : double, b : double) : double { x = a; y = b; return Math.sqrt(x * x + y * y); }\n"
    "    function Kind(v : long) : String { return 'long ' + v; }\n"
    "    function Kind(v : double) : String { return 'double ' + v; }\n"
    "    function Kind(v : String) : String { return 'text ' + v; }\n"
    "    function Made() : int { return made; }\n"
    "    function Wrap(v : double) : int { return v; }\n"
    "  }\n"
    "}\n";

string call_str(pointer_t h, const string &in func, any[] args) {
  assert(dotnet_call_str(h, "Geometry.Plane.Point", func, args) == 0, func + " posted");
  assert(dotnet_wait_func(h, 0xFFFFFFFF) == 0, func + " finished");
  return dotnet_ret_str(h);
}

int main() {
  string[] refs;
  pointer_t h = dotnet_begin_jsc(refs, kSource);
  assert(!h.is_null(), "compiles: " + host_messages());

  any[] legs = {any(3.0), any(4.0)};
  dotnet_call_dbl(h, "Geometry.Plane.Point", "Dist", legs);
  dotnet_wait_func(h, 0xFFFFFFFF);
  assert(dotnet_ret_dbl(h) == 5.0, "3-4-5 triangle");

  // int64 binds to long, double to double, a string to String.
  any[] i = {any(int64(-7))};
  assert(call_str(h, "Kind", i) == "long -7", "int64 argument");
  any[] d = {any(0.5)};
  assert(call_str(h, "Kind", d) == "double 0.5", "double argument");
  any[] s = {any("seven")};
  assert(call_str(h, "Kind", s) == "text seven", "string argument");

  // An int result wraps as int does.
  any[] big = {any(4294967301.0)};
  dotnet_call_s64(h, "Geometry.Plane.Point", "Wrap", big);
  dotnet_wait_func(h, 0xFFFFFFFF);
  assert(dotnet_ret_s64(h) == 5, "2^32 + 5 as int");

  // Every call made an instance; the static count stays between calls.
  any[] none;
  assert(call_str(h, "Made", none) == "6", "static field kept: " + host_messages());
  assert(host_messages() == "", "quiet so far: " + host_messages());

  // A method that does not bind: the error at the wait, then the failure value.
  any[] two = {any("a"), any("b")};
  dotnet_call_dbl(h, "Geometry.Plane.Point", "Dist", two);
  dotnet_wait_func(h, 0xFFFFFFFF);
  assert(host_messages().findFirst("method 'Dist' not found") >= 0, "no binding: " + host_messages());
  assert(is_nan(dotnet_ret_dbl(h)), "NaN after the failed call");
  clear_host_messages();
  dotnet_end(h);

  // A syntax error: the compiler's line for the user's line and column.
  pointer_t broken = dotnet_begin_jsc(refs, "class A {\n  function f() : int {\n    return 1 +;\n  }\n}\n");
  assert(broken.is_null(), "no handle");
  assert(host_messages() == "Error : thread_dotnet()\n(3,15) : error JS1002: Syntax error\n",
         "report: " + host_messages());
  return 0;
}
