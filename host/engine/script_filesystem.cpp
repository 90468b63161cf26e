// The script type `filesystem`: a current folder of its own, against which relative paths are
// taken, and the usual operations on files and folders.
#include <angelscript.h>
#include <angelscript/datetime.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "abi/host_state.h"
#include "engine/registration.h"
#include "engine/script_engine.h"
#include "engine/script_files.h"

using namespace AngelScript;

namespace kx::host {
namespace {

int fail(int err) {
  set_last_errno(err != 0 ? err : EIO);
  return -1;
}
int done() {
  set_last_errno(0);
  return 0;
}

// Copies the bytes of an open file into another; false with errno set.
bool copy_bytes(int from, int to) {
  std::vector<char> buf(1 << 20);
  for (;;) {
    const ssize_t n = read(from, buf.data(), buf.size());
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t off = 0; off < n;) {
      const ssize_t w = write(to, buf.data() + off, static_cast<size_t>(n - off));
      if (w < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      off += w;
    }
  }
}

// Copies a file's bytes and permission bits. The copy is made beside the target and renamed over
// it at the end, so that a copy that fails (a full disk) leaves an earlier target as it was.
int copy_file(const std::string &source, const std::string &target) {
  const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return fail(errno);
  struct stat st {};
  if (fstat(from, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(from);
    return fail(err);
  }
  std::string temp = target + ".XXXXXX";
  const int to = mkostemp(temp.data(), O_CLOEXEC);
  if (to < 0) {
    const int err = errno;
    ::close(from);
    return fail(err);
  }
  bool good = copy_bytes(from, to) && fchmod(to, st.st_mode & 07777) == 0;
  int err = good ? 0 : errno;
  ::close(from);
  if (::close(to) != 0 && good) {
    good = false;
    err = errno;
  }
  if (good && rename(temp.c_str(), target.c_str()) != 0) {
    good = false;
    err = errno;
  }
  if (!good) {
    unlink(temp.c_str());
    return fail(err);
  }
  return done();
}

CDateTime utc_datetime(const struct timespec &t) {
  struct tm tm {};
  gmtime_r(&t.tv_sec, &tm);
  return CDateTime(static_cast<asUINT>(tm.tm_year + 1900), static_cast<asUINT>(tm.tm_mon + 1),
                   static_cast<asUINT>(tm.tm_mday), static_cast<asUINT>(tm.tm_hour),
                   static_cast<asUINT>(tm.tm_min), static_cast<asUINT>(tm.tm_sec));
}

struct ScriptFileSystem {
  std::atomic<int> refs{1};
  std::string current;

  ScriptFileSystem() {
    char *cwd = getcwd(nullptr, 0);  // any length
    current = cwd != nullptr ? cwd : "/";
    std::free(cwd);
  }
  void add_ref() { refs.fetch_add(1, std::memory_order_relaxed); }
  void release() {
    if (refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  std::string resolve(const std::string &path) const {
    if (!path.empty() && path[0] == '/') return path;
    if (path.empty()) return current;
    return current == "/" ? "/" + path : current + "/" + path;
  }

  bool change(const std::string &path) {
    struct stat st {};
    const std::string to = resolve(path);
    if (stat(to.c_str(), &st) != 0) return fail(errno), false;
    if (!S_ISDIR(st.st_mode)) return fail(ENOTDIR), false;
    current = std::filesystem::path(to).lexically_normal().string();
    if (current.size() > 1 && current.back() == '/') current.pop_back();
    done();
    return true;
  }

  // The names in the current folder, sorted, without "." and "..".
  CScriptArray *names(bool folders) const {
    std::vector<std::string> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(current, ec), end; !ec && it != end;
         it.increment(ec)) {
      std::error_code type_ec;
      if (it->is_directory(type_ec) == folders) out.push_back(it->path().filename().string());
    }
    if (ec) {
      fail(ec.value());
    } else {
      done();
    }
    std::sort(out.begin(), out.end());
    return script_string_array(out);
  }

  bool is_dir(const std::string &path) const {
    struct stat st {};
    return stat(resolve(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  bool is_link(const std::string &path) const {
    struct stat st {};
    return lstat(resolve(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  }
  asINT64 size(const std::string &path) const {
    struct stat st {};
    if (stat(resolve(path).c_str(), &st) != 0) return fail(errno);
    done();
    return st.st_size;
  }
  int make_dir(const std::string &path) {
    return mkdir(resolve(path).c_str(), 0777) == 0 ? done() : fail(errno);
  }
  int remove_dir(const std::string &path) {
    return rmdir(resolve(path).c_str()) == 0 ? done() : fail(errno);
  }
  int delete_file(const std::string &path) {
    const std::string p = resolve(path);
    if (is_dir(p)) return fail(EISDIR);
    return unlink(p.c_str()) == 0 ? done() : fail(errno);
  }
  int copy(const std::string &source, const std::string &target) {
    return copy_file(resolve(source), resolve(target));
  }
  // A rename; across file systems a plain file is copied, then its source removed.
  int move(const std::string &source, const std::string &target) {
    const std::string from = resolve(source), to = resolve(target);
    if (rename(from.c_str(), to.c_str()) == 0) return done();
    if (errno != EXDEV || is_dir(from)) return fail(errno);
    if (copy_file(from, to) != 0) return -1;
    return unlink(from.c_str()) == 0 ? done() : fail(errno);
  }

  // Creation is the birth time where the file system keeps one, else the last status change.
  CDateTime created(const std::string &path) const {
    struct statx sx {};
    const std::string p = resolve(path);
    if (statx(AT_FDCWD, p.c_str(), 0, STATX_BTIME | STATX_CTIME, &sx) != 0) {
      fail(errno);
      return utc_datetime({0, 0});
    }
    done();
    const struct statx_timestamp &t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime;
    return utc_datetime({static_cast<time_t>(t.tv_sec), 0});
  }
  CDateTime modified(const std::string &path) const {
    struct stat st {};
    if (stat(resolve(path).c_str(), &st) != 0) {
      fail(errno);
      return utc_datetime({0, 0});
    }
    done();
    return utc_datetime(st.st_mtim);
  }
};

ScriptFileSystem *fs_factory() { return new ScriptFileSystem; }
void fs_add_ref(ScriptFileSystem *f) { f->add_ref(); }
void fs_release(ScriptFileSystem *f) { f->release(); }
bool fs_change(const std::string &p, ScriptFileSystem *f) { return f->change(p); }
std::string fs_current(const ScriptFileSystem *f) { return f->current; }
CScriptArray *fs_dirs(const ScriptFileSystem *f) { return f->names(true); }
CScriptArray *fs_files(const ScriptFileSystem *f) { return f->names(false); }
bool fs_is_dir(const std::string &p, const ScriptFileSystem *f) { return f->is_dir(p); }
bool fs_is_link(const std::string &p, const ScriptFileSystem *f) { return f->is_link(p); }
asINT64 fs_size(const std::string &p, const ScriptFileSystem *f) { return f->size(p); }
int fs_make_dir(const std::string &p, ScriptFileSystem *f) { return f->make_dir(p); }
int fs_remove_dir(const std::string &p, ScriptFileSystem *f) { return f->remove_dir(p); }
int fs_delete_file(const std::string &p, ScriptFileSystem *f) { return f->delete_file(p); }
int fs_copy(const std::string &a, const std::string &b, ScriptFileSystem *f) {
  return f->copy(a, b);
}
int fs_move(const std::string &a, const std::string &b, ScriptFileSystem *f) {
  return f->move(a, b);
}
CDateTime fs_created(const std::string &p, const ScriptFileSystem *f) { return f->created(p); }
CDateTime fs_modified(const std::string &p, const ScriptFileSystem *f) { return f->modified(p); }

}  // namespace

bool register_filesystem_type(asIScriptEngine *e) {
  bool good = e->RegisterObjectType("filesystem", 0, asOBJ_REF) >= 0;
  good &= e->RegisterObjectBehaviour("filesystem", asBEHAVE_FACTORY, "filesystem@ f()",
                                     asFUNCTION(fs_factory), asCALL_CDECL) >= 0;
  good &= e->RegisterObjectBehaviour("filesystem", asBEHAVE_ADDREF, "void f()",
                                     asFUNCTION(fs_add_ref), asCALL_CDECL_OBJLAST) >= 0;
  good &= e->RegisterObjectBehaviour("filesystem", asBEHAVE_RELEASE, "void f()",
                                     asFUNCTION(fs_release), asCALL_CDECL_OBJLAST) >= 0;
  const ScriptFunction methods[] = {
      {"bool changeCurrentPath(const string &in path)", asFUNCTION(fs_change)},
      {"string getCurrentPath() const", asFUNCTION(fs_current)},
      {"array<string>@ getDirs() const", asFUNCTION(fs_dirs)},
      {"array<string>@ getFiles() const", asFUNCTION(fs_files)},
      {"bool isDir(const string &in path) const", asFUNCTION(fs_is_dir)},
      {"bool isLink(const string &in path) const", asFUNCTION(fs_is_link)},
      {"int64 getSize(const string &in path) const", asFUNCTION(fs_size)},
      {"int makeDir(const string &in path)", asFUNCTION(fs_make_dir)},
      {"int removeDir(const string &in path)", asFUNCTION(fs_remove_dir)},
      {"int deleteFile(const string &in path)", asFUNCTION(fs_delete_file)},
      {"int copyFile(const string &in source, const string &in target)", asFUNCTION(fs_copy)},
      {"int move(const string &in source, const string &in target)", asFUNCTION(fs_move)},
      {"datetime getCreateDateTime(const string &in path) const", asFUNCTION(fs_created)},
      {"datetime getModifyDateTime(const string &in path) const", asFUNCTION(fs_modified)},
  };
  good &= register_methods(e, "filesystem", methods);
  return good;
}

bool register_script_files(asIScriptEngine *e) {
  RegisterScriptDateTime(e);
  const bool good = e->GetTypeInfoByName("datetime") != nullptr;
  return good && register_file_type(e) && register_filesystem_type(e);
}

}  // namespace kx::host
