/*
 * Joins the rows of the four families into one table, in the order they are listed.
 */
#include "math_rows.h"

namespace kx::bench {

std::vector<MathRow> math_rows() {
  std::vector<MathRow> rows;
  for (auto family : {special_rows, integral_rows, polynomial_rows, window_rows}) {
    auto part = family();
    rows.insert(rows.end(), part.begin(), part.end());
  }
  return rows;
}

}  // namespace kx::bench
