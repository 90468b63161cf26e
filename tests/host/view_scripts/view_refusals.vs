// Every request the host can check is refused with a clear exception before a window opens.
string refusal(view@ v, int kind, uint8[]@ data, int count = -1) {
  try {
    v.add(kind, 0xFF000000, data, count);
  } catch {
    return getExceptionInfo();
  }
  return "";
}

void expect(const string &in got, const string &in part) {
  assert(got.findFirst(part) >= 0, "'" + got + "' should say '" + part + "'");
}

int main() {
  view v(2, "refusals");
  uint8[] short_plane(65535);
  uint8[] plane(65536);
  expect(refusal(v, 0, plane), "unknown element kind 0");
  expect(refusal(v, 12, plane), "unknown element kind 12");
  expect(refusal(v, VIEW_TINTED, short_plane), "needs 65536 bytes, the array holds 65535");
  expect(refusal(v, VIEW_VALUE_DOTS, null), "needs 65536 bytes, the array holds 0");
  expect(refusal(v, VIEW_COLOR_IMAGE, plane), "needs 196608 bytes");
  uint8[] triples = {1, 2, 3, 4, 5, 6, 7};
  expect(refusal(v, VIEW_SCATTER, triples, 3), "needs 9 bytes, the array holds 7");
  expect(refusal(v, VIEW_LINE_XY, triples, -2), "negative count");

  view three(3, "volume");
  expect(refusal(three, VIEW_VALUE_DOTS, plane), "needs 16777216 bytes");
  expect(refusal(three, VIEW_SCATTER, triples, 2), "needs 8 bytes");

  string dims;
  try {
    view bad(4, "four");
  } catch {
    dims = getExceptionInfo();
  }
  expect(dims, "dimension must be 1, 2 or 3");

  string early;
  try {
    v.wait(0);
  } catch {
    early = getExceptionInfo();
  }
  expect(early, "not open");
  return 0;
}
