// Table 5: the sixteen zip functions. Nothing is thrown across this boundary; every failure
// is a null handle, 0 or -1, and the reading functions say why through errno.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "entry_io.h"
#include "frame/text_convert.h"
#include "utf.h"
#include "zip_handle.h"
#include "zip_service.h"
#include "zip_workers.h"

using kx::zip::zip_rd_t;
using kx::zip::zip_wr_t;

namespace {

template <typename R, typename Fn>
R guarded(R failure, Fn fn) noexcept {
  try {
    return fn();
  } catch (...) {
    return failure;
  }
}

int32_t level_index(int32_t lv) { return lv >= 0 && lv <= 2 ? lv : 0; }

}  // namespace

extern "C" {

zip_ctl_t *KX_STDCALL Zip_List_Open(const wchar16_t *zip_filename) {
  return Zip_List_OpenEx(zip_filename, 0, nullptr);
}

zip_ctl_t *KX_STDCALL Zip_List_OpenEx(const wchar16_t *zip_filename, int32_t rex_full,
                                      const wchar16_t *rex) {
  if (!zip_filename) return nullptr;
  return guarded<zip_ctl_t *>(nullptr, [&]() -> zip_ctl_t * {
    if (!rex)
      return kx::zip::open_handle(zip_filename, ZIP_LIST_ALL, nullptr, kx::zip::list_worker);
    std::u16string pattern(rex, kx::platform::u16len(rex));
    return kx::zip::open_handle(zip_filename, rex_full ? ZIP_LIST_FULLNAME : ZIP_LIST_NAME,
                                &pattern, kx::zip::list_worker);
  });
}

int32_t KX_STDCALL Zip_ReadWList(zip_ctl_t *p, zip_wlist_t *ret) {
  if (!ret || !kx::zip::is_open(p)) return 0;
  kx::zip::Handle &handle = kx::zip::handle_of(p);
  kx::zip::Prepared ready;
  if (handle.ahead_cmd == ZIP_CMD_NEXT && handle.ahead->pop(ready)) {
    *ret = {ready.fullname, ready.name, ready.length, ready.compressed, ready.mtime};
    handle.current = ready.index;
    kx::zip::after_take(p);
    return 1;
  }
  zip_wlist_t entry{};
  if (kx::zip::request(p, ZIP_CMD_NEXT, &entry) == 0) return 0;
  *ret = entry;
  return 1;
}

int32_t KX_STDCALL Zip_ReadList(zip_ctl_t *p, zip_list_t *ret, int32_t cp) {
  if (!ret) return 0;
  zip_wlist_t entry{};
  if (!Zip_ReadWList(p, &entry)) return 0;
  ret->fullname = wcs2mbcs(entry.fullname, cp);
  ret->name = wcs2mbcs(entry.name, cp);
  std::free(entry.fullname);
  std::free(entry.name);
  ret->length = entry.length;
  ret->compressed = entry.compressed;
  ret->mtime = entry.mtime;
  return 1;
}

zip_ctl_t *KX_STDCALL Zip_Read_Open(const wchar16_t *zip_filename, const wchar16_t *filename) {
  if (!zip_filename || !filename) return nullptr;
  return guarded<zip_ctl_t *>(nullptr,
                              [&] { return kx::zip::open_byte_reader(zip_filename, filename); });
}

int32_t KX_STDCALL Zip_Read(zip_ctl_t *p, void *buf, int32_t size) {
  if (size == 0) return -1;
  if (!kx::zip::is_open(p)) return 0;
  // What the reader decoded at its open is handed out here, without a round trip.
  kx::zip::Handle &h = kx::zip::handle_of(p);
  if (h.head_at < h.head.size() || h.head_final) {
    if (size < 0) {
      // A failed request: the handle answers 0 from now on (the worker says so itself when
      // it still has the stream).
      h.head.clear();
      h.head_at = 0;
      if (h.head_final) {
        h.head_error = EINVAL;
        errno = EINVAL;
        return 0;
      }
    } else if (h.head_at < h.head.size()) {
      const size_t n = std::min(h.head.size() - h.head_at, static_cast<size_t>(size));
      if (buf) std::memcpy(buf, h.head.data() + h.head_at, n);
      h.head_at += n;
      return static_cast<int32_t>(n);
    } else {
      errno = h.head_error;
      return 0;
    }
  }
  zip_rd_t rd{nullptr, size, buf, 0, 0};
  return static_cast<int32_t>(kx::zip::request(p, ZIP_CMD_READ, &rd));
}

zip_ctl_t *KX_STDCALL Zip_ReadLine_Open(const wchar16_t *zip_filename, const wchar16_t *filename,
                                        int32_t bom, int32_t cp) {
  if (!zip_filename || !filename) return nullptr;
  zip_rd_t rd{filename, 0, nullptr, bom, cp};
  return guarded<zip_ctl_t *>(nullptr, [&] {
    return kx::zip::open_handle(zip_filename, 0, &rd, kx::zip::line_reader_worker);
  });
}

wchar16_t *KX_STDCALL Zip_ReadWLine(zip_ctl_t *p) {
  if (!kx::zip::is_open(p)) return nullptr;
  kx::zip::Handle &h = kx::zip::handle_of(p);
  if (h.ahead_cmd != ZIP_CMD_READ_LINE) {  // not a line reader: the worker refuses
    zip_rd_t rd{nullptr, 0, nullptr, 0, 0};
    kx::zip::request(p, ZIP_CMD_READ_LINE, &rd);
    return nullptr;
  }
  // Lines come from the block the caller holds, then from the blocks the worker made ready;
  // the worker is asked only when none is.
  for (int round = 0; round < 3; ++round) {
    bool no_memory = false;
    if (wchar16_t *line = kx::zip::next_line(h, &no_memory)) return line;
    if (no_memory) {
      errno = ENOMEM;
      return nullptr;
    }
    const bool taken = h.ahead->pop_in_place([&](kx::zip::Prepared &slot) {
      slot.text.swap(h.lines_in.text);
      slot.ends.swap(h.lines_in.ends);
    });
    if (taken) {
      h.line_at = 0;
      kx::zip::after_take(p);
      continue;
    }
    zip_rd_t rd{nullptr, 0, nullptr, 0, 0};
    if (kx::zip::request(p, ZIP_CMD_READ_LINE, &rd) == 0) return nullptr;
  }
  return nullptr;
}

char *KX_STDCALL Zip_ReadLine(zip_ctl_t *p, int32_t cp) {
  wchar16_t *line = Zip_ReadWLine(p);
  if (!line) return nullptr;
  char *out = wcs2mbcs(line, cp);
  std::free(line);
  return out;
}

zip_ctl_t *KX_STDCALL Zip_Write_Open(const wchar16_t *zip_filename, const wchar16_t *filename,
                                     int32_t lv) {
  if (!zip_filename || !filename) return nullptr;
  zip_wr_t wr{filename, 0, nullptr, level_index(lv), 0};
  return guarded<zip_ctl_t *>(nullptr, [&] {
    return kx::zip::open_handle(zip_filename, 0, &wr, kx::zip::byte_writer_worker);
  });
}

int32_t KX_STDCALL Zip_Write(zip_ctl_t *p, const void *buf, int32_t size) {
  if (size == 0) return 0;  // nothing to append; not a failure of the handle
  zip_wr_t wr{nullptr, size, buf, 0, 0};
  return kx::zip::request(p, ZIP_CMD_WRITE, &wr) != 0 ? size : 0;
}

zip_ctl_t *KX_STDCALL Zip_WriteLine_Open(const wchar16_t *zip_filename, const wchar16_t *filename,
                                         int32_t cp, int32_t lv) {
  if (!zip_filename || !filename) return nullptr;
  zip_wr_t wr{filename, 0, nullptr, level_index(lv), cp};
  return guarded<zip_ctl_t *>(nullptr, [&]() -> zip_ctl_t * {
    // The lines are encoded on the caller's thread; an unknown code page fails the open.
    auto lines = std::make_unique<kx::zip::LineBatch>();
    if (!lines->init(cp)) {
      errno = EINVAL;
      return nullptr;
    }
    zip_ctl_t *p = kx::zip::open_handle(zip_filename, 0, &wr, kx::zip::line_writer_worker);
    if (p) kx::zip::handle_of(p).lines = std::move(lines);
    return p;
  });
}

uint32_t KX_STDCALL Zip_WriteWLine(zip_ctl_t *p, const wchar16_t *buf) {
  if (!buf || !kx::zip::is_open(p)) return 0;
  const size_t n = kx::platform::u16len(buf);
  if (n > INT32_MAX) return 0;
  kx::zip::Handle &h = kx::zip::handle_of(p);
  if (!h.lines) {  // not a line writer: the worker refuses the request
    zip_wr_t wr{nullptr, static_cast<int32_t>(n), buf, 0, 0};
    kx::zip::request(p, ZIP_CMD_WRITE_LINE, &wr);
    return static_cast<uint32_t>(n);
  }
  // The line's length, not the outcome; but a line the entry's code page cannot hold is not
  // written at all, and says so.
  const bool added =
      guarded<bool>(false, [&] { return h.lines->add(std::u16string_view(buf, n)); });
  if (!added) return 0;
  if (h.lines->full()) kx::zip::send_lines(p);
  return static_cast<uint32_t>(n);
}

uint32_t KX_STDCALL Zip_WriteLine(zip_ctl_t *p, const char *buf, int32_t cp) {
  if (!buf || !kx::zip::is_open(p)) return 0;
  wchar16_t *wide = mbcs2wcs(buf, cp);
  if (!wide) return 0;  // nothing is written
  const bool written = *wide == 0 || Zip_WriteWLine(p, wide) != 0;
  std::free(wide);
  return written ? static_cast<uint32_t>(std::strlen(buf)) : 0;
}

void KX_STDCALL Zip_Close(zip_ctl_t *p) { kx::zip::close_handle(p); }

int32_t KX_STDCALL Zip_Delete(const wchar16_t *zip_filename, const wchar16_t *filename) {
  return guarded<int32_t>(0, [&] { return kx::zip::delete_entry(zip_filename, filename); });
}

}  // extern "C"
