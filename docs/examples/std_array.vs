// Arrays: building, growing, sorting, searching.
int main() {
  int[] a = {5, 3, 9};
  a.insertLast(1);
  a.insertAt(0, 7);
  assert(a.length() == 5 && a[0] == 7, "insert");
  a.sortAsc();
  assert(a[0] == 1 && a[4] == 9, "sortAsc");
  assert(a.find(9) == 4 && a.find(4) < 0, "find");
  a.reverse();
  a.removeAt(0);
  a.removeLast();
  assert(a.length() == 3 && a[0] == 7, "remove");
  array<string> names(2, "x");
  names.resize(3);
  assert(names[1] == "x" && names[2] == "", "resize fills with the default");
  print("" + a.length() + " ints, " + names.length() + " names");
  return 0;
}
