// Airy functions Ai and Bi of real argument.
#pragma once

namespace kx::math {

// 0 beyond x = 103.892.
long double airy_ai(long double x);
// The largest finite double beyond x = 103.892 (Bi overflows a double shortly after).
long double airy_bi(long double x);

}  // namespace kx::math
