// Markdown pieces the reference pages share.
#pragma once

#include <string>

namespace kx::docs {

// A table cell on one line, with the column separator escaped; in plain text also the emphasis
// mark (a code span shows every other character as it is).
std::string cell(const std::string &s, bool code = false);

// GitHub's heading anchor of a title.
std::string anchor(const std::string &title);

// The file's contents; *found tells whether it could be read.
std::string read_text(const std::string &path, bool *found);

// dir/<id>.vs
std::string example_path(const std::string &dir, const std::string &id);

// "Example (link):" and the script in a code block, or "" when dir/<id>.vs does not exist.
std::string example_block(const std::string &dir, const std::string &id);

}  // namespace kx::docs
