// Descriptions of the script library's functions and classes, read from the comments above
// their definitions in the library's sources (plugin/*/kestrix_*.as): the comment lines that
// end just above a definition describe it; a line "On failure: ..." starts its failure text;
// lines indented by three spaces or more after "//" are examples and are left out.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kx_platform.h"

namespace kx::docs {

struct LibraryDoc {
  std::string summary;
  std::string failure;
};

// "name/arity", "Class::name/arity" (a constructor's name is its class's) and "class Class".
KX_EXPORT std::string library_key(const std::string &owner, const std::string &declaration);

// Every definition of the sources with the comment above it (empty when it has none).
KX_EXPORT std::map<std::string, LibraryDoc> read_library_docs(
    const std::vector<std::string> &sources);

// The same for a program already in memory.
KX_EXPORT std::map<std::string, LibraryDoc> read_library_docs_text(const std::string &program);

}  // namespace kx::docs
