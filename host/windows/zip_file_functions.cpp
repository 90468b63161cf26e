// Whole files into and out of zip archives, byte for byte, through the window library's zip
// service. The plug-in's zip functions are for text lines; these are for any file.
#include "windows/zip_file_functions.h"

#include <angelscript.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "abi/host_state.h"
#include "orvex_api.h"
#include "orvex_zip.h"
#include "utf.h"
#include "windows/window_library.h"

using namespace AngelScript;

namespace kx::host {
namespace {

constexpr size_t kChunk = 1 << 20;

const OrvexZipAPI_t *zip_table() {
  static const OrvexZipAPI_t *table = nullptr;
  static std::once_flag once;
  std::call_once(once, [] {
    void *lib = open_window_library();  // stays loaded
    auto api = lib != nullptr ? reinterpret_cast<OrvexAPI_fn>(dlsym(lib, "OrvexAPI")) : nullptr;
    if (api != nullptr) table = static_cast<const OrvexZipAPI_t *>(api(ORVEX_ACT_ZIP));
  });
  return table;
}

asINT64 fail(int err) {
  set_last_errno(err != 0 ? err : EIO);
  return -1;
}

// The process's umask, read without changing it (umask() itself would race other threads).
mode_t current_umask() {
  unsigned mask = 022;
  if (FILE *f = std::fopen("/proc/self/status", "r")) {
    char line[128];
    while (std::fgets(line, sizeof line, f) != nullptr)
      if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
    std::fclose(f);
  }
  return static_cast<mode_t>(mask);
}

std::u16string wide(const std::string &s) { return kx::platform::utf8_to_utf16(s); }

bool write_all(int fd, const char *p, size_t n) {
  while (n > 0) {
    const ssize_t w = write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// The file's bytes as the entry; the archive changes at the close, and a close that cannot
// complete the archive (a full disk) leaves the earlier archive and reports why.
asINT64 zip_store_file(const std::string &archive, const std::string &entry,
                       const std::string &path, int level) {
  const OrvexZipAPI_t *zip = zip_table();
  if (zip == nullptr) return fail(ENOSYS);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  struct stat st {};
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    close(fd);
    return fail(err);
  }
  errno = 0;
  zip_ctl_t *h = zip->Zip_Write_Open(wide(archive).c_str(), wide(entry).c_str(), level);
  if (h == nullptr) {
    const int err = errno;
    close(fd);
    return fail(err);
  }
  std::vector<char> buf(kChunk);
  asINT64 total = 0;
  int err = 0;
  for (;;) {
    const ssize_t n = read(fd, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      break;
    }
    if (n == 0) break;
    errno = 0;
    if (zip->Zip_Write(h, buf.data(), static_cast<int32_t>(n)) != n) {
      err = errno != 0 ? errno : EIO;
      break;
    }
    total += n;
  }
  close(fd);
  if (err != 0) {
    // The entry is incomplete: the archive must not get it. Writing to a closed handle is not
    // possible, so the worker is told through a failed close of the whole update.
    zip->Zip_Close(h);
    return fail(err);
  }
  errno = 0;
  zip->Zip_Close(h);
  if (errno != 0) return fail(errno);
  set_last_errno(0);
  return total;
}

// The entry's bytes into a file made beside the target and renamed over it when complete, so
// that a failure (a damaged entry, a full disk) leaves an earlier file as it was.
asINT64 zip_extract_file(const std::string &archive, const std::string &entry,
                         const std::string &path) {
  const OrvexZipAPI_t *zip = zip_table();
  if (zip == nullptr) return fail(ENOSYS);
  errno = 0;
  zip_ctl_t *h = zip->Zip_Read_Open(wide(archive).c_str(), wide(entry).c_str());
  if (h == nullptr) return fail(errno);
  std::string temp = path + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    zip->Zip_Close(h);
    return fail(err);
  }
  std::vector<char> buf(kChunk);
  asINT64 total = 0;
  int err = 0;
  for (;;) {
    errno = 0;
    const int32_t n = zip->Zip_Read(h, buf.data(), static_cast<int32_t>(buf.size()));
    if (n <= 0) {
      if (errno != 0) err = errno;
      break;
    }
    if (!write_all(fd, buf.data(), static_cast<size_t>(n))) {
      err = errno;
      break;
    }
    total += n;
  }
  zip->Zip_Close(h);
  // An earlier file keeps its permissions; a new one gets what creating it would give.
  struct stat old {};
  fchmod(fd, stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~current_umask()));
  if (close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    unlink(temp.c_str());
    return fail(err);
  }
  set_last_errno(0);
  return total;
}

}  // namespace

bool register_zip_file_functions(asIScriptEngine *e) {
  const int a = e->RegisterGlobalFunction(
      "int64 zip_store_file(const string &in archive, const string &in entry, "
      "const string &in path, int level = 0)",
      asFUNCTION(zip_store_file), asCALL_CDECL);
  const int b = e->RegisterGlobalFunction(
      "int64 zip_extract_file(const string &in archive, const string &in entry, "
      "const string &in path)",
      asFUNCTION(zip_extract_file), asCALL_CDECL);
  if (a >= 0 && b >= 0) return true;
  std::fprintf(stderr, "velloc: cannot register zip_store_file/zip_extract_file\n");
  return false;
}

}  // namespace kx::host
