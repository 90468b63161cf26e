// Rows of the inverse error functions, Dawson, Airy, zeta and Bessel functions.
#include <boost/math/special_functions/airy.hpp>
#include <boost/math/special_functions/bessel.hpp>
#include <boost/math/special_functions/digamma.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/zeta.hpp>

#include "airy.h"
#include "bessel.h"
#include "bessel_spherical.h"
#include "dawson.h"
#include "digamma.h"
#include "erf_inverse.h"
#include "math_rows.h"
#include "zeta.h"
#include "zeta_inverse.h"

namespace kx::bench {

namespace {

// Guards the spherical rows, whose Boost functions take an unsigned order: -1 would arrive there
// as 4294967295. Order 0 passes.
bool order_non_negative(const double *a) { return a[0] >= 0; }
// Looks at the second argument, not at the order in a[0]. Boost's Y and K are real and finite only
// for x above 0, so {2, -1.5} and {2, 0} are both kept from Boost, while our core still answers
// for them in the accuracy report.
bool positive_x(const double *a) { return a[1] > 0; }

}  // namespace

// The accuracy report prints these rows in the order given here, ahead of the other families.
// Points where the function is exactly zero reach neither our core nor Boost in that report, since
// they are skipped before either call.
std::vector<MathRow> special_rows() {
  namespace bm = boost::math;
  using namespace kx::math;
  // The cylindrical Bessel rows hand Boost the order as an int, which lets it choose its
  // integer-order methods at compile time; a double order would go through the general ones. The
  // spherical rows cast n(a) to unsigned and therefore need order_non_negative beside them. The
  // rows for sph_bessel_in and sph_bessel_kn have no peer, so they need no filter and appear only
  // in the accuracy report.
  return {
      {"erfc_inv", [](const double *a) { return double(erfc_inv(a[0])); },
       [](const double *a) { return bm::erfc_inv(a[0], Quiet()); }, nullptr},
      {"erf_inv", [](const double *a) { return double(erf_inv(a[0])); },
       [](const double *a) { return bm::erf_inv(a[0], Quiet()); }, nullptr},
      {"airy_ai", [](const double *a) { return double(airy_ai(a[0])); },
       [](const double *a) { return bm::airy_ai(a[0], Quiet()); }, nullptr},
      {"airy_bi", [](const double *a) { return double(airy_bi(a[0])); },
       [](const double *a) { return bm::airy_bi(a[0], Quiet()); }, nullptr},
      {"eta", [](const double *a) { return double(dirichlet_eta(a[0])); }, nullptr, nullptr},
      {"dawson", [](const double *a) { return double(dawson(a[0])); }, nullptr, nullptr},
      {"hzeta", [](const double *a) { return double(hurwitz_zeta(a[0], a[1])); }, nullptr, nullptr},
      {"hzeta_inv", [](const double *a) { return double(hurwitz_zeta_inv(a[0], a[1])); }, nullptr,
       nullptr},
      {"rzeta", [](const double *a) { return double(riemann_zeta(a[0])); },
       [](const double *a) { return bm::zeta(a[0], Quiet()); }, nullptr},
      {"rzeta_inv", [](const double *a) { return double(riemann_zeta_inv(a[0])); }, nullptr,
       nullptr},
      {"bessel_jn", [](const double *a) { return double(bessel_jn(n(a), a[1])); },
       [](const double *a) { return bm::cyl_bessel_j(n(a), a[1], Quiet()); }, nullptr},
      {"bessel_yn", [](const double *a) { return double(bessel_yn(n(a), a[1])); },
       [](const double *a) { return bm::cyl_neumann(n(a), a[1], Quiet()); }, positive_x},
      {"bessel_in", [](const double *a) { return double(bessel_in(n(a), a[1])); },
       [](const double *a) { return bm::cyl_bessel_i(n(a), a[1], Quiet()); }, nullptr},
      {"bessel_kn", [](const double *a) { return double(bessel_kn(n(a), a[1])); },
       [](const double *a) { return bm::cyl_bessel_k(n(a), a[1], Quiet()); }, positive_x},
      {"sph_bessel_jn", [](const double *a) { return double(sph_bessel_j(n(a), a[1])); },
       [](const double *a) { return bm::sph_bessel(unsigned(n(a)), a[1], Quiet()); },
       order_non_negative},
      {"sph_bessel_yn", [](const double *a) { return double(sph_bessel_y(n(a), a[1])); },
       [](const double *a) { return bm::sph_neumann(unsigned(n(a)), a[1], Quiet()); },
       order_non_negative},
      {"sph_bessel_in", [](const double *a) { return double(sph_bessel_i(n(a), a[1])); }, nullptr,
       nullptr},
      {"sph_bessel_kn", [](const double *a) { return double(sph_bessel_k(n(a), a[1])); }, nullptr,
       nullptr},
      {"digamma", [](const double *a) { return double(digamma(a[0])); },
       [](const double *a) { return bm::digamma(a[0], Quiet()); }, nullptr},
  };
}

}  // namespace kx::bench
