class Point {
  int x;
  int y;
  int sum() const {
    int s = x + y;
    return s;
  }
}

int counter = 0;

int total(int[]@ values) {
  int t = 0;
  for (uint i = 0; i < values.length(); ++i) {
    t += values[i];
    counter++;
  }
  return t;
}

int main() {
  Point p;
  p.x = 3;
  p.y = 4;
  int[] values = {1, 2, 3};
  dictionary d;
  d["name"] = "walk";
  string[] args = get_args();
  print("start " + args.length());
  int t = total(values);
  int s = p.sum();
  print("total " + t + " sum " + s);
  return t + s;
}
