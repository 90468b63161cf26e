// Shared by the service tests: table 3 of the library, with error_out captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "orvex_api.h"
#include "orvex_dotnet.h"

// Mono is not started in sanitizer builds: C# cases skip there.
#if defined(__SANITIZE_ADDRESS__)
#define KX_SKIP_MONO() GTEST_SKIP() << "Mono does not run under AddressSanitizer"
#else
// A void expression, so that KX_SKIP_MONO(); is a valid statement in this build too.
#define KX_SKIP_MONO() (void)0
#endif

namespace kx::test {

// The fixture fetches the dotnet and callback tables and routes error_out into one string, which
// the whole process shares and SetUp therefore empties before each test. Free helpers build val_t
// arguments and convert text. A test usually goes through compile, call_and_wait and take_str in
// that order, passing the same cdc_call_t along.
inline std::string &captured() {
  static std::string text;
  return text;
}

inline void KX_STDCALL capture(const char *text) { captured() += text; }

// Widens byte by byte without decoding UTF-8; the unsigned char step keeps 0xE9 from becoming
// 0xFFE9.
inline std::u16string to_u16(const char *s) {
  std::u16string out;
  while (*s) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*s++)));
  return out;
}

inline std::string to_narrow(const wchar16_t *s) {
  std::string out;
  for (; s && *s; ++s) out.push_back(*s < 0x80 ? static_cast<char>(*s) : '?');
  return out;
}

inline uint8_t state_of(const cdc_call_t *p) {
  // Acquire order makes what was written before a matching release store of the state visible
  // here.
  return __atomic_load_n(&p->state, __ATOMIC_ACQUIRE);
}

inline val_t arg_u64(uint64_t v) {
  val_t a{};
  a.value.u64 = v;
  a.type = CDC_RET_U64;
  return a;
}
inline val_t arg_s64(int64_t v) {
  val_t a{};
  a.value.s64 = v;
  a.type = CDC_RET_S64;
  return a;
}
inline val_t arg_dbl(double v) {
  val_t a{};
  a.value.dbl = v;
  a.type = CDC_RET_DBL;
  return a;
}
// The argument only points into v, so v must outlive each use of it.
inline val_t arg_str(const std::u16string &v) {
  val_t a{};
  a.value.str = v.c_str();
  a.type = CDC_RET_STR;
  return a;
}

class DotnetService : public ::testing::Test {
 protected:
  void SetUp() override {
    api = static_cast<const OrvexDotnetAPI_t *>(OrvexAPI(ORVEX_ACT_DOTNET));
    callbacks = static_cast<OrvexCallbackAPI_t *>(const_cast<void *>(OrvexAPI(ORVEX_ACT_CALLBACK)));
    ASSERT_NE(api, nullptr);
    callbacks->error_out = capture;
    captured().clear();
  }
  void TearDown() override { callbacks->error_out = nullptr; }

  cdc_call_t *compile(uint16_t lang, const char *source) {
    // Held in a member so that the pointer stays valid after compile returns, until the next
    // compile.
    src_ = to_u16(source);
    return api->begin_assembly(nullptr, 0, src_.c_str(), lang);
  }

  // Starts a call and waits for it without limit.
  void call_and_wait(cdc_call_t *p, const char *cls, const char *func, uint8_t req,
                     const val_t *args = nullptr, uint32_t n = 0) {
    cls_ = to_u16(cls);
    func_ = to_u16(func);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(api->run_func(p, cls_.c_str(), func_.c_str(), args, n, req), 0);
    ASSERT_EQ(api->dotnet_wait_func(p, 0xFFFFFFFFu), 0);
  }

  std::string take_str(cdc_call_t *p) {
    wchar16_t *s = api->dotnet_ret_str(p);
    std::string out = s ? to_narrow(s) : std::string("<null>");
    // The caller owns the returned string; free accepts null.
    std::free(s);
    return out;
  }

  const OrvexDotnetAPI_t *api = nullptr;
  OrvexCallbackAPI_t *callbacks = nullptr;
  std::u16string src_, cls_, func_;
};

}  // namespace kx::test
