// Load and unload of the plug-in: bind the window library, release it again.
#include "window_binding.h"

#include <dlfcn.h>

#include <string>

#include "kx_registration.h"

namespace kx {
namespace {

constexpr const char *kWindowLibrary = "libORVEX32.so";

WindowBinding g_binding;

// This library's own folder, where the window library is looked for first.
std::string own_folder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void *>(&own_folder), &info) || !info.dli_fname) return {};
  std::string path = info.dli_fname;
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

__attribute__((constructor)) void process_attach() {
  g_binding.flags = 0;
  const std::string beside = own_folder() + kWindowLibrary;
  void *module = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) module = dlopen(kWindowLibrary, RTLD_NOW | RTLD_LOCAL);
  g_binding = WindowBinding{};
  if (!module) return;
  g_binding.module = module;
  auto api = reinterpret_cast<OrvexAPI_fn>(dlsym(module, "OrvexAPI"));
  if (!api) return;
  // The graph table (4) serves outside callers only and is never fetched here.
  g_binding.crt_api = static_cast<const OrvexCrtAPI_t *>(api(ORVEX_ACT_CRT));
  g_binding.callback_api = const_cast<OrvexCallbackAPI_t *>(
      static_cast<const OrvexCallbackAPI_t *>(api(ORVEX_ACT_CALLBACK)));
  g_binding.dialog_api = static_cast<const OrvexDialogAPI_t *>(api(ORVEX_ACT_DIALOG));
  g_binding.dotnet_api = static_cast<const OrvexDotnetAPI_t *>(api(ORVEX_ACT_DOTNET));
  g_binding.zip_api = static_cast<const OrvexZipAPI_t *>(api(ORVEX_ACT_ZIP));
  if (g_binding.crt_api && g_binding.callback_api && g_binding.dialog_api && g_binding.dotnet_api &&
      g_binding.zip_api)
    g_binding.flags |= kWindowLibraryReady;
}

// Runs under the dynamic loader's lock (dlclose, exit), so it never waits for the window
// library's GUI thread: the host's QelPluginStop has stopped it already; a host that did not call
// it gets the windows closed without a wait.
__attribute__((destructor)) void process_detach() {
  if (g_binding.module) {
    if (auto release = reinterpret_cast<OrvexRelease_fn>(dlsym(g_binding.module, "OrvexRelease")))
      release();
    dlclose(g_binding.module);
  }
  g_binding = WindowBinding{};
}

}  // namespace

void stop_windows() {
  if (!g_binding.module) return;
  // Windows still open (a progress window, say) read this module's records: close them while
  // both modules are whole.
  if (auto stop = reinterpret_cast<OrvexShutdown_fn>(dlsym(g_binding.module, "OrvexShutdown")))
    stop();
}

const WindowBinding &window_binding() { return g_binding; }

}  // namespace kx

extern "C" KX_EXPORT void KX_STDCALL QelPluginStop(void) { kx::stop_windows(); }
