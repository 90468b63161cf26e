// Numbers in scripts against the C library: literals as strtod/strtof read them, the double
// maths as <cmath> computes it (so no float overload is picked by accident), and numbers written
// as the shortest text that reads back.
#include <angelscript.h>
#include <angelscript/scriptmath.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/number_text.h"
#include "engine/script_math.h"

using namespace AngelScript;

namespace kx::host {
namespace {

void no_messages(const asSMessageInfo *msg, void *) {
  ADD_FAILURE() << msg->section << ":" << msg->row << ": " << msg->message;
}

// An engine with the float maths of the add-on and the host's double maths, as scripts get them.
class Engine {
 public:
  Engine() {
    e_ = asCreateScriptEngine();
    e_->SetMessageCallback(asFUNCTION(no_messages), nullptr, asCALL_CDECL);
    RegisterScriptMath(e_);
    EXPECT_TRUE(register_script_math(e_));
  }
  ~Engine() { e_->ShutDownAndRelease(); }
  Engine(const Engine &) = delete;
  Engine &operator=(const Engine &) = delete;

  // The values of global variables `type vI = exprs[I];`, compiled as one script.
  template <typename T>
  std::vector<T> values(const char *type, const std::vector<std::string> &exprs) {
    std::string src;
    for (std::size_t i = 0; i < exprs.size(); ++i)
      src += std::string(type) + " v" + std::to_string(i) + " = " + exprs[i] + ";\n";
    asIScriptModule *m = e_->GetModule("numbers", asGM_ALWAYS_CREATE);
    m->AddScriptSection("numbers", src.c_str(), src.size());
    std::vector<T> out;
    if (m->Build() < 0) return out;
    for (asUINT i = 0; i < m->GetGlobalVarCount(); ++i)
      out.push_back(*static_cast<const T *>(m->GetAddressOfGlobalVar(i)));
    return out;
  }

 private:
  asIScriptEngine *e_;
};

std::uint64_t bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// Decimal literals: the edges of the double range, 17-digit ones, and random digits over the
// whole range of exponents.
std::vector<std::string> literals() {
  std::vector<std::string> out = {"0.1",
                                  "0.2",
                                  "0.3",
                                  "1.7976931348623157e308",
                                  "1.7976931348623158e308",
                                  "2.2250738585072014e-308",
                                  "2.2250738585072011e-308",
                                  "4.9406564584124654e-324",
                                  "5e-324",
                                  "2.4703282292062328e-324",
                                  "1e-400",
                                  "1e400",
                                  "9007199254740993.0",
                                  "9007199254740992.5",
                                  "0.30000000000000004",
                                  "123456789012345678901234567890.0",
                                  "1.00000000000000011102230246251565404236316680908203125",
                                  "3.141592653589793238462643383279",
                                  "2.718281828459045",
                                  "1e23",
                                  "8.98846567431158e307",
                                  "0.000001",
                                  "12.5e5",
                                  "0.0",
                                  "100000000000000000000000.0"};
  std::mt19937_64 rng(20270104);
  for (int i = 0; i < 400; ++i) {
    const int digits = 1 + static_cast<int>(rng() % 20);
    std::string d;
    for (int k = 0; k < digits; ++k) d += static_cast<char>('0' + rng() % 10);
    const int point = static_cast<int>(rng() % (digits + 1));
    std::string text = d.substr(0, point) + "." + d.substr(point);
    if (point == 0) text = "0" + text;
    if (text.back() == '.') text += "0";
    const int exponent = static_cast<int>(rng() % 660) - 340;
    out.push_back(text + "e" + std::to_string(exponent));
  }
  return out;
}

TEST(ScriptNumbers, DecimalLiteralsReadAsStrtodReadsThem) {
  Engine engine;
  const std::vector<std::string> texts = literals();
  const std::vector<double> got = engine.values<double>("double", texts);
  ASSERT_EQ(got.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(bits(got[i]), bits(std::strtod(texts[i].c_str(), nullptr))) << texts[i];
}

TEST(ScriptNumbers, FloatLiteralsReadAsStrtofReadsThem) {
  Engine engine;
  std::vector<std::string> texts, suffixed;
  for (const std::string &t : literals()) {
    if (t.find_first_of(".e") == std::string::npos) continue;  // an integer literal
    texts.push_back(t);
    suffixed.push_back(t + "f");
  }
  // A case where reading the double first and narrowing it rounds twice.
  texts.push_back("1.00000005960464477550");
  suffixed.push_back("1.00000005960464477550f");
  const std::vector<float> got = engine.values<float>("float", suffixed);
  ASSERT_EQ(got.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const float want = std::strtof(texts[i].c_str(), nullptr);
    EXPECT_EQ(std::memcmp(&got[i], &want, sizeof want), 0) << suffixed[i];
  }
}

struct MathCase {
  const char *name;
  double (*reference)(double);
  double lo, hi;  // magnitudes sampled log-uniformly, both signs unless lo is negative
};

std::vector<double> samples(double lo, double hi, int n, std::mt19937_64 &rng) {
  std::vector<double> out;
  std::uniform_real_distribution<double> u(std::log(lo), std::log(hi));
  for (int i = 0; i < n; ++i) {
    const double m = std::exp(u(rng));
    out.push_back(rng() % 2 ? m : -m);
  }
  for (double edge : {0.0, -0.0, 0.5, 1.0, -1.0, 2.0}) out.push_back(edge);
  return out;
}

// A floating-point literal of v ("-0" would be an integer).
std::string literal(double v) {
  std::string t = shortest_double_text(v);
  if (t.find_first_of(".e") == std::string::npos) t += ".0";
  return "(" + t + ")";
}

TEST(ScriptNumbers, DoubleMathsIsTheCLibrarysInDouble) {
  const MathCase cases[] = {
      {"sin", [](double x) { return std::sin(x); }, 1e-300, 1e6},
      {"cos", [](double x) { return std::cos(x); }, 1e-300, 1e6},
      {"tan", [](double x) { return std::tan(x); }, 1e-300, 1e6},
      {"asin", [](double x) { return std::asin(x); }, 1e-300, 1.0},
      {"acos", [](double x) { return std::acos(x); }, 1e-300, 1.0},
      {"atan", [](double x) { return std::atan(x); }, 1e-300, 1e300},
      {"sinh", [](double x) { return std::sinh(x); }, 1e-300, 710},
      {"cosh", [](double x) { return std::cosh(x); }, 1e-300, 710},
      {"tanh", [](double x) { return std::tanh(x); }, 1e-300, 30},
      {"asinh", [](double x) { return std::asinh(x); }, 1e-300, 1e300},
      {"acosh", [](double x) { return std::acosh(x); }, 1.0, 1e300},
      {"atanh", [](double x) { return std::atanh(x); }, 1e-300, 1.0},
      {"exp", [](double x) { return std::exp(x); }, 1e-300, 709},
      {"exp2", [](double x) { return std::exp2(x); }, 1e-300, 1023},
      {"expm1", [](double x) { return std::expm1(x); }, 1e-300, 709},
      {"log", [](double x) { return std::log(x); }, 1e-300, 1e300},
      {"log2", [](double x) { return std::log2(x); }, 1e-300, 1e300},
      {"log10", [](double x) { return std::log10(x); }, 1e-300, 1e300},
      {"log1p", [](double x) { return std::log1p(x); }, 1e-300, 1e300},
      {"sqrt", [](double x) { return std::sqrt(x); }, 1e-300, 1e300},
      {"cbrt", [](double x) { return std::cbrt(x); }, 1e-300, 1e300},
      {"floor", [](double x) { return std::floor(x); }, 1e-3, 1e17},
      {"ceil", [](double x) { return std::ceil(x); }, 1e-3, 1e17},
      {"round", [](double x) { return std::round(x); }, 1e-3, 1e17},
      {"trunc", [](double x) { return std::trunc(x); }, 1e-3, 1e17},
      {"fabs", [](double x) { return std::fabs(x); }, 1e-300, 1e300},
      {"abs", [](double x) { return std::fabs(x); }, 1e-300, 1e300},
      {"erf", [](double x) { return std::erf(x); }, 1e-300, 6},
      {"erfc", [](double x) { return std::erfc(x); }, 1e-300, 27},
      {"tgamma", [](double x) { return std::tgamma(x); }, 1e-300, 171},
      {"lgamma", [](double x) { return std::lgamma(x); }, 1e-300, 1e300},
  };
  std::mt19937_64 rng(7);
  Engine engine;
  for (const MathCase &c : cases) {
    const std::vector<double> xs = samples(c.lo, c.hi, 40, rng);
    std::vector<std::string> exprs;
    for (double x : xs) exprs.push_back(std::string(c.name) + literal(x));
    const std::vector<double> got = engine.values<double>("double", exprs);
    ASSERT_EQ(got.size(), xs.size()) << c.name;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const double want = c.reference(xs[i]);
      if (std::isnan(want))
        EXPECT_TRUE(std::isnan(got[i])) << exprs[i];
      else
        EXPECT_EQ(bits(got[i]), bits(want)) << exprs[i];
    }
  }
}

TEST(ScriptNumbers, TwoArgumentMathsIsTheCLibrarys) {
  struct Case {
    const char *name;
    double (*reference)(double, double);
  };
  const Case cases[] = {
      {"atan2", [](double y, double x) { return std::atan2(y, x); }},
      {"pow", [](double x, double y) { return std::pow(std::fabs(x), y / 1e3); }},
      {"hypot", [](double x, double y) { return std::hypot(x, y); }},
      {"fmod", [](double x, double y) { return std::fmod(x, y); }},
      {"remainder", [](double x, double y) { return std::remainder(x, y); }},
      {"copysign", [](double x, double y) { return std::copysign(x, y); }},
      {"nextafter", [](double x, double y) { return std::nextafter(x, y); }},
      {"min", [](double x, double y) { return std::fmin(x, y); }},
      {"max", [](double x, double y) { return std::fmax(x, y); }},
  };
  std::mt19937_64 rng(11);
  Engine engine;
  for (const Case &c : cases) {
    const std::vector<double> xs = samples(1e-200, 1e200, 30, rng);
    const std::vector<double> ys = samples(1e-200, 1e200, 30, rng);
    std::vector<std::string> exprs;
    const bool is_pow = std::strcmp(c.name, "pow") == 0;
    for (std::size_t i = 0; i < xs.size(); ++i)
      exprs.push_back(std::string(c.name) + "(" +
                      (is_pow ? "abs" + literal(xs[i]) + ", " + literal(ys[i]) + " / 1e3"
                              : literal(xs[i]) + ", " + literal(ys[i])) +
                      ")");
    const std::vector<double> got = engine.values<double>("double", exprs);
    ASSERT_EQ(got.size(), xs.size()) << c.name;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const double want = c.reference(xs[i], ys[i]);
      if (std::isnan(want))
        EXPECT_TRUE(std::isnan(got[i])) << exprs[i];
      else
        EXPECT_EQ(bits(got[i]), bits(want)) << exprs[i];
    }
  }
}

TEST(ScriptNumbers, IntegerArgumentsMeanTheDoubleFunctions) {
  Engine engine;
  const std::vector<double> got = engine.values<double>(
      "double", {"sqrt(2)", "pow(2, 10)", "acos(0)", "atan2(1, 2)", "log(10)", "sqrt(uint(3))",
                 "pow(2, 0.5)", "min(3, 2.5)", "PI", "INF", "-INF"});
  const std::vector<double> want = {
      std::sqrt(2.0),  1024,           std::acos(0.0), std::atan2(1.0, 2.0),
      std::log(10.0),  std::sqrt(3.0), std::sqrt(2.0), 2.5,
      std::acos(-1.0), HUGE_VAL,       -HUGE_VAL};
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(bits(got[i]), bits(want[i])) << i;
  const std::vector<std::int64_t> ints =
      engine.values<std::int64_t>("int64", {"abs(-3)", "min(4, -7)", "max(4, -7)"});
  EXPECT_EQ(ints, (std::vector<std::int64_t>{3, -7, 4}));
  EXPECT_TRUE(std::isnan(engine.values<double>("double", {"NAN"}).at(0)));
  // The float versions stay for float arguments.
  const std::vector<float> floats = engine.values<float>("float", {"acos(0.5f)", "sqrt(2.0f)"});
  EXPECT_EQ(floats, (std::vector<float>{std::acos(0.5f), std::sqrt(2.0f)}));
}

// The shortest text: reads back as the same value, and no %.*g text with fewer digits does.
TEST(ScriptNumbers, NumbersAsTheShortestTextThatReadsBack) {
  std::mt19937_64 rng(3);
  std::vector<double> values = {
      0.1,         1.0 / 3, 2.0 / 3, 1e300, 5e-324, 1.7976931348623157e308,
      123456789.0, 1e16,    0.5,     100,   -2.5,   6.02214076e23};
  for (int i = 0; i < 500; ++i) {
    double v;
    const std::uint64_t b = rng();
    std::memcpy(&v, &b, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  for (double v : values) {
    const std::string text = shortest_double_text(v);
    EXPECT_EQ(bits(std::strtod(text.c_str(), nullptr)), bits(v)) << text;
    char shorter[64];
    for (int p = 1; p < 17; ++p) {
      std::snprintf(shorter, sizeof shorter, "%.*g", p, v);
      if (std::strtod(shorter, nullptr) == v) {
        // The shortest round trip has p significant digits.
        std::string sig = text.substr(0, text.find_first_of("eE"));
        std::string kept;
        for (char c : sig)
          if (c >= '0' && c <= '9') kept += c;
        const auto first = kept.find_first_not_of('0');
        const auto last = kept.find_last_not_of('0');
        const int significant = first == std::string::npos ? 1 : static_cast<int>(last - first + 1);
        EXPECT_LE(significant, p) << text << " vs " << shorter;
        break;
      }
    }
  }
  EXPECT_EQ(shortest_double_text(0.1), "0.1");
  EXPECT_EQ(shortest_double_text(1.0 / 3), "0.3333333333333333");
  EXPECT_EQ(shortest_double_text(1e16), "1e+16");
  EXPECT_EQ(shortest_double_text(1e-5), "1e-05");
  EXPECT_EQ(shortest_double_text(0.0001), "0.0001");
  EXPECT_EQ(shortest_double_text(123456789012345.6), "123456789012345.6");
  EXPECT_EQ(shortest_double_text(HUGE_VAL), "inf");
  EXPECT_EQ(shortest_double_text(-HUGE_VAL), "-inf");
  EXPECT_EQ(shortest_float_text(0.1f), "0.1");
}

}  // namespace
}  // namespace kx::host
