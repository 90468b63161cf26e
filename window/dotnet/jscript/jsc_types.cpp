#include "jsc_types.h"

#include <array>

namespace kx::dotnet::jsc {

namespace {

struct TypeRow {
  std::u16string_view jscript;  // the language's name
  std::u16string_view clr;      // System.<clr>
  std::u16string_view conversion;
};

constexpr std::array<TypeRow, 17> kTypes = {{
    {u"int", u"Int32", u"int"},
    {u"uint", u"UInt32", u"uint"},
    {u"long", u"Int64", u"long"},
    {u"ulong", u"UInt64", u"ulong"},
    {u"short", u"Int16", u"short"},
    {u"ushort", u"UInt16", u"ushort"},
    {u"byte", u"Byte", u"byte"},
    {u"sbyte", u"SByte", u"sbyte"},
    {u"char", u"Char", u"char"},
    {u"float", u"Single", u"float"},
    {u"double", u"Double", u"double"},
    {u"Number", u"Double", u"double"},
    {u"decimal", u"Decimal", u"double"},
    {u"boolean", u"Boolean", u"boolean"},
    {u"Boolean", u"Boolean", u"boolean"},
    {u"String", u"String", u"String"},
    {u"Object", u"Object", u""},
}};

}  // namespace

bool is_type_name(std::u16string_view name);

namespace {

const TypeRow *row_of(std::u16string_view type) {
  if (type.starts_with(u"System.")) type.remove_prefix(7);
  for (const TypeRow &r : kTypes)
    if (r.jscript == type) return &r;
  for (const TypeRow &r : kTypes)  // Int32, Double, ...
    if (r.clr == type) return &r;
  return nullptr;
}

}  // namespace

bool is_type_name(std::u16string_view name) { return row_of(name) != nullptr; }

std::u16string conversion_of(std::u16string_view type) {
  // T[] of a converted element type: the array with each element converted.
  if (type.ends_with(u"[]") && type.find(u'[') == type.size() - 2) {
    const std::u16string element = conversion_of(type.substr(0, type.size() - 2));
    return element.empty() ? u"" : element + u"$array";
  }
  const TypeRow *r = row_of(type);
  return r ? std::u16string(r->conversion) : std::u16string();
}

std::u16string default_value_of(std::u16string_view type) {
  if (type.empty()) return u"undefined";
  if (type.ends_with(u"]")) return u"null";
  const std::u16string c = conversion_of(type);
  if (c.empty() || c == u"String") return u"null";
  if (c == u"boolean") return u"false";
  if (c == u"char") return u"'\\0'";
  return u"0";
}

std::u16string clr_name_of(std::u16string_view type) {
  if (type.empty()) return u"Object";
  if (type.ends_with(u"]")) {
    const size_t open = type.find(u'[');
    return clr_name_of(type.substr(0, open)) + std::u16string(type.substr(open));
  }
  const TypeRow *r = row_of(type);
  return r ? std::u16string(r->clr) : std::u16string(type);
}

}  // namespace kx::dotnet::jsc
