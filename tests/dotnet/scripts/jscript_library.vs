// A JScript library through the bridge: calls with and without arguments, waiting, results,
// the busy handle and the argument checks.

const string kSource =
    "function Calc() {}\n"
    "Calc.prototype.add = function (a, b) { return a + b; };\n"
    "Calc.prototype.join = function (a, b, c, d) { return [a, b, c, d].join('|'); };\n"
    "Calc.prototype.none = function () { return arguments.length; };\n"
    "Calc.prototype.slow = function (ms) { var t = Date.now(); while (Date.now() - t < ms) {} return 'done'; };\n"
    "Calc.prototype.fail = function () { throw new Error('thrown by fail'); };\n";

int main() {
  string[] refs;
  int64 live = host_heap_live();
  pointer_t h = dotnet_begin_jsc(refs, kSource);
  assert(!h.is_null(), "compiles: " + host_messages());

  // Arguments of every kind, in order.
  any[] args = {any(int(-3)), any(uint(4)), any(2.5), any("x")};
  assert(dotnet_call_str(h, "Calc", "join", args) == 0, "call posted");
  assert(dotnet_wait_func(h, 0xFFFFFFFF) == 0, "call finished");
  assert(dotnet_wait_func(h, 0) == 0, "waiting again after the end");
  assert(dotnet_ret_str(h) == "-3|4|2.5|x", "joined arguments");

  any[] two = {any(2), any(0.5)};
  dotnet_call_dbl(h, "Calc", "add", two);
  dotnet_wait_func(h, 0xFFFFFFFF);
  assert(dotnet_ret_dbl(h) == 2.5, "2 + 0.5");

  // An empty argument array is the form without arguments.
  any[] empty;
  dotnet_call_s64(h, "Calc", "none", empty);
  dotnet_wait_func(h, 0xFFFFFFFF);
  assert(dotnet_ret_s64(h) == 0, "no arguments");
  dotnet_call_void(h, "Calc", "none");
  assert(dotnet_wait_func(h, 0xFFFFFFFF) == 0, "void call finished");
  assert(dotnet_wait_func(h, 0) != 0, "nothing left to wait for");

  // A busy handle: 255, and the pending call goes on unchanged.
  any[] ms = {any(300)};
  assert(dotnet_call_str(h, "Calc", "slow", ms) == 0, "slow call posted");
  assert(dotnet_call_dbl(h, "Calc", "add", two) == 255, "busy");
  assert(dotnet_wait_func(h, 0) != 0, "wait 0 polls");
  assert(dotnet_wait_func(h, 0xFFFFFFFF) == 0, "slow call finished");
  assert(dotnet_call_dbl(h, "Calc", "add", two) == 255, "result not fetched yet");
  assert(dotnet_ret_str(h) == "done", "slow result");
  assert(host_messages() == "", "quiet so far: " + host_messages());

  // An element that is neither number nor string: refused, no call started.
  dictionary dict;
  any[] bad = {any(1), any(dict)};
  assert(dotnet_call_u64(h, "Calc", "add", bad) == 0, "refused call returns 0");
  assert(host_messages() == "Caught an exception.\n", "refused element: " + host_messages());
  assert(dotnet_wait_func(h, 0) != 0, "no call was started");
  clear_host_messages();

  // Such an element and, after it, a string that cannot be copied: out of memory wins.
  any[] bad_then_text = {any(dict), any("text")};
  host_heap_fail_after(3);  // class and method names are copied first
  assert(dotnet_call_u64(h, "Calc", "add", bad_then_text) == 0, "refused call returns 0");
  host_heap_fail_after(-1);
  assert(host_messages() == "Out of memory.\n", "last failure decides: " + host_messages());
  clear_host_messages();

  // A failing method: its error at the wait, then the failure value.
  dotnet_call_u64(h, "Calc", "fail");
  dotnet_wait_func(h, 0xFFFFFFFF);
  assert(host_messages().findFirst("thrown by fail") >= 0, "method error: " + host_messages());
  assert(dotnet_ret_u64(h) == 0, "failure value");
  clear_host_messages();

  pointer_t ended = dotnet_end(h);
  assert(ended.is_null(), "dotnet_end gives null");
  assert(host_heap_live() == live, "every host copy released");

  // Ended while a call runs: the end waits for it, and the call's copies are released too.
  pointer_t busy = dotnet_begin_jsc(refs, kSource);
  any[] text_args = {any(200), any("unused text")};
  assert(dotnet_call_str(busy, "Calc", "slow", text_args) == 0, "posted");
  dotnet_end(busy);
  assert(host_heap_live() == live, "nothing of the running call kept");
  assert(host_messages() == "", "quiet end: " + host_messages());

  // The source cannot be converted.
  host_heap_fail_after(1);
  pointer_t none = dotnet_begin_jsc(refs, kSource);
  host_heap_fail_after(-1);
  assert(none.is_null() && host_messages() == "Out of memory.\n", "begin without memory");
  assert(host_heap_live() == live, "nothing kept after the failed begin");
  clear_host_messages();

  // A source that does not compile.
  pointer_t broken = dotnet_begin_jsc(refs, "function (");
  assert(broken.is_null(), "no handle");
  assert(host_messages().findFirst("Error : thread_dotnet()\n") == 0, "report: " + host_messages());
  assert(host_messages().findFirst("Out of memory") < 0, "no out-of-memory message");
  return 0;
}
