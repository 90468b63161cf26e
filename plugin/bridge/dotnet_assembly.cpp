// dotnet_begin_csc, dotnet_begin_jsc and dotnet_end.
#include <cerrno>
#include <cstdlib>

#include "dotnet_bridge.h"

namespace kx::dotnet_bridge {

namespace {

// Releases the reference copies and the handle itself.
void release_handle(void **h, size_t n) {
  const OrvexCrtAPI_t *crt = orvex_crt();
  for (size_t i = 1; i <= n; ++i) crt->free(h[i]);
  std::free(h);
}

Handle begin(velloc_array *refs, velloc_string *source, uint16_t lang) {
  const VellocTable1_t *t1 = host_table1();
  const OrvexCrtAPI_t *crt = orvex_crt();
  const uint32_t n = refs ? t1->array_size(refs) : 0;
  auto **h = static_cast<void **>(std::calloc(size_t{n} + 1, sizeof(void *)));
  if (!h) {
    refuse(kOutOfMemory, ENOMEM);
    return nullptr;
  }
  wchar16_t *text = nullptr;
  if (HostWide wide = host_wide(source)) text = crt->_wcsdup(wide.get());
  bool failed = text == nullptr;
  if (!failed) {
    for (uint32_t i = 0; i < n; ++i) {
      HostWide wide = host_wide(static_cast<const velloc_string *>(t1->array_at(refs, i)));
      h[1 + i] = wide ? crt->_wcsdup(wide.get()) : nullptr;
      if (!h[1 + i]) failed = true;
    }
  }
  if (failed) {
    refuse(kOutOfMemory, ENOMEM);
  } else {
    ForwardErrors forward;
    h[0] = orvex_dotnet()->begin_assembly(reinterpret_cast<const wchar16_t *const *>(h + 1), n,
                                          text, lang);
  }
  // The source is read only while compiling; the reference names stay with the handle.
  crt->free(text);
  if (h[0]) {
    Velloc_SetErrno(0);
    return h;
  }
  if (!failed) Velloc_SetErrno(EINVAL);  // also when the compiler said nothing
  release_handle(h, n);
  return nullptr;
}

}  // namespace

Handle begin_csc(velloc_array *refs, velloc_string *source) {
  return begin(refs, source, CDC_LANG_CSHARP);
}

Handle begin_jsc(velloc_array *refs, velloc_string *source) {
  return begin(refs, source, CDC_LANG_JSCRIPT);
}

// Returns a null pointer, so that a script can write h = dotnet_end(h).
Handle end(Handle h) {
  if (!h) return nullptr;
  cdc_call_t *p = library_of(h);
  const uint32_t n = p->sz_assembly;
  // A call that was never waited for still holds our inputs; they are free once it has ended.
  auto *cls = const_cast<wchar16_t *>(p->str_class);
  auto *func = const_cast<wchar16_t *>(p->str_func);
  auto *args = const_cast<val_t *>(p->p_arg);
  const uint32_t nargs = p->sz_arg;
  {
    ForwardErrors forward;
    orvex_dotnet()->end_assembly(p);
  }
  Velloc_free(cls);
  Velloc_free(func);
  for (uint32_t i = 0; args && i < nargs; ++i) {
    if (args[i].type == CDC_RET_STR) Velloc_free(const_cast<wchar16_t *>(args[i].value.str));
  }
  std::free(args);
  release_handle(static_cast<void **>(h), n);
  return nullptr;
}

}  // namespace kx::dotnet_bridge
