// The zip reader: an archive from the input, opened, listed and read through every reading
// path (wide and code-page listings, a regex filter on the name or the full path, entry
// streams, wide and code-page lines). No read may give more than the entry's listed size.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "text_convert.h"
#include "utf.h"
#include "zip_service.h"

namespace {

const std::string &scratch_file() {
  static const std::string path = [] {
    char tmpl[] = "/tmp/kx_zip_fuzz_XXXXXX";
    const int fd = mkstemp(tmpl);
    if (fd >= 0) close(fd);
    std::atexit([] { unlink(scratch_file().c_str()); });
    return std::string(tmpl);
  }();
  return path;
}

constexpr int32_t kCodePages[] = {65001, 1252, 932, 936, 949, 950, 437, 1200, 1201, 12000, 0, 7};

// Reads the open entry to its end (bounded); the total must not pass the listed size.
void read_entry(zip_ctl_t *h, int64_t length, bool discard) {
  char buf[1024];
  int64_t total = 0;
  for (int k = 0, got; k < 256 && (got = Zip_Read(h, discard ? nullptr : buf, sizeof buf)) > 0; ++k)
    total += got;
  KX_FUZZ_CHECK(total <= length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  kx::fuzz::Input in(data, size);
  const uint8_t mode = in.byte();
  const int32_t cp = kCodePages[in.byte() % (sizeof kCodePages / sizeof kCodePages[0])];
  const std::u16string rex = kx::fuzz::latin1(in.bytes(in.byte() % 16));
  const std::string_view archive_bytes = in.rest();

  const std::string &path = scratch_file();
  if (FILE *f = fopen(path.c_str(), "wb")) {
    fwrite(archive_bytes.data(), 1, archive_bytes.size(), f);
    fclose(f);
  }
  const std::u16string archive = kx::platform::utf8_to_utf16(path);
  std::vector<std::u16string> names;
  const int32_t rex_full = mode & 1;
  if (zip_ctl_t *h =
          Zip_List_OpenEx(archive.c_str(), rex_full, rex.empty() ? nullptr : rex.c_str())) {
    for (int n = 0; n < 64; ++n) {
      int64_t length = 0;
      if (mode & 2) {  // names in a code page
        zip_list_t e;
        if (!Zip_ReadList(h, &e, cp)) break;
        if (wchar16_t *w = e.fullname ? mbcs2wcs(e.fullname, cp) : nullptr) {
          names.emplace_back(w);
          free(w);
        }
        length = e.length;
        free(e.fullname);
        free(e.name);
      } else {
        zip_wlist_t e;
        if (!Zip_ReadWList(h, &e)) break;
        KX_FUZZ_CHECK(e.fullname != nullptr && e.name != nullptr);
        // The name is the last component of the full path.
        const std::u16string full(e.fullname), name(e.name);
        KX_FUZZ_CHECK(full.size() >= name.size() &&
                      full.compare(full.size() - name.size(), name.size(), name) == 0);
        names.push_back(full);
        length = e.length;
        free(e.fullname);
        free(e.name);
      }
      KX_FUZZ_CHECK(length >= 0);
      if (mode & 4) read_entry(h, length, (n & 1) != 0);
    }
    Zip_Close(h);
  }
  for (size_t i = 0; i < names.size() && i < 4; ++i) {
    if (mode & 8) {
      if (zip_ctl_t *h = Zip_Read_Open(archive.c_str(), names[i].c_str())) {
        read_entry(h, INT64_MAX, false);
        Zip_Close(h);
      }
    }
    if (zip_ctl_t *h = Zip_ReadLine_Open(archive.c_str(), names[i].c_str(), (mode >> 4) & 1, cp)) {
      for (int k = 0; k < 64; ++k) {
        if (mode & 32) {
          char *line = Zip_ReadLine(h, cp);
          if (!line) break;
          free(line);
        } else {
          wchar16_t *line = Zip_ReadWLine(h);
          if (!line) break;
          free(line);
        }
      }
      Zip_Close(h);
    }
  }
  return 0;
}
