// A Duktape heap and the conversions between its values and the record of a call.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "code_library.h"
#include "jscript/jsc_program.h"
#include "orvex_dotnet.h"

struct duk_hthread;

namespace kx::dotnet {

// One ECMAScript 5.1 engine; used by one thread at a time.
class JsEngine {
 public:
  // What a lowered program's run-time library gets besides the ECMAScript part: .NET.
  using Extension = void (*)(duk_hthread *ctx);

  // Null when the heap cannot be created.
  static std::unique_ptr<JsEngine> create(Extension extension = nullptr);
  ~JsEngine();
  JsEngine(const JsEngine &) = delete;
  JsEngine &operator=(const JsEngine &) = delete;

  // Compiles the library source (JScript .NET is lowered to ECMAScript first) and runs it as
  // global code; a syntax or run-time error is returned as the compiler's report.
  std::optional<Failure> load(std::u16string_view source);
  // Evaluates an expression and stores its value by rec.req_ret.
  std::optional<Failure> evaluate(cdc_call_t &rec, std::u16string_view expr);
  // Creates an instance of the class rec.str_class (a class of the source by its full name, or
  // a global constructor: "a.b.C" follows the dots from the global object) and calls its
  // method rec.str_func with rec's arguments; a class's method is chosen by the argument types.
  std::optional<Failure> call(cdc_call_t &rec);

  // Bytes the heap may hold before allocations fail with a RangeError.
  static constexpr size_t kHeapLimit = size_t{1} << 30;

  struct Heap;  // the engine's heap and the bytes it holds

 private:
  JsEngine() = default;
  // Runs the run-time library of lowered code once; false with the report in *failure.
  bool ensure_runtime(std::optional<Failure> *failure);

  std::unique_ptr<Heap> heap_;
  jsc::Program program_;
  Extension extension_ = nullptr;
  bool runtime_ready_ = false;
};

// UTF-16 <-> Duktape's internal text (CESU-8: every UTF-16 unit encoded on its own, so that
// lone surrogates and string lengths survive the round trip).
std::string utf16_to_cesu8(std::u16string_view in);
std::u16string cesu8_to_utf16(std::string_view in);

}  // namespace kx::dotnet
