// libFuzzer target over archive opening, listing and reading (built with clang only):
//   cmake -DCMAKE_CXX_COMPILER=clang++ ...; zip_fuzzer -max_total_time=60 CORPUS_DIR
// Each input is written to a private file and read through every reading path.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string &path = scratch_file();
  if (FILE *f = fopen(path.c_str(), "wb")) {
    fwrite(data, 1, size, f);
    fclose(f);
  }
  const std::u16string archive = kx::platform::utf8_to_utf16(path);
  std::vector<std::u16string> names;
  if (zip_ctl_t *h = Zip_List_OpenEx(archive.c_str(), 1, u"[^/]$")) {
    zip_wlist_t e;
    char buf[1024];
    for (int n = 0; n < 64 && Zip_ReadWList(h, &e); ++n) {
      names.emplace_back(e.fullname);
      free(e.fullname);
      free(e.name);
      for (int k = 0; k < 16 && Zip_Read(h, buf, sizeof buf) > 0; ++k) {
      }
    }
    Zip_Close(h);
  }
  for (size_t i = 0; i < names.size() && i < 4; ++i) {
    if (zip_ctl_t *h = Zip_ReadLine_Open(archive.c_str(), names[i].c_str(), 1, 1252)) {
      for (int k = 0; k < 64; ++k) {
        wchar16_t *line = Zip_ReadWLine(h);
        if (!line) break;
        free(line);
      }
      Zip_Close(h);
    }
  }
  return 0;
}
