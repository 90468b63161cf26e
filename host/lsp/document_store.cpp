#include "lsp/document_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace kx::lsp {
namespace {

int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// UTF-16 units of the UTF-8 sequence starting with this byte (0 for a continuation byte).
int utf16_units(unsigned char c) {
  if (c < 0x80) return 1;
  if (c < 0xC0) return 0;
  if (c >= 0xF0) return 2;
  return 1;
}

}  // namespace

std::string uri_to_path(const std::string &uri) {
  if (uri.rfind("file://", 0) != 0) return uri;
  std::string s = uri.substr(7);
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
      out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string path_to_uri(const std::string &path) {
  // A document with no file (an editor's unsaved "untitled:1") keeps its URI as its name.
  if (path.empty() || path[0] != '/') return path;
  static const char *digits = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : path) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
        std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

size_t offset_at(const std::string &text, Position p) {
  size_t i = 0;
  for (int line = 0; line < p.line && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  for (int units = 0; i < text.size() && text[i] != '\n';) {
    const int u = utf16_units(static_cast<unsigned char>(text[i]));
    if (u > 0 && units + u > p.character) break;
    units += u;
    ++i;
  }
  return i;
}

Position position_at(const std::string &text, size_t offset) {
  Position p;
  if (offset > text.size()) offset = text.size();
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.character = 0;
    } else {
      p.character += utf16_units(static_cast<unsigned char>(text[i]));
    }
  }
  return p;
}

LineMap::LineMap(const std::string &text) : text_(text) {
  starts_.push_back(0);
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') starts_.push_back(i + 1);
}

Position LineMap::at(size_t offset) const {
  if (offset > text_.size()) offset = text_.size();
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), offset) - 1;
  Position p;
  p.line = static_cast<int>(it - starts_.begin());
  for (size_t i = *it; i < offset; ++i)
    p.character += utf16_units(static_cast<unsigned char>(text_[i]));
  return p;
}

size_t offset_of_line_column(const std::string &text, int line, int column) {
  size_t i = 0;
  for (int l = 1; l < line && i < text.size(); ++i)
    if (text[i] == '\n') ++l;
  for (int c = 1; c < column && i < text.size() && text[i] != '\n'; ++c) ++i;
  return i;
}

void DocumentStore::open(const std::string &uri, std::string text) {
  texts_[path_to_uri(uri_to_path(uri))] = std::move(text);
}

void DocumentStore::close(const std::string &uri) { texts_.erase(path_to_uri(uri_to_path(uri))); }

const std::string *DocumentStore::text(const std::string &uri) const {
  const auto it = texts_.find(path_to_uri(uri_to_path(uri)));
  return it == texts_.end() ? nullptr : &it->second;
}

std::optional<std::string> DocumentStore::read_path(const std::string &path) const {
  if (const std::string *t = text(path_to_uri(path))) return *t;
  // A script is a regular file of sensible size: an #include of a device or a pipe must not
  // hang the server or fill its memory.
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > (64 << 20))
    return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return s.str();
}

}  // namespace kx::lsp
