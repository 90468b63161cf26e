// What the plug-in's script functions share: the host tables, the window-library binding,
// and small helpers for host texts.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "entry_docs.h"
#include "kx_registration.h"
#include "orvex_api.h"
#include "velloc_host.h"

namespace kx {

// Fetched by GetQelSysFunc before any script function runs.
const VellocTable1_t *host_table1();
const VellocTable3_t *host_table3();

// The window library, bound at load time; null when it is not available.
bool orvex_ready();
const OrvexCrtAPI_t *orvex_crt();
OrvexCallbackAPI_t *orvex_callback();
const OrvexDialogAPI_t *orvex_dialog();
const OrvexDotnetAPI_t *orvex_dotnet();
const OrvexZipAPI_t *orvex_zip();

// Writes a text to the host's message output.
void host_message(const char *text);

// Hands a non-zero C run-time error number to the host.
inline void report_errno(int err) {
  if (err != 0) Velloc_SetErrno(err);
}

// Host-heap copies released with Velloc_free.
struct HostFree {
  void operator()(void *p) const { Velloc_free(p); }
};
using HostWide = std::unique_ptr<wchar16_t, HostFree>;
using HostNarrow = std::unique_ptr<char, HostFree>;

inline HostWide host_wide(const velloc_string *s) { return HostWide(Velloc_str2wc(s)); }
inline HostNarrow host_narrow(const velloc_string *s) { return HostNarrow(Velloc_str2c(s)); }

// Each family hands the frame its entries, in registration order, without a terminator.
std::span<const kx_entry_t> fs_entries();      // directory, folder and path functions
std::span<const kx_entry_t> math_entries();    // special functions, generators, sigmoid/window
std::span<const kx_entry_t> type_entries();    // _get_type
std::span<const kx_entry_t> memory_entries();  // memory blocks
std::span<const kx_entry_t> array_entries();   // array <-> pointer copies
std::span<const kx_entry_t> dialog_entries();  // dialogs and progress window (window table)
std::span<const kx_entry_t> zip_entries();     // zip archives (window table)
std::span<const kx_entry_t> dotnet_entries();  // C# and JScript (window table)

}  // namespace kx

// Helper to write an entry for a function registered with the standard convention.
#define KX_ENTRY(decl, fn) \
  kx_entry_t { decl, reinterpret_cast<void *>(fn), KX_CONV_STDCALL }
