// The reference points of a row, as the doubles a script would pass.
#pragma once

#include <string>
#include <vector>

#include "reference_data.h"

namespace kx::bench {

struct Point {
  double args[3] = {0, 0, 0};
  long double expected = 0;
};

inline std::vector<Point> load_points(const std::string &name) {
  std::vector<Point> out;
  for (const auto &c : kx::test::load_reference(name)) {
    Point p;
    for (std::size_t i = 0; i < c.args.size() && i < 3; ++i)
      p.args[i] = static_cast<double>(c.args[i]);
    p.expected = c.expected;
    out.push_back(p);
  }
  return out;
}

}  // namespace kx::bench
