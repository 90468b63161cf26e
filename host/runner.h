// Runs one script with the plug-in loaded: what the velloc command does.
#pragma once

#include <string>
#include <vector>

#include "kx_platform.h"

namespace kx::host {

struct RunOptions {
  std::string script;
  std::vector<std::string> args;
  std::string plugin;  // empty: KESTRIX32.so from the host library's folder
  bool no_plugin = false;
  std::vector<std::string> preload;  // libraries opened after the plug-in is registered
};

// The script's exit status; 1 with one message on stderr when anything fails before or
// while it runs.
KX_EXPORT int run_script(const RunOptions &options);

// The folder that holds the host library.
KX_EXPORT std::string host_library_folder();

}  // namespace kx::host
