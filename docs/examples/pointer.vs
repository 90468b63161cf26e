// Native handles in pointer_t, and the typedefs time_t and size_t.
int main() {
  pointer_t none;
  assert(none.is_null() && none.addr() == 0, "a new pointer_t is null");
  pointer_t g = rand_open_mt32(1);  // a plug-in function that hands out a handle
  assert(!g.is_null() && !(g == none), "a live handle");
  pointer_t copy = g;
  assert(copy == g, "copies compare equal");
  rand_close(g);
  time_t seconds = 1700000000;
  size_t bytes = 4096;
  print("time_t holds " + seconds + ", size_t holds " + bytes);
  return 0;
}
