// JScript: evaluate expressions, compile a small library and call it on its worker thread.
const string kSource =
    "function Greeter() {}\n"
    "Greeter.prototype.hello = function (name) { return 'Hello, ' + name + '!'; };\n";

int main() {
  assert(jsc_eval_dbl("Math.sqrt(16) + 0.5") == 4.5, "a double");
  assert(jsc_eval_str("'abc'.toUpperCase()") == "ABC", "a string");

  string[] references;  // assemblies to reference; JScript needs none
  pointer_t lib = dotnet_begin_jsc(references, kSource);
  assert(!lib.is_null(), "compiled (the compiler's messages are on standard error)");
  any[] args = {any("world")};
  assert(dotnet_call_str(lib, "Greeter", "hello", args) == 0, "call started");
  while (dotnet_wait_func(lib, 1000) != 0) {}
  // Fetching the result makes the handle ready for the next call.
  assert(dotnet_ret_str(lib) == "Hello, world!", "the result");
  dotnet_end(lib);
  return 0;
}
