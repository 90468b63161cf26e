// gen_function_docs PLUGIN SOURCE_DIR [--check]
// Writes the script reference of a built plug-in and the host it runs in to SOURCE_DIR/docs
// (reference.md, functions.md, library.md, host.md), or with --check tells whether those pages
// are current. Prints how many declarations are described of those a script can call. Exit 0
// when the reference is complete (and current), 1 otherwise.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "reference_pages.h"

int main(int argc, char **argv) {
  const bool check = argc == 4 && std::strcmp(argv[3], "--check") == 0;
  if (argc != 3 && !check) {
    std::fprintf(stderr, "usage: gen_function_docs PLUGIN SOURCE_DIR [--check]\n");
    return 2;
  }
  const std::string docs = std::string(argv[2]) + "/docs";
  const kx::docs::ReferenceSet set = kx::docs::load_reference_set(argv[1], argv[2]);
  if (!set.error.empty()) {
    std::fprintf(stderr, "gen_function_docs: %s\n", set.error.c_str());
    return 1;
  }
  const auto gaps = kx::docs::find_all_gaps(set, docs + "/examples");
  for (const auto &g : gaps) std::fprintf(stderr, "gen_function_docs: %s\n", g.c_str());
  std::printf("gen_function_docs: %s\n", kx::docs::coverage_line(set).c_str());
  bool good = gaps.empty();
  for (const auto &[name, md] : kx::docs::render_pages(set, docs + "/examples")) {
    const std::string path = docs + "/" + name;
    if (check) {
      std::ifstream in(path, std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      if (ss.str() != md) {
        std::fprintf(stderr, "gen_function_docs: %s is out of date; run ./dev docs\n",
                     path.c_str());
        good = false;
      }
      continue;
    }
    std::ofstream out(path, std::ios::binary);
    out << md;
    if (!out.flush()) {
      std::fprintf(stderr, "gen_function_docs: cannot write %s\n", path.c_str());
      good = false;
    }
  }
  return good ? 0 : 1;
}
