// The names the prompt completes and the descriptions it shows for them: everything a script can
// call (the host's, the plug-in's, the script library's), with the one-line descriptions of the
// reference, and the keywords of the language.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kx_platform.h"

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

class PluginLoader;

struct NameDoc {
  std::string declaration;  // as a script writes it (module functions with their import line)
  std::string summary;      // empty when the reference has none
};

class KX_EXPORT CompletionIndex {
 public:
  void add_name(const std::string &name);
  void add_doc(const std::string &name, NameDoc doc);

  // Every known name starting with prefix, plus those of `extra` (the session's own), sorted,
  // each once.
  std::vector<std::string> matches(const std::string &prefix,
                                   const std::vector<std::string> &extra = {}) const;
  const std::vector<NameDoc> *docs(const std::string &name) const;

 private:
  std::set<std::string> names_;
  std::map<std::string, std::vector<NameDoc>> docs_;
};

// The function's name in a declaration ("double f(int)" -> "f"); empty when it is none.
KX_EXPORT std::string function_name(const std::string &declaration);

// The longest text every one of the words starts with.
KX_EXPORT std::string common_prefix(const std::vector<std::string> &words);

// The index of what the engine offers, with the descriptions of the host (host_docs.h), the
// plug-in (its KxEntryDocs export) and the script library (the comments of its program).
KX_EXPORT CompletionIndex reference_index(AngelScript::asIScriptEngine *engine,
                                          const PluginLoader &loader);

}  // namespace kx::host
