// The service with JScript (Duktape): evaluation, the state machine of a compiled library,
// and the error reports. No Mono is started here.
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "service_fixture.h"

namespace kx::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char *kLibrary = R"js(
function Calc() { this.hits = 0; }
Calc.prototype.add = function (a, b) { this.hits++; return a + b; };
Calc.prototype.hits_now = function () { this.hits++; return this.hits; };
Calc.prototype.greet = function (name) { return 'hi ' + name; };
Calc.prototype.nothing = function () { return null; };
Calc.prototype.fail = function () { throw new RangeError('boom in add'); };
Calc.prototype.slow = function (ms) { var t = Date.now(); while (Date.now() - t < ms) {} return 'done'; };
Calc.prototype.half = function (x) { return x / 2; };
var ns = { inner: { Echo: function () {} } };
ns.inner.Echo.prototype.say = function (s) { return s; };
)js";

// --- evaluation ----------------------------------------------------------------------------

TEST_F(DotnetService, EvalTextAndNumbers) {
  cdc_call_t rec;
  struct Case {
    const char *expr;
    uint64_t u64;
    int64_t s64;
    double dbl;
    const char *str;
  };
  // Integer results come from the text form: "3.5" is not an integer, so 7/2 gives 0.
  const Case cases[] = {
      {"1+2", 3, 3, 3.0, "3"},
      {"7/2", 0, 0, 3.5, "3.5"},
      {"-5", 0, -5, -5.0, "-5"},
      {"'  42 '", 42, 42, 42.0, "  42 "},
      {"'x'", 0, 0, 0.0, "x"},
      {"Math.pow(2, 60)", 1152921504606846976ull, 1152921504606846976ll, 1152921504606846976.0,
       "1152921504606847000"},  // the shortest text; the integer forms take the value
      {"1e21", 0, 0, 1e21, "1e+21"},
      {"'1,234.5'", 0, 0, 1234.5, "1,234.5"},
      {"true", 0, 0, 0.0, "true"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.expr);
    const std::u16string e = to_u16(c.expr);
    EXPECT_EQ(api->jsc_eval_u64(&rec, e.c_str()), c.u64);
    EXPECT_EQ(api->jsc_eval_s64(&rec, e.c_str()), c.s64);
    EXPECT_EQ(api->jsc_eval_dbl(&rec, e.c_str()), c.dbl);
    wchar16_t *s = api->jsc_eval_str(&rec, e.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(to_narrow(s), c.str);
    std::free(s);
  }
  EXPECT_EQ(captured(), "");
}

TEST_F(DotnetService, EvalKeepsUtf16Units) {
  cdc_call_t rec;
  // A character outside the BMP is two units in and two units out; length counts units.
  const std::u16string expr = u"'\u00e9\U0001F600' + ('\U0001F600').length";
  wchar16_t *s = api->jsc_eval_str(&rec, expr.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(std::u16string(s), u"\u00e9\U0001F6002");
  std::free(s);
}

TEST_F(DotnetService, EvalErrorsAreReported) {
  cdc_call_t rec;
  const std::u16string bad = u"1 +* 2";
  EXPECT_TRUE(std::isnan(api->jsc_eval_dbl(&rec, bad.c_str())));
  EXPECT_NE(captured().find("SyntaxError"), std::string::npos) << captured();
  EXPECT_EQ(rec.errmsg, nullptr);

  captured().clear();
  const std::u16string thrown = u"throw new TypeError('nope')";
  EXPECT_EQ(api->jsc_eval_u64(&rec, thrown.c_str()), 0u);
  EXPECT_NE(captured().find("TypeError: nope"), std::string::npos) << captured();

  // A null result asked for as text is an error, not an empty text.
  captured().clear();
  const std::u16string null_expr = u"null";
  EXPECT_EQ(api->jsc_eval_str(&rec, null_expr.c_str()), nullptr);
  EXPECT_NE(captured().find("null or undefined"), std::string::npos) << captured();

  captured().clear();
  EXPECT_TRUE(std::isnan(api->jsc_eval_dbl(&rec, nullptr)));
  EXPECT_EQ(captured(), "Caught an exception.\n");
}

TEST_F(DotnetService, AnInterruptStopsOnlyTheCodeRunningThen) {
  using namespace std::chrono_literals;
  // Endless loops, one of which catches every error it sees: each ends soon after another thread
  // asks, with the engine's error.
  const std::u16string loops[] = {u"var i = 0; while (true) { i++; }",
                                  u"for (;;) { try { while (true) {} } catch (e) {} }"};
  for (const std::u16string &loop : loops) {
    captured().clear();
    cdc_call_t rec;
    std::thread asker([] {
      std::this_thread::sleep_for(200ms);
      OrvexInterrupt();
    });
    const auto start = Clock::now();
    EXPECT_TRUE(std::isnan(api->jsc_eval_dbl(&rec, loop.c_str())));
    const auto took = Clock::now() - start;
    asker.join();
    EXPECT_LT(took, 5s);
    EXPECT_NE(captured().find("RangeError: execution timeout"), std::string::npos) << captured();
  }
  // One asked for while nothing runs is not kept for the code that comes next.
  OrvexInterrupt();
  cdc_call_t rec;
  const std::u16string e = u"var n = 0; for (var i = 0; i < 3000000; i++) n += 2; n";
  EXPECT_EQ(api->jsc_eval_s64(&rec, e.c_str()), 6000000);
}

TEST_F(DotnetService, EvalClearsTheScratchRecordFirst) {
  cdc_call_t rec;
  std::memset(&rec, 0xAB, sizeof rec);  // a stale errmsg must not be freed or reported
  const std::u16string e = u"6*7";
  EXPECT_EQ(api->jsc_eval_s64(&rec, e.c_str()), 42);
  EXPECT_EQ(captured(), "");
  EXPECT_EQ(rec.err, 0);
}

TEST_F(DotnetService, ErrorsWithoutForwarderAreDropped) {
  callbacks->error_out = nullptr;
  cdc_call_t rec;
  const std::u16string bad = u"(";
  EXPECT_TRUE(std::isnan(api->jsc_eval_dbl(&rec, bad.c_str())));
  EXPECT_EQ(rec.err, 0);
  EXPECT_EQ(rec.errmsg, nullptr);
}

// --- compiled libraries ---------------------------------------------------------------------

TEST_F(DotnetService, CallLifecycle) {
  cdc_call_t *p = compile(CDC_LANG_JSCRIPT, kLibrary);
  ASSERT_NE(p, nullptr) << captured();
  EXPECT_EQ(state_of(p), CDC_STATE_READY);
  EXPECT_EQ(api->dotnet_wait_func(p, 0), 1) << "nothing pending";

  const val_t args[] = {arg_u64(2), arg_dbl(0.5)};
  call_and_wait(p, "Calc", "add", CDC_RET_DBL, args, 2);
  EXPECT_EQ(state_of(p), CDC_STATE_RESULT);
  EXPECT_EQ(api->dotnet_wait_func(p, 0), 0) << "waiting again after the end";
  EXPECT_EQ(api->dotnet_ret_dbl(p), 2.5);
  EXPECT_EQ(state_of(p), CDC_STATE_READY);
  EXPECT_TRUE(std::isnan(api->dotnet_ret_dbl(p))) << "a result is fetched once";

  // Each call makes a fresh instance.
  call_and_wait(p, "Calc", "hits_now", CDC_RET_S64);
  EXPECT_EQ(api->dotnet_ret_s64(p), 1);
  call_and_wait(p, "Calc", "hits_now", CDC_RET_S64);
  EXPECT_EQ(api->dotnet_ret_s64(p), 1);

  const std::u16string who = u"bob";
  const val_t name[] = {arg_str(who)};
  call_and_wait(p, "ns.inner.Echo", "say", CDC_RET_STR, name, 1);
  EXPECT_EQ(take_str(p), "bob");
  call_and_wait(p, "Calc", "greet", CDC_RET_STR, name, 1);
  EXPECT_EQ(take_str(p), "hi bob");

  // Without a requested result the record is ready again at once.
  call_and_wait(p, "Calc", "add", CDC_RET_NONE, args, 2);
  EXPECT_EQ(state_of(p), CDC_STATE_READY);
  EXPECT_EQ(captured(), "");
  api->end_assembly(p);
}

TEST_F(DotnetService, BusyHandleRefusesAndWaitPolls) {
  cdc_call_t *p = compile(CDC_LANG_JSCRIPT, kLibrary);
  ASSERT_NE(p, nullptr) << captured();
  const val_t ms[] = {arg_s64(300)};
  cls_ = u"Calc";
  func_ = u"slow";
  ASSERT_EQ(api->run_func(p, cls_.c_str(), func_.c_str(), ms, 1, CDC_RET_STR), 0);
  const std::u16string other = u"add";
  EXPECT_EQ(api->run_func(p, cls_.c_str(), other.c_str(), nullptr, 0, CDC_RET_DBL), 255);
  EXPECT_EQ(p->str_func, func_.c_str()) << "a refused call changes nothing";
  EXPECT_EQ(p->req_ret, CDC_RET_STR);
  EXPECT_EQ(api->dotnet_wait_func(p, 0), 1);
  EXPECT_EQ(api->dotnet_wait_func(p, 0xFFFFFFFFu), 0);
  EXPECT_EQ(api->run_func(p, cls_.c_str(), other.c_str(), nullptr, 0, CDC_RET_DBL), 255)
      << "the result has not been fetched yet";
  EXPECT_EQ(take_str(p), "done");
  api->end_assembly(p);
}

TEST_F(DotnetService, FailedCallsReportAndYieldFailureValues) {
  cdc_call_t *p = compile(CDC_LANG_JSCRIPT, kLibrary);
  ASSERT_NE(p, nullptr) << captured();
  struct Case {
    const char *cls, *func;
    uint8_t req;
    const char *message;
  };
  const Case cases[] = {
      {"Nope", "add", CDC_RET_DBL, "class 'Nope' not found"},
      {"Calc", "nope", CDC_RET_STR, "method 'nope' not found"},
      {"Calc", "fail", CDC_RET_U64, "RangeError: boom in add"},
      {"Calc", "nothing", CDC_RET_STR, "null or undefined"},
      {"Calc", "nothing", CDC_RET_S64, "null or undefined"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.cls) + "." + c.func);
    captured().clear();
    call_and_wait(p, c.cls, c.func, c.req);
    EXPECT_NE(captured().find(c.message), std::string::npos) << captured();
    switch (c.req) {
      case CDC_RET_DBL:
        EXPECT_TRUE(std::isnan(api->dotnet_ret_dbl(p)));
        break;
      case CDC_RET_STR:
        EXPECT_EQ(take_str(p), "<null>");
        break;
      default:
        EXPECT_EQ(api->dotnet_ret_u64(p), 0u);
    }
    EXPECT_EQ(state_of(p), CDC_STATE_READY);
  }
  api->end_assembly(p);
}

TEST_F(DotnetService, ResultFetchedWithAnotherKind) {
  cdc_call_t *p = compile(CDC_LANG_JSCRIPT, kLibrary);
  ASSERT_NE(p, nullptr);
  const std::u16string who = u"x";
  const val_t name[] = {arg_str(who)};
  // A text asked for as a number is released and gives 0, never the pointer's bits.
  call_and_wait(p, "Calc", "greet", CDC_RET_STR, name, 1);
  EXPECT_EQ(api->dotnet_ret_u64(p), 0u);
  const val_t seven[] = {arg_dbl(7)};
  call_and_wait(p, "Calc", "half", CDC_RET_DBL, seven, 1);
  EXPECT_EQ(api->dotnet_ret_s64(p), 3) << "numbers convert by value";
  call_and_wait(p, "Calc", "half", CDC_RET_DBL, seven, 1);
  EXPECT_EQ(api->dotnet_ret_str(p), nullptr);
  api->end_assembly(p);
}

TEST_F(DotnetService, CompileErrorGivesNullAndTheReport) {
  EXPECT_EQ(compile(CDC_LANG_JSCRIPT, "function ( {"), nullptr);
  EXPECT_EQ(captured(), "Error : thread_dotnet()\n(1,10) : error JS1010: Expected identifier\n");
  EXPECT_EQ(captured().find("Out of memory"), std::string::npos);
  captured().clear();
  // Global code that throws while loading is a failed compile as well.
  EXPECT_EQ(compile(CDC_LANG_JSCRIPT, "undefined_name();"), nullptr);
  EXPECT_NE(captured().find("ReferenceError"), std::string::npos) << captured();
}

TEST_F(DotnetService, EndWaitsForTheRunningCall) {
  cdc_call_t *p = compile(CDC_LANG_JSCRIPT, kLibrary);
  ASSERT_NE(p, nullptr);
  const val_t ms[] = {arg_s64(300)};
  cls_ = u"Calc";
  func_ = u"slow";
  const auto start = Clock::now();
  ASSERT_EQ(api->run_func(p, cls_.c_str(), func_.c_str(), ms, 1, CDC_RET_STR), 0);
  ASSERT_EQ(api->dotnet_wait_func(p, 50), 1) << "the call is running";
  api->end_assembly(p);  // the text result is never fetched: it must not leak either
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(250));
}

TEST_F(DotnetService, NullHandleIsRefused) {
  EXPECT_EQ(api->run_func(nullptr, u"A", u"f", nullptr, 0, 0), 255);
  EXPECT_EQ(api->dotnet_wait_func(nullptr, 0), 1);
  EXPECT_EQ(api->dotnet_ret_str(nullptr), nullptr);
  EXPECT_TRUE(std::isnan(api->dotnet_ret_dbl(nullptr)));
  api->end_assembly(nullptr);
  EXPECT_EQ(captured(), "");
}

}  // namespace
}  // namespace kx::test
