// Duktape behind the JScript service. Engine errors unwind with longjmp, so every engine call
// that may throw runs inside duk_safe_call with only plain data live; C++ objects are built
// before or after.
#include "jscript_engine.h"

#include <duktape.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "jscript/jsc_binder.h"
#include "jscript/jsc_frontend.h"
#include "jscript/jsc_runtime.h"
#include "jscript_interrupt.h"
#include "result_store.h"
#include "utf.h"

namespace kx::dotnet {

struct JsEngine::Heap {
  duk_context *ctx = nullptr;
  size_t used = 0;
};

namespace {

// Every block carries its size so that the heap's total can be held under the limit.
constexpr size_t kHeader = 16;

void *heap_alloc(void *udata, duk_size_t size) {
  auto *heap = static_cast<JsEngine::Heap *>(udata);
  if (size > JsEngine::kHeapLimit - heap->used) return nullptr;
  auto *block = static_cast<unsigned char *>(std::malloc(kHeader + size));
  if (!block) return nullptr;
  *reinterpret_cast<size_t *>(block) = size;
  heap->used += size;
  return block + kHeader;
}

void heap_free(void *udata, void *ptr) {
  if (!ptr) return;
  auto *heap = static_cast<JsEngine::Heap *>(udata);
  auto *block = static_cast<unsigned char *>(ptr) - kHeader;
  heap->used -= *reinterpret_cast<size_t *>(block);
  std::free(block);
}

void *heap_realloc(void *udata, void *ptr, duk_size_t size) {
  if (!ptr) return heap_alloc(udata, size);
  if (size == 0) {
    heap_free(udata, ptr);
    return nullptr;
  }
  auto *heap = static_cast<JsEngine::Heap *>(udata);
  auto *block = static_cast<unsigned char *>(ptr) - kHeader;
  const size_t old = *reinterpret_cast<size_t *>(block);
  if (size > old && size - old > JsEngine::kHeapLimit - heap->used) return nullptr;
  auto *grown = static_cast<unsigned char *>(std::realloc(block, kHeader + size));
  if (!grown) return nullptr;
  *reinterpret_cast<size_t *>(grown) = size;
  heap->used = heap->used - old + size;
  return grown + kHeader;
}

// Reached only by an engine error outside a protected call, which this file never makes.
[[noreturn]] void heap_fatal(void *, const char *msg) {
  std::fprintf(stderr, "JScript engine: fatal error: %s\n", msg ? msg : "");
  std::abort();
}

std::u16string wide(const wchar16_t *s) {
  return s ? std::u16string(s, kx::platform::u16len(s)) : std::u16string();
}

// Line numbers of generated code in an engine message ("source:12", "(line 12)") turned into
// the user's.
std::u16string map_lines(std::u16string_view text, const jsc::Program &program) {
  if (!program.lowered) return std::u16string(text);
  std::u16string out;
  size_t at = 0;
  while (at < text.size()) {
    size_t hit = std::u16string_view::npos, skip = 0;
    for (std::u16string_view mark :
         {std::u16string_view(u"source:"), std::u16string_view(u"(line ")}) {
      const size_t h = text.find(mark, at);
      if (h < hit) {
        hit = h;
        skip = mark.size();
      }
    }
    if (hit == std::u16string_view::npos) break;
    size_t digits = hit + skip, end = digits;
    int line = 0;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9' && end - digits < 9)
      line = line * 10 + (text[end++] - u'0');
    out.append(text.substr(at, digits - at));
    if (end > digits) {
      const std::string n = std::to_string(program.user_line(line));
      out.append(n.begin(), n.end());
    }
    at = end;
  }
  out.append(text.substr(at));
  return out;
}

// The value on the stack top as text, for an error report. Internal frames of the engine's
// stack trace are left out.
std::u16string error_text(duk_context *ctx, const jsc::Program &program) {
  duk_int_t rc = duk_safe_call(
      ctx,
      [](duk_context *c, void *) -> duk_ret_t {
        if (duk_is_error(c, 0)) {
          duk_get_prop_string(c, 0, "stack");
          if (duk_is_string(c, -1)) return 1;
          duk_pop(c);
        }
        duk_to_string(c, 0);
        return 1;
      },
      nullptr, 1, 1);
  std::u16string out;
  if (rc != DUK_EXEC_SUCCESS || !duk_is_string(ctx, -1)) {
    out = u"Error: the engine's error has no text";
  } else {
    duk_size_t n = 0;
    const char *s = duk_get_lstring(ctx, -1, &n);
    std::u16string all = cesu8_to_utf16(std::string_view(s, n));
    size_t at = 0;
    while (at <= all.size()) {
      size_t nl = all.find(u'\n', at);
      if (nl == std::u16string::npos) nl = all.size();
      std::u16string_view line(all.data() + at, nl - at);
      if (line.ends_with(u" preventsyield")) line.remove_suffix(14);  // an engine flag
      // Frames of the engine and of the lowered code's run-time library are not the user's.
      if (!line.ends_with(u") internal") && line.find(u" (runtime:") == std::u16string_view::npos) {
        if (!out.empty()) out.push_back(u'\n');
        out.append(line);
      }
      at = nl + 1;
    }
  }
  duk_pop(ctx);
  return map_lines(out, program);
}

// Numbers are doubles here: a double is taken as it is, and so is one that holds an integer
// of the asked type (beyond 2^53 its shortest text is not that integer). Others go through
// their text.
bool number_taken_as_is(double d, uint8_t req_ret) {
  if (req_ret == CDC_RET_DBL) return true;
  if (d != std::floor(d)) return false;
  if (req_ret == CDC_RET_U64) return d >= 0 && d < 0x1p64;
  if (req_ret == CDC_RET_S64) return d >= -0x1p63 && d < 0x1p63;
  return false;
}

// Leaves the value to store on the stack top: a number when a double was asked for and the
// value is one, otherwise its text. Null and undefined are refused, as a null object is.
void prepare_result(duk_context *ctx, uint8_t req_ret) {
  if (req_ret == CDC_RET_NONE) return;
  if (duk_is_null_or_undefined(ctx, -1))
    (void)duk_type_error(ctx, "the result is null or undefined");
  if (duk_is_number(ctx, -1) && number_taken_as_is(duk_get_number(ctx, -1), req_ret)) return;
  duk_to_string(ctx, -1);
}

// Stores the prepared value on the stack top; a failure is returned.
std::optional<Failure> store_result(duk_context *ctx, cdc_call_t &rec) {
  if (rec.req_ret == CDC_RET_NONE) return std::nullopt;
  if (duk_is_number(ctx, -1)) {  // taken as it is (see prepare_result)
    const double d = duk_get_number(ctx, -1);
    if (rec.req_ret == CDC_RET_DBL) rec.ret.dbl = d;
    if (rec.req_ret == CDC_RET_U64) rec.ret.u64 = static_cast<uint64_t>(d);
    if (rec.req_ret == CDC_RET_S64) rec.ret.s64 = static_cast<int64_t>(d);
    return std::nullopt;
  }
  duk_size_t n = 0;
  const char *s = duk_get_lstring(ctx, -1, &n);
  std::u16string text = cesu8_to_utf16(std::string_view(s ? s : "", s ? n : 0));
  if (rec.req_ret == CDC_RET_STR) {
    if (!store_text(rec, text)) return Failure{CDC_ERR_NOMEM, std::nullopt};
  } else {
    store_parsed(rec, text);
  }
  return std::nullopt;
}

struct EvalArgs {
  const std::string *text;
  uint8_t req_ret;
};

struct CallArgs {
  const std::string *cls;
  const std::string *func;
  bool is_static;    // a class's static method: called on the class
  bool create_only;  // the instance is made, no method called (one that does not bind)
  const cdc_call_t *rec;
  const std::vector<std::string> *texts;  // string arguments, in order
};

duk_ret_t eval_body(duk_context *ctx, void *udata) {
  auto *a = static_cast<EvalArgs *>(udata);
  duk_eval_lstring(ctx, a->text->data(), a->text->size());
  prepare_result(ctx, a->req_ret);
  return 1;
}

duk_ret_t load_body(duk_context *ctx, void *udata) {
  auto *text = static_cast<const std::string *>(udata);
  duk_push_string(ctx, "source");
  duk_compile_lstring_filename(ctx, 0, text->data(), text->size());
  duk_call(ctx, 0);
  return 0;
}

duk_ret_t compile_only_body(duk_context *ctx, void *udata) {
  auto *text = static_cast<const std::string *>(udata);
  duk_push_string(ctx, "source");
  duk_compile_lstring_filename(ctx, 0, text->data(), text->size());
  return 0;
}

duk_ret_t runtime_body(duk_context *ctx, void *udata) {
  duk_push_string(ctx, "runtime");
  duk_compile_string_filename(ctx, 0, jsc::runtime_source());
  duk_call(ctx, 0);
  if (auto extension = *static_cast<JsEngine::Extension *>(udata)) extension(ctx);
  return 0;
}

duk_ret_t call_body(duk_context *ctx, void *udata) {
  auto *a = static_cast<CallArgs *>(udata);
  // The class: follow the dotted name from the global object.
  duk_push_global_object(ctx);
  const std::string &cls = *a->cls;
  size_t at = 0;
  for (;;) {
    const size_t dot = cls.find('.', at);
    const size_t end = dot == std::string::npos ? cls.size() : dot;
    if (!duk_is_object(ctx, -1) || !duk_get_prop_lstring(ctx, -1, cls.data() + at, end - at)) {
      return duk_type_error(ctx, "class '%s' not found", cls.c_str());
    }
    duk_remove(ctx, -2);
    if (dot == std::string::npos) break;
    at = dot + 1;
  }
  if (!duk_is_constructable(ctx, -1))
    return duk_type_error(ctx, "'%s' is not a class", cls.c_str());
  duk_new(ctx, 0);
  if (a->create_only) return 0;
  if (a->is_static) {  // the class itself takes the instance's place
    duk_pop(ctx);
    duk_push_global_object(ctx);
    size_t from = 0;
    for (;;) {
      const size_t dot = cls.find('.', from);
      const size_t end = dot == std::string::npos ? cls.size() : dot;
      duk_get_prop_lstring(ctx, -1, cls.data() + from, end - from);
      duk_remove(ctx, -2);
      if (dot == std::string::npos) break;
      from = dot + 1;
    }
  }
  const std::string &func = *a->func;
  duk_get_prop_lstring(ctx, -1, func.data(), func.size());
  if (!duk_is_callable(ctx, -1)) {
    return duk_type_error(ctx, "method '%s' not found in class '%s'", func.c_str(), cls.c_str());
  }
  duk_dup(ctx, -2);  // this
  const cdc_call_t &rec = *a->rec;
  size_t next_text = 0;
  for (uint32_t i = 0; i < rec.sz_arg; ++i) {
    const val_t &v = rec.p_arg[i];
    switch (v.type) {
      case CDC_RET_U64:
        duk_push_number(ctx, static_cast<double>(v.value.u64));
        break;
      case CDC_RET_S64:
        duk_push_number(ctx, static_cast<double>(v.value.s64));
        break;
      case CDC_RET_DBL:
        duk_push_number(ctx, v.value.dbl);
        break;
      default: {
        const std::string &t = (*a->texts)[next_text++];
        duk_push_lstring(ctx, t.data(), t.size());
      }
    }
  }
  duk_call_method(ctx, static_cast<duk_idx_t>(rec.sz_arg));
  prepare_result(ctx, rec.req_ret);
  return 1;
}

}  // namespace

std::unique_ptr<JsEngine> JsEngine::create(Extension extension) {
  std::unique_ptr<JsEngine> e(new JsEngine());
  e->extension_ = extension;
  e->heap_ = std::make_unique<Heap>();
  e->heap_->ctx = duk_create_heap(heap_alloc, heap_realloc, heap_free, e->heap_.get(), heap_fatal);
  if (!e->heap_->ctx) return nullptr;
  return e;
}

JsEngine::~JsEngine() {
  if (heap_ && heap_->ctx) duk_destroy_heap(heap_->ctx);
}

std::optional<Failure> JsEngine::load(std::u16string_view source) {
  static constexpr std::u16string_view kHeader = u"Error : thread_dotnet()\n";
  duk_context *ctx = heap_->ctx;
  jsc::FrontEndResult front = jsc::compile(source);
  if (front.program) {
    program_ = std::move(*front.program);
  } else {
    // ECMAScript the front end does not take but the engine does stays as it is.
    const std::string raw = utf16_to_cesu8(source);
    const bool engine_takes = duk_safe_call(ctx, compile_only_body, const_cast<std::string *>(&raw),
                                            0, 1) == DUK_EXEC_SUCCESS;
    duk_set_top(ctx, 0);
    if (!engine_takes)
      return Failure{CDC_ERR_EXCEPTION, std::u16string(kHeader) + front.error.format() + u"\n"};
    program_ = jsc::Program{};
    program_.code = std::u16string(source);
  }
  std::optional<Failure> result;
  if (program_.lowered && !ensure_runtime(&result)) {
    result->text = std::u16string(kHeader) + *result->text + u"\n";
    return result;
  }
  const std::string text = utf16_to_cesu8(program_.code);
  duk_int_t rc;
  {
    const InterruptScope running;  // Ctrl-C in the host stops this code
    rc = duk_safe_call(ctx, load_body, const_cast<std::string *>(&text), 0, 1);
  }
  if (rc != DUK_EXEC_SUCCESS) {
    result =
        Failure{CDC_ERR_EXCEPTION, std::u16string(kHeader) + error_text(ctx, program_) + u"\n"};
  }
  duk_set_top(ctx, 0);
  return result;
}

bool JsEngine::ensure_runtime(std::optional<Failure> *failure) {
  if (runtime_ready_) return true;
  duk_context *ctx = heap_->ctx;
  if (duk_safe_call(ctx, runtime_body, &extension_, 0, 1) != DUK_EXEC_SUCCESS) {
    *failure = Failure{CDC_ERR_EXCEPTION, error_text(ctx, jsc::Program{})};
    duk_set_top(ctx, 0);
    return false;
  }
  duk_set_top(ctx, 0);
  runtime_ready_ = true;
  return true;
}

std::optional<Failure> JsEngine::evaluate(cdc_call_t &rec, std::u16string_view expr) {
  duk_context *ctx = heap_->ctx;
  // Lowered, so that .NET names resolve (System.Math.Sqrt(2)); what the front end does not
  // take goes to the engine as it is, which reports its own error.
  jsc::FrontEndResult front = jsc::compile(expr, true);
  jsc::Program program;
  if (front.program) {
    program = std::move(*front.program);
  } else {
    program.code = std::u16string(expr);
  }
  std::optional<Failure> result;
  if (program.lowered && !ensure_runtime(&result)) return result;
  const std::string text = utf16_to_cesu8(program.code);
  EvalArgs args{&text, rec.req_ret};
  duk_int_t rc;
  {
    const InterruptScope running;  // Ctrl-C in the host stops this code
    rc = duk_safe_call(ctx, eval_body, &args, 0, 1);
  }
  if (rc != DUK_EXEC_SUCCESS) {
    result = Failure{CDC_ERR_EXCEPTION, error_text(ctx, program)};
  } else {
    result = store_result(ctx, rec);
  }
  duk_set_top(ctx, 0);
  return result;
}

std::optional<Failure> JsEngine::call(cdc_call_t &rec) {
  duk_context *ctx = heap_->ctx;
  if (!rec.p_arg) rec.sz_arg = 0;
  const std::u16string cls16 = wide(rec.str_class);
  std::u16string func16 = wide(rec.str_func);
  bool is_static = false;
  std::optional<std::u16string> bind_error;
  // A class of the source: the method is chosen by the argument types, as .NET would.
  if (const jsc::ClassInfo *info = program_.lowered ? program_.find_class(cls16) : nullptr) {
    if (info->is_abstract)
      return Failure{
          CDC_ERR_EXCEPTION,
          u"System.MissingMethodException: Cannot create an abstract class '" + cls16 + u"'."};
    if (!info->has_default_constructor)
      return Failure{CDC_ERR_EXCEPTION,
                     u"System.MissingMethodException: No parameterless constructor defined for '" +
                         cls16 + u"'."};
    std::vector<std::u16string> types;
    for (uint32_t i = 0; i < rec.sz_arg; ++i) {
      switch (rec.p_arg[i].type) {
        case CDC_RET_U64:
          types.emplace_back(u"UInt64");
          break;
        case CDC_RET_S64:
          types.emplace_back(u"Int64");
          break;
        case CDC_RET_DBL:
          types.emplace_back(u"Double");
          break;
        default:
          types.emplace_back(u"String");
      }
    }
    auto bound = jsc::bind_method(program_, *info, func16, types);
    if (auto *err = std::get_if<std::u16string>(&bound)) {
      bind_error = std::move(*err);
    } else {
      const jsc::MethodInfo *m = std::get<jsc::Bound>(bound).method;
      func16 = m->js_name;
      is_static = m->is_static;
    }
  }
  const std::string cls = utf16_to_cesu8(cls16);
  const std::string func = utf16_to_cesu8(func16);
  std::vector<std::string> texts;
  for (uint32_t i = 0; i < rec.sz_arg; ++i) {
    const val_t &v = rec.p_arg[i];
    if (v.type != CDC_RET_U64 && v.type != CDC_RET_S64 && v.type != CDC_RET_DBL)
      texts.push_back(utf16_to_cesu8(wide(v.value.str)));
  }
  // As with .NET, the instance is made before the method is looked for.
  CallArgs args{&cls, &func, is_static, bind_error.has_value(), &rec, &texts};
  std::optional<Failure> result;
  duk_int_t rc;
  {
    const InterruptScope running;  // Ctrl-C in the host stops this code
    rc = duk_safe_call(ctx, call_body, &args, 0, 1);
  }
  if (rc != DUK_EXEC_SUCCESS) {
    result = Failure{CDC_ERR_EXCEPTION, error_text(ctx, program_)};
  } else if (bind_error) {
    result = Failure{CDC_ERR_EXCEPTION, std::move(*bind_error)};
  } else {
    result = store_result(ctx, rec);
  }
  duk_set_top(ctx, 0);
  return result;
}

}  // namespace kx::dotnet
