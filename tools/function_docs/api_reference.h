// The reference of everything else a script can call: the host's own functions, classes,
// funcdefs and enums and the standard add-ons (described in the host, host_docs.h), and the
// script library module ".Kestrix" (described by the comments in its sources). Read from a
// running engine with the plug-in loaded, rendered as Markdown pages.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/script_api.h"
#include "docs/script_library_docs.h"

namespace kx::docs {

struct ApiReference {
  std::vector<host::ApiItem> host;    // registered before the plug-in was loaded
  std::vector<host::ApiItem> plugin;  // registered by the plug-in
  std::vector<host::ApiItem> module;  // functions and classes of script modules
  std::string error;
};

// Sets up the host's engine, takes what it offers, then loads the plug-in through the host.
ApiReference load_api(const std::string &plugin_path);

// The key an item's description is found by in the host's table (host_docs.h).
std::string host_doc_key(const host::ApiItem &item);

// Items that can be called or named and so need a description (classes and enums included;
// every operator of a class shares its class's "operators" row).
struct Coverage {
  size_t callable = 0, described = 0;
};
Coverage host_coverage(const ApiReference &api);
Coverage module_coverage(const ApiReference &api, const std::map<std::string, LibraryDoc> &docs);

// Problems, one line each: host items without a row, rows that name nothing the host offers,
// sections without an example, module items without a comment.
std::vector<std::string> find_api_gaps(const ApiReference &api,
                                       const std::map<std::string, LibraryDoc> &library,
                                       const std::string &examples_dir);

std::string render_host_page(const ApiReference &api, const std::string &examples_dir);
std::string render_library_page(const ApiReference &api,
                                const std::map<std::string, LibraryDoc> &library,
                                const std::string &examples_dir);

}  // namespace kx::docs
