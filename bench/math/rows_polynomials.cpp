// Rows of the orthogonal polynomials, polygamma, the polylogarithm, Brillouin and Langevin.
#include <boost/math/special_functions/hermite.hpp>
#include <boost/math/special_functions/laguerre.hpp>
#include <boost/math/special_functions/legendre.hpp>
#include <boost/math/special_functions/polygamma.hpp>
#include <cstdint>

#include "magnetization.h"
#include "math_rows.h"
#include "orthopoly.h"
#include "polygamma.h"
#include "polylog.h"

namespace kx::bench {

namespace {

// Drops any fraction, so 3.0 gives 3. The value must be above -1 and below 2^32, since converting
// a double outside the range of uint32_t is undefined.
uint32_t u(double v) { return static_cast<uint32_t>(v); }
// A boost_domain filter: a point it rejects is still measured for our core in the accuracy report,
// but the speed table drops it for both sides. A NaN order fails the comparison and is rejected
// too.
bool order_non_negative(const double *a) { return a[0] >= 0; }

}  // namespace

// The filter is asked before the Boost lambda runs, so unsigned(a[0]) in the laguerre row is not
// reached with a negative order.
std::vector<MathRow> polynomial_rows() {
  namespace bm = boost::math;
  using namespace kx::math;
  // The hermite and assoc_laguerre rows convert their orders to unsigned on both sides and have no
  // filter, so their reference points must hold non-negative orders.
  return {
      {"hermite", [](const double *a) { return double(hermite(u(a[0]), a[1])); },
       [](const double *a) { return bm::hermite(unsigned(a[0]), a[1], Quiet()); }, nullptr},
      {"laguerre", [](const double *a) { return double(laguerre(n(a), a[1])); },
       [](const double *a) { return bm::laguerre(unsigned(a[0]), a[1], Quiet()); },
       order_non_negative},
      {"assoc_laguerre",
       [](const double *a) { return double(assoc_laguerre_l(u(a[0]), u(a[1]), a[2])); },
       [](const double *a) { return bm::laguerre(unsigned(a[0]), unsigned(a[1]), a[2], Quiet()); },
       nullptr},
      {"legendre", [](const double *a) { return double(legendre_p(n(a), a[1])); },
       [](const double *a) { return bm::legendre_p(n(a), a[1], Quiet()); }, nullptr},
      {"assoc_legendre",
       [](const double *a) { return double(assoc_legendre(n(a), int(a[1]), a[2])); },
       [](const double *a) { return bm::legendre_p(n(a), int(a[1]), a[2], Quiet()); }, nullptr},
      {"polygamma", [](const double *a) { return double(polygamma(n(a), a[1])); },
       [](const double *a) { return bm::polygamma(n(a), a[1], Quiet()); }, order_non_negative},
      {"polylog", [](const double *a) { return double(polylog_core(n(a), a[1])); }, nullptr,
       nullptr},
      {"brillouin", [](const double *a) { return double(brillouin(u(a[0]), a[1])); }, nullptr,
       nullptr},
      {"langevin", [](const double *a) { return double(langevin(a[0])); }, nullptr, nullptr},
  };
}

}  // namespace kx::bench
