// GetQelSysFunc: the registration table, standard entries first, then the window entries
// when the window library is bound.
#include <cstdio>

#include "entry_docs.h"
#include "plugin_state.h"
#include "window_binding.h"

namespace kx {
namespace {

constexpr size_t kStandardEntries = 119;
constexpr size_t kWindowEntries = 38;

kx_entry_t g_table[kStandardEntries + kWindowEntries + 1];
bool g_built = false;

// Appends a family's entries, never past the room its part of the table has.
size_t append(size_t at, size_t limit, std::span<const kx_entry_t> family) {
  for (const kx_entry_t &e : family) {
    if (at >= limit) {
      std::fputs("KESTRIX32: registration table overflow\n", stderr);
      break;
    }
    g_table[at++] = e;
  }
  return at;
}

}  // namespace

const kx_entry_t *registered_table() { return g_built ? g_table : nullptr; }

}  // namespace kx

extern "C" KX_EXPORT const kx_entry_t *KX_STDCALL GetQelSysFunc(void) {
  using namespace kx;
  set_host_tables(static_cast<const VellocTable1_t *>(Velloc_ExportAPI(1)),
                  static_cast<const VellocTable3_t *>(Velloc_ExportAPI(3)));
  size_t n = 0;
  for (auto family :
       {fs_entries(), math_entries(), type_entries(), memory_entries(), array_entries()})
    n = append(n, kStandardEntries, family);
  if (window_binding().flags & kWindowLibraryReady) {
    const size_t limit = n + kWindowEntries;
    for (auto family : {dialog_entries(), zip_entries(), dotnet_entries()})
      n = append(n, limit, family);
  }
  g_table[n] = kx_entry_t{nullptr, nullptr, 0};
  g_built = true;
  return g_table;
}
