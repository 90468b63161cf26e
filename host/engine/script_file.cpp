// The script type `file`: one open file, read and written in bytes, lines and binary numbers.
#include <angelscript.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "abi/host_state.h"
#include "engine/registration.h"
#include "engine/script_files.h"

using namespace AngelScript;

namespace kx::host {
namespace {

constexpr size_t kChunk = 1 << 16;

// Every call that can fail leaves its reason in get_errno(): 0 after success.
int fail(int err) {
  set_last_errno(err != 0 ? err : EIO);
  return -1;
}
int done(int result) {
  set_last_errno(0);
  return result;
}

struct ScriptFile {
  std::atomic<int> refs{1};
  FILE *stream = nullptr;
  std::string name;
  bool msb_first = false;  // the script's mostSignificantByteFirst

  void add_ref() { refs.fetch_add(1, std::memory_order_relaxed); }
  void release() {
    if (refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  ~ScriptFile() {
    // Nobody is left to tell, so a failed last write goes to standard error.
    if (stream != nullptr && std::fclose(stream) != 0)
      std::fprintf(stderr, "velloc: %s: the last writes were lost at close: %s\n", name.c_str(),
                   std::strerror(errno));
  }

  int open(const std::string &path, const std::string &mode) {
    static const char *const modes[] = {"r", "w", "a", "r+", "w+", "a+"};
    const char *fmode = nullptr;
    for (const char *m : modes)
      if (mode == m) fmode = m;
    if (fmode == nullptr) return fail(EINVAL);
    if (stream != nullptr && close() < 0) return -1;
    errno = 0;
    FILE *f = std::fopen(path.c_str(), fmode);
    if (f == nullptr) return fail(errno);
    // fopen opens a folder for reading; the first read would fail instead.
    struct stat st {};
    if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
      std::fclose(f);
      return fail(EISDIR);
    }
    stream = f;
    name = path;
    return done(0);
  }

  int close() {
    if (stream == nullptr) return fail(EBADF);
    errno = 0;
    const int r = std::fclose(stream);
    stream = nullptr;
    return r == 0 ? done(0) : fail(errno);
  }

  int size() const {
    struct stat st {};
    if (stream == nullptr) return fail(EBADF);
    if (std::fflush(stream) != 0) return fail(errno);
    if (fstat(fileno(stream), &st) != 0) return fail(errno);
    if (!S_ISREG(st.st_mode)) return fail(ESPIPE);
    if (st.st_size > INT_MAX) return fail(EOVERFLOW);
    return done(static_cast<int>(st.st_size));
  }

  // True when no further byte can be read, so that a loop on it never sees a line past the end.
  bool at_end() const {
    if (stream == nullptr) return true;
    const int c = std::getc(stream);
    if (c == EOF) return true;
    std::ungetc(c, stream);
    return false;
  }

  // Up to n bytes; fewer at the end.
  std::string read(size_t n) {
    std::string out;
    if (stream == nullptr) {
      fail(EBADF);
      return out;
    }
    while (out.size() < n) {
      const size_t want = std::min(kChunk, n - out.size());
      const size_t at = out.size();
      out.resize(at + want);
      const size_t got = std::fread(out.data() + at, 1, want, stream);
      out.resize(at + got);
      if (got < want) break;
    }
    if (std::ferror(stream)) {
      fail(errno);
      std::clearerr(stream);
    } else {
      set_last_errno(0);
    }
    return out;
  }

  // The next line with its '\n'; the last line of a file may have none; empty at the end.
  std::string read_line() {
    std::string out;
    if (stream == nullptr) {
      fail(EBADF);
      return out;
    }
    char *line = nullptr;
    size_t cap = 0;
    errno = 0;
    const ssize_t n = getline(&line, &cap, stream);
    if (n > 0) out.assign(line, static_cast<size_t>(n));
    std::free(line);
    if (n < 0 && std::ferror(stream)) {
      fail(errno);
      std::clearerr(stream);
    } else {
      set_last_errno(0);
    }
    return out;
  }

  int write(const void *data, size_t n) {
    if (stream == nullptr) return fail(EBADF);
    if (n > INT_MAX) n = INT_MAX;
    errno = 0;
    const size_t put = std::fwrite(data, 1, n, stream);
    if (put < n || std::ferror(stream)) {
      fail(errno);
      std::clearerr(stream);
      return static_cast<int>(put);
    }
    return done(static_cast<int>(put));
  }

  // An integer of 1 to 8 bytes, in the byte order the script chose.
  bool read_bytes(unsigned count, uint64_t *value) {
    if (count < 1 || count > 8) {
      fail(EINVAL);
      return false;
    }
    unsigned char b[8];
    const std::string got = read(count);
    if (got.size() < count) return false;
    std::memcpy(b, got.data(), count);
    uint64_t v = 0;
    for (unsigned i = 0; i < count; ++i) {
      const unsigned k = msb_first ? i : count - 1 - i;
      v = (v << 8) | b[k];
    }
    *value = v;
    return true;
  }
  int write_bytes(uint64_t v, unsigned count) {
    if (count < 1 || count > 8) return fail(EINVAL);
    unsigned char b[8];
    for (unsigned i = 0; i < count; ++i) {
      const unsigned k = msb_first ? count - 1 - i : i;
      b[k] = static_cast<unsigned char>(v >> (8 * i));
    }
    return write(b, count);
  }

  int position() const {
    if (stream == nullptr) return fail(EBADF);
    const long p = std::ftell(stream);
    if (p < 0) return fail(errno);
    if (p > INT_MAX) return fail(EOVERFLOW);
    return done(static_cast<int>(p));
  }
  int seek(long offset, int whence) {
    if (stream == nullptr) return fail(EBADF);
    if (whence == SEEK_SET && offset < 0) return fail(EINVAL);
    return std::fseek(stream, offset, whence) == 0 ? done(0) : fail(errno);
  }
};

ScriptFile *file_factory() { return new ScriptFile; }
void file_add_ref(ScriptFile *f) { f->add_ref(); }
void file_release(ScriptFile *f) { f->release(); }
int file_open(const std::string &path, const std::string &mode, ScriptFile *f) {
  return f->open(path, mode);
}
int file_close(ScriptFile *f) { return f->close(); }
int file_size(const ScriptFile *f) { return f->size(); }
bool file_at_end(const ScriptFile *f) { return f->at_end(); }
std::string file_read_string(asUINT n, ScriptFile *f) { return f->read(n); }
std::string file_read_line(ScriptFile *f) { return f->read_line(); }
asINT64 file_read_int(asUINT bytes, ScriptFile *f) {
  uint64_t v = 0;
  if (!f->read_bytes(bytes, &v)) return 0;
  if (bytes < 8 && (v >> (8 * bytes - 1)) != 0) v |= ~uint64_t{0} << (8 * bytes);  // sign
  return static_cast<asINT64>(v);
}
asQWORD file_read_uint(asUINT bytes, ScriptFile *f) {
  uint64_t v = 0;
  return f->read_bytes(bytes, &v) ? v : 0;
}
float file_read_float(ScriptFile *f) {
  uint64_t v = 0;
  if (!f->read_bytes(4, &v)) return 0;
  const auto bits = static_cast<uint32_t>(v);
  float x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}
double file_read_double(ScriptFile *f) {
  uint64_t v = 0;
  if (!f->read_bytes(8, &v)) return 0;
  double x;
  std::memcpy(&x, &v, sizeof x);
  return x;
}
int file_write_string(const std::string &s, ScriptFile *f) { return f->write(s.data(), s.size()); }
int file_write_int(asINT64 v, asUINT bytes, ScriptFile *f) {
  return f->write_bytes(static_cast<uint64_t>(v), bytes);
}
int file_write_uint(asQWORD v, asUINT bytes, ScriptFile *f) { return f->write_bytes(v, bytes); }
int file_write_float(float x, ScriptFile *f) {
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return f->write_bytes(bits, 4);
}
int file_write_double(double x, ScriptFile *f) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return f->write_bytes(bits, 8);
}
int file_get_pos(const ScriptFile *f) { return f->position(); }
int file_set_pos(int pos, ScriptFile *f) { return f->seek(pos, SEEK_SET); }
int file_move_pos(int delta, ScriptFile *f) { return f->seek(delta, SEEK_CUR); }

}  // namespace

bool register_file_type(asIScriptEngine *e) {
  bool good = e->RegisterObjectType("file", 0, asOBJ_REF) >= 0;
  good &= e->RegisterObjectBehaviour("file", asBEHAVE_FACTORY, "file@ f()",
                                     asFUNCTION(file_factory), asCALL_CDECL) >= 0;
  good &= e->RegisterObjectBehaviour("file", asBEHAVE_ADDREF, "void f()", asFUNCTION(file_add_ref),
                                     asCALL_CDECL_OBJLAST) >= 0;
  good &= e->RegisterObjectBehaviour("file", asBEHAVE_RELEASE, "void f()", asFUNCTION(file_release),
                                     asCALL_CDECL_OBJLAST) >= 0;
  const ScriptFunction methods[] = {
      {"int open(const string &in filename, const string &in mode)", asFUNCTION(file_open)},
      {"int close()", asFUNCTION(file_close)},
      {"int getSize() const", asFUNCTION(file_size)},
      {"bool isEndOfFile() const", asFUNCTION(file_at_end)},
      {"string readString(uint length)", asFUNCTION(file_read_string)},
      {"string readLine()", asFUNCTION(file_read_line)},
      {"int64 readInt(uint bytes)", asFUNCTION(file_read_int)},
      {"uint64 readUInt(uint bytes)", asFUNCTION(file_read_uint)},
      {"float readFloat()", asFUNCTION(file_read_float)},
      {"double readDouble()", asFUNCTION(file_read_double)},
      {"int writeString(const string &in text)", asFUNCTION(file_write_string)},
      {"int writeInt(int64 value, uint bytes)", asFUNCTION(file_write_int)},
      {"int writeUInt(uint64 value, uint bytes)", asFUNCTION(file_write_uint)},
      {"int writeFloat(float value)", asFUNCTION(file_write_float)},
      {"int writeDouble(double value)", asFUNCTION(file_write_double)},
      {"int getPos() const", asFUNCTION(file_get_pos)},
      {"int setPos(int pos)", asFUNCTION(file_set_pos)},
      {"int movePos(int delta)", asFUNCTION(file_move_pos)},
  };
  good &= register_methods(e, "file", methods);
  good &= e->RegisterObjectProperty("file", "bool mostSignificantByteFirst",
                                    asOFFSET(ScriptFile, msb_first)) >= 0;
  return good;
}

}  // namespace kx::host
