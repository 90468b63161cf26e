// Double maths for scripts: the functions of <math.h>, one table row each, over the C library
// (std::sin and friends are overloaded, hence the lambdas).
// The math add-on registers float versions of some names only; a double argument then narrowed to
// float silently and an integer one was ambiguous. Each name with a float twin also gets an int64
// overload, which the engine prefers for integer arguments (a widening is cheaper than an
// int-to-float conversion), and which computes in double.
#include "engine/script_math.h"

#include <angelscript.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <utility>

using namespace AngelScript;

namespace kx::host {
namespace {

using Unary = double (*)(double);
using Binary = double (*)(double, double);

struct UnaryRow {
  const char *name;
  Unary fn;
};
struct BinaryRow {
  const char *name;
  Binary fn;
};

const UnaryRow kUnary[] = {
    {"sin", [](double x) { return std::sin(x); }},
    {"cos", [](double x) { return std::cos(x); }},
    {"tan", [](double x) { return std::tan(x); }},
    {"asin", [](double x) { return std::asin(x); }},
    {"acos", [](double x) { return std::acos(x); }},
    {"atan", [](double x) { return std::atan(x); }},
    {"sinh", [](double x) { return std::sinh(x); }},
    {"cosh", [](double x) { return std::cosh(x); }},
    {"tanh", [](double x) { return std::tanh(x); }},
    {"asinh", [](double x) { return std::asinh(x); }},
    {"acosh", [](double x) { return std::acosh(x); }},
    {"atanh", [](double x) { return std::atanh(x); }},
    {"exp", [](double x) { return std::exp(x); }},
    {"exp2", [](double x) { return std::exp2(x); }},
    {"expm1", [](double x) { return std::expm1(x); }},
    {"log", [](double x) { return std::log(x); }},
    {"log2", [](double x) { return std::log2(x); }},
    {"log10", [](double x) { return std::log10(x); }},
    {"log1p", [](double x) { return std::log1p(x); }},
    {"sqrt", [](double x) { return std::sqrt(x); }},
    {"cbrt", [](double x) { return std::cbrt(x); }},
    {"floor", [](double x) { return std::floor(x); }},
    {"ceil", [](double x) { return std::ceil(x); }},
    {"round", [](double x) { return std::round(x); }},
    {"trunc", [](double x) { return std::trunc(x); }},
    {"fabs", [](double x) { return std::fabs(x); }},
    {"abs", [](double x) { return std::fabs(x); }},
    {"erf", [](double x) { return std::erf(x); }},
    {"erfc", [](double x) { return std::erfc(x); }},
    {"tgamma", [](double x) { return std::tgamma(x); }},
    {"lgamma", [](double x) { return std::lgamma(x); }},
};

const BinaryRow kBinary[] = {
    {"atan2", [](double y, double x) { return std::atan2(y, x); }},
    {"pow", [](double x, double y) { return std::pow(x, y); }},
    {"hypot", [](double x, double y) { return std::hypot(x, y); }},
    {"fmod", [](double x, double y) { return std::fmod(x, y); }},
    {"remainder", [](double x, double y) { return std::remainder(x, y); }},
    {"copysign", [](double x, double y) { return std::copysign(x, y); }},
    {"nextafter", [](double x, double y) { return std::nextafter(x, y); }},
    {"min", [](double x, double y) { return std::fmin(x, y); }},
    {"max", [](double x, double y) { return std::fmax(x, y); }},
};

// The integer overloads: the argument as a double, then the double function.
template <std::size_t I>
double unary_int(std::int64_t x) {
  return kUnary[I].fn(static_cast<double>(x));
}
template <std::size_t I>
double binary_int(std::int64_t x, std::int64_t y) {
  return kBinary[I].fn(static_cast<double>(x), static_cast<double>(y));
}
template <std::size_t... I>
constexpr auto unary_ints(std::index_sequence<I...>) {
  return std::array<double (*)(std::int64_t), sizeof...(I)>{&unary_int<I>...};
}
template <std::size_t... I>
constexpr auto binary_ints(std::index_sequence<I...>) {
  return std::array<double (*)(std::int64_t, std::int64_t), sizeof...(I)>{&binary_int<I>...};
}

// abs, min and max of integers stay integers (abs of the most negative value wraps, as in C).
std::int64_t abs_int(std::int64_t x) {
  return x < 0 ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(x)) : x;
}
std::int64_t min_int(std::int64_t a, std::int64_t b) { return a < b ? a : b; }
std::int64_t max_int(std::int64_t a, std::int64_t b) { return a < b ? b : a; }

bool is_nan(double x) { return std::isnan(x); }
bool is_finite(double x) { return std::isfinite(x); }

const double kPi = 3.141592653589793;
const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

bool ok(int r, const std::string &what) {
  if (r >= 0 || r == asALREADY_REGISTERED) return true;
  std::fprintf(stderr, "velloc: cannot register %s (%d)\n", what.c_str(), r);
  return false;
}

// The names the engine already knows as float functions.
std::set<std::string> float_names(asIScriptEngine *e) {
  std::set<std::string> names;
  for (asUINT i = 0; i < e->GetGlobalFunctionCount(); ++i) {
    asIScriptFunction *f = e->GetGlobalFunctionByIndex(i);
    if (f->GetReturnTypeId() == asTYPEID_FLOAT) names.insert(f->GetName());
  }
  return names;
}

}  // namespace

bool register_script_math(asIScriptEngine *e) {
  const std::set<std::string> twins = float_names(e);
  bool good = true;
  const auto reg = [&](const std::string &decl, const asSFuncPtr &fn) {
    good &= ok(e->RegisterGlobalFunction(decl.c_str(), fn, asCALL_CDECL), decl);
  };
  static constexpr auto kUnaryInts =
      unary_ints(std::make_index_sequence<sizeof kUnary / sizeof kUnary[0]>{});
  static constexpr auto kBinaryInts =
      binary_ints(std::make_index_sequence<sizeof kBinary / sizeof kBinary[0]>{});
  for (std::size_t i = 0; i < kUnaryInts.size(); ++i) {
    const std::string name = kUnary[i].name;
    reg("double " + name + "(double)", asFUNCTION(kUnary[i].fn));
    if (name == "abs")
      reg("int64 abs(int64)", asFUNCTION(abs_int));
    else if (twins.count(name))
      reg("double " + name + "(int64)", asFUNCTION(kUnaryInts[i]));
  }
  for (std::size_t i = 0; i < kBinaryInts.size(); ++i) {
    const std::string name = kBinary[i].name;
    reg("double " + name + "(double, double)", asFUNCTION(kBinary[i].fn));
    if (name == "min")
      reg("int64 min(int64, int64)", asFUNCTION(min_int));
    else if (name == "max")
      reg("int64 max(int64, int64)", asFUNCTION(max_int));
    else if (twins.count(name))
      reg("double " + name + "(int64, int64)", asFUNCTION(kBinaryInts[i]));
  }
  reg("bool is_nan(double)", asFUNCTION(is_nan));
  reg("bool is_finite(double)", asFUNCTION(is_finite));
  const struct {
    const char *decl;
    const double *value;
  } constants[] = {
      {"const double PI", &kPi}, {"const double INF", &kInf}, {"const double NAN", &kNan}};
  for (const auto &c : constants)
    good &= ok(e->RegisterGlobalProperty(c.decl, const_cast<double *>(c.value)), c.decl);
  return good;
}

}  // namespace kx::host
