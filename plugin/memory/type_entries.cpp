// _get_type: the host's declaration text of a value's type, and of the value inside an any
// or a ref.
#include <cstdint>
#include <cstring>

#include "plugin_state.h"

namespace kx {

namespace {

// The host may reuse the buffer of a declaration text on its next call, so each text is
// stored or compared before the next one is asked for.
void set_type_text(velloc_string *out, int type_id) {
  Velloc_c2str(out, host_table1()->type_decl(type_id));
}

void KX_STDCALL get_type_generic(velloc_generic *gen) {
  const VellocTable1_t &host = *host_table1();
  auto *type_out = static_cast<velloc_string *>(host.arg_address(gen, 0));
  auto *held_out = static_cast<velloc_string *>(host.arg_address(gen, 1));
  uint32_t flags = 0;
  const char *decl = host.type_decl(host.arg_type_id(gen, 2, &flags));
  const bool is_any = decl != nullptr && std::strcmp(decl, "any") == 0;
  const bool is_ref = decl != nullptr && std::strcmp(decl, "ref") == 0;
  Velloc_c2str(type_out, decl);
  Velloc_c2str(held_out, nullptr);
  if (is_any) {
    set_type_text(held_out, host.any_type_id(static_cast<velloc_any *>(host.arg_address(gen, 2))));
  } else if (is_ref) {
    set_type_text(held_out, host.ref_type_id(static_cast<velloc_ref *>(host.arg_address(gen, 2))));
  }
}

void KX_STDCALL get_type_element(velloc_string *out, velloc_array *array, uint64_t index) {
  const VellocTable1_t &host = *host_table1();
  // An index the host's 32-bit indexes cannot carry must not wrap onto a real element; the
  // largest index is beyond every array, so the host treats it as out of range.
  const uint32_t at = index > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(index);
  auto *element = static_cast<velloc_any *>(host.array_at(array, at));
  if (element == nullptr) {
    Velloc_c2str(out, nullptr);
    return;
  }
  set_type_text(out, host.any_type_id(element));
}

void KX_STDCALL get_type_key(velloc_string *out, velloc_dictionary *dict, velloc_string *key) {
  set_type_text(out, host_table1()->dict_type_id(dict, key));
}

KX_DOC_FAMILY("types", "Type inspection")

const kx_entry_t kEntries[] = {
    KX_ENTRY_CONV_DOC(
        "void _get_type(string &out,string &out,const ?&in)", get_type_generic, KX_CONV_GENERIC,
        "Sets the first output to the declaration of the argument's type and, for an any "
        "or a ref, the second output to the type of the value it holds (else empty).",
        ""),
    KX_ENTRY_DOC("void _get_type(string &out,const any[] &in,size_t)", get_type_element,
                 "Sets the output to the type of the value held by the array element at the index.",
                 "a script exception for an index beyond the array"),
    KX_ENTRY_DOC("void _get_type(string &out,const dictionary &in,const string &in)", get_type_key,
                 "Sets the output to the type of the value stored under the key.",
                 "void for a missing key"),
};

}  // namespace

std::span<const kx_entry_t> type_entries() { return kEntries; }

}  // namespace kx
