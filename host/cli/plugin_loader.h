// Loading the plug-in and registering its functions and embedded program.
#pragma once

#include <string>
#include <vector>

#include "kx_platform.h"

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

class KX_EXPORT PluginLoader {
 public:
  PluginLoader() = default;
  PluginLoader(const PluginLoader &) = delete;
  PluginLoader &operator=(const PluginLoader &) = delete;
  ~PluginLoader();

  // Opens the library, registers every entry and builds module ".Kestrix". On failure,
  // error() says why.
  bool load(const std::string &path, AngelScript::asIScriptEngine *engine);
  // Opens a library whose load-time code talks to the plug-in (tests).
  bool preload(const std::string &path);
  const std::string &error() const { return error_; }
  // The plug-in's library handle (null before load) and the text of its embedded program.
  void *library() const { return handle_; }
  const std::string &program() const { return program_; }
  // The name of the module the program was built as (empty when there is none).
  const std::string &program_module() const { return program_module_; }
  // Stops the windows, then closes the libraries, last opened first; the engine must be gone
  // by then.
  void unload();

 private:
  void *handle_ = nullptr;
  std::vector<void *> extra_;
  std::string error_;
  std::string program_;
  std::string program_module_;
};

}  // namespace kx::host
