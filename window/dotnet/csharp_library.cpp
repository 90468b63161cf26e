// A C# library: compiled by the managed helper (CodeDom and mcs) on the worker, which stays
// attached to the runtime while the library lives.
#include <cstring>

#include "code_library.h"
#include "mono_runtime.h"
#include "result_store.h"

namespace kx::dotnet {

namespace {

class CsLibrary final : public CodeLibrary {
 public:
  ~CsLibrary() override {
    if (!api_) return;
    if (assembly_) api_->gchandle_free(assembly_);
    // The thread object the attach returned may have been moved by the collector since: ask
    // for the current one.
    api_->thread_detach(api_->thread_current());
  }

  std::optional<Failure> compile(const cdc_call_t &rec) override {
    std::u16string why;
    const MonoApi *api = mono_api(&why);
    if (!api) {
      return Failure{
          CDC_ERR_EXCEPTION,
          u"System.PlatformNotSupportedException: C# cannot be compiled here: " + why + u"\n"};
    }
    api->thread_attach(api->domain);
    api_ = api;

    void *refs = const_cast<void *>(static_cast<const void *>(rec.array_assembly));
    int32_t count = rec.array_assembly ? static_cast<int32_t>(rec.sz_assembly) : 0;
    void *source = const_cast<wchar16_t *>(rec.str_expr);
    MonoString *error = nullptr;
    void *params[] = {&refs, &count, &source, &error};
    MonoObject *exc = nullptr;
    MonoObject *assembly = api->runtime_invoke(api->compile, nullptr, params, &exc);
    if (exc) return Failure{CDC_ERR_EXCEPTION, std::nullopt};
    if (!assembly) return Failure{CDC_ERR_EXCEPTION, text_of(error)};
    assembly_ = api->gchandle_new(assembly, 0);
    return std::nullopt;
  }

  std::optional<Failure> call(cdc_call_t &rec) override {
    MonoObject *assembly = api_->gchandle_get_target(assembly_);
    void *cls = const_cast<wchar16_t *>(rec.str_class);
    void *func = const_cast<wchar16_t *>(rec.str_func);
    void *args = const_cast<val_t *>(rec.p_arg);
    int32_t nargs = rec.p_arg ? static_cast<int32_t>(rec.sz_arg) : 0;
    int32_t req = rec.req_ret;
    MonoString *text = nullptr;
    int64_t bits = 0;
    MonoString *error = nullptr;
    void *params[] = {assembly, &cls, &func, &args, &nargs, &req, &text, &bits, &error};
    MonoObject *exc = nullptr;
    MonoObject *status = api_->runtime_invoke(api_->call, nullptr, params, &exc);
    if (exc || !status) return Failure{CDC_ERR_EXCEPTION, std::nullopt};
    if (*static_cast<int32_t *>(api_->object_unbox(status)) != 0)
      return Failure{CDC_ERR_EXCEPTION, text_of(error)};
    switch (rec.req_ret) {
      case CDC_RET_STR:
        if (!text) return Failure{CDC_ERR_EXCEPTION, std::nullopt};
        if (!store_text(rec, *text_of(text))) return Failure{CDC_ERR_NOMEM, std::nullopt};
        break;
      case CDC_RET_U64:
      case CDC_RET_S64:
      case CDC_RET_DBL:
        std::memcpy(&rec.ret, &bits, sizeof bits);
        break;
      default:
        break;
    }
    return std::nullopt;
  }

 private:
  std::optional<std::u16string> text_of(MonoString *s) const {
    if (!s) return std::nullopt;
    const auto *chars = reinterpret_cast<const char16_t *>(api_->string_chars(s));
    return std::u16string(chars, static_cast<size_t>(api_->string_length(s)));
  }

  const MonoApi *api_ = nullptr;
  uint32_t assembly_ = 0;
};

}  // namespace

std::unique_ptr<CodeLibrary> make_csharp_library() { return std::make_unique<CsLibrary>(); }

}  // namespace kx::dotnet
