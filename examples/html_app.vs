// A special-function explorer in an HTML window: the page asks for a function over a range,
// the script computes it with the library's math_ functions and the page draws the curve.
//   ./dev run examples/html_app.vs          (needs a display; as root also
//                                            QTWEBENGINE_DISABLE_SANDBOX=1)
//   ./dev run examples/html_app.vs --demo   plots one curve by itself and closes
string page = """<!DOCTYPE html>
<html><head><style>
body { font: 13px 'Liberation Sans', Arial, sans-serif; margin: 10px; background: #f6f7f9; }
h1 { font-size: 16px; margin: 0 0 8px; }
label { margin-right: 6px; }
input { width: 56px; }
svg { background: white; border: 1px solid #bbb; margin-top: 8px; }
#status { color: #555; margin-top: 4px; height: 16px; }
</style></head><body>
<h1>Special functions</h1>
<div>
  <label>f(x) <select id="fn">
    <option value="airy_a">Airy Ai(x)</option>
    <option value="airy_b">Airy Bi(x)</option>
    <option value="bessel_j0">Bessel J0(x)</option>
    <option value="bessel_y1">Bessel Y1(x)</option>
    <option value="dawson">Dawson F(x)</option>
    <option value="si">Si(x)</option>
    <option value="ci">Ci(x)</option>
    <option value="erf_inv">erf⁻¹(x)</option>
    <option value="langevin">Langevin L(x)</option>
  </select></label>
  <label>from <input id="lo" value="-10"></label>
  <label>to <input id="hi" value="4"></label>
  <button id="plot" onclick="ask()">Plot</button>
  <button onclick="window.external.orvex_CallW(9, 0, '')">Close</button>
</div>
<svg id="chart" width="460" height="250" viewBox="0 0 460 250"></svg>
<div id="status">Pick a function and a range.</div>
<script>
function ask() {
  var f = document.getElementById('fn').value;
  var lo = document.getElementById('lo').value, hi = document.getElementById('hi').value;
  document.getElementById('status').innerText = 'computing…';
  window.external.orvex_CallW(1, 0, f + '|' + lo + '|' + hi);
}
// Called by the script: the points as "x,y;x,y;…" (y empty where undefined).
function plot(name, range, points) {
  var sel = document.getElementById('fn');
  sel.value = name;
  if (sel.selectedIndex >= 0) name = sel.options[sel.selectedIndex].text;
  var pts = points.split(';').map(function (p) { var v = p.split(','); return [+v[0], v[1] === '' ? NaN : +v[1]]; });
  var ys = pts.map(function (p) { return p[1]; }).filter(isFinite);
  var svg = document.getElementById('chart'), W = 460, H = 250, m = 30;
  if (ys.length === 0) { svg.innerHTML = ''; return; }
  var x0 = pts[0][0], x1 = pts[pts.length - 1][0];
  var y0 = Math.min.apply(null, ys), y1 = Math.max.apply(null, ys);
  if (y0 === y1) { y0 -= 1; y1 += 1; }
  function sx(x) { return m + (x - x0) / (x1 - x0) * (W - 2 * m); }
  function sy(y) { return H - m - (y - y0) / (y1 - y0) * (H - 2 * m); }
  var d = '', pen = false;
  pts.forEach(function (p) {
    if (!isFinite(p[1])) { pen = false; return; }
    d += (pen ? 'L' : 'M') + sx(p[0]).toFixed(1) + ' ' + sy(p[1]).toFixed(1);
    pen = true;
  });
  var axes = '';
  if (y0 < 0 && y1 > 0) axes += '<line x1="' + m + '" x2="' + (W - m) + '" y1="' + sy(0) + '" y2="' + sy(0) + '" stroke="#999"/>';
  if (x0 < 0 && x1 > 0) axes += '<line y1="' + m + '" y2="' + (H - m) + '" x1="' + sx(0) + '" x2="' + sx(0) + '" stroke="#999"/>';
  svg.innerHTML = '<rect x="' + m + '" y="' + m + '" width="' + (W - 2 * m) + '" height="' + (H - 2 * m) + '" fill="none" stroke="#ddd"/>' + axes +
    '<path d="' + d + '" fill="none" stroke="#1565c0" stroke-width="2"/>' +
    '<text x="' + m + '" y="20" font-size="12">' + name + ' on ' + range + '</text>' +
    '<text x="' + (W - m) + '" y="20" font-size="11" text-anchor="end">' + y0.toPrecision(4) + ' … ' + y1.toPrecision(4) + '</text>';
  document.getElementById('status').innerText = ys.length + ' points';
  window.external.orvex_CallW(2, ys.length, 'plotted');
}
window.onload = function () { window.external.orvex_CallW(0, 0, 'ready'); };
</script></body></html>""";

bool demo = false;
bool refused_text = false;  // the demo's range "abc" was refused
int plotted = -1;

double value_of(const string &in f, double x) {
  if (f == "airy_a") return math_airy_a(x);
  if (f == "airy_b") return math_airy_b(x);
  if (f == "bessel_j0") return math_bessel_jn(0, x);
  if (f == "bessel_y1") return math_bessel_yn(1, x);
  if (f == "dawson") return math_dawson(x);
  if (f == "si") return math_si(x);
  if (f == "ci") return math_ci(x);
  if (f == "erf_inv") return math_erf_inv(x);
  return math_langevin(x);
}

// The whole text as a number (blanks around it allowed); false for anything else, such as "abc"
// or "3x", which parseFloat alone would read as 0 or 3.
bool read_number(const string &in text, double &out value) {
  string t = text;
  while (t.length() > 0 && t[0] == 32) t = t.substr(1);
  while (t.length() > 0 && t[t.length() - 1] == 32) t = t.substr(0, t.length() - 1);
  uint used = 0;
  value = parseFloat(t, used);
  return t.length() > 0 && used == t.length() && is_finite(value);
}

// "name|from|to" -> the points of the curve; false, with an error shown in the page, for a range
// that is not two numbers from < to.
bool compute(const string &in request) {
  array<string> @parts = request.split("|");
  double lo = 0, hi = 0;
  if (parts.length() != 3 || !read_number(parts[1], lo) || !read_number(parts[2], hi) ||
      !(hi > lo)) {
    html_set_text("status", "the range needs two numbers, from < to");
    return false;
  }
  const int n = 240;
  string points;
  for (int i = 0; i <= n; ++i) {
    double x = lo + (hi - lo) * i / n;
    double y = value_of(parts[0], x);
    if (i > 0) points += ";";
    points += formatFloat(x, "", 0, 6) + "," + (is_finite(y) ? formatFloat(y, "e", 0, 10) : "");
  }
  html_call("plot", parts[0], parts[1] + " … " + parts[2], points);
  return true;
}

void on_event(int arg1, int arg2, const string &in tag, const string &in text) {
  if (tag != "W") return;
  if (arg1 == 0 && demo) {
    // As if the user had typed a word as the range and pressed Plot, then a proper range.
    refused_text = !compute("airy_a|abc|4");
    compute("airy_a|-10|4");
  } else if (arg1 == 1) {
    compute(text);
  } else if (arg1 == 2) {
    plotted = arg2;
    if (demo) html_close();
  } else if (arg1 == 9) {
    html_close();
  }
}

int main() {
  array<string> @args = get_args();
  demo = args.length() > 0 && args[0] == "--demo";
  if (!html_run("Special functions", 500, 340, page, on_event)) {
    print("the HTML window could not be opened");
    return 1;
  }
  if (demo) print((refused_text ? "refused the range abc, " : "") + "plotted " + plotted + " points");
  return demo && (plotted != 241 || !refused_text) ? 1 : 0;
}
