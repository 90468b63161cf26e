// The run-time library of lowered JScript .NET code: the global $jsc object (type
// conversions, class set-up, overload choice, enums, namespaces).
#pragma once

namespace kx::dotnet::jsc {

// ECMAScript source, ASCII only; run once as global code before a lowered program.
const char *runtime_source();

}  // namespace kx::dotnet::jsc
