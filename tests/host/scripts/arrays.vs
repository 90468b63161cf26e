// Arrays: growth keeps every element, sorts order every element type, stably where objects are
// equal, and a failing comparison leaves the array as it was.
class Item {
  int key;
  int seq;
  Item() {}
  Item(int k, int s) { key = k; seq = s; }
  int opCmp(const Item &in o) const { return key - o.key; }
}

class Bomb {
  int v;
  Bomb() {}
  Bomb(int x) { v = x; }
  int opCmp(const Bomb &in o) const {
    if (v == 13 || o.v == 13) throw("unlucky");
    return v - o.v;
  }
}

enum Colour { red = 3, green = 1, blue = 2 }

uint lcg = 12345;
int next(int range) {
  lcg = lcg * 1103515245 + 12345;
  return int((lcg >> 8) % uint(range));
}

void growth() {
  int[] a;
  for (int i = 0; i < 100000; ++i) a.insertLast(i);
  assert(a.length() == 100000, "length after appends");
  for (int i = 0; i < 100000; ++i) assert(a[i] == i, "append kept element " + i);
  a.insertAt(0, -1);
  a.insertAt(50000, -2);
  assert(a[0] == -1 && a[1] == 0 && a[50000] == -2 && a[50001] == 49999, "insertAt");
  a.removeRange(10, 99990);
  assert(a.length() == 12 && a[9] == 8 && a[10] == 99998 && a[11] == 99999, "removeRange");
  a.resize(3);
  a.resize(6);
  assert(a.length() == 6 && a[2] == 1 && a[5] == 0, "resize cuts and fills");
  string[] s;
  s.reserve(2);
  for (int i = 0; i < 5000; ++i) s.insertLast("s" + i);
  for (int i = 0; i < 5000; ++i) assert(s[i] == "s" + i, "strings kept");
  int[] b = {1, 2};
  int[] c = {7, 8, 9};
  for (int i = 0; i < 10; ++i) b.insertAt(b.length(), c);
  assert(b.length() == 32 && b[31] == 9 && b[2] == 7, "inserting arrays");
  dictionary d;
  for (int i = 0; i < 1000; ++i) d.set("k" + i, i);
  string[]@ keys = d.getKeys();
  keys.sortAsc();
  assert(keys.length() == 1000 && keys[0] == "k0" && keys[999] == "k999", "dictionary keys");
}

void numbers() {
  int[] a;
  int[] count(1000);
  for (int i = 0; i < 20000; ++i) {
    int v = next(1000) - 500;
    a.insertLast(v);
    count[v + 500]++;
  }
  a.sortAsc();
  for (uint i = 1; i < a.length(); ++i) assert(a[i - 1] <= a[i], "ints ascending");
  for (uint i = 0; i < a.length(); ++i) count[a[i] + 500]--;
  for (uint i = 0; i < count.length(); ++i) assert(count[i] == 0, "a permutation");
  a.sortDesc();
  for (uint i = 1; i < a.length(); ++i) assert(a[i - 1] >= a[i], "ints descending");

  double nan = fpFromIEEE(uint64(0x7ff8000000000000));
  double[] d = {2.5, nan, -1, INF, -INF, 0, nan, 1e-300};
  d.sortAsc();
  assert(d[0] == -INF && d[1] == -1 && d[2] == 0 && d[3] == 1e-300 && d[4] == 2.5 && d[5] == INF,
         "doubles ascending");
  assert(is_nan(d[6]) && is_nan(d[7]), "NaN last");
  d.sortDesc();
  assert(is_nan(d[0]) && is_nan(d[1]) && d[2] == INF && d[7] == -INF, "doubles descending");

  uint8[] bytes = {200, 3, 255, 0};
  bytes.sortAsc();
  assert(bytes[0] == 0 && bytes[1] == 3 && bytes[2] == 200 && bytes[3] == 255, "uint8");
  int64[] big = {9223372036854775807, -9223372036854775807 - 1, 0};
  big.sortAsc();
  assert(big[0] < 0 && big[1] == 0 && big[2] > 0, "int64");
  Colour[] colours = {red, green, blue};
  colours.sortAsc();
  assert(colours[0] == green && colours[1] == blue && colours[2] == red, "enums");
  int[] part = {9, 8, 7, 6, 5};
  part.sortAsc(1, 3);
  assert(part[0] == 9 && part[1] == 6 && part[2] == 7 && part[3] == 8 && part[4] == 5, "range");
}

void objects() {
  Item[] items;
  for (int i = 0; i < 3000; ++i) items.insertLast(Item(next(50), i));
  items.sortAsc();
  for (uint i = 1; i < items.length(); ++i) {
    assert(items[i - 1].key <= items[i].key, "objects ascending");
    if (items[i - 1].key == items[i].key) assert(items[i - 1].seq < items[i].seq, "stable");
  }
  items.sortDesc();
  for (uint i = 1; i < items.length(); ++i) {
    assert(items[i - 1].key >= items[i].key, "objects descending");
    if (items[i - 1].key == items[i].key) assert(items[i - 1].seq < items[i].seq, "stable desc");
  }
  Item@[] handles = {Item(3, 0), null, Item(1, 1), null, Item(2, 2)};
  handles.sortAsc();
  assert(handles[0] is null && handles[1] is null && handles[2].key == 1 && handles[4].key == 3,
         "null handles first");
  string[] words = {"pear", "apple", "fig", "apple", "banana"};
  words.sortAsc();
  assert(words[0] == "apple" && words[1] == "apple" && words[2] == "banana" && words[4] == "pear",
         "strings");

  // sort(less): stable, by any order the callback defines.
  items.sort(function(a, b) { return a.key % 7 < b.key % 7; });
  for (uint i = 1; i < items.length(); ++i) {
    assert(items[i - 1].key % 7 <= items[i].key % 7, "less order");
    if (items[i - 1].key % 7 == items[i].key % 7 && items[i - 1].key == items[i].key)
      assert(items[i - 1].seq < items[i].seq, "less is stable");
  }
  double[] xs = {3, 1, 2};
  xs.sort(function(a, b) { return a > b; });
  assert(xs[0] == 3 && xs[1] == 2 && xs[2] == 1, "less on doubles");
  double[] none;
  none.sort(function(a, b) { return a < b; });
  assert(none.length() == 0, "an empty array sorts");
}

void failures() {
  Bomb[] bombs = {Bomb(5), Bomb(13), Bomb(2), Bomb(9)};
  bool raised = false;
  try {
    bombs.sortAsc();
  } catch {
    raised = getExceptionInfo() == "unlucky";
  }
  assert(raised, "the comparison's exception reaches the caller");
  assert(bombs[0].v == 5 && bombs[1].v == 13 && bombs[2].v == 2 && bombs[3].v == 9, "unchanged");

  int[] a = {5, 4, 3, 2, 1};
  raised = false;
  try {
    a.sort(function(x, y) {
      if (x == 3) throw("stop");
      return x < y;
    });
  } catch {
    raised = getExceptionInfo() == "stop";
  }
  assert(raised && a[0] == 5 && a[4] == 1, "an exception in less leaves the array as it was");
  raised = false;
  try {
    a.sortAsc(3, 5);
  } catch {
    raised = true;
  }
  assert(raised, "sortAsc past the end");
}

int main() {
  growth();
  numbers();
  objects();
  failures();
  return 0;
}
