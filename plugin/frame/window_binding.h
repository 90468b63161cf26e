// The binding of the window library, made when the plug-in is loaded.
#pragma once

#include <cstdint>

#include "orvex_api.h"
#include "velloc_host.h"

namespace kx {

constexpr uint32_t kWindowLibraryReady = 1u << 0;

struct WindowBinding {
  void *module = nullptr;
  const OrvexCrtAPI_t *crt_api = nullptr;
  OrvexCallbackAPI_t *callback_api = nullptr;
  const OrvexDialogAPI_t *dialog_api = nullptr;
  const OrvexDotnetAPI_t *dotnet_api = nullptr;
  const OrvexZipAPI_t *zip_api = nullptr;
  uint32_t flags = 0;
};

const WindowBinding &window_binding();
// Closes the window library's windows and stops its GUI thread; returns when that is done.
void stop_windows();
void set_host_tables(const VellocTable1_t *t1, const VellocTable3_t *t3);

}  // namespace kx
