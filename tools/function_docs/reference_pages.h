// The whole reference: the plug-in's functions (function_docs.h), the script library and the
// host with the standard add-ons (api_reference.h), and the index page that links them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "api_reference.h"
#include "function_docs.h"

namespace kx::docs {

struct ReferenceSet {
  Reference plugin;
  ApiReference api;
  std::map<std::string, LibraryDoc> library;
  std::string error;
};

// Reads the plug-in through the host; the library's descriptions from
// SOURCE_DIR/plugin/*/kestrix_*.as.
ReferenceSet load_reference_set(const std::string &plugin_path, const std::string &source_dir);

// Page file name (in docs/) -> its Markdown.
std::map<std::string, std::string> render_pages(const ReferenceSet &set,
                                                const std::string &examples_dir);

// Every gap of every part, and the plug-in's own count against what the host registered from it.
std::vector<std::string> find_all_gaps(const ReferenceSet &set, const std::string &examples_dir);

// "plug-in 157 of 157, module 12 of 12, host 210 of 210 described"
std::string coverage_line(const ReferenceSet &set);

}  // namespace kx::docs
