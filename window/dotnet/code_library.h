// One compiled library behind a cdc_call_t: C# through Mono or JScript through Duktape.
// A library is created, used and destroyed on its worker thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "orvex_dotnet.h"

namespace kx::dotnet {

// What a failed step leaves in the record: the error kind and, when there is one, its text.
struct Failure {
  uint8_t err = CDC_ERR_EXCEPTION;
  std::optional<std::u16string> text;
};

class CodeLibrary {
 public:
  virtual ~CodeLibrary() = default;
  // Compiles rec.str_expr against rec.array_assembly; nullopt on success.
  virtual std::optional<Failure> compile(const cdc_call_t &rec) = 0;
  // Runs the pending call of rec on a fresh instance and stores its result by rec.req_ret.
  virtual std::optional<Failure> call(cdc_call_t &rec) = 0;
};

std::unique_ptr<CodeLibrary> make_csharp_library();
std::unique_ptr<CodeLibrary> make_jscript_library();

}  // namespace kx::dotnet
