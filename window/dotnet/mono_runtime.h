// The embedded Mono runtime: loaded with dlopen and started on first use, so that processes
// that never compile C# never map it.
#pragma once

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/object.h>
#include <mono/metadata/threads.h>

#include <cstdint>
#include <string>

namespace kx::dotnet {

struct MonoApi {
  MonoDomain *domain;
  MonoMethod *compile;    // CodeHost.Compile
  MonoMethod *call;       // CodeHost.Call
  MonoMethod *script_op;  // ScriptBridge.Op: .NET for JScript code
  decltype(&::mono_thread_attach) thread_attach;
  decltype(&::mono_thread_detach) thread_detach;
  decltype(&::mono_thread_current) thread_current;
  decltype(&::mono_runtime_invoke) runtime_invoke;
  decltype(&::mono_object_unbox) object_unbox;
  decltype(&::mono_string_chars) string_chars;
  decltype(&::mono_string_length) string_length;
  decltype(&::mono_gchandle_new) gchandle_new;
  decltype(&::mono_gchandle_get_target) gchandle_get_target;
  decltype(&::mono_gchandle_free) gchandle_free;
};

// Starts the runtime once, on a thread of its own that stays parked for the life of the
// process. Null, with the reason in *why, when C# cannot run in this process.
const MonoApi *mono_api(std::u16string *why);

// True when this build cannot host Mono (its signal handlers and collector do not mix with
// AddressSanitizer).
bool mono_excluded_by_build();

}  // namespace kx::dotnet
