// A second process for the sharing and atomic-write tests. It prints "ready" once its handle is
// open (or "failed"), then:
//   hold-list ARCHIVE            keeps a listing open until its input ends
//   hold-write ARCHIVE ENTRY     keeps a write handle open until its input ends
//   write-big ARCHIVE ENTRY MB   writes MB mebibytes of incompressible data, prints "closing"
//                                and closes the handle (the archive is rewritten then)
//   ... MB hold-rename           the same, but the rewrite's final rename prints "renaming" and
//                                waits for the end of input: the parent kills it there
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "utf.h"
#include "zip_service.h"

namespace {

std::u16string wide(const char *s) { return kx::platform::utf8_to_utf16(s); }

void wait_for_input_end() {
  int c;
  while ((c = std::getchar()) != EOF) {
  }
}

bool hold_rename = false;

}  // namespace

// Replaces the C library's rename for this process (the archive library resolves it here), so
// that a test can stop the writer with the new archive complete and the old one still in place.
extern "C" __attribute__((visibility("default"))) int rename(const char *from, const char *to) {
  if (hold_rename) {
    std::puts("renaming");
    wait_for_input_end();
  }
  using RenameFn = int (*)(const char *, const char *);
  static const auto real = reinterpret_cast<RenameFn>(dlsym(RTLD_NEXT, "rename"));
  return real(from, to);
}

int main(int argc, char **argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (argc < 3) return 2;
  const std::string what = argv[1];
  const std::u16string archive = wide(argv[2]);
  const std::u16string entry = argc > 3 ? wide(argv[3]) : u"";
  zip_ctl_t *h = nullptr;
  if (what == "hold-list") {
    h = Zip_List_Open(archive.c_str());
  } else if (what == "hold-write" || what == "write-big") {
    h = Zip_Write_Open(archive.c_str(), entry.c_str(), 0);
  } else {
    return 2;
  }
  if (!h) {
    std::puts("failed");
    return 1;
  }
  std::puts("ready");
  if (what == "write-big") {
    const long mib = argc > 4 ? std::atol(argv[4]) : 64;
    hold_rename = argc > 5 && std::strcmp(argv[5], "hold-rename") == 0;
    std::vector<char> block(1 << 20);
    uint64_t x = 88172645463325252ull;
    for (long m = 0; m < mib; ++m) {
      for (auto &c : block) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        c = static_cast<char>(x);
      }
      if (Zip_Write(h, block.data(), static_cast<int32_t>(block.size())) == 0) return 1;
    }
    std::puts("closing");
  } else {
    wait_for_input_end();
  }
  Zip_Close(h);
  std::puts("closed");
  return 0;
}
