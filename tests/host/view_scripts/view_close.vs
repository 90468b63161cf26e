// A script closes its views itself: close() waits until the window has gone, also for one the
// user closed before, and refuses a view that is not open or was released.
string refusal(view@ v) {
  try {
    v.close();
  } catch {
    return getExceptionInfo();
  }
  return "";
}

int main() {
  uint8[] plane(256 * 256);
  view@[] views = {view(1, "closed 1"), view(2, "closed 2"), view(3, "closed 3")};
  views[1].add(VIEW_TINTED, 0xFF2060A0, plane);
  for (uint i = 0; i < views.length(); ++i) views[i].open();
  for (uint i = 0; i < views.length(); ++i) {
    assert(views[i].is_open(), "open " + i);
    assert(views[i].close(), "close " + i);
    assert(!views[i].is_open(), "gone " + i);
    assert(!views[i].closed(), "not by its Close button " + i);
    assert(views[i].wait(0), "its wait ends " + i);
    assert(views[i].close(), "closing again " + i);
  }
  view never(1, "never opened");
  assert(refusal(never).findFirst("not open") >= 0, "not open");
  view gone(1, "released");
  gone.open();
  gone.release();
  assert(refusal(gone).findFirst("released") >= 0, "released");
  return 0;
}
