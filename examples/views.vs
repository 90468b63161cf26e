// Data views over script arrays:
//   ./dev run examples/views.vs          ends when the three views have been closed
//   ./dev run examples/views.vs --demo   shows them for two seconds and closes them itself
// A 1-D view of the Bessel functions J0 to J3, a 2-D view of a drum's vibration mode (J1 of the
// library again) and a 3-D gyroid volume to browse by slices and profiles. The script returns
// once the three windows are open; velloc then waits until they have been closed
// (velloc --no-wait-views closes them instead).

// Bessel J0 to J3 on 0 <= x <= 20 as lines: value 0 at row 100, one unit is 150 rows.
view@ bessel_view() {
  view v(1, "Bessel J0 to J3 on [0, 20]");
  array<uint8> axis = {0, 100, 255, 100};
  v.add(VIEW_LINE_X, 0xFFB0B0B0, axis);
  const array<uint> colours = {0xFFD00000, 0xFF00A000, 0xFF0000E0, 0xFFC000C0};
  for (int n = 0; n <= 3; ++n) {
    array<uint8> line(512);
    for (uint i = 0; i < 256; ++i) {
      const double j = math_bessel_jn(n, 20.0 * i / 255);
      line[2 * i] = uint8(i);
      line[2 * i + 1] = uint8(int(floor(100.5 + 150 * j)));
    }
    v.add(VIEW_LINE_X, colours[n], line);
  }
  return v;
}

// The (1, 2) mode of a round drum: J1(k r) cos(phi), k the second zero of J1; red where the
// membrane is up, blue where it is down, white outside the rim.
view@ drum_view() {
  const double k = 7.015586669815619;
  array<uint8> image(256 * 256 * 3);
  for (uint y = 0; y < 256; ++y) {
    for (uint x = 0; x < 256; ++x) {
      const double px = (x - 127.5) / 127.5, py = (y - 127.5) / 127.5;
      const double r = sqrt(px * px + py * py);
      double u = 0;
      if (r <= 1) u = math_bessel_jn(1, k * r) * (r > 0 ? px / r : 0) / 0.3461;
      const uint i = (y * 256 + x) * 3;
      const int fade = 255 - int(floor(255 * (u < 0 ? -u : u) + 0.5));
      const int shade = fade < 0 ? 0 : fade;
      image[i] = uint8(u < 0 ? 255 : shade);      // blue
      image[i + 1] = uint8(shade);                // green
      image[i + 2] = uint8(u > 0 ? 255 : shade);  // red
    }
  }
  view v(2, "Drum mode (1, 2): J1(k r) cos(phi)");
  v.add(VIEW_COLOR_IMAGE, 0, image);
  return v;
}

// A gyroid, sin x cos y + sin y cos z + sin z cos x, over two periods in each direction, tinted
// by its value, with the surface's neighbourhood as dots in the profiles.
view@ gyroid_view() {
  array<double> s(256), c(256);
  for (uint i = 0; i < 256; ++i) {
    s[i] = sin(4 * 3.141592653589793 * i / 256);
    c[i] = cos(4 * 3.141592653589793 * i / 256);
  }
  array<uint8> volume(256 * 256 * 256);
  uint at = 0;
  for (uint z = 0; z < 256; ++z) {
    for (uint y = 0; y < 256; ++y) {
      const double b = s[y] * c[z];
      for (uint x = 0; x < 256; ++x) {
        const double g = s[x] * c[y] + b + s[z] * c[x];
        volume[at++] = uint8(int(floor(g * 84 + 127.5)));
      }
    }
  }
  view v(3, "Gyroid, 256 x 256 x 256");
  v.add(VIEW_TINTED, 0xFF206040, volume);
  v.add(VIEW_VALUE_DOTS, 0xFFE00000, volume);
  return v;
}

int main() {
  array<string> @args = get_args();
  const bool demo = args.length() > 0 && args[0] == "--demo";
  view@[] views = {bessel_view(), drum_view(), gyroid_view()};
  for (uint i = 0; i < views.length(); ++i) views[i].open();
  if (!demo) {
    print("Three views are open; move the mouse over a picture to read a point.");
    return 0;
  }
  views[0].wait(2000);  // a moment to look (less when the first one is closed sooner)
  uint closed = 0;
  for (uint i = 0; i < views.length(); ++i) {
    if (views[i].close() && !views[i].is_open()) ++closed;
  }
  print("closed " + closed + " of " + views.length() + " views");
  return closed == views.length() ? 0 : 1;
}
