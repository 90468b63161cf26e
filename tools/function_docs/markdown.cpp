#include "markdown.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace kx::docs {

std::string cell(const std::string &s, bool code) {
  std::string out;
  for (char c : s) {
    if (c == '|' || (c == '*' && !code)) {
      out += '\\';
      out += c;
    } else {
      out += c == '\n' ? ' ' : c;
    }
  }
  return out;
}

std::string anchor(const std::string &title) {
  std::string out;
  for (unsigned char c : title) {
    if (std::isalnum(c))
      out += static_cast<char>(std::tolower(c));
    else if (c == ' ' || c == '-')
      out += '-';
    else if (c == '_')
      out += '_';
  }
  return out;
}

std::string read_text(const std::string &path, bool *found) {
  std::ifstream in(path, std::ios::binary);
  *found = static_cast<bool>(in);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string example_path(const std::string &dir, const std::string &id) {
  return dir + "/" + id + ".vs";
}

std::string example_block(const std::string &dir, const std::string &id) {
  bool found = false;
  std::string example = read_text(example_path(dir, id), &found);
  if (!found) return "";
  while (!example.empty() && example.back() == '\n') example.pop_back();
  return "Example ([examples/" + id + ".vs](examples/" + id + ".vs)):\n\n```angelscript\n" +
         example + "\n```\n\n";
}

}  // namespace kx::docs
