// A JScript library: the source runs once as global code on the worker's own engine; each
// call makes a fresh instance of the named constructor.
#include "code_library.h"
#include "jscript_engine.h"
#include "jscript_net_bridge.h"
#include "utf.h"

namespace kx::dotnet {

namespace {

class JsLibrary final : public CodeLibrary {
 public:
  std::optional<Failure> compile(const cdc_call_t &rec) override {
    engine_ = JsEngine::create(install_net_bridge);
    if (!engine_) return Failure{CDC_ERR_NOMEM, std::nullopt};
    std::u16string_view source;
    if (rec.str_expr) source = std::u16string_view(rec.str_expr, platform::u16len(rec.str_expr));
    return engine_->load(source);
  }

  std::optional<Failure> call(cdc_call_t &rec) override { return engine_->call(rec); }

 private:
  std::unique_ptr<JsEngine> engine_;
};

}  // namespace

std::unique_ptr<CodeLibrary> make_jscript_library() { return std::make_unique<JsLibrary>(); }

}  // namespace kx::dotnet
