#include "repl/repl_value_text.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>
#include <angelscript/scriptdictionary.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "engine/number_text.h"

using namespace AngelScript;

namespace kx::host {
namespace {

constexpr unsigned kItems = 10;  // elements shown of an array or a dictionary
constexpr int kDepth = 3;        // nesting shown before "..."

template <typename T>
std::string number(T v) {
  if constexpr (std::is_same_v<T, double>) return shortest_double_text(v);
  if constexpr (std::is_same_v<T, float>) return shortest_float_text(v);
  char buf[64];
  // The shortest text that reads back as the same number.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

template <typename T>
T load(const void *p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

std::string hex_address(const void *p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
  return buf;
}

std::string text(asIScriptEngine *e, const void *ref, int type_id, int depth);

std::string enum_text(asITypeInfo *t, const void *ref) {
  const int v = load<int>(ref);
  for (asUINT i = 0; i < t->GetEnumValueCount(); ++i) {
    int value = 0;
    const char *name = t->GetEnumValueByIndex(i, &value);
    if (value == v) return name;
  }
  return std::string(t->GetName()) + "(" + std::to_string(v) + ")";
}

std::string array_text(asIScriptEngine *e, const CScriptArray *a, int depth) {
  if (depth >= kDepth) return "[...]";
  std::string out = "[";
  const asUINT n = a->GetSize();
  for (asUINT i = 0; i < n && i < kItems; ++i) {
    if (i) out += ", ";
    out += text(e, a->At(i), a->GetElementTypeId(), depth + 1);
  }
  if (n > kItems) out += ", ... (" + std::to_string(n) + " items)";
  return out + "]";
}

std::string dictionary_text(asIScriptEngine *e, const CScriptDictionary *d, int depth) {
  if (depth >= kDepth) return "{...}";
  std::string out = "{";
  asUINT shown = 0;
  for (auto it = d->begin(); it != d->end(); ++it) {
    if (shown == kItems) {
      out += ", ... (" + std::to_string(d->GetSize()) + " items)";
      break;
    }
    if (shown++) out += ", ";
    out += quoted(it.GetKey()) + ": " + text(e, it.GetAddressOfValue(), it.GetTypeId(), depth + 1);
  }
  return out + "}";
}

std::string object_text(asIScriptEngine *e, const asIScriptObject *o, int depth) {
  const std::string name = o->GetObjectType()->GetName();
  if (depth >= kDepth) return name + "{...}";
  std::string out = name + "{";
  for (asUINT i = 0; i < o->GetPropertyCount(); ++i) {
    if (i) out += ", ";
    out += std::string(o->GetPropertyName(i)) + ": " +
           text(e, const_cast<asIScriptObject *>(o)->GetAddressOfProperty(i),
                o->GetPropertyTypeId(i), depth + 1);
  }
  return out + "}";
}

std::string text(asIScriptEngine *e, const void *ref, int type_id, int depth) {
  switch (type_id) {
    case asTYPEID_VOID:
      return "";
    case asTYPEID_BOOL:
      return load<bool>(ref) ? "true" : "false";
    case asTYPEID_INT8:
      return number(load<int8_t>(ref));
    case asTYPEID_INT16:
      return number(load<int16_t>(ref));
    case asTYPEID_INT32:
      return number(load<int32_t>(ref));
    case asTYPEID_INT64:
      return number(load<int64_t>(ref));
    case asTYPEID_UINT8:
      return number(load<uint8_t>(ref));
    case asTYPEID_UINT16:
      return number(load<uint16_t>(ref));
    case asTYPEID_UINT32:
      return number(load<uint32_t>(ref));
    case asTYPEID_UINT64:
      return number(load<uint64_t>(ref));
    case asTYPEID_FLOAT:
      return number(load<float>(ref));
    case asTYPEID_DOUBLE:
      return number(load<double>(ref));
    default:
      break;
  }
  asITypeInfo *t = e->GetTypeInfoById(type_id);
  if (!t) return "?";
  if (t->GetFlags() & asOBJ_ENUM) return enum_text(t, ref);
  const void *obj = ref;
  if (type_id & asTYPEID_OBJHANDLE) {
    obj = load<const void *>(ref);
    if (!obj) return "null";
  }
  const std::string name = t->GetName();
  if (t->GetFlags() & asOBJ_FUNCDEF)
    return std::string("function ") + static_cast<const asIScriptFunction *>(obj)->GetDeclaration();
  if (t->GetFlags() & asOBJ_SCRIPT_OBJECT)
    return object_text(e, static_cast<const asIScriptObject *>(obj), depth);
  if (name == "string") return quoted(*static_cast<const std::string *>(obj));
  if (name == "array") return array_text(e, static_cast<const CScriptArray *>(obj), depth);
  if (name == "dictionary")
    return dictionary_text(e, static_cast<const CScriptDictionary *>(obj), depth);
  if (name == "pointer_t") return "pointer_t(" + hex_address(load<const void *>(obj)) + ")";
  return name + "@" + hex_address(obj);
}

}  // namespace

std::string quoted(const std::string &s) {
  std::string out = "\"";
  for (const char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string value_text(asIScriptEngine *engine, const void *ref, int type_id) {
  return text(engine, ref, type_id, 0);
}

}  // namespace kx::host
