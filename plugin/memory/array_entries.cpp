// _ptr2array and _array2ptr: one function per element width, shared by the element types of
// that width, since values are copied bit for bit.
#include "array_copy.h"
#include "plugin_state.h"

namespace kx {

namespace {

template <std::size_t Width>
void KX_STDCALL ptr2array(velloc_array *array, void *source) {
  memory::copy_to_array(*host_table1(), array, source, Width);
}

template <std::size_t Width>
void *KX_STDCALL array2ptr(velloc_array *array) {
  return memory::copy_from_array(*host_table1(), array, Width);
}

void KX_STDCALL ptr2arrayl(velloc_array *array, void *source) {
  memory::copy_extended_to_array(*host_table1(), array, source);
}

void *KX_STDCALL array2ptrl(velloc_array *array) {
  return memory::copy_extended_from_array(*host_table1(), array);
}

const kx_entry_t kEntries[] = {
    KX_ENTRY("void _ptr2array(int8[] &,pointer_t)", ptr2array<1>),
    KX_ENTRY("void _ptr2array(uint8[] &,pointer_t)", ptr2array<1>),
    KX_ENTRY("void _ptr2array(int16[] &,pointer_t)", ptr2array<2>),
    KX_ENTRY("void _ptr2array(uint16[] &,pointer_t)", ptr2array<2>),
    KX_ENTRY("void _ptr2array(int32[] &,pointer_t)", ptr2array<4>),
    KX_ENTRY("void _ptr2array(uint32[] &,pointer_t)", ptr2array<4>),
    KX_ENTRY("void _ptr2array(float[] &,pointer_t)", ptr2array<4>),
    KX_ENTRY("void _ptr2array(int64[] &,pointer_t)", ptr2array<8>),
    KX_ENTRY("void _ptr2array(uint64[] &,pointer_t)", ptr2array<8>),
    KX_ENTRY("void _ptr2array(double[] &,pointer_t)", ptr2array<8>),
    KX_ENTRY("void _ptr2arrayl(double[] &,pointer_t)", ptr2arrayl),
    KX_ENTRY("pointer_t _array2ptr(const int8[] &in)", array2ptr<1>),
    KX_ENTRY("pointer_t _array2ptr(const uint8[] &in)", array2ptr<1>),
    KX_ENTRY("pointer_t _array2ptr(const int16[] &in)", array2ptr<2>),
    KX_ENTRY("pointer_t _array2ptr(const uint16[] &in)", array2ptr<2>),
    KX_ENTRY("pointer_t _array2ptr(const int32[] &in)", array2ptr<4>),
    KX_ENTRY("pointer_t _array2ptr(const uint32[] &in)", array2ptr<4>),
    KX_ENTRY("pointer_t _array2ptr(const float[] &in)", array2ptr<4>),
    KX_ENTRY("pointer_t _array2ptr(const int64[] &in)", array2ptr<8>),
    KX_ENTRY("pointer_t _array2ptr(const uint64[] &in)", array2ptr<8>),
    KX_ENTRY("pointer_t _array2ptr(const double[] &in)", array2ptr<8>),
    KX_ENTRY("pointer_t _array2ptrl(const double[] &in)", array2ptrl),
};

}  // namespace

std::span<const kx_entry_t> array_entries() { return kEntries; }

}  // namespace kx
