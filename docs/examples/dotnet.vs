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
  // 0 and errno 0: started. A refused call (an argument of a type no call takes) sets errno.
  assert(dotnet_call_str(lib, "Greeter", "hello", args) == 0 && get_errno() == 0, "started");
  // 1 while the call runs; errno ends the loop when there is nothing to wait for.
  while (dotnet_wait_func(lib, 1000) != 0 && get_errno() == 0) {}
  assert(get_errno() == 0, "the call succeeded (its error, if any, is on standard error)");
  // Fetching the result makes the handle ready for the next call.
  assert(dotnet_ret_str(lib) == "Hello, world!", "the result");
  dotnet_end(lib);
  return 0;
}
