// The archive file as libzip's source, with the rewrite written to a temporary file beside it
// whose name is ours alone: a writer killed before its rename leaves a file that the next
// writer can tell from the user's own files by its name.
#pragma once

#include <zip.h>

#include <string>

namespace kx::zip {

// The name a rewrite of the archive named base writes to before its rename: ".BASE.rewrite-"
// and six letters and digits (BASE shortened, with a hash of it, so that the whole fits a file
// name).
std::string rewrite_name_prefix(const std::string &base);
bool is_rewrite_name(const std::string &name, const std::string &base);

// A source reading the file at path (which need not exist yet) whose rewrite is committed by
// renaming a file named as above over it. Null with error set when it cannot be made.
zip_source_t *rewrite_source(const std::string &path, zip_error_t *error);

}  // namespace kx::zip
