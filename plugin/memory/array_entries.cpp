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

KX_DOC_FAMILY("arrays", "Arrays and raw memory")

constexpr const char *kFill =
    "Fills the array, keeping its length, with as many values of its element size read from the "
    "address, copied bit for bit.";
constexpr const char *kFillFailure = "a null address leaves the array unchanged";
constexpr const char *kCopy =
    "Copies the array bit for bit into a new 16-byte aligned area on the host heap and returns "
    "its address; the caller owns the area (_mem_free(_mem_alloc_h(pointer_t(), area, 1)) "
    "releases it).";
constexpr const char *kCopyFailure = "null when out of memory";

const kx_entry_t kEntries[] = {
    KX_ENTRY_DOC("void _ptr2array(int8[] &,pointer_t)", ptr2array<1>, kFill, kFillFailure),
    KX_ENTRY_DOC("void _ptr2array(uint8[] &,pointer_t)", ptr2array<1>, kFill, kFillFailure),
    KX_ENTRY_DOC("void _ptr2array(int16[] &,pointer_t)", ptr2array<2>, kFill, kFillFailure),
    KX_ENTRY_DOC("void _ptr2array(uint16[] &,pointer_t)", ptr2array<2>, kFill, kFillFailure),
    KX_ENTRY_DOC("void _ptr2array(int32[] &,pointer_t)", ptr2array<4>, kFill, kFillFailure),
    KX_ENTRY_DOC("void _ptr2array(uint32[] &,pointer_t)", ptr2array<4>, kFill, kFillFailure),
    KX_ENTRY_DOC("void _ptr2array(float[] &,pointer_t)", ptr2array<4>, kFill, kFillFailure),
    KX_ENTRY_DOC("void _ptr2array(int64[] &,pointer_t)", ptr2array<8>, kFill, kFillFailure),
    KX_ENTRY_DOC("void _ptr2array(uint64[] &,pointer_t)", ptr2array<8>, kFill, kFillFailure),
    KX_ENTRY_DOC("void _ptr2array(double[] &,pointer_t)", ptr2array<8>, kFill, kFillFailure),
    KX_ENTRY_DOC("void _ptr2arrayl(double[] &,pointer_t)", ptr2arrayl,
                 "Fills the array, keeping its length, with 80-bit extended values read from the "
                 "address (12-byte slots), each rounded to the nearest double.",
                 "a null address leaves the array unchanged"),
    KX_ENTRY_DOC("pointer_t _array2ptr(const int8[] &in)", array2ptr<1>, kCopy, kCopyFailure),
    KX_ENTRY_DOC("pointer_t _array2ptr(const uint8[] &in)", array2ptr<1>, kCopy, kCopyFailure),
    KX_ENTRY_DOC("pointer_t _array2ptr(const int16[] &in)", array2ptr<2>, kCopy, kCopyFailure),
    KX_ENTRY_DOC("pointer_t _array2ptr(const uint16[] &in)", array2ptr<2>, kCopy, kCopyFailure),
    KX_ENTRY_DOC("pointer_t _array2ptr(const int32[] &in)", array2ptr<4>, kCopy, kCopyFailure),
    KX_ENTRY_DOC("pointer_t _array2ptr(const uint32[] &in)", array2ptr<4>, kCopy, kCopyFailure),
    KX_ENTRY_DOC("pointer_t _array2ptr(const float[] &in)", array2ptr<4>, kCopy, kCopyFailure),
    KX_ENTRY_DOC("pointer_t _array2ptr(const int64[] &in)", array2ptr<8>, kCopy, kCopyFailure),
    KX_ENTRY_DOC("pointer_t _array2ptr(const uint64[] &in)", array2ptr<8>, kCopy, kCopyFailure),
    KX_ENTRY_DOC("pointer_t _array2ptr(const double[] &in)", array2ptr<8>, kCopy, kCopyFailure),
    KX_ENTRY_DOC("pointer_t _array2ptrl(const double[] &in)", array2ptrl,
                 "Copies the array into a new 16-byte aligned area on the host heap as 80-bit "
                 "extended values in 12-byte slots (exact) and returns its address.",
                 "null when out of memory"),
};

}  // namespace

std::span<const kx_entry_t> array_entries() { return kEntries; }

}  // namespace kx
