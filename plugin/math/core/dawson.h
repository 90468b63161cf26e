// Dawson's integral F(x) = exp(-x^2) * integral from 0 to x of exp(t^2) dt.
#pragma once

namespace kx::math {

long double dawson(long double x);

}  // namespace kx::math
