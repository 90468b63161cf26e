// _getcwd, _chdir, _mkdir, _rmdir and _stat.
#include <cerrno>
#include <string>

#include "fs_functions.h"
#include "plugin_state.h"
#include "wide_file_ops.h"

namespace kx::fs {
namespace {

// The one pattern of _chdir, _mkdir and _rmdir.
int directory_call(const velloc_string *path, int (*op)(std::u16string_view)) {
  const HostWide wide = host_wide(path);
  if (!wide) return -1;
  errno = 0;
  const int rc = op(wide.get());
  if (rc != 0) report_errno(errno);
  return rc;
}

}  // namespace

int fs_getcwd(velloc_string *out) {
  errno = 0;
  const std::optional<std::u16string> cwd = platform::current_directory();
  // The result must fit the path buffer with its terminator.
  if (cwd && cwd->size() < kPathBufferChars - 1) {
    Velloc_wc2str(out, cwd->c_str());
    return 0;
  }
  const int err = cwd ? ERANGE : errno;
  report_errno(err);
  Velloc_wc2str(out, nullptr);
  return err;
}

int fs_chdir(const velloc_string *path) { return directory_call(path, platform::change_directory); }
int fs_mkdir(const velloc_string *path) { return directory_call(path, platform::make_directory); }
int fs_rmdir(const velloc_string *path) { return directory_call(path, platform::remove_directory); }

int fs_stat(const velloc_string *path, uint16_t *mode, uint64_t *size, int64_t *atime,
            int64_t *mtime, int64_t *ctime) {
  const HostWide wide = host_wide(path);
  if (!wide) return -1;  // the outputs stay as they were
  errno = 0;
  platform::FileStatus st;
  const int rc = platform::file_status(wide.get(), st);
  if (rc != 0) report_errno(errno);
  *mode = st.mode;
  *size = st.size;
  *atime = st.access_time;
  *mtime = st.modify_time;
  *ctime = st.create_time;
  return rc;
}

}  // namespace kx::fs
