#include "geometry.vs"

class Counter {
  int count;
  void add(int by) { count += by; }
}

int twice(int a, int b) { return 2 * a + b; }

void main() {
  Counter c;
  string name = "dots";
  double r = area(2.0);
  c.add(twice(1, 2));
  print(name + " " + r);
}
