// Legendre elliptic integrals of the first, second and third kind over Carlson's symmetric forms.
// The modulus k is the argument, not the parameter m = k^2.
#pragma once

namespace kx::math {

// Carlson's symmetric integrals by duplication; arguments are not checked.
long double carlson_rf(long double x, long double y, long double z);
long double carlson_rd(long double x, long double y, long double z);
long double carlson_rc(long double x, long double y);
long double carlson_rj(long double x, long double y, long double z, long double p);

// Complete integrals K(k), E(k) and Pi(n, k) with the (1 + n sin^2) convention.
long double comp_ellint_1(long double k);
long double comp_ellint_2(long double k);
long double comp_ellint_3(long double k, long double n);

// Incomplete integrals F(phi, k), E(phi, k), Pi(n; phi, k) for any phi.
long double ellint_1(long double k, long double phi);
long double ellint_2(long double k, long double phi);
long double ellint_3(long double k, long double n, long double phi);

}  // namespace kx::math
