// A view opens at once over copies of the script's arrays, can be polled, waited on with a time
// limit and released; counts of 0 and 1 and kinds the view does not draw are accepted.
int main() {
  uint8[] values(256);
  for (uint i = 0; i < 256; ++i) values[i] = uint8(i);
  uint8[] one_point = {10, 20};
  view v(1, "lifecycle");
  v.add(VIEW_VALUE_DOTS, 0xFF0000FF, values);
  v.add(VIEW_LINE_X, 0xFF00FF00, one_point);     // one point: nothing drawn
  v.add(VIEW_SCATTER, 0xFFFF0000, one_point, 0);  // no points
  v.add(VIEW_COLOR_IMAGE, 0, null);               // not drawn in 1-D: no data needed
  v.open();
  values.resize(0);  // the window keeps its own copy
  assert(v.is_open(), "open");
  assert(!v.closed(), "not closed by its button");
  assert(!v.wait(30), "still open after 30 ms");

  string again;
  try {
    v.open();
  } catch {
    again = getExceptionInfo();
  }
  assert(again.findFirst("already open") >= 0, again);
  try {
    v.add(VIEW_VALUE_DOTS, 0, values);
  } catch {
    again = getExceptionInfo();
  }
  assert(again.findFirst("add elements before open") >= 0, again);

  v.release();
  string released;
  try {
    v.wait(0);
  } catch {
    released = getExceptionInfo();
  }
  assert(released.findFirst("released") >= 0, released);

  view empty(3, "");  // no elements and an empty title
  empty.open();
  assert(empty.is_open(), "empty view open");
  return 0;
}
