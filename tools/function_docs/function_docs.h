// The script function reference: read from a running plug-in (its registration table and the
// descriptions it exports) and rendered as Markdown.
#pragma once

#include <string>
#include <vector>

namespace kx::docs {

struct FunctionDoc {
  std::string declaration;
  std::string family;  // short id; empty when the function has no description
  std::string family_title;
  std::string summary;
  std::string failure;
};

struct Reference {
  std::vector<FunctionDoc> functions;  // in registration order
  std::string error;                   // why the plug-in could not be read; empty on success
};

// Loads the plug-in into this process (which must provide the host's exports), asks for its
// registration table and then for the descriptions of its entries.
Reference load_reference(const std::string &plugin_path);

// Problems that keep the reference from being complete, one line each: functions without a
// description, descriptions that are not one plain line, families without an example script.
std::vector<std::string> find_gaps(const Reference &ref, const std::string &examples_dir);

// The Markdown reference; each family shows examples_dir/<family>.vs.
std::string render_markdown(const Reference &ref, const std::string &examples_dir);

}  // namespace kx::docs
