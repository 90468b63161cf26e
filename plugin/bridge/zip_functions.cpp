#include "zip_functions.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "orvex_zip.h"
#include "plugin_state.h"

namespace kx::bridge {
namespace {

zip_ctl_t *as_handle(void *p) { return static_cast<zip_ctl_t *>(p); }

// The service's texts live on the window library's heap.
void release(void *p) {
  if (p) orvex_crt()->free(p);
}

// Runs a service call with errno cleared and hands the errno of a failure or an end (a damaged
// entry, a method that cannot be read, a missing archive) to the host; a normal end leaves it 0.
template <typename Call>
auto with_errno(Call call) {
  errno = 0;
  auto r = call();
  if (!r) report_errno(errno);
  return r;
}

// A rewrite that failed leaves the archive as it was, and the new data is lost: that must not
// pass unseen.
void report_not_written(const char *function, int err) {
  const std::string text =
      std::string(function) + ": the archive was not written: " + std::strerror(err) + ".\n";
  host_message(text.c_str());
}

}  // namespace

void *zip_open_list(const velloc_string *archive, int32_t rex_full, const velloc_string *rex) {
  HostWide file = host_wide(archive);
  HostWide pattern = host_wide(rex);
  if (!file || !pattern) return nullptr;
  return with_errno([&] {
    if (pattern.get()[0] == 0) return orvex_zip()->Zip_List_Open(file.get());
    return orvex_zip()->Zip_List_OpenEx(file.get(), rex_full, pattern.get());
  });
}

int32_t zip_read_list(void *handle, velloc_string *entry) {
  zip_wlist_t listed{};
  const int32_t r =
      with_errno([&] { return orvex_zip()->Zip_ReadWList(as_handle(handle), &listed); });
  if (r == 0) {
    Velloc_wc2str(entry, nullptr);
    return 0;
  }
  Velloc_wc2str(entry, listed.fullname);
  release(listed.fullname);
  release(listed.name);
  return r;
}

void *zip_open_readline(const velloc_string *archive, const velloc_string *entry, int32_t bom,
                        int32_t cp) {
  HostWide file = host_wide(archive);
  HostWide name = host_wide(entry);
  if (!file || !name) return nullptr;
  return with_errno(
      [&] { return orvex_zip()->Zip_ReadLine_Open(file.get(), name.get(), bom, cp); });
}

int32_t zip_read_line(void *handle, velloc_string *line) {
  wchar16_t *text = with_errno([&] { return orvex_zip()->Zip_ReadWLine(as_handle(handle)); });
  Velloc_wc2str(line, text);
  release(text);
  return text ? 1 : 0;
}

void *zip_open_writeline(const velloc_string *archive, const velloc_string *entry, int32_t cp,
                         int32_t lv) {
  HostWide file = host_wide(archive);
  HostWide name = host_wide(entry);
  if (!file || !name) return nullptr;
  return with_errno(
      [&] { return orvex_zip()->Zip_WriteLine_Open(file.get(), name.get(), cp, lv); });
}

int32_t zip_write_line(void *handle, const velloc_string *line) {
  HostWide text = host_wide(line);
  if (!text) return 0;
  return static_cast<int32_t>(orvex_zip()->Zip_WriteWLine(as_handle(handle), text.get()));
}

int32_t zip_delete(const velloc_string *archive, const velloc_string *entry) {
  HostWide file = host_wide(archive);
  HostWide name = host_wide(entry);
  if (!file || !name) return 0;
  errno = 0;
  const int32_t r = orvex_zip()->Zip_Delete(file.get(), name.get());
  const int err = errno;
  if (r == 0 && err != 0) {
    report_errno(err);
    if (err != EBUSY) report_not_written("zip_delete", err);
  }
  return r;
}

void zip_close(void *handle) {
  errno = 0;
  orvex_zip()->Zip_Close(as_handle(handle));
  // Only a writer that could not complete its archive leaves errno set.
  const int err = errno;
  if (err != 0) {
    report_errno(err);
    report_not_written("zip_close", err);
  }
}

}  // namespace kx::bridge
