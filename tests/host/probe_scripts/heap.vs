// Failure injection of the host heap.
int main() {
  int64 live = host_heap_live();
  assert(probe_alloc(), "allocations work");
  assert(host_heap_live() == live, "probe releases what it takes");
  host_heap_fail_after(1);
  assert(!probe_alloc(), "the next allocation fails");
  host_heap_fail_after(2);
  assert(!probe_alloc(), "the second allocation (realloc) fails");
  host_heap_fail_after(-1);
  assert(probe_alloc(), "switched off again");
  assert(host_heap_live() == live, "no block lost on the failure paths");
  string txt;
  host_heap_fail_after(1);
  uint r = probe_roundtrip("abc", txt);
  host_heap_fail_after(-1);
  assert(r == 0xFFFFFFFF, "host copy fails when the heap is exhausted");
  return 0;
}
