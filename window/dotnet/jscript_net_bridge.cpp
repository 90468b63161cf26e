#include "jscript_net_bridge.h"

#include <duktape.h>

#include <cstring>
#include <string>
#include <vector>

#include "jscript_engine.h"
#include "mono_runtime.h"

namespace kx::dotnet {

namespace {

// Kinds of values, shared with ScriptBridge.cs.
enum Kind : uint8_t {
  kUndefined = 0,
  kNull = 1,
  kNumber = 2,
  kString = 3,
  kBool = 4,
  kObject = 5,
  kType = 6,
  kNamespace = 7,
  kMethod = 8,
};

struct Record {
  uint64_t value;
  uint8_t kind;
  uint8_t reserved[7];
};
static_assert(sizeof(Record) == 16);

// Set on a thread once its attachment has ended: an engine destroyed later on that thread (its
// finalizers release handles) no longer calls the runtime.
thread_local bool detached = false;

// Each thread that calls into the runtime is attached once, and detached when it ends.
struct Attachment {
  const MonoApi *api = nullptr;
  ~Attachment() {
    if (api) api->thread_detach(api->thread_current());
    detached = true;
  }
};

// Null, with the reason kept in why (a thread's own text, so that an engine error raised with it
// unwinds no C++ object), when .NET cannot run in this process.
const MonoApi *attached_api(const std::string **why) {
  thread_local Attachment attachment;
  thread_local std::string reason;
  if (attachment.api) return attachment.api;
  std::u16string text;
  const MonoApi *api = mono_api(&text);
  if (!api) {
    reason = utf16_to_cesu8(text);
    *why = &reason;
    return nullptr;
  }
  api->thread_attach(api->domain);
  attachment.api = api;
  return api;
}

// Engine errors unwind with longjmp: from here on only plain data and engine-owned buffers
// are live while an engine call may fail.

// Pushes UTF-16 text as an engine string.
void push_utf16(duk_context *ctx, const char16_t *s, size_t n) {
  size_t bytes = 0;
  for (size_t i = 0; i < n; ++i) bytes += s[i] < 0x80 ? 1 : s[i] < 0x800 ? 2 : 3;
  auto *out = static_cast<unsigned char *>(duk_push_fixed_buffer(ctx, bytes));
  size_t at = 0;
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = s[i];
    if (c < 0x80) {
      out[at++] = static_cast<unsigned char>(c);
    } else if (c < 0x800) {
      out[at++] = static_cast<unsigned char>(0xC0 | (c >> 6));
      out[at++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else {
      out[at++] = static_cast<unsigned char>(0xE0 | (c >> 12));
      out[at++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      out[at++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
  }
  duk_buffer_to_string(ctx, -1);
}

void push_mono_string(duk_context *ctx, MonoString *s, const MonoApi &api) {
  if (!s) {
    duk_push_string(ctx, "");
    return;
  }
  push_utf16(ctx, reinterpret_cast<const char16_t *>(api.string_chars(s)),
             static_cast<size_t>(api.string_length(s)));
}

// The engine string at idx as UTF-16 in an engine buffer pushed on the stack (zero-ended).
const char16_t *push_wide_copy(duk_context *ctx, duk_idx_t idx) {
  duk_size_t n = 0;
  const auto *s = reinterpret_cast<const unsigned char *>(duk_get_lstring(ctx, idx, &n));
  size_t units = 0;
  for (size_t i = 0; i < n;) {
    const unsigned char b = s[i];
    i += b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    units += (b >> 3) == 30 ? 2 : 1;
  }
  auto *out = static_cast<char16_t *>(duk_push_fixed_buffer(ctx, (units + 1) * sizeof(char16_t)));
  size_t at = 0;
  for (size_t i = 0; i < n && at < units;) {
    const unsigned char b = s[i];
    const size_t len = b < 0x80         ? 1
                       : (b >> 5) == 6  ? 2
                       : (b >> 4) == 14 ? 3
                       : (b >> 3) == 30 ? 4
                                        : 1;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (i + k < n ? (s[i + k] & 0x3F) : 0);
    i += len;
    if (cp >= 0x10000 && at + 1 < units) {
      cp -= 0x10000;
      out[at++] = static_cast<char16_t>(0xD800 | (cp >> 10));
      out[at++] = static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
    } else {
      out[at++] = static_cast<char16_t>(cp);
    }
  }
  out[at] = 0;
  return out;
}

// Fills r from the script value at idx; texts are copied into engine buffers pushed on the
// stack, where they stay until the call returns.
void fill_record(duk_context *ctx, duk_idx_t idx, Record &r) {
  r = Record{};
  switch (duk_get_type(ctx, idx)) {
    case DUK_TYPE_NULL:
      r.kind = kNull;
      return;
    case DUK_TYPE_BOOLEAN:
      r.kind = kBool;
      r.value = duk_get_boolean(ctx, idx) ? 1 : 0;
      return;
    case DUK_TYPE_NUMBER: {
      const double d = duk_get_number(ctx, idx);
      r.kind = kNumber;
      std::memcpy(&r.value, &d, sizeof d);
      return;
    }
    case DUK_TYPE_STRING:
      r.kind = kString;
      r.value = reinterpret_cast<uintptr_t>(push_wide_copy(ctx, idx));
      return;
    case DUK_TYPE_OBJECT:
      // A .NET object or type answers with its handle; other script objects pass as text.
      duk_get_prop_string(ctx, idx, "$jscHandle");
      if (duk_is_number(ctx, -1)) {
        r.value = static_cast<uint64_t>(duk_get_int(ctx, -1));
        duk_get_prop_string(ctx, idx, "$jscKind");
        r.kind = static_cast<uint8_t>(duk_get_int(ctx, -1));
        duk_pop_2(ctx);
        return;
      }
      duk_pop(ctx);
      duk_dup(ctx, idx);
      duk_safe_to_string(ctx, -1);
      r.kind = kString;
      r.value = reinterpret_cast<uintptr_t>(push_wide_copy(ctx, -1));
      duk_remove(ctx, -2);
      return;
    default:
      r.kind = kUndefined;
  }
}

constexpr int32_t kOpSiteCall = 13;  // shared with ScriptBridge.cs

duk_ret_t run_op(duk_context *ctx, const MonoApi &api, int32_t op, Record *records, int32_t count);

// $jsc.net(op, target, name, args...)
duk_ret_t net_call(duk_context *ctx) {
  const duk_idx_t n = duk_get_top(ctx);
  int32_t op = duk_require_int(ctx, 0);
  if (detached) return 0;  // the thread is ending: nothing is reached any more
  const std::string *why = nullptr;
  const MonoApi *api = attached_api(&why);
  if (!api) {
    duk_push_error_object(ctx, DUK_ERR_ERROR, ".NET is not available here: %s", why->c_str());
    duk_push_string(ctx, "System.PlatformNotSupportedException");
    duk_put_prop_string(ctx, -2, "name");
    return duk_throw(ctx);
  }
  const duk_idx_t count = n - 1;
  auto *records =
      static_cast<Record *>(duk_push_fixed_buffer(ctx, sizeof(Record) * (count > 0 ? count : 1)));
  for (duk_idx_t i = 0; i < count; ++i) fill_record(ctx, i + 1, records[i]);
  return run_op(ctx, *api, op, records, count);
}

// $jsc.sc(site, path, name, args...): path.name(args...) where path is a .NET type, through
// the member the site found the first time; anything else the ordinary way.
duk_ret_t site_call(duk_context *ctx) {
  const duk_idx_t n = duk_get_top(ctx);
  if (n < 3) return duk_type_error(ctx, "call site without its name");
  duk_get_global_string(ctx, "$jsc");  // n
  duk_get_prop_string(ctx, n, "s");
  duk_dup(ctx, 0);
  duk_get_prop(ctx, -2);
  if (duk_is_undefined(ctx, -1)) {  // first call: $jsc.site(id, path, name)
    duk_pop(ctx);
    duk_get_prop_string(ctx, n, "site");
    duk_dup(ctx, 0);
    duk_dup(ctx, 1);
    duk_dup(ctx, 2);
    duk_call(ctx, 3);
  }
  const double site = duk_get_number_default(ctx, -1, -1);
  const std::string *why = nullptr;
  const MonoApi *api = site > 0 && !detached ? attached_api(&why) : nullptr;
  if (api) {
    const duk_idx_t count = n - 2;  // the site, then the arguments
    auto *records = static_cast<Record *>(duk_push_fixed_buffer(ctx, sizeof(Record) * count));
    records[0] = Record{};
    records[0].kind = kNumber;
    std::memcpy(&records[0].value, &site, sizeof site);
    for (duk_idx_t i = 1; i < count; ++i) fill_record(ctx, i + 2, records[i]);
    return run_op(ctx, *api, kOpSiteCall, records, count);
  }
  duk_get_prop_string(ctx, n, "q");
  duk_dup(ctx, 1);
  duk_call(ctx, 1);
  const duk_idx_t object = duk_get_top_index(ctx);
  duk_dup(ctx, 2);
  for (duk_idx_t i = 3; i < n; ++i) duk_dup(ctx, i);
  duk_call_prop(ctx, object, n - 3);
  return 1;
}

duk_ret_t run_op(duk_context *ctx, const MonoApi &api_ref, int32_t op, Record *records,
                 int32_t count) {
  const MonoApi *api = &api_ref;
  void *buffer = records;
  int32_t records_count = count;
  int32_t op_code = op;
  int32_t kind = 0, handle = 0;
  double number = 0;
  MonoString *text = nullptr;
  void *params[] = {&op_code, &buffer, &records_count, &kind, &number, &text, &handle};
  MonoObject *exc = nullptr;
  MonoObject *status = api->runtime_invoke(api->script_op, nullptr, params, &exc);
  if (exc || !status) return duk_error(ctx, DUK_ERR_ERROR, "the .NET bridge failed");
  if (*static_cast<int32_t *>(api->object_unbox(status)) != 0) {
    // "Type\x01Message": an error named by the .NET type.
    const char16_t *chars =
        text ? reinterpret_cast<const char16_t *>(api->string_chars(text)) : u"";
    const size_t len = text ? static_cast<size_t>(api->string_length(text)) : 0;
    size_t sep = 0;
    while (sep < len && chars[sep] != u'\x01') ++sep;
    const bool named = sep < len;
    push_utf16(ctx, named ? chars + sep + 1 : chars, named ? len - sep - 1 : len);
    duk_push_error_object(ctx, DUK_ERR_ERROR, "%s", duk_get_string(ctx, -1));
    if (named) {
      push_utf16(ctx, chars, sep);
      duk_put_prop_string(ctx, -2, "name");
    }
    return duk_throw(ctx);
  }
  switch (kind) {
    case kNull:
      duk_push_null(ctx);
      break;
    case kNumber:
      duk_push_number(ctx, number);
      break;
    case kString:
      push_mono_string(ctx, text, *api);
      break;
    case kBool:
      duk_push_boolean(ctx, number != 0);
      break;
    case kObject:
    case kType:
    case kNamespace:
    case kMethod:
      // $jsc.wrap(handle, kind, name) makes the script's view of it.
      duk_get_global_string(ctx, "$jsc");
      duk_get_prop_string(ctx, -1, "wrap");
      duk_push_int(ctx, handle);
      duk_push_int(ctx, kind);
      push_mono_string(ctx, text, *api);
      duk_call(ctx, 3);
      break;
    default:
      duk_push_undefined(ctx);
  }
  return 1;
}

}  // namespace

void install_net_bridge(duk_context *ctx) {
  duk_get_global_string(ctx, "$jsc");
  duk_push_c_function(ctx, net_call, DUK_VARARGS);
  duk_put_prop_string(ctx, -2, "net");
  duk_push_c_function(ctx, site_call, DUK_VARARGS);
  duk_put_prop_string(ctx, -2, "sc");
  duk_pop(ctx);
}

}  // namespace kx::dotnet
