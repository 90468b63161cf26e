// Argument passing of every kind through the native convention, and the host exports.
int main() {
  pointer_t p = probe_ptr(0x1234567890);
  assert(!p.is_null(), "non-null pointer");
  assert(p.addr() == 0x1234567890, "pointer value survives");
  assert(probe_addr(p) == 0x1234567890, "pointer passed back by value");
  pointer_t z;
  assert(z.is_null() && probe_addr(z) == 0, "new pointer_t is null");
  assert(probe_ptr(0) == z && !(p == z), "opEquals");

  assert(probe_sum(0.5, -3000000000, 4000000000, -5, 0.25) == 1000000000 - 4.25, "mixed arguments");
  assert(probe_numbers0() == 7.5, "no arguments");
  assert(probe_numbers1(4000000001) == 2000000000.5, "uint beyond int's range");
  assert(probe_numbers3(-7, 0.25, 4000000000) == -7000 + 0.25 + 2000000000, "int, double, uint");
  assert(probe_numbers3d(1, 0.5, 0.125) == 0.5, "three doubles in order");
  assert(probe_numbers4(1, 2, 3, 4) == 3, "four doubles");
  assert(probe_add64(-9000000000000000000, 18000000000000000000) == 9000000000000000000, "64-bit");

  string txt;
  assert(probe_roundtrip("a\u00e9\u20ac\U0001F600z", txt) == 6, "UTF-16 length incl. surrogate pair");
  assert(txt == "a\u00e9\u20ac\U0001F600z", "UTF-8 round trip");
  assert(probe_roundtrip("", txt) == 0 && txt == "", "empty string");
  txt = "x";
  probe_null_text(txt);
  assert(txt == "", "a null text empties the string");

  assert(probe_area("shared") == "shared", "string area by reference");
  assert(probe_nothing() == 42, "C-convention entry");

  set_errno(0);
  probe_errno(34);
  assert(get_errno() == 34, "errno handed over");

  clear_host_messages();
  probe_message("first\n");
  probe_message("second\n");
  assert(host_messages() == "first\nsecond\n", "message output collected");
  clear_host_messages();
  assert(host_messages() == "", "cleared");
  return 0;
}
