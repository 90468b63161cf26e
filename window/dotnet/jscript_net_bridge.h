// .NET for JScript code: the native function behind $jsc.net, which hands one operation
// (resolve a name, read, write or invoke a member, construct, index, release) to the managed
// bridge in the embedded Mono runtime and turns the answer into a script value.
#pragma once

struct duk_hthread;

namespace kx::dotnet {

// Installs $jsc.net on the engine's $jsc object (which must exist).
void install_net_bridge(duk_hthread *ctx);

}  // namespace kx::dotnet
