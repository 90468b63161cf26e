// jsc_eval_*: results, failure values and the messages that reach the host.

int main() {
  assert(jsc_eval_str("1+2") == "3", "1+2 as text");
  assert(jsc_eval_u64("7/2") == 0, "3.5 is not an unsigned integer");
  assert(jsc_eval_s64("-7*6") == -42, "signed integer");
  assert(jsc_eval_dbl("7/2") == 3.5, "7/2 as double");
  assert(jsc_eval_str("'caf\u00e9'.toUpperCase()") == "CAF\u00c9", "text keeps its characters");
  assert(host_messages() == "", "no message for good expressions: " + host_messages());

  // A syntax error: the report, then NaN.
  assert(is_nan(jsc_eval_dbl("1 +* 2")), "syntax error gives NaN");
  assert(host_messages().findFirst("SyntaxError") >= 0, "syntax error reported");
  assert(host_messages().findFirst("Out of memory") < 0, "not an out-of-memory report");
  clear_host_messages();

  // A failed text evaluation leaves the string empty, not the previous result.
  assert(jsc_eval_str("'first'") == "first", "first");
  assert(jsc_eval_str("undefined") == "", "undefined gives an empty string");
  assert(host_messages().findFirst("null or undefined") >= 0, "undefined reported");
  clear_host_messages();

  // The expression cannot be converted: out of memory, and the failure value of each form.
  int64 live = host_heap_live();
  host_heap_fail_after(1);
  double d = jsc_eval_dbl("1");
  host_heap_fail_after(1);
  uint64 u = jsc_eval_u64("1");
  host_heap_fail_after(1);
  string s = jsc_eval_str("1");
  host_heap_fail_after(-1);
  assert(is_nan(d) && u == 0 && s == "", "failure values");
  assert(host_messages() == "Out of memory.\nOut of memory.\nOut of memory.\n",
         "one message each: " + host_messages());
  assert(host_heap_live() == live, "no host block lost");
  return 0;
}
