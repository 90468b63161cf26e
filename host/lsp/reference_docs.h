// The reference's one-line description of anything a script can call: the host's own texts
// (host_docs.h), the plug-in's (its KxEntryDocs export) and the script library's (the comments of
// its program). Shared by the predefined file and the language server.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/script_api.h"
#include "kx_platform.h"

namespace kx::host {

class PluginLoader;

class KX_EXPORT ReferenceDocs {
 public:
  // The loader may hold no plug-in (velloc --no-plugin): then only the host's texts are known.
  explicit ReferenceDocs(const PluginLoader &loader);

  // Empty when the reference does not describe it.
  std::string summary(const ApiItem &item) const;

 private:
  std::string host(const std::string &key) const;

  std::map<std::string, std::string> host_;                  // key -> summary
  std::map<std::string, std::string> plugin_;                // declaration, no spaces -> summary
  std::map<std::string, std::vector<std::string>> by_name_;  // function name -> summaries
  std::map<std::string, std::string> library_;               // library_key -> summary
};

// The declaration without spaces, so that "int f(string &out)" and "int f(string&out)" meet.
KX_EXPORT std::string squeeze(const std::string &declaration);

}  // namespace kx::host
