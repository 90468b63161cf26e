// The reference points of a row, as the doubles a script would pass.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "reference_data.h"

namespace kx::bench {

struct Point {
  double args[3] = {0, 0, 0};
  long double expected = 0;
};

inline void append_points(const std::vector<kx::test::ReferenceCase> &cases,
                          std::vector<Point> &out) {
  for (const auto &c : cases) {
    Point p;
    for (std::size_t i = 0; i < c.args.size() && i < 3; ++i)
      p.args[i] = static_cast<double>(c.args[i]);
    p.expected = c.expected;
    out.push_back(p);
  }
}

// The test set of a row (tests/math/data): what the speed table times.
inline std::vector<Point> load_points(const std::string &name) {
  std::vector<Point> out;
  append_points(kx::test::load_reference(name), out);
  return out;
}

// The test set together with the wide sampling of the accuracy report (bench/math/data), each
// where the generator has one for the row; a row with neither is an error.
inline std::vector<Point> load_report_points(const std::string &name) {
  std::vector<Point> out;
  const std::string wide = std::string(KX_MATH_WIDE_DIR) + "/" + name + ".txt";
  const bool has_tests = static_cast<bool>(std::ifstream(kx::test::reference_path(name)));
  const bool has_wide = static_cast<bool>(std::ifstream(wide));
  if (has_tests || !has_wide) append_points(kx::test::load_reference(name), out);
  if (has_wide) append_points(kx::test::load_reference_file(wide, name), out);
  return out;
}

}  // namespace kx::bench
