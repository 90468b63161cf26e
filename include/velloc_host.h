/* The host runtime interface: the exports of the script host and its tables 1 and 3. */
#ifndef VELLOC_HOST_H
#define VELLOC_HOST_H

#include "kx_platform.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Host objects are opaque to the plug-in. */
typedef struct velloc_string velloc_string;
/* Separate incomplete types let the compiler catch an array handle passed where a dictionary is
   wanted. Code using this header can only hold pointers to them, not copy one or take its size. */
typedef struct velloc_array velloc_array;
typedef struct velloc_any velloc_any;
typedef struct velloc_dictionary velloc_dictionary;
typedef struct velloc_ref velloc_ref;
typedef struct velloc_generic velloc_generic;

/* Table 1: type and container access. Slots without a name stay null. */
typedef struct VellocTable1_t {
  /* Each trailing number is a slot index, counted in pointers. The reserved arrays fill the gaps,
     so their lengths decide where the named members land: four here put type_decl at slot 4. */
  void *reserved0[4];
  const char *(KX_STDCALL *type_decl)(int type_id); /* 4 */
  void *reserved5;
  int(KX_STDCALL *arg_type_id)(velloc_generic *gen, uint32_t index, uint32_t *flags); /* 6 */
  void *reserved7[6];
  void *(KX_STDCALL *arg_address)(velloc_generic *gen, uint32_t index); /* 13 */
  void *reserved14[13];
  int(KX_STDCALL *any_type_id)(velloc_any *a);                               /* 27 */
  int(KX_STDCALL *dict_type_id)(velloc_dictionary *d, velloc_string *key);   /* 28 */
  int(KX_STDCALL *ref_type_id)(velloc_ref *r);                               /* 29 */
  uint32_t(KX_STDCALL *array_size)(velloc_array *a);                         /* 30 */
  velloc_array *(KX_STDCALL *array_resize)(velloc_array *a, uint32_t count); /* 31 */
  void *(KX_STDCALL *array_at)(velloc_array *a, uint32_t index);             /* 32 */
  void *reserved33[4];
  int64_t(KX_STDCALL *any_int64)(velloc_any *a); /* 37 */
  void *reserved38;
  double(KX_STDCALL *any_double)(velloc_any *a); /* 39 */
  void *reserved40[3];
  wchar16_t *(KX_STDCALL *any_wstr)(velloc_any *a); /* 43 */
} VellocTable1_t;

/* Table 3: host services. */
typedef struct VellocTable3_t {
  void *reserved0[13];
  void(KX_STDCALL *message_out)(const char *text); /* 13 */
} VellocTable3_t;

/* Type ids of the numeric primitives. */
enum {
  /* Each unsigned id is its signed counterpart plus 4: VELLOC_TYPE_INT16 is 3, VELLOC_TYPE_UINT16
     is 7. */
  VELLOC_TYPE_INT8 = 2,
  VELLOC_TYPE_INT16 = 3,
  VELLOC_TYPE_INT32 = 4,
  VELLOC_TYPE_INT64 = 5,
  VELLOC_TYPE_UINT8 = 6,
  VELLOC_TYPE_UINT16 = 7,
  VELLOC_TYPE_UINT32 = 8,
  VELLOC_TYPE_UINT64 = 9,
  VELLOC_TYPE_FLOAT = 10,
  VELLOC_TYPE_DOUBLE = 11
};

/* The result is untyped: cast it to VellocTable1_t for index 1 and to VellocTable3_t for index 3,
   as a mix-up compiles without complaint. */
KX_EXPORT const void *KX_STDCALL Velloc_ExportAPI(int index);
KX_EXPORT wchar16_t *KX_STDCALL Velloc_str2wc(const velloc_string *s);
KX_EXPORT char *KX_STDCALL Velloc_str2c(const velloc_string *s);
KX_EXPORT void KX_STDCALL Velloc_wc2str(velloc_string *s, const wchar16_t *text);
KX_EXPORT void KX_STDCALL Velloc_c2str(velloc_string *s, const char *text);
KX_EXPORT velloc_string *KX_STDCALL Velloc_StringArea(void);
KX_EXPORT void KX_STDCALL Velloc_SetErrno(int err);
KX_EXPORT void *KX_STDCALL Velloc_malloc(size_t size);
KX_EXPORT void *KX_STDCALL Velloc_realloc(void *p, size_t size);
KX_EXPORT void KX_STDCALL Velloc_free(void *p);
/* Size comes first and alignment second, the reverse of C's aligned_alloc. Both are size_t, so
   swapped arguments compile silently. */
KX_EXPORT void *KX_STDCALL Velloc_aligned_alloc(size_t size, size_t alignment);

#ifdef __cplusplus
}

/* Byte offset of a slot, which follows the pointer size: slot 13 is at 52 with 4-byte pointers and
   at 104 with 8-byte ones. */
#define KX_SLOT_OFFSET(slot) ((slot) * sizeof(void *))
static_assert(offsetof(VellocTable1_t, type_decl) == KX_SLOT_OFFSET(4));
static_assert(offsetof(VellocTable1_t, arg_type_id) == KX_SLOT_OFFSET(6));
static_assert(offsetof(VellocTable1_t, arg_address) == KX_SLOT_OFFSET(13));
static_assert(offsetof(VellocTable1_t, any_type_id) == KX_SLOT_OFFSET(27));
/* Also guards the unchecked members 28 to 31 against an added or dropped slot, though two of them
   swapped would still pass. */
static_assert(offsetof(VellocTable1_t, array_at) == KX_SLOT_OFFSET(32));
static_assert(offsetof(VellocTable1_t, any_int64) == KX_SLOT_OFFSET(37));
static_assert(offsetof(VellocTable1_t, any_double) == KX_SLOT_OFFSET(39));
static_assert(offsetof(VellocTable1_t, any_wstr) == KX_SLOT_OFFSET(43));
/* Slots 0 to 43 make 44. This catches a member added after any_wstr, which the offset checks can't
   see. */
static_assert(sizeof(VellocTable1_t) == KX_SLOT_OFFSET(44));
static_assert(offsetof(VellocTable3_t, message_out) == KX_SLOT_OFFSET(13));
#endif

#endif
