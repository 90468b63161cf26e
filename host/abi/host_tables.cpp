// Tables 1 and 3 over the AngelScript engine and its add-on containers.
#include <angelscript.h>
#include <angelscript/scriptany.h>
#include <angelscript/scriptarray.h>
#include <angelscript/scriptdictionary.h>
#include <angelscript/scripthandle.h>

#include <string>

#include "abi/host_state.h"
#include "velloc_host.h"

using namespace AngelScript;

namespace kx::host {
wchar16_t *host_wide_copy(const std::string &s);
}

namespace {

const char *KX_STDCALL type_decl(int type_id) {
  asIScriptEngine *e = kx::host::engine();
  if (!e) return "";
  const char *d = e->GetTypeDeclaration(type_id, true);
  return d ? d : "";
}

int KX_STDCALL arg_type_id(velloc_generic *gen, uint32_t index, uint32_t *flags) {
  asDWORD f = 0;
  int id = reinterpret_cast<asIScriptGeneric *>(gen)->GetArgTypeId(index, &f);
  if (flags) *flags = f;
  return id;
}

void *KX_STDCALL arg_address(velloc_generic *gen, uint32_t index) {
  return reinterpret_cast<asIScriptGeneric *>(gen)->GetArgAddress(index);
}

int KX_STDCALL any_type_id(velloc_any *a) {
  return a ? reinterpret_cast<CScriptAny *>(a)->GetTypeId() : asTYPEID_VOID;
}

int KX_STDCALL dict_type_id(velloc_dictionary *d, velloc_string *key) {
  if (!d || !key) return asTYPEID_VOID;
  const int id =
      reinterpret_cast<CScriptDictionary *>(d)->GetTypeId(*reinterpret_cast<std::string *>(key));
  // A missing key holds nothing, like an empty any: void, rather than an invalid id.
  return id < 0 ? asTYPEID_VOID : id;
}

int KX_STDCALL ref_type_id(velloc_ref *r) {
  // The object's own type, not the handle to it.
  return r ? reinterpret_cast<CScriptHandle *>(r)->GetTypeId() & ~asTYPEID_OBJHANDLE
           : asTYPEID_VOID;
}

uint32_t KX_STDCALL array_size(velloc_array *a) {
  return a ? reinterpret_cast<CScriptArray *>(a)->GetSize() : 0;
}

velloc_array *KX_STDCALL array_resize(velloc_array *a, uint32_t count) {
  if (a) reinterpret_cast<CScriptArray *>(a)->Resize(count);
  return a;
}

void *KX_STDCALL array_at(velloc_array *a, uint32_t index) {
  return a ? reinterpret_cast<CScriptArray *>(a)->At(index) : nullptr;
}

int64_t KX_STDCALL any_int64(velloc_any *a) {
  asINT64 v = 0;
  if (a) reinterpret_cast<CScriptAny *>(a)->Retrieve(v);
  return v;
}

double KX_STDCALL any_double(velloc_any *a) {
  double v = 0;
  if (a) reinterpret_cast<CScriptAny *>(a)->Retrieve(v);
  return v;
}

wchar16_t *KX_STDCALL any_wstr(velloc_any *a) {
  if (!a) return nullptr;
  auto *any = reinterpret_cast<CScriptAny *>(a);
  asIScriptEngine *e = kx::host::engine();
  if (!e) return nullptr;
  asITypeInfo *str_type = e->GetTypeInfoByName("string");
  if (!str_type || any->GetTypeId() != str_type->GetTypeId()) return nullptr;
  std::string s;
  any->Retrieve(&s, str_type->GetTypeId());
  return kx::host::host_wide_copy(s);
}

void KX_STDCALL message_out(const char *text) { kx::host::write_message(text); }

VellocTable1_t make_table1() {
  VellocTable1_t t{};
  t.type_decl = type_decl;
  t.arg_type_id = arg_type_id;
  t.arg_address = arg_address;
  t.any_type_id = any_type_id;
  t.dict_type_id = dict_type_id;
  t.ref_type_id = ref_type_id;
  t.array_size = array_size;
  t.array_resize = array_resize;
  t.array_at = array_at;
  t.any_int64 = any_int64;
  t.any_double = any_double;
  t.any_wstr = any_wstr;
  return t;
}

VellocTable3_t make_table3() {
  VellocTable3_t t{};
  t.message_out = message_out;
  return t;
}

const VellocTable1_t g_table1 = make_table1();
const VellocTable3_t g_table3 = make_table3();

}  // namespace

extern "C" const void *KX_STDCALL Velloc_ExportAPI(int index) {
  switch (index) {
    case 1:
      return &g_table1;
    case 3:
      return &g_table3;
    default:
      return nullptr;
  }
}
