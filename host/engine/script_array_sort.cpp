// O(n log n) sorts for script arrays. The array add-on sorts by insertion (quadratic); its
// sortAsc/sortDesc and sort(less) all end in its two Sort members, which it calls through the
// dynamic linker, so these definitions take their place. Numbers sort in place; objects and
// handles sort as a permutation of their slots (the add-on keeps every object element as a
// pointer), applied only once the order is known, so an exception in a comparison leaves the array
// as it was. Object sorts and sort(less) are stable. NaN sorts after every number.
#include <angelscript.h>
// The class is declared visible so that the members defined here are exported.
#pragma GCC visibility push(default)
#include <angelscript/scriptarray.h>
#pragma GCC visibility pop

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace AngelScript;

namespace {

// A comparison that raised a script exception (or was stopped): unwinds out of std::stable_sort.
struct SortStopped {};

void raise(const char *text) {
  if (asIScriptContext *ctx = asGetActiveContext()) ctx->SetException(text);
}

template <typename T>
void sort_numbers(void *data, asUINT count, bool asc) {
  T *p = static_cast<T *>(data);
  if constexpr (std::is_floating_point_v<T>) {
    const auto less = [](T a, T b) { return std::isnan(b) ? !std::isnan(a) : a < b; };
    if (asc)
      std::stable_sort(p, p + count, less);
    else
      std::stable_sort(p, p + count, [&](T a, T b) { return less(b, a); });
  } else if (asc) {
    std::sort(p, p + count);
  } else {
    std::sort(p, p + count, [](T a, T b) { return b < a; });
  }
}

bool sort_primitive(int type, void *data, asUINT count, bool asc) {
  switch (type) {
    case asTYPEID_BOOL:
    case asTYPEID_UINT8:
      sort_numbers<std::uint8_t>(data, count, asc);
      return true;
    case asTYPEID_INT8:
      sort_numbers<std::int8_t>(data, count, asc);
      return true;
    case asTYPEID_INT16:
      sort_numbers<std::int16_t>(data, count, asc);
      return true;
    case asTYPEID_UINT16:
      sort_numbers<std::uint16_t>(data, count, asc);
      return true;
    case asTYPEID_INT32:
      sort_numbers<std::int32_t>(data, count, asc);
      return true;
    case asTYPEID_UINT32:
      sort_numbers<std::uint32_t>(data, count, asc);
      return true;
    case asTYPEID_INT64:
      sort_numbers<std::int64_t>(data, count, asc);
      return true;
    case asTYPEID_UINT64:
      sort_numbers<std::uint64_t>(data, count, asc);
      return true;
    case asTYPEID_FLOAT:
      sort_numbers<float>(data, count, asc);
      return true;
    case asTYPEID_DOUBLE:
      sort_numbers<double>(data, count, asc);
      return true;
    default:
      if (type & asTYPEID_MASK_OBJECT) return false;
      sort_numbers<std::int32_t>(data, count, asc);  // an enum
      return true;
  }
}

// Script calls for the comparisons: the running context, its state pushed, or a fresh one.
// The engine's automatic collection is held off meanwhile: it takes a step at each call, and a
// step walks a whole container of the script's, so a sort beside 25,000 live objects took seconds.
class Caller {
 public:
  explicit Caller(asIScriptEngine *engine)
      : engine_(engine), auto_collect_(engine->GetEngineProperty(asEP_AUTO_GARBAGE_COLLECT)) {
    engine->SetEngineProperty(asEP_AUTO_GARBAGE_COLLECT, false);
    outer_ = asGetActiveContext();
    if (outer_ && outer_->GetEngine() == engine && outer_->PushState() >= 0) {
      ctx_ = outer_;
    } else {
      outer_ = nullptr;
      ctx_ = engine->RequestContext();
    }
  }
  ~Caller() {
    engine_->SetEngineProperty(asEP_AUTO_GARBAGE_COLLECT, auto_collect_);
    if (ctx_ == nullptr) return;
    if (outer_) {
      outer_->PopState();
      if (aborted_) outer_->Abort();
      if (!error_.empty()) outer_->SetException(error_.c_str());
    } else {
      engine_->ReturnContext(ctx_);
      if (!error_.empty()) raise(error_.c_str());
    }
  }
  Caller(const Caller &) = delete;
  Caller &operator=(const Caller &) = delete;

  bool usable() const { return ctx_ != nullptr; }

  // Runs a prepared call; throws SortStopped when it did not finish.
  void run() {
    const int r = ctx_->Execute();
    if (r == asEXECUTION_FINISHED) return;
    if (r == asEXECUTION_EXCEPTION) {
      const char *text = ctx_->GetExceptionString();
      error_ = text ? text : "exception in a comparison";
    } else {
      aborted_ = true;
      error_ = r == asEXECUTION_ABORTED ? "" : "a comparison did not finish";
    }
    throw SortStopped{};
  }
  asIScriptContext *context() const { return ctx_; }

 private:
  asIScriptEngine *engine_;
  asPWORD auto_collect_;
  asIScriptContext *outer_ = nullptr;
  asIScriptContext *ctx_ = nullptr;
  std::string error_;
  bool aborted_ = false;
};

// The element type's `int opCmp(const T &in) const` (or by value), or null.
asIScriptFunction *find_op_cmp(asITypeInfo *type, bool *by_ref) {
  if (type == nullptr) return nullptr;
  const int base = type->GetTypeId();
  for (asUINT i = 0; i < type->GetMethodCount(); ++i) {
    asIScriptFunction *f = type->GetMethodByIndex(i);
    if (std::strcmp(f->GetName(), "opCmp") != 0 || f->GetReturnTypeId() != asTYPEID_INT32 ||
        f->GetParamCount() != 1)
      continue;
    int param = 0;
    asDWORD flags = 0;
    f->GetParam(0, &param, &flags);
    if ((param & ~asTYPEID_OBJHANDLE) != base || (flags & asTM_OUTREF)) continue;
    *by_ref = (flags & asTM_INREF) != 0;
    return f;
  }
  return nullptr;
}

// Reorders the slots [start, start + order.size()) as `order` says.
void apply_order(char *slots, std::size_t size, asUINT start, const std::vector<asUINT> &order) {
  std::vector<char> sorted(order.size() * size);
  for (std::size_t k = 0; k < order.size(); ++k)
    std::memcpy(sorted.data() + k * size, slots + std::size_t{order[k]} * size, size);
  std::memcpy(slots + std::size_t{start} * size, sorted.data(), sorted.size());
}

std::vector<asUINT> identity(asUINT start, asUINT count) {
  std::vector<asUINT> order(count);
  for (asUINT k = 0; k < count; ++k) order[k] = start + k;
  return order;
}

}  // namespace

#pragma GCC visibility push(default)
namespace AngelScript {

void CScriptArray::Sort(asUINT startAt, asUINT count, bool asc) {
  if (count < 2) return;
  const asUINT size = GetSize();
  if (startAt >= size || count > size - startAt) {
    raise("Index out of bounds");
    return;
  }
  const int type = GetElementTypeId();
  char *base = static_cast<char *>(GetBuffer());
  if (!(type & asTYPEID_MASK_OBJECT)) {
    const int width = objType->GetEngine()->GetSizeOfPrimitiveType(type);
    sort_primitive(type, base + std::size_t{startAt} * static_cast<std::size_t>(width), count, asc);
    return;
  }
  void **slots = reinterpret_cast<void **>(base);
  const bool handles = (type & asTYPEID_OBJHANDLE) != 0;
  asIScriptEngine *engine = objType->GetEngine();
  std::vector<asUINT> order = identity(startAt, count);

  // The host's string type compares without a script call.
  if (!handles && type == engine->GetTypeIdByDecl("string")) {
    const auto text = [&](asUINT i) -> const std::string & {
      return *static_cast<const std::string *>(slots[i]);
    };
    if (asc)
      std::stable_sort(order.begin(), order.end(),
                       [&](asUINT a, asUINT b) { return text(a) < text(b); });
    else
      std::stable_sort(order.begin(), order.end(),
                       [&](asUINT a, asUINT b) { return text(b) < text(a); });
    apply_order(base, sizeof(void *), startAt, order);
    return;
  }

  bool by_ref = true;
  asIScriptFunction *cmp = find_op_cmp(engine->GetTypeInfoById(type), &by_ref);
  if (cmp == nullptr) {
    raise("The element type has no opCmp method");
    return;
  }
  {
    Caller caller(engine);
    if (!caller.usable()) return;
    asIScriptContext *ctx = caller.context();
    // Null handles come first.
    const auto less = [&](asUINT a, asUINT b) {
      void *x = slots[a], *y = slots[b];
      if (x == nullptr || y == nullptr) return x == nullptr && y != nullptr;
      ctx->Prepare(cmp);
      ctx->SetObject(x);
      if (by_ref)
        ctx->SetArgAddress(0, y);
      else
        ctx->SetArgObject(0, y);
      caller.run();
      return static_cast<int>(ctx->GetReturnDWord()) < 0;
    };
    try {
      if (asc)
        std::stable_sort(order.begin(), order.end(), less);
      else
        std::stable_sort(order.begin(), order.end(),
                         [&](asUINT a, asUINT b) { return less(b, a); });
    } catch (const SortStopped &) {
      return;
    }
  }
  if (GetBuffer() != base || GetSize() != size) {
    raise("The array changed while it was sorted");
    return;
  }
  apply_order(base, sizeof(void *), startAt, order);
}

void CScriptArray::Sort(asIScriptFunction *less, asUINT startAt, asUINT count) {
  const asUINT size = GetSize();
  if (less == nullptr) {
    raise("Null pointer access");
    return;
  }
  if (startAt > size) {
    raise("Index out of bounds");
    return;
  }
  count = std::min(count, size - startAt);
  if (count < 2) return;
  const int type = GetElementTypeId();
  const bool objects = (type & asTYPEID_MASK_OBJECT) && !(type & asTYPEID_OBJHANDLE);
  const std::size_t width =
      (type & asTYPEID_MASK_OBJECT)
          ? sizeof(void *)
          : static_cast<std::size_t>(objType->GetEngine()->GetSizeOfPrimitiveType(type));
  char *base = static_cast<char *>(GetBuffer());
  // What the callback's `const T &in` refers to: the object, or the slot holding the value or
  // the handle.
  const auto arg = [&](asUINT i) -> void * {
    char *slot = base + std::size_t{i} * width;
    return objects ? *reinterpret_cast<void **>(slot) : slot;
  };
  bool changed = false, stopped = false;
  std::vector<asUINT> order = identity(startAt, count);
  {
    Caller caller(objType->GetEngine());
    if (!caller.usable()) return;
    asIScriptContext *ctx = caller.context();
    try {
      std::stable_sort(order.begin(), order.end(), [&](asUINT a, asUINT b) {
        ctx->Prepare(less);
        ctx->SetArgAddress(0, arg(a));
        ctx->SetArgAddress(1, arg(b));
        caller.run();
        if (GetBuffer() != base || GetSize() != size) {
          changed = true;
          throw SortStopped{};
        }
        return ctx->GetReturnByte() != 0;
      });
    } catch (const SortStopped &) {
      stopped = true;
    }
  }
  if (changed) raise("The array changed while it was sorted");
  if (stopped) return;
  apply_order(base, width, startAt, order);
}

}  // namespace AngelScript
#pragma GCC visibility pop
