// The shape shared by every math_ script function: widen the double arguments to long double,
// run the core, narrow the result to the nearest double and hand the C run-time's errno to the
// host. errno is cleared before the core runs, so a call that succeeds never reports an error
// left behind by some earlier run-time call.
//
//   double KX_STDCALL math_dawson(double x) { return kx::math_call(kx::math::dawson, x); }
//
// math_call_quiet skips the errno hand-over (for functions whose errno is not meaningful).
#pragma once

#include <cerrno>
#include <type_traits>

#include "velloc_host.h"

namespace kx {

namespace detail {
template <typename T>
constexpr auto widen(T v) {
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<long double>(v);
  } else {
    return v;
  }
}
}  // namespace detail

template <typename Core, typename... Args>
inline double math_call_quiet(Core &&core, Args... args) {
  return static_cast<double>(core(detail::widen(args)...));
}

template <typename Core, typename... Args>
inline double math_call(Core &&core, Args... args) {
  errno = 0;
  const double r = math_call_quiet(core, args...);
  Velloc_SetErrno(errno);
  return r;
}

}  // namespace kx
