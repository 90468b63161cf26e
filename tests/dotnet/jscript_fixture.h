// The fixture of the JScript .NET class tests: calls through run_func with the text each must
// give, and the one-line report of a source that must not compile.
#pragma once

#include <string>
#include <vector>

#include "service_fixture.h"

namespace kx::test {

// One call: class, method, arguments and the text it must give ("!" + a fragment of the error
// report for a failing call).
struct Call {
  const char *cls;
  const char *func;
  std::vector<val_t> args;
  const char *want;
};

class JScriptClasses : public DotnetService {
 protected:
  void run_calls(const char *source, const std::vector<Call> &calls) {
    cdc_call_t *p = compile(CDC_LANG_JSCRIPT, source);
    ASSERT_NE(p, nullptr) << captured();
    for (const Call &c : calls) {
      SCOPED_TRACE(std::string(c.cls) + "." + c.func + " -> " + c.want);
      captured().clear();
      call_and_wait(p, c.cls, c.func, CDC_RET_STR, c.args.data(),
                    static_cast<uint32_t>(c.args.size()));
      const std::string got = take_str(p);
      if (c.want[0] == '!') {
        EXPECT_EQ(got, "<null>");
        EXPECT_NE(captured().find(c.want + 1), std::string::npos) << captured();
      } else {
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(captured(), "");
      }
    }
    api->end_assembly(p);
  }

  // The one-line report of a source that must not compile.
  std::string compile_error(const char *source) {
    captured().clear();
    cdc_call_t *p = compile(CDC_LANG_JSCRIPT, source);
    EXPECT_EQ(p, nullptr);
    if (p) api->end_assembly(p);
    return captured();
  }

  std::u16string s1_ = u"abc", s2_ = u"Bob";
};

}  // namespace kx::test
