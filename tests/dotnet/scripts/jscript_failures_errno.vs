// Failures of compiling, calling and evaluating hand EINVAL to the script, a started call 0,
// and the reference's wait loop ends on every failure.

const string kSource =
    "function Calc() {}\n"
    "Calc.prototype.add = function (a, b) { return a + b; };\n"
    "Calc.prototype.fail = function () { throw new Error('thrown by fail'); };\n";

const int EINVAL = 22;

// The loop of the reference, with a bound so that a regression fails instead of hanging.
uint waits_until_done(pointer_t h) {
  uint rounds = 0;
  while (dotnet_wait_func(h, 1000) != 0 && get_errno() == 0) {
    if (++rounds > 50) break;
  }
  return rounds;
}

int main() {
  string[] refs;
  set_errno(EINVAL);
  pointer_t h = dotnet_begin_jsc(refs, kSource);
  assert(!h.is_null(), "compiles: " + host_messages());
  assert(get_errno() == 0, "a compiled library: errno 0");

  // Elements a call does not take: refused at once, with the message and EINVAL.
  dictionary dict;
  any[][] refused = {{any(true)}, {any(1), any(false)}, {any(dict)}, {any(2.5), any(@dict)}};
  for (uint i = 0; i < refused.length(); i++) {
    set_errno(0);
    assert(dotnet_call_s64(h, "Calc", "add", refused[i]) == 0, "refused call " + i + " returns 0");
    assert(get_errno() == EINVAL, "refused call " + i + ": errno " + get_errno());
    assert(host_messages() == "Caught an exception.\n", "refused call " + i + ": " + host_messages());
    clear_host_messages();
    assert(waits_until_done(h) == 0, "refused call " + i + ": the wait loop ends at once");
    set_errno(0);
    assert(dotnet_wait_func(h, 0) != 0 && get_errno() == EINVAL,
           "refused call " + i + ": nothing to wait for, errno " + get_errno());
  }

  // A started call clears errno; a good one leaves it 0 through the wait and the fetch.
  any[] two = {any(2), any(3)};
  set_errno(EINVAL);
  assert(dotnet_call_s64(h, "Calc", "add", two) == 0 && get_errno() == 0, "started, errno 0");
  while (dotnet_wait_func(h, 1000) != 0) {}
  assert(get_errno() == 0, "finished without an error: errno " + get_errno());
  assert(dotnet_ret_s64(h) == 5 && get_errno() == 0, "2 + 3 without an error");

  // A method that throws: EINVAL once the call is over, so its 0 is told from a real 0.
  assert(dotnet_call_s64(h, "Calc", "fail") == 0 && get_errno() == 0, "failing call started");
  while (dotnet_wait_func(h, 1000) != 0) {}
  assert(get_errno() == EINVAL, "the failed call: errno " + get_errno());
  assert(dotnet_ret_s64(h) == 0 && get_errno() == EINVAL, "failure value, errno still set");
  assert(host_messages().findFirst("thrown by fail") >= 0, "method error: " + host_messages());
  clear_host_messages();
  dotnet_end(h);

  // A source that does not compile: null and EINVAL.
  set_errno(0);
  pointer_t broken = dotnet_begin_jsc(refs, "function (");
  assert(broken.is_null(), "a syntax error does not compile");
  assert(get_errno() == EINVAL, "compile failure: errno " + get_errno());
  clear_host_messages();

  // Evaluations: an error gives EINVAL; a value that is no integer gives 0 with errno 0.
  set_errno(EINVAL);
  assert(jsc_eval_s64("6 * 7") == 42 && get_errno() == 0, "a good evaluation clears errno");
  assert(jsc_eval_s64("42.7") == 0 && get_errno() == 0 && host_messages() == "",
         "no integer: 0 without an error");
  double bad = jsc_eval_dbl("1 +* 2");
  assert(bad != bad && get_errno() == EINVAL, "syntax error: EINVAL");
  assert(host_messages() != "", "the evaluation's error is on the message output");
  clear_host_messages();
  return 0;
}
