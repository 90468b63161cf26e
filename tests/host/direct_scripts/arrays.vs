// Arrays of numbers, strings, handles and arrays: appends, reads, writes, lengths and the
// out-of-bounds exception, in loops.
class Point {
  int x, y;
  Point(int a, int b) { x = a; y = b; }
}

int main() {
  int[] ints;
  double[] doubles;
  uint8[] bytes;
  int64[] wide;
  string[] words;
  Point@[] points;
  int[][] rows;
  for (int i = 0; i < 3000; ++i) {
    ints.insertLast(i * 7 % 1000);
    doubles.insertLast(i * 0.5);
    bytes.insertLast(uint8(i));
    wide.insertLast(int64(i) << 33);
    words.insertLast("w" + i);
    if (i % 100 == 0) points.insertLast(Point(i, -i));
    if (i % 500 == 0) rows.insertLast(int[](i / 500 + 1, i));
  }
  int64 sum = 0;
  for (uint i = 0; i < ints.length(); ++i) {
    sum += ints[i] + int64(doubles[i] * 2) + bytes[i] + (wide[i] >> 33) + words[i].length();
    ints[i] = ints[i] * 2;
    bytes[i] = bytes[i] ^ 0x5A;
  }
  for (uint i = 0; i < points.length(); ++i) sum += points[i].x - points[i].y;
  for (uint r = 0; r < rows.length(); ++r)
    for (uint c = 0; c < rows[r].length(); ++c) sum += rows[r][c];
  const int[] fixed = {5, 4, 3};
  for (uint i = 0; i < fixed.length(); ++i) sum += fixed[i] * (i + 1);
  print("sum " + sum + " " + ints[2999] + " " + bytes[7] + " " + words[1234] + " " +
        ints.isEmpty() + " " + int[]().isEmpty());
  words.sortAsc();
  print("sorted " + words[0] + " " + words[2999] + " " + words.length());

  int caught = 0;
  for (int i = 2998; i < 3003; ++i) {
    try {
      sum += ints[uint(i)];
    } catch {
      ++caught;
      print("at " + i + ": " + getExceptionInfo());
    }
  }
  print("caught " + caught + " " + sum);
  Point@[] holes(3);
  int x = 0;
  for (uint i = 0; i < holes.length(); ++i) x += holes[i].x;  // a null handle: uncaught
  print("never " + x);
  return 0;
}
