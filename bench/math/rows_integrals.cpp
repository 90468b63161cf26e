// Rows of the exponential, logarithmic, sine, cosine and elliptic integrals and the sinc family.
#include <boost/math/special_functions/ellint_1.hpp>
#include <boost/math/special_functions/ellint_2.hpp>
#include <boost/math/special_functions/ellint_3.hpp>
#include <boost/math/special_functions/expint.hpp>
#include <boost/math/special_functions/sinc.hpp>
#include <boost/math/special_functions/sinhc.hpp>
#include <cstdlib>

#include "elliptic.h"
#include "expint.h"
#include "math_rows.h"
#include "sici.h"
#include "sinc.h"

namespace kx::bench {

namespace {

// Boost's third kind weighs with (1 - n sin^2), ours with (1 + n sin^2).
double minus(double v) { return -v; }

}  // namespace

// Each row is aggregate-initialised from a name and captureless lambdas, which convert to plain
// function pointers, so a lambda here may not capture anything. Names must be unique across all
// families, because the speed table keys its results by name. Arguments that a reference case does
// not supply read as 0.
std::vector<MathRow> integral_rows() {
  namespace bm = boost::math;
  using namespace kx::math;
  // A null third entry leaves the row out of the speed table and puts a dash in the accuracy
  // report. In the en row std::abs comes before the unsigned cast: order -3 reaches Boost as 3,
  // where a direct cast would give 4294967293. In the third-kind rows minus() matches the two sign
  // conventions: for a[1] = 0.5 ours weighs with 1 + 0.5 sin^2, and Boost, given -0.5, with 1 -
  // (-0.5) sin^2, the same factor. Boost's ellint names serve both forms, and the number of
  // arguments picks the complete or the incomplete integral.
  return {
      {"ei", [](const double *a) { return double(exp_integral_ei(a[0])); },
       [](const double *a) { return bm::expint(a[0], Quiet()); }, nullptr},
      // Our order counts by magnitude, so Boost is asked for |n|.
      {"en", [](const double *a) { return double(exp_integral_en(n(a), a[1])); },
       [](const double *a) { return bm::expint(unsigned(std::abs(n(a))), a[1], Quiet()); },
       nullptr},
      {"li", [](const double *a) { return double(log_integral(a[0])); }, nullptr, nullptr},
      {"si", [](const double *a) { return double(sine_integral(a[0])); }, nullptr, nullptr},
      {"ci", [](const double *a) { return double(cosine_integral(a[0])); }, nullptr, nullptr},
      {"shi", [](const double *a) { return double(hyperbolic_sine_integral(a[0])); }, nullptr,
       nullptr},
      {"chi", [](const double *a) { return double(hyperbolic_cosine_integral(a[0])); }, nullptr,
       nullptr},
      {"sinc", [](const double *a) { return double(sinc(a[0])); },
       [](const double *a) { return bm::sinc_pi(a[0], Quiet()); }, nullptr},
      {"sinhc", [](const double *a) { return double(sinhc(a[0])); },
       [](const double *a) { return bm::sinhc_pi(a[0], Quiet()); }, nullptr},
      {"jinc", [](const double *a) { return double(jinc(a[0])); }, nullptr, nullptr},
      {"comp_ellint_1", [](const double *a) { return double(comp_ellint_1(a[0])); },
       [](const double *a) { return bm::ellint_1(a[0], Quiet()); }, nullptr},
      {"comp_ellint_2", [](const double *a) { return double(comp_ellint_2(a[0])); },
       [](const double *a) { return bm::ellint_2(a[0], Quiet()); }, nullptr},
      {"comp_ellint_3", [](const double *a) { return double(comp_ellint_3(a[0], a[1])); },
       [](const double *a) { return bm::ellint_3(a[0], minus(a[1]), Quiet()); }, nullptr},
      {"ellint_1", [](const double *a) { return double(ellint_1(a[0], a[1])); },
       [](const double *a) { return bm::ellint_1(a[0], a[1], Quiet()); }, nullptr},
      {"ellint_2", [](const double *a) { return double(ellint_2(a[0], a[1])); },
       [](const double *a) { return bm::ellint_2(a[0], a[1], Quiet()); }, nullptr},
      {"ellint_3", [](const double *a) { return double(ellint_3(a[0], a[1], a[2])); },
       [](const double *a) { return bm::ellint_3(a[0], minus(a[1]), a[2], Quiet()); }, nullptr},
  };
}

}  // namespace kx::bench
