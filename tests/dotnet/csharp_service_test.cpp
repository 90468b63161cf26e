// The service with C#: all cases share one process and so one Mono runtime. Also checks that
// the runtime leaves the process's own signal handling alone.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>

#include "service_fixture.h"

namespace kx::test {
namespace {

constexpr const char *kLibrary = R"cs(
using System;
using System.Linq;
namespace N {
  public class Calc : IDisposable {
    static int disposed;
    static int statics;
    int fields;
    public long Twice(long x) { return 2 * x; }
    public string Describe(ulong a, long b, double c, string d) {
      return a + "|" + b + "|" + c.ToString(System.Globalization.CultureInfo.InvariantCulture) + "|" + d;
    }
    public string Text(string s) { return s; }
    public int Seven() { return 7; }
    public object Nothing() { return null; }
    public string Word() { return "abc"; }
    public double Half(double x) { return x / 2; }
    public void Fail() { throw new InvalidOperationException("boom from Fail"); }
    public int Counters() { fields++; statics++; return fields * 100 + statics; }
    public int Disposed() { return disposed; }
    public int Sum(string csv) { return csv.Split(',').Select(int.Parse).Sum(); }
    public string Slow(long ms) { System.Threading.Thread.Sleep((int)ms); return "slept"; }
    public void Dispose() { disposed++; }
  }
}
)cs";

class CSharpService : public DotnetService {
 protected:
  static void SetUpTestSuite() {}
  cdc_call_t *compile_cs(uint16_t lang, const char *source, const char *ref = nullptr) {
    src_ = to_u16(source);
    ref_ = ref ? to_u16(ref) : std::u16string();
    const wchar16_t *refs[] = {ref_.c_str()};
    return api->begin_assembly(ref ? refs : nullptr, ref ? 1 : 0, src_.c_str(), lang);
  }
  std::u16string ref_;
};

TEST_F(CSharpService, LanguagesZeroAndOneAreCSharp) {
  KX_SKIP_MONO();
  for (uint16_t lang : {0, 1, 7}) {
    SCOPED_TRACE(lang);
    cdc_call_t *p = compile_cs(lang, kLibrary, "System.Core.dll");
    ASSERT_NE(p, nullptr) << captured();
    const val_t x[] = {arg_s64(-21)};
    call_and_wait(p, "N.Calc", "Twice", CDC_RET_S64, x, 1);
    EXPECT_EQ(api->dotnet_ret_s64(p), -42);
    api->end_assembly(p);
  }
  EXPECT_EQ(captured(), "");
}

TEST_F(CSharpService, WarningRejectsTheSource) {
  KX_SKIP_MONO();
  EXPECT_EQ(compile_cs(1, "public class W { public int F() { int unused = 1; return 2; } }"),
            nullptr);
  EXPECT_EQ(captured().rfind("Error : thread_dotnet()\n", 0), 0u) << captured();
  EXPECT_NE(captured().find("warning CS0219"), std::string::npos) << captured();
  EXPECT_EQ(captured().find('\r'), std::string::npos);
  captured().clear();
  EXPECT_EQ(compile_cs(1, "public class E { public int F() { return \"x\"; } }"), nullptr);
  EXPECT_NE(captured().find("error CS0029"), std::string::npos) << captured();
  EXPECT_EQ(captured().find("Out of memory"), std::string::npos);
}

TEST_F(CSharpService, ArgumentsAndResults) {
  KX_SKIP_MONO();
  cdc_call_t *p = compile_cs(1, kLibrary, "System.Core.dll");
  ASSERT_NE(p, nullptr) << captured();
  const std::u16string word = u"w\u00e9";
  const val_t all[] = {arg_u64(18446744073709551615ull), arg_s64(-3), arg_dbl(0.25), arg_str(word)};
  call_and_wait(p, "N.Calc", "Describe", CDC_RET_STR, all, 4);
  wchar16_t *s = api->dotnet_ret_str(p);
  ASSERT_NE(s, nullptr) << captured();
  EXPECT_EQ(std::u16string(s), u"18446744073709551615|-3|0.25|w\u00e9");
  std::free(s);

  // Results that are not of the requested type are parsed from their text.
  call_and_wait(p, "N.Calc", "Seven", CDC_RET_U64);
  EXPECT_EQ(api->dotnet_ret_u64(p), 7u);
  call_and_wait(p, "N.Calc", "Seven", CDC_RET_DBL);
  EXPECT_EQ(api->dotnet_ret_dbl(p), 7.0);
  call_and_wait(p, "N.Calc", "Word", CDC_RET_S64);
  EXPECT_EQ(api->dotnet_ret_s64(p), 0) << "a text that does not parse gives 0";
  const val_t three[] = {arg_dbl(3)};
  call_and_wait(p, "N.Calc", "Half", CDC_RET_DBL, three, 1);
  EXPECT_EQ(api->dotnet_ret_dbl(p), 1.5);
  call_and_wait(p, "N.Calc", "Half", CDC_RET_U64, three, 1);
  EXPECT_EQ(api->dotnet_ret_u64(p), 0u) << "1.5 is not an integer";
  const std::u16string csv = u"1,2,39";
  const val_t list[] = {arg_str(csv)};
  call_and_wait(p, "N.Calc", "Sum", CDC_RET_S64, list, 1);
  EXPECT_EQ(api->dotnet_ret_s64(p), 42) << "System.Core is referenced";
  EXPECT_EQ(captured(), "");
  api->end_assembly(p);
}

TEST_F(CSharpService, InstancesAreFreshStaticsStayAndDisposeRuns) {
  KX_SKIP_MONO();
  cdc_call_t *p = compile_cs(1, kLibrary, "System.Core.dll");
  ASSERT_NE(p, nullptr) << captured();
  call_and_wait(p, "N.Calc", "Counters", CDC_RET_S64);
  EXPECT_EQ(api->dotnet_ret_s64(p), 101);
  call_and_wait(p, "N.Calc", "Counters", CDC_RET_S64);
  EXPECT_EQ(api->dotnet_ret_s64(p), 102);
  call_and_wait(p, "N.Calc", "Disposed", CDC_RET_S64);
  EXPECT_EQ(api->dotnet_ret_s64(p), 2) << "both earlier instances were disposed";
  api->end_assembly(p);
}

TEST_F(CSharpService, FailedCallsReport) {
  KX_SKIP_MONO();
  cdc_call_t *p = compile_cs(1, kLibrary, "System.Core.dll");
  ASSERT_NE(p, nullptr) << captured();
  struct Case {
    const char *cls, *func;
    uint8_t req;
    const char *message;
  };
  const Case cases[] = {
      {"N.Missing", "Twice", CDC_RET_S64, "TypeLoadException"},
      {"N.Calc", "Missing", CDC_RET_DBL, "MissingMethodException"},
      {"N.Calc", "Twice", CDC_RET_S64, "MissingMethodException"},  // no argument given
      {"N.Calc", "Fail", CDC_RET_NONE, "boom from Fail"},
      {"N.Calc", "Nothing", CDC_RET_STR, "NullReferenceException"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.func);
    captured().clear();
    call_and_wait(p, c.cls, c.func, c.req);
    EXPECT_NE(captured().find(c.message), std::string::npos) << captured();
    if (c.req == CDC_RET_DBL) {
      EXPECT_TRUE(std::isnan(api->dotnet_ret_dbl(p)));
    } else if (c.req == CDC_RET_STR) {
      EXPECT_EQ(take_str(p), "<null>");
    } else if (c.req == CDC_RET_S64) {
      EXPECT_EQ(api->dotnet_ret_s64(p), 0);
    }
    EXPECT_EQ(state_of(p), CDC_STATE_READY);
  }
  // Wrong argument types.
  captured().clear();
  const std::u16string t = u"x";
  const val_t text[] = {arg_str(t)};
  call_and_wait(p, "N.Calc", "Twice", CDC_RET_S64, text, 1);
  EXPECT_EQ(api->dotnet_ret_s64(p), 0);
  EXPECT_NE(captured().find("Exception"), std::string::npos) << captured();
  api->end_assembly(p);
}

TEST_F(CSharpService, BusyHandleAndEndDuringACall) {
  KX_SKIP_MONO();
  cdc_call_t *p = compile_cs(1, kLibrary, "System.Core.dll");
  ASSERT_NE(p, nullptr) << captured();
  const val_t ms[] = {arg_s64(300)};
  cls_ = u"N.Calc";
  func_ = u"Slow";
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(api->run_func(p, cls_.c_str(), func_.c_str(), ms, 1, CDC_RET_STR), 0);
  EXPECT_EQ(api->run_func(p, cls_.c_str(), func_.c_str(), ms, 1, CDC_RET_STR), 255);
  EXPECT_EQ(api->dotnet_wait_func(p, 0), 1);
  ASSERT_EQ(api->dotnet_wait_func(p, 50), 1) << "the call is running";
  api->end_assembly(p);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
  EXPECT_EQ(captured(), "");
}

// The host's crash handler, installed before Mono starts, must still see a native crash.
void host_crash_handler(int) { _exit(42); }

TEST_F(CSharpService, HostCrashHandlerStillRunsAfterMonoStarted) {
  KX_SKIP_MONO();
  cdc_call_t *p = compile_cs(1, "public class Z { public int F() { return 1; } }");
  ASSERT_NE(p, nullptr) << captured();
  api->end_assembly(p);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    volatile int *nowhere = nullptr;
    *nowhere = 1;  // a native crash outside managed code
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child) << "the child was reaped by someone else";
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 42);
}

}  // namespace
}  // namespace kx::test

// The crash handler goes in first, as a host's would.
int main(int argc, char **argv) {
  struct sigaction sa {};
  sa.sa_handler = kx::test::host_crash_handler;
  sigaction(SIGSEGV, &sa, nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
