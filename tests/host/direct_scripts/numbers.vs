// Integer, floating-point and bit arithmetic in loops; prints one line per result.
void show(const string &in name, int64 v) { print(name + " " + v); }
void show_double(const string &in name, double v) { print(name + " " + v); }

int main() {
  int h = 17, divs = 0, mods = 0;
  uint u = 3, udivs = 0;
  int64 l = 5, ldivs = 0;
  uint64 q = 7;
  double d = 0.5;
  float f = 1.5f;
  for (int i = -500; i < 500; ++i) {
    h = h * 31 + i;
    h ^= (h >> 7);
    u = u * 1664525 + 1013904223;
    u = u ^ (u << 13);
    l = l * 6364136223846793005 + i;
    q = q ^ (q >> 3);
    q += uint64(i) * 0x9E3779B97F4A7C15;
    if (i != 0) {
      divs += 1000003 / i;
      mods += 1000003 % i;
      ldivs += (int64(h) * 1000) / i + (l % i);
      udivs += u / uint(i + 1000) + u % uint(i + 1000);
    }
    d = d * 1.0000001 + i / 7.0;
    f = f * 0.999f + float(i);
  }
  show("h", h);
  show("u", u);
  show("l", l);
  show("q", int64(q));
  show("divs", divs);
  show("mods", mods);
  show("ldivs", ldivs);
  show("udivs", udivs);
  show_double("d", d);
  print("f " + f);

  // comparisons, including NaN and the edges of each type
  const double nan = 0.0 / 1.0 * (1e308 * 10.0) * 0.0;
  int less = 0, equal = 0, greater = 0;
  const double[] ds = {-1e308, -1.5, -0.0, 0.0, 2.5, 1e308, nan};
  for (uint a = 0; a < ds.length(); ++a)
    for (uint b = 0; b < ds.length(); ++b) {
      if (ds[a] < ds[b]) ++less;
      if (ds[a] == ds[b]) ++equal;
      if (ds[a] > ds[b]) ++greater;
    }
  show("dcmp", less * 10000 + equal * 100 + greater);
  less = equal = greater = 0;
  const int64[] ls = {-9223372036854775807 - 1, -1, 0, 1, 9223372036854775807};
  for (uint a = 0; a < ls.length(); ++a)
    for (uint b = 0; b < ls.length(); ++b) {
      if (ls[a] < ls[b]) ++less;
      if (ls[a] == ls[b]) ++equal;
      if (uint64(ls[a]) > uint64(ls[b])) ++greater;
    }
  show("lcmp", less * 10000 + equal * 100 + greater);

  // conversions, in range and out of it
  const double[] cs = {0.5, -0.5, 2147483647.0, -2147483648.0, 3e9, -3e9, 1e19, -1e300, nan, 1e-300};
  for (uint k = 0; k < cs.length(); ++k) {
    const double c = cs[k];
    print("conv " + k + " " + int(c) + " " + uint(c) + " " + int64(c) + " " + float(c));
  }
  int ib = -7;
  uint ub = 0xF0000001;
  for (int s = 0; s < 40; s += 3) print("shift " + s + " " + (ib << s) + " " + (ib >> s) + " " + (ub >>> s) + " " + (ib & s) + " " + (ib | s) + " " + (ib ^ s) + " " + ~s);
  int64 lb = -7;
  for (int s = 0; s < 70; s += 7) print("shift64 " + s + " " + (lb << s) + " " + (lb >> s) + " " + (lb >>> s));
  int x = 5;
  x++;
  x--;
  --x;
  float fx = 2.5f;
  fx++;
  double dx = -2.5;
  dx--;
  int64 lx = 9223372036854775807;
  lx++;
  print("steps " + x + " " + fx + " " + dx + " " + lx + " " + (-x) + " " + (-fx) + " " + (-dx) + " " + (-lx));
  bool t = true, nt = !t;
  print("bools " + t + " " + nt + " " + (t && !nt) + " " + (t ^^ nt));
  return 0;
}
