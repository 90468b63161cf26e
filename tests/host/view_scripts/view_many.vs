// Many views open at once; past the host's limit a clear exception instead of a window.
int main() {
  uint8[] plane(65536, 200);
  view@[] views;
  string refused;
  try {
    for (int i = 0; i < 100; ++i) {
      view v(2, "view " + i);
      v.add(VIEW_TINTED, 0xFF3060A0, plane);
      v.open();
      views.insertLast(v);
    }
  } catch {
    refused = getExceptionInfo();
  }
  assert(views.length() == 64, "64 views open, not " + views.length());
  assert(refused.findFirst("too many open views") >= 0, refused);
  for (uint i = 0; i < views.length(); ++i) assert(views[i].is_open(), "view " + i);
  return 0;
}
