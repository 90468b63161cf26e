// The child-process C# compile (the CodeDom provider running an mcs process), reached through
// Mono's embedding API in the helper assembly, to compare the service's in-process compile
// with and to measure it against. Use it after the service has compiled once: that starts the
// runtime, with which this shares the process.
#pragma once

#include <dlfcn.h>
#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/object.h>
#include <mono/metadata/threads.h>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kx::test {

struct ChildCompile {
  bool compiled = false;
  std::u16string report;  // the error text the service would hand on; empty when compiled
};

namespace child_compile_detail {

template <typename F>
F bind(const char *name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace child_compile_detail

// Nullopt when the runtime or the helper cannot be reached.
inline std::optional<ChildCompile> compile_in_child_process(const std::vector<std::u16string> &refs,
                                                            const std::u16string &source) {
  using child_compile_detail::bind;
  const auto root_domain = bind<decltype(&::mono_get_root_domain)>("mono_get_root_domain");
  const auto attach = bind<decltype(&::mono_thread_attach)>("mono_thread_attach");
  const auto detach = bind<decltype(&::mono_thread_detach)>("mono_thread_detach");
  const auto current = bind<decltype(&::mono_thread_current)>("mono_thread_current");
  const auto image_loaded = bind<decltype(&::mono_image_loaded)>("mono_image_loaded");
  const auto class_from_name = bind<decltype(&::mono_class_from_name)>("mono_class_from_name");
  const auto method_from_name =
      bind<decltype(&::mono_class_get_method_from_name)>("mono_class_get_method_from_name");
  const auto invoke = bind<decltype(&::mono_runtime_invoke)>("mono_runtime_invoke");
  const auto chars = bind<decltype(&::mono_string_chars)>("mono_string_chars");
  const auto length = bind<decltype(&::mono_string_length)>("mono_string_length");
  if (!root_domain || !attach || !detach || !current || !image_loaded || !class_from_name ||
      !method_from_name || !invoke || !chars || !length || !root_domain())
    return std::nullopt;

  std::optional<ChildCompile> result;
  // A thread of its own, attached for this compile only.
  std::thread([&] {
    attach(root_domain());
    MonoImage *image = image_loaded("OrvexCodeHost.dll");
    MonoClass *host = image ? class_from_name(image, "Orvex.Dotnet", "CodeHost") : nullptr;
    MonoMethod *method = host ? method_from_name(host, "CompileInChildProcess", 4) : nullptr;
    if (method) {
      std::vector<const char16_t *> names;
      for (const auto &r : refs) names.push_back(r.c_str());
      void *list = names.data();
      auto count = static_cast<int32_t>(names.size());
      void *text = const_cast<char16_t *>(source.c_str());
      MonoString *error = nullptr;
      void *params[] = {&list, &count, &text, &error};
      MonoObject *exc = nullptr;
      MonoObject *assembly = invoke(method, nullptr, params, &exc);
      if (!exc) {
        ChildCompile c;
        c.compiled = assembly != nullptr;
        if (error)
          c.report.assign(reinterpret_cast<const char16_t *>(chars(error)),
                          static_cast<size_t>(length(error)));
        result = c;
      }
    }
    detach(current());  // the collector may have moved the object attach returned
  }).join();
  return result;
}

}  // namespace kx::test
