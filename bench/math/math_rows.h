// One row per special function for the accuracy report and the speed table: the reference
// file of mpmath values, our core, and the matching Boost.Math function where there is one.
// A family adds its rows in its own rows_*.cpp and lists that function in math_rows.cpp.
#pragma once

#include <boost/math/policies/policy.hpp>
#include <vector>

namespace kx::bench {

// Boost's defaults, except that errors give a value instead of throwing.
using Quiet = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::pole_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>>;

// The integer order of a row's first argument.
inline int n(const double *a) { return static_cast<int>(a[0]); }

struct MathRow {
  const char *name;                     // reference file tests/math/data/<name>.txt
  double (*ours)(const double *args);   // our core, result narrowed as a script sees it
  double (*boost)(const double *args);  // null when Boost.Math has no such function
  // Points Boost is asked about (null: all); e.g. Boost has no negative spherical orders.
  bool (*boost_domain)(const double *args);
};

std::vector<MathRow> special_rows();     // inverse erf, Dawson, Airy, zeta, Bessel
std::vector<MathRow> integral_rows();    // exponential, sine/cosine and elliptic integrals, sinc
std::vector<MathRow> polynomial_rows();  // orthogonal polynomials, polygamma, polylog, magnetism
std::vector<MathRow> window_rows();      // sigmoid and window functions

std::vector<MathRow> math_rows();  // every family, in registration order

}  // namespace kx::bench
