// A small plug-in that exercises every host export and table slot from script calls.
#include <cstring>
#include <string>

#include "kx_registration.h"
#include "velloc_host.h"

namespace {

const VellocTable1_t *t1 = nullptr;
const VellocTable3_t *t3 = nullptr;

void *probe_ptr(uint64_t v) { return reinterpret_cast<void *>(v); }
uint64_t probe_addr(void *p) { return reinterpret_cast<uintptr_t>(p); }
double probe_sum(double a, int64_t b, uint32_t c, int8_t d, float e) { return a + b + c + d + e; }
int64_t probe_add64(int64_t a, uint64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + b);
}

void probe_message(const velloc_string *s) {
  char *text = Velloc_str2c(s);
  t3->message_out(text);
  Velloc_free(text);
}

// UTF-8 -> UTF-16 host copy -> UTF-8 again; also reports the UTF-16 length.
uint32_t probe_roundtrip(const velloc_string *in, velloc_string *out) {
  wchar16_t *w = Velloc_str2wc(in);
  if (!w) return 0xFFFFFFFFu;
  uint32_t n = 0;
  while (w[n]) ++n;
  Velloc_wc2str(out, w);
  Velloc_free(w);
  return n;
}

void probe_null_text(velloc_string *out) { Velloc_wc2str(out, nullptr); }

// Generic: type of argument 2 and, for any/ref, of the held value.
void probe_types(velloc_generic *gen) {
  auto *first = static_cast<velloc_string *>(t1->arg_address(gen, 0));
  auto *second = static_cast<velloc_string *>(t1->arg_address(gen, 1));
  uint32_t flags = 0;
  const int id = t1->arg_type_id(gen, 2, &flags);
  const char *decl = t1->type_decl(id);
  Velloc_c2str(first, decl);
  Velloc_c2str(second, nullptr);
  if (std::strcmp(decl, "any") == 0)
    Velloc_c2str(
        second, t1->type_decl(t1->any_type_id(static_cast<velloc_any *>(t1->arg_address(gen, 2)))));
  else if (std::strcmp(decl, "ref") == 0)
    Velloc_c2str(
        second, t1->type_decl(t1->ref_type_id(static_cast<velloc_ref *>(t1->arg_address(gen, 2)))));
}

void probe_dict(velloc_string *out, velloc_dictionary *d, velloc_string *key) {
  Velloc_c2str(out, t1->type_decl(t1->dict_type_id(d, key)));
}

int64_t probe_any_int(velloc_any *a) { return t1->any_int64(a); }
double probe_any_double(velloc_any *a) { return t1->any_double(a); }
void probe_any_text(velloc_string *out, velloc_any *a) {
  wchar16_t *w = t1->any_wstr(a);
  Velloc_wc2str(out, w);
  Velloc_free(w);
}

// Resizes the array to n and fills it with 0, 10, 20, ...; returns the size read back.
uint32_t probe_array(velloc_array *a, uint32_t n) {
  t1->array_resize(a, n);
  for (uint32_t i = 0; i < t1->array_size(a); ++i)
    *static_cast<int32_t *>(t1->array_at(a, i)) = 10 * i;
  return t1->array_size(a);
}

bool probe_alloc() {
  void *p = Velloc_malloc(16);
  void *q = p ? Velloc_realloc(p, 64) : nullptr;
  void *r = Velloc_aligned_alloc(32, 16);
  const bool ok = q && r && reinterpret_cast<uintptr_t>(r) % 16 == 0;
  Velloc_free(q ? q : p);
  Velloc_free(r);
  return ok;
}

void probe_errno(int e) { Velloc_SetErrno(e); }

velloc_string *probe_area(const velloc_string *in) {
  velloc_string *area = Velloc_StringArea();
  char *text = Velloc_str2c(in);
  Velloc_c2str(area, text);
  Velloc_free(text);
  return area;
}

int probe_nothing() { return 42; }

// Number-only shapes, each argument weighted so that a swapped or misread one shows.
double probe_numbers0() { return 7.5; }
double probe_numbers1(uint32_t u) { return u * 0.5; }
double probe_numbers3(int32_t n, double x, uint32_t u) { return n * 1000.0 + x + u * 0.5; }
double probe_numbers3d(double a, double b, double c) { return a - 2 * b + 4 * c; }
double probe_numbers4(double a, double b, double c, double d) { return a + b * c - d; }

#define E(decl, fn) \
  kx_entry_t { decl, reinterpret_cast<void *>(fn), KX_CONV_STDCALL }
const kx_entry_t entries[] = {
    E("pointer_t probe_ptr(uint64)", probe_ptr),
    E("uint64 probe_addr(pointer_t)", probe_addr),
    E("double probe_sum(double,int64,uint,int8,float)", probe_sum),
    E("int64 probe_add64(int64,uint64)", probe_add64),
    E("double probe_numbers0()", probe_numbers0),
    E("double probe_numbers1(uint)", probe_numbers1),
    E("double probe_numbers3(int n, double x,uint)", probe_numbers3),
    E("double probe_numbers3d(double,double,double)", probe_numbers3d),
    E("double probe_numbers4(double,double,double,double)", probe_numbers4),
    E("void probe_message(const string &in)", probe_message),
    E("uint probe_roundtrip(const string &in,string &out)", probe_roundtrip),
    E("void probe_null_text(string &out)", probe_null_text),
    {"void probe_types(string &out,string &out,const ?&in)", reinterpret_cast<void *>(probe_types),
     KX_CONV_GENERIC},
    E("void probe_dict(string &out,const dictionary &in,const string &in)", probe_dict),
    E("int64 probe_any_int(const any &in)", probe_any_int),
    E("double probe_any_double(const any &in)", probe_any_double),
    E("void probe_any_text(string &out,const any &in)", probe_any_text),
    E("uint probe_array(int[] &,uint)", probe_array),
    E("bool probe_alloc()", probe_alloc),
    E("void probe_errno(int)", probe_errno),
    E("string &probe_area(const string &in)", probe_area),
    {"int probe_nothing()", reinterpret_cast<void *>(probe_nothing), KX_CONV_CDECL},
    {nullptr, nullptr, 0},
};

const char program_text[] = "int probe_program_value() { return probe_nothing() + 1; }\n";
const kx_program_t program = {".Kestrix", program_text, 0, 0};

}  // namespace

extern "C" KX_EXPORT const kx_entry_t *KX_STDCALL GetQelSysFunc(void) {
  t1 = static_cast<const VellocTable1_t *>(Velloc_ExportAPI(1));
  t3 = static_cast<const VellocTable3_t *>(Velloc_ExportAPI(3));
  return entries;
}

extern "C" KX_EXPORT const kx_program_t *KX_STDCALL GetQelProg(void) { return &program; }
