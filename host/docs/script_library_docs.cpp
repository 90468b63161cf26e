#include "docs/script_library_docs.h"

#include <fstream>
#include <istream>
#include <regex>
#include <sstream>

namespace kx::docs {
namespace {

std::string trim(const std::string &s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") + 1 - a);
}

// Parameters in a declaration's outer parentheses: their number.
int arity(const std::string &params) {
  const std::string p = trim(params);
  if (p.empty() || p == "void") return 0;
  int n = 1, depth = 0;
  for (char c : p) {
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    if (c == ',' && depth == 0) ++n;
  }
  return n;
}

LibraryDoc describe(const std::vector<std::string> &comment) {
  LibraryDoc d;
  bool failure = false;
  for (const std::string &raw : comment) {
    if (raw.rfind("  ", 0) == 0) continue;  // an example: three or more spaces after the "//"
    std::string line = trim(raw);
    if (line.rfind("On failure:", 0) == 0) {
      failure = true;
      line = trim(line.substr(11));
    }
    std::string &into = failure ? d.failure : d.summary;
    if (line.empty()) continue;
    if (!into.empty()) into += ' ';
    into += line;
  }
  return d;
}

}  // namespace

std::string library_key(const std::string &owner, const std::string &declaration) {
  const auto open = declaration.find('(');
  const auto close = declaration.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return declaration;
  std::string head = trim(declaration.substr(0, open));
  const auto start = head.find_last_of(" @&:");
  const std::string name = start == std::string::npos ? head : head.substr(start + 1);
  const std::string n = std::to_string(arity(declaration.substr(open + 1, close - open - 1)));
  return owner.empty() ? name + "/" + n : owner + "::" + name + "/" + n;
}

namespace {

void read_stream(std::istream &in, std::map<std::string, LibraryDoc> &out) {
  static const std::regex class_re(R"(^(?:shared\s+)?class\s+(\w+))");
  static const std::regex def_re(
      R"(^\s*([\w<>\[\]@&:, ]*?)\s*~?(\w+)\s*\(([^)]*)\)\s*(const\s*)?\{)");
  std::vector<std::string> comment;
  std::string owner;
  int depth = 0;
  for (std::string line; std::getline(in, line);) {
    // A declaration whose parameters go on over several lines is read as one.
    for (std::string more; line.find('(') != std::string::npos &&
                           line.find(')') == std::string::npos &&
                           line.find("//") == std::string::npos && std::getline(in, more);)
      line += " " + trim(more);
    const std::string t = trim(line);
    if (t.rfind("//", 0) == 0) {
      comment.push_back(t.substr(2).rfind(' ', 0) == 0 ? t.substr(3) : t.substr(2));
      continue;
    }
    std::smatch m;
    if (depth == 0 && std::regex_search(line, m, class_re)) {
      owner = m[1];
      out["class " + owner] = describe(comment);
    } else if ((depth == 0 || (depth == 1 && !owner.empty())) &&
               std::regex_search(line, m, def_re) &&
               line.find(" = ") > line.find('(')) {  // not a variable set by a call
      const std::string name = m[2];
      if (name != "if" && name != "while" && name != "for" && line.find('~') == std::string::npos) {
        const std::string cls = depth == 1 ? owner : "";
        out[library_key(cls, std::string(m[1]) + " " + name + "(" + std::string(m[3]) + ")")] =
            describe(comment);
      }
    }
    comment.clear();
    for (char c : line) {
      if (c == '{') ++depth;
      if (c == '}') --depth;
    }
    if (depth == 0) owner.clear();
  }
}

}  // namespace

std::map<std::string, LibraryDoc> read_library_docs(const std::vector<std::string> &sources) {
  std::map<std::string, LibraryDoc> out;
  for (const std::string &path : sources) {
    std::ifstream in(path);
    read_stream(in, out);
  }
  return out;
}

std::map<std::string, LibraryDoc> read_library_docs_text(const std::string &program) {
  std::map<std::string, LibraryDoc> out;
  std::istringstream in(program);
  read_stream(in, out);
  return out;
}

}  // namespace kx::docs
