// A document with the files it includes, each read into its declarations, and the questions
// every editor feature asks of them: the word at the cursor, what is visible there, the type of
// the expression before a dot.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kx_platform.h"
#include "lsp/document_store.h"
#include "lsp/script_outline.h"

namespace kx::lsp {

class ApiCatalog;

struct SourceFile {
  std::string path;
  std::string text;
  std::vector<Symbol> symbols;
};

// A symbol and the file it stands in.
struct Found {
  const Symbol *symbol;
  const SourceFile *file;
};

// A member of a type, from the script's classes or from the catalog.
struct Member {
  std::string name;
  std::string declaration;
  std::string summary;
  bool method;
  const Symbol *symbol;  // a script class's member; null for a registered one
  const SourceFile *file;
};

class KX_EXPORT ScriptView {
 public:
  // The document at path with its includes, followed to a depth of 32.
  ScriptView(const DocumentStore &store, const std::string &path);

  const SourceFile &main() const { return files_.front(); }
  const std::vector<SourceFile> &files() const { return files_; }

  // The identifier around (or just before) offset in the main file: [start, end).
  std::pair<size_t, size_t> word_at(size_t offset) const;

  // Everything a name at offset of the main file may refer to, nearest first: the enclosing
  // function's parameters and earlier locals, the enclosing class's members, then every
  // declaration of every file (namespaces opened).
  std::vector<Found> visible(size_t offset) const;
  std::optional<Found> find(const std::vector<Found> &visible, const std::string &name) const;

  // The type text of the expression that ends just before the '.' at dot; empty when unknown.
  std::string receiver_type(const ApiCatalog &api, size_t dot) const;
  std::vector<Member> members(const ApiCatalog &api, const std::string &type) const;

 private:
  void add(const DocumentStore &store, const std::string &path, int depth);
  std::string type_of_name(const ApiCatalog &api, size_t offset, const std::string &name,
                           bool call) const;

  std::vector<SourceFile> files_;
};

}  // namespace kx::lsp
