// Accuracy report: max and median error in double ULPs against the mpmath reference values,
// ours and Boost.Math's on the same points (where Boost has the function).
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_points.h"
#include "math_rows.h"

namespace {

struct Stats {
  double median = 0, max = 0;
  std::size_t n = 0;
};

Stats stats(std::vector<double> errs) {
  Stats s;
  s.n = errs.size();
  if (errs.empty()) return s;
  std::sort(errs.begin(), errs.end());
  s.median = errs[errs.size() / 2];
  s.max = errs.back();
  return s;
}

}  // namespace

int main() {
  using namespace kx::bench;
  std::printf("Accuracy against mpmath (double ULPs of the exact value; inf: wrong non-finite)\n");
  std::printf("%-15s %6s %12s %12s | %6s %12s %12s %12s %12s\n", "function", "points", "ours max",
              "ours median", "boost", "ours max", "ours median", "boost max", "boost median");
  for (const MathRow &row : math_rows()) {
    const std::vector<Point> pts = load_points(row.name);
    std::vector<double> ours, ours_shared, theirs;
    std::size_t zeros = 0;
    for (const Point &p : pts) {
      // At an exact zero of the function no ULP measure exists; those points are counted only.
      if (p.expected == 0) {
        ++zeros;
        continue;
      }
      const double e = kx::test::ulp_error(row.ours(p.args), p.expected);
      ours.push_back(e);
      if (row.boost && (!row.boost_domain || row.boost_domain(p.args))) {
        ours_shared.push_back(e);
        theirs.push_back(kx::test::ulp_error(row.boost(p.args), p.expected));
      }
    }
    const Stats a = stats(ours);
    std::printf("%-15s %6zu %12.3g %12.3g", row.name, a.n, a.max, a.median);
    if (row.boost) {
      const Stats b = stats(ours_shared), c = stats(theirs);
      std::printf(" | %6zu %12.3g %12.3g %12.3g %12.3g", b.n, b.max, b.median, c.max, c.median);
    } else {
      std::printf(" | %6s", "-");
    }
    if (zeros) std::printf("  (%zu exact zeros not counted)", zeros);
    std::printf("\n");
  }
  return 0;
}
