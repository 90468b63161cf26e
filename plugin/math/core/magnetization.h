// The Brillouin and Langevin functions of paramagnetism, in extended precision. Neither sets
// errno on its own account; a result that is not finite (x = 0, J = 0) becomes 0.
#pragma once

#include <cstdint>

namespace kx::math {

long double brillouin(uint32_t j, long double x);  // B_J(x)
long double langevin(long double x);               // coth x - 1/x

}  // namespace kx::math
