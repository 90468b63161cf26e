#include "jsc_frontend.h"

#include "jsc_lower.h"
#include "jsc_parser.h"

namespace kx::dotnet::jsc {

FrontEndResult compile(std::u16string_view source, bool always_lower) {
  FrontEndResult r;
  try {
    ParseResult parsed = parse(source);
    if (!parsed.extended && !always_lower) {
      Program p;
      p.code = std::u16string(source);
      r.program = std::move(p);
      return r;
    }
    r.program = lower(*parsed.program);
  } catch (const CompileError &e) {
    r.error = e.diag;
  }
  return r;
}

}  // namespace kx::dotnet::jsc
