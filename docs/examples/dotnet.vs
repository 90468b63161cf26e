// JScript: evaluate expressions, compile a small library and call it on its worker thread.
const string kSource =
    "import System;\n"
    "package Greetings {\n"
    "  class Greeter {\n"
    "    static var calls : int = 0;\n"
    "    function Hello(name : String) : String { calls++; return 'Hello, ' + name + '!'; }\n"
    "    function Twice(x : double) : int { return 2 * x; }\n"
    "  }\n"
    "}\n";

int main() {
  assert(jsc_eval_dbl("Math.sqrt(16) + 0.5") == 4.5, "a double");
  assert(jsc_eval_str("'abc'.toUpperCase()") == "ABC", "a string");

  string[] references;  // assemblies to reference; JScript needs none for mscorlib and System
  pointer_t lib = dotnet_begin_jsc(references, kSource);
  assert(!lib.is_null(), "compiled (the compiler's messages are on standard error)");
  any[] args = {any("world")};
  // The class by its full name; the method chosen by the argument types. 0 and errno 0:
  // started; a refused call (an argument of a type no call takes) sets errno.
  assert(dotnet_call_str(lib, "Greetings.Greeter", "Hello", args) == 0 && get_errno() == 0,
         "started");
  // 1 while the call runs; errno ends the loop when there is nothing to wait for.
  while (dotnet_wait_func(lib, 1000) != 0 && get_errno() == 0) {}
  assert(get_errno() == 0, "the call succeeded (its error, if any, is on standard error)");
  // Fetching the result makes the handle ready for the next call.
  assert(dotnet_ret_str(lib) == "Hello, world!", "the result");
  any[] x = {any(2.75)};
  dotnet_call_s64(lib, "Greetings.Greeter", "Twice", x);
  dotnet_wait_func(lib, 0xFFFFFFFF);
  assert(dotnet_ret_s64(lib) == 5, "an int result: 5.5 converted to int");
  dotnet_end(lib);
  return 0;
}
