#include "folder_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "path_ops.h"
#include "utf.h"
#include "wide_file_ops.h"

namespace kx::orvex::dialogs {
namespace {

using namespace kx::platform;

bool is_directory(const std::u16string &path) {
  FileStatus st;
  return file_status(path, st) == 0 && (st.mode & 0x4000) != 0;
}

bool exists(const std::u16string &path) {
  FileStatus st;
  return file_status(path, st) == 0;
}

// Blanks, one trailing separator, blanks again; then canonical unless it starts with '.'.
std::u16string cleaned(std::u16string_view path) {
  std::u16string p(path);
  path_remove_blanks(p);
  path_remove_separator(p);
  path_remove_blanks(p);
  if (p.empty() || p[0] == u'.') return p;
  return path_canonicalize(p);
}

std::string home_folder() {
  if (const char *h = std::getenv("HOME"); h != nullptr && *h != '\0') return h;
  if (const passwd *pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr)
    return pw->pw_dir;
  return "/";
}

std::string read_file(const std::string &path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

std::u16string nearest_folder(std::u16string_view path) {
  std::u16string p = cleaned(path);
  while (!p.empty()) {
    if (is_directory(p)) break;
    if (path_is_root(p) || !path_remove_file_spec(p)) {
      p.clear();
      break;
    }
  }
  return p;
}

void str_wfolder(char16_t *folder, const char16_t *path) {
  if (folder == nullptr) return;
  if (path == nullptr) {
    folder[0] = 0;
    return;
  }
  const std::u16string result = nearest_folder(std::u16string_view(path, u16len(path)));
  // Never longer than the path it came from, so it fits where the path fitted.
  std::memcpy(folder, result.c_str(), (result.size() + 1) * sizeof(char16_t));
}

std::u16string browse_start(std::u16string_view folder, bool keep_file) {
  std::u16string p = cleaned(folder);
  while (!p.empty()) {
    if (exists(p)) {
      if (!keep_file && !is_directory(p)) path_remove_file_spec(p);
      break;
    }
    if (path_is_root(p) || !path_remove_file_spec(p)) p.clear();
  }
  return p;
}

std::string documents_folder_from(std::string_view user_dirs, std::string_view home) {
  const std::string fallback = std::string(home) + "/Documents";
  std::istringstream lines{std::string(user_dirs)};
  std::string line;
  std::string found;
  while (std::getline(lines, line)) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=";
    if (line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
      value.pop_back();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // Only "$HOME/..." and absolute paths are valid values; the last valid line counts.
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
      found = std::string(home) + value.substr(5);
    } else if (!value.empty() && value[0] == '/') {
      found = value;
    }
  }
  return found.empty() ? fallback : found;
}

std::u16string special_folder(int csidl, bool create) {
  const std::string home = home_folder();
  std::string path = home;
  if (csidl == 5) {
    const char *config = std::getenv("XDG_CONFIG_HOME");
    const std::string dirs =
        (config != nullptr && *config == '/' ? std::string(config) : home + "/.config") +
        "/user-dirs.dirs";
    path = documents_folder_from(read_file(dirs), home);
  }
  std::u16string wide = utf8_to_utf16(path);
  // A failure shows in the fallback to the nearest existing folder.
  if (create && !is_directory(wide)) make_folder_path(wide);
  return nearest_folder(wide);
}

int make_folder_path(std::u16string_view path) {
  if (path.empty()) return ENOENT;
  size_t at = 0;
  for (;;) {
    size_t slash = path.find(u'/', at + 1);
    if (slash == std::u16string_view::npos) slash = path.size();
    const std::u16string so_far(path.substr(0, slash));
    if (!so_far.empty() && !is_directory(so_far) && make_directory(so_far) != 0) {
      const int err = errno;
      // Made meanwhile by someone else: fine; a file of that name: in the way.
      if (err != EEXIST) return err;
      if (!is_directory(so_far)) return ENOTDIR;
    }
    if (slash >= path.size()) return 0;
    at = slash;
  }
}

bool copy_fitting(char16_t *buffer, size_t cap, std::u16string_view text) {
  if (buffer == nullptr || text.size() >= cap) return false;
  std::memcpy(buffer, text.data(), text.size() * sizeof(char16_t));
  buffer[text.size()] = 0;
  return true;
}

}  // namespace kx::orvex::dialogs
