// Direct calls of the array add-on's most used methods: length(), opIndex and insertLast of
// numbers and strings. Their functions are made per element type when a script first names
// array<T>, so a resolver finds them as scripts are built.
#include <angelscript.h>
#include <angelscript/scriptarray.h>

#include <cstring>

#include "engine/direct_calls.h"

using namespace AngelScript;

namespace kx::host {
namespace {

// Beyond this many elements an append is left to the add-on, which checks its size limit.
constexpr asUINT kDirectAppendLimit = 1u << 26;

CScriptArray *array_of(void *obj) { return static_cast<CScriptArray *>(obj); }

bool length(const void *, void *obj, void *, asDWORD *, asQWORD *value) {
  *value = array_of(obj)->GetSize();
  return true;
}

bool is_empty(const void *, void *obj, void *, asDWORD *, asQWORD *value) {
  *value = array_of(obj)->IsEmpty() ? 1 : 0;
  return true;
}

bool element(const void *, void *obj, void *, asDWORD *args, asQWORD *value) {
  CScriptArray *a = array_of(obj);
  const asUINT i = stack_argument<asUINT>(args);
  if (i >= a->GetSize()) return false;  // the add-on raises "Index out of bounds"
  *value = reinterpret_cast<asPWORD>(a->At(i));
  return true;
}

bool append(const void *, void *obj, void *, asDWORD *args, asQWORD *value) {
  CScriptArray *a = array_of(obj);
  if (a->GetSize() >= kDirectAppendLimit) return false;
  a->InsertLast(stack_argument<void *>(args));
  *value = 0;
  return true;
}

bool is(asIScriptFunction *f, const char *name, asUINT params) {
  return std::strcmp(f->GetName(), name) == 0 && f->GetParamCount() == params;
}

bool resolve_array(asIScriptEngine *engine, int id) {
  asIScriptFunction *f = engine->GetFunctionById(id);
  asITypeInfo *type = f ? f->GetObjectType() : nullptr;
  if (!type || std::strcmp(type->GetName(), "array") != 0 || type->GetSubTypeCount() != 1 ||
      type->GetNamespace() == nullptr || type->GetNamespace()[0] != '\0')
    return false;
  if (is(f, "length", 0)) return add_direct_call(engine, id, length, 0);
  if (is(f, "isEmpty", 0)) return add_direct_call(engine, id, is_empty, 0);
  if (is(f, "opIndex", 1)) {
    int param = 0;
    f->GetParam(0, &param);
    return param == asTYPEID_UINT32 && add_direct_call(engine, id, element, 1);
  }
  if (is(f, "insertLast", 1)) {
    // Numbers are copied as bytes; strings through the engine's copy of the string type, which
    // needs no script context. Handles and script objects keep the add-on's own way.
    const int sub = type->GetSubTypeId();
    asITypeInfo *string_type = engine->GetTypeInfoByName("string");
    const bool number = !(sub & (asTYPEID_MASK_OBJECT | asTYPEID_TEMPLATE)) && sub != 0;
    const bool string = string_type && sub == string_type->GetTypeId();
    return (number || string) && add_direct_call(engine, id, append, AS_PTR_SIZE);
  }
  return false;
}

}  // namespace

void add_array_direct_calls(asIScriptEngine *engine) { add_direct_resolver(engine, resolve_array); }

}  // namespace kx::host
