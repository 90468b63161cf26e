// The texts of the documents the editor has open, by URI, and the conversions between file URIs
// and paths and between byte offsets and the protocol's positions (line, UTF-16 unit).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kx_platform.h"

namespace kx::lsp {

struct Position {
  int line = 0;       // from 0
  int character = 0;  // UTF-16 units from the line's start
  bool operator==(const Position &) const = default;
};

// file:///a%20b.vs <-> /a b.vs; any other URI (an unsaved document's) stands for itself.
KX_EXPORT std::string uri_to_path(const std::string &uri);
KX_EXPORT std::string path_to_uri(const std::string &path);

// The byte offset of a position (clamped to its line and to the text).
KX_EXPORT size_t offset_at(const std::string &text, Position p);
// The position of a byte offset.
KX_EXPORT Position position_at(const std::string &text, size_t offset);
// Positions of many offsets of one text, each found without reading the text from its start.
class KX_EXPORT LineMap {
 public:
  explicit LineMap(const std::string &text);
  Position at(size_t offset) const;

 private:
  const std::string &text_;
  std::vector<size_t> starts_;
};

// The byte offset of line (from 1) and byte column (from 1), as the compiler counts them.
KX_EXPORT size_t offset_of_line_column(const std::string &text, int line, int column);

class KX_EXPORT DocumentStore {
 public:
  // Documents are kept by one spelling of their URI, whatever escapes the editor used.
  void open(const std::string &uri, std::string text);
  void close(const std::string &uri);
  const std::string *text(const std::string &uri) const;
  // The open document's text, else the file's; nothing when neither exists.
  std::optional<std::string> read_path(const std::string &path) const;
  const std::map<std::string, std::string> &all() const { return texts_; }

 private:
  std::map<std::string, std::string> texts_;
};

}  // namespace kx::lsp
