#include "mono_runtime.h"

#include <dlfcn.h>
#include <mono/metadata/mono-config.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "utf.h"

// The helper assembly, built by mcs and linked in (helper_assembly.cpp).
extern "C" const unsigned char kx_code_host_dll[];
extern "C" const unsigned char kx_code_host_dll_end[];

#if defined(__SANITIZE_ADDRESS__)
#define KX_NO_MONO 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KX_NO_MONO 1
#endif
#endif

namespace kx::dotnet {

namespace {

constexpr const char *kMonoLibrary = "libmonosgen-2.0.so.1";

struct Startup {
  std::mutex mutex;
  std::condition_variable cv;
  bool started = false;
  bool done = false;
  MonoApi api{};
  std::string why;  // empty on success
};

Startup &startup() {
  static Startup *s = new Startup();  // never destroyed: the runtime outlives static teardown
  return *s;
}

template <typename F>
bool bind(void *lib, const char *name, F &out) {
  out = reinterpret_cast<F>(dlsym(lib, name));
  return out != nullptr;
}

// Runs on the runtime's own thread; fills api or returns the reason for failing.
std::string start_runtime(MonoApi &api) {
  void *lib = dlopen(kMonoLibrary, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  if (!lib) return std::string("cannot load ") + kMonoLibrary + ": " + dlerror();

  decltype(&::mono_set_signal_chaining) set_signal_chaining = nullptr;
  decltype(&::mono_set_crash_chaining) set_crash_chaining = nullptr;
  decltype(&::mono_config_parse) config_parse = nullptr;
  decltype(&::mono_assembly_getrootdir) getrootdir = nullptr;
  decltype(&::mono_jit_init_version) jit_init_version = nullptr;
  decltype(&::mono_image_open_from_data_with_name) image_open = nullptr;
  decltype(&::mono_assembly_load_from_full) assembly_load = nullptr;
  decltype(&::mono_class_from_name) class_from_name = nullptr;
  decltype(&::mono_class_get_method_from_name) method_from_name = nullptr;
  const bool bound = bind(lib, "mono_set_signal_chaining", set_signal_chaining) &&
                     bind(lib, "mono_set_crash_chaining", set_crash_chaining) &&
                     bind(lib, "mono_config_parse", config_parse) &&
                     bind(lib, "mono_assembly_getrootdir", getrootdir) &&
                     bind(lib, "mono_jit_init_version", jit_init_version) &&
                     bind(lib, "mono_image_open_from_data_with_name", image_open) &&
                     bind(lib, "mono_assembly_load_from_full", assembly_load) &&
                     bind(lib, "mono_class_from_name", class_from_name) &&
                     bind(lib, "mono_class_get_method_from_name", method_from_name) &&
                     bind(lib, "mono_thread_attach", api.thread_attach) &&
                     bind(lib, "mono_thread_detach", api.thread_detach) &&
                     bind(lib, "mono_thread_current", api.thread_current) &&
                     bind(lib, "mono_runtime_invoke", api.runtime_invoke) &&
                     bind(lib, "mono_object_unbox", api.object_unbox) &&
                     bind(lib, "mono_string_chars", api.string_chars) &&
                     bind(lib, "mono_string_length", api.string_length) &&
                     bind(lib, "mono_gchandle_new", api.gchandle_new) &&
                     bind(lib, "mono_gchandle_get_target", api.gchandle_get_target) &&
                     bind(lib, "mono_gchandle_free", api.gchandle_free);
  if (!bound) return std::string(kMonoLibrary) + " lacks a function this library needs";

  // Mono aborts the process when its class library is missing: look first, where Mono
  // itself looks (beside its own library, unless it was told another place).
  std::string root;
  if (const char *dir = getrootdir()) {
    root = dir;
  } else {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(jit_init_version), &info) && info.dli_fname) {
      root = info.dli_fname;
      root.erase(root.find_last_of('/') == std::string::npos ? 0 : root.find_last_of('/'));
    }
  }
  const std::string corlib = root + "/mono/4.5/mscorlib.dll";
  if (access(corlib.c_str(), R_OK) != 0) return "the Mono class library is missing: " + corlib;

  // Signals and crashes that are not Mono's own go on to the handlers installed before it
  // (the host's crash reporting).
  set_signal_chaining(1);
  set_crash_chaining(0);
  // Library workers stay attached while they wait, in native code, for their next call. The
  // runtime's default (hybrid) suspension can then wait for them forever when it stops the
  // world for a collection (seen: a compile hung while another library sat idle); signals
  // stop them wherever they are. A setting the process made itself stands.
  setenv("MONO_THREADS_SUSPEND", "preemptive", 0);
  config_parse(nullptr);
  api.domain = jit_init_version("orvex", "v4.0.30319");
  if (!api.domain) return "the Mono runtime did not start";

  MonoImageOpenStatus status = MONO_IMAGE_OK;
  auto *data = const_cast<char *>(reinterpret_cast<const char *>(kx_code_host_dll));
  const auto size = static_cast<uint32_t>(kx_code_host_dll_end - kx_code_host_dll);
  MonoImage *image = image_open(data, size, 1, &status, 0, "OrvexCodeHost.dll");
  MonoAssembly *assembly = image ? assembly_load(image, "OrvexCodeHost.dll", &status, 0) : nullptr;
  MonoClass *host = assembly ? class_from_name(image, "Orvex.Dotnet", "CodeHost") : nullptr;
  MonoMethod *setup = host ? method_from_name(host, "Setup", 2) : nullptr;
  api.compile = host ? method_from_name(host, "Compile", 4) : nullptr;
  api.call = host ? method_from_name(host, "Call", 9) : nullptr;
  MonoClass *bridge = assembly ? class_from_name(image, "Orvex.Dotnet", "ScriptBridge") : nullptr;
  api.script_op = bridge ? method_from_name(bridge, "Op", 7) : nullptr;
  if (!setup || !api.compile || !api.call || !api.script_op)
    return "the helper assembly could not be loaded";

  // The helper keeps its own bytes: each compiler domain it starts loads them.
  void *bytes = data;
  auto length = static_cast<int32_t>(size);
  void *params[] = {&bytes, &length};
  MonoObject *exc = nullptr;
  api.runtime_invoke(setup, nullptr, params, &exc);
  if (exc) return "the helper assembly could not be set up";
  return {};
}

}  // namespace

bool mono_excluded_by_build() {
#ifdef KX_NO_MONO
  return true;
#else
  return false;
#endif
}

const MonoApi *mono_api(std::u16string *why) {
  Startup &s = startup();
  std::unique_lock lock(s.mutex);
  if (!s.started) {
    s.started = true;
    if (mono_excluded_by_build()) {
      s.why = "C# is not available in a build with AddressSanitizer";
      s.done = true;
    } else {
      std::thread([&s] {
        MonoApi api{};
        std::string reason = start_runtime(api);
        {
          std::lock_guard guard(s.mutex);
          s.api = api;
          s.why = reason;
          s.done = true;
        }
        s.cv.notify_all();
        // The thread that started the runtime stays with it.
        for (;;) pause();
      }).detach();
    }
  }
  s.cv.wait(lock, [&s] { return s.done; });
  if (!s.why.empty()) {
    if (why) *why = kx::platform::utf8_to_utf16(s.why);
    return nullptr;
  }
  return &s.api;
}

}  // namespace kx::dotnet
