// velloc [--plugin PATH | --no-plugin] [--preload LIB]... SCRIPT [ARGS...]
#include <cstdio>
#include <cstring>

#include "runner.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: velloc [--plugin PATH | --no-plugin] [--preload LIB]... SCRIPT [ARGS...]\n");
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  kx::host::RunOptions options;
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    if (std::strcmp(argv[i], "--plugin") == 0 && i + 1 < argc) {
      options.plugin = argv[++i];
    } else if (std::strcmp(argv[i], "--no-plugin") == 0) {
      options.no_plugin = true;
    } else if (std::strcmp(argv[i], "--preload") == 0 && i + 1 < argc) {
      options.preload.emplace_back(argv[++i]);
    } else {
      return usage();
    }
  }
  if (i >= argc) return usage();
  options.script = argv[i++];
  for (; i < argc; ++i) options.args.emplace_back(argv[i]);
  return kx::host::run_script(options);
}
