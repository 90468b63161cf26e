// A CSV table of Bessel functions: velloc bessel_csv.vs OUT.csv [STEP] [END]
int main() {
  string[]@ args = get_args();
  if (args.length() < 1) {
    eprint("usage: bessel_csv.vs OUT.csv [STEP] [END]");
    return 2;
  }
  double step = 0.5, end = 10;
  if (args.length() > 1) step = parseFloat(args[1]);
  if (args.length() > 2) end = parseFloat(args[2]);
  file table;
  if (table.open(args[0], "w") < 0) {
    eprint("cannot write " + args[0] + ": errno " + get_errno());
    return 1;
  }
  table.writeString("x,j0,j1,y0\n");
  int rows = 0;
  for (int i = 0; i * step <= end; ++i) {
    double x = i * step;
    string y0 = x > 0 ? "" + math_bessel_yn(0, x) : "-inf";
    table.writeString(x + "," + math_bessel_jn(0, x) + "," + math_bessel_jn(1, x) + "," + y0 + "\n");
    ++rows;
  }
  if (table.close() < 0) {
    eprint("writing " + args[0] + " failed: errno " + get_errno());
    return 1;
  }
  print(rows + " rows");
  return 0;
}
