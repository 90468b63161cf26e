// gen_function_docs PLUGIN EXAMPLES_DIR OUTPUT.md [--check]
// Writes the script function reference of a built plug-in, or with --check tells whether the
// file is current. Exit 0 when the reference is complete (and current), 1 otherwise.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "function_docs.h"

int main(int argc, char **argv) {
  const bool check = argc == 5 && std::strcmp(argv[4], "--check") == 0;
  if (argc != 4 && !check) {
    std::fprintf(stderr, "usage: gen_function_docs PLUGIN EXAMPLES_DIR OUTPUT.md [--check]\n");
    return 2;
  }
  const kx::docs::Reference ref = kx::docs::load_reference(argv[1]);
  if (!ref.error.empty()) {
    std::fprintf(stderr, "gen_function_docs: %s\n", ref.error.c_str());
    return 1;
  }
  const auto gaps = kx::docs::find_gaps(ref, argv[2]);
  for (const auto &g : gaps) std::fprintf(stderr, "gen_function_docs: %s\n", g.c_str());
  const std::string md = kx::docs::render_markdown(ref, argv[2]);
  if (check) {
    std::ifstream in(argv[3], std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (ss.str() != md) {
      std::fprintf(stderr, "gen_function_docs: %s is out of date; run ./dev docs\n", argv[3]);
      return 1;
    }
    return gaps.empty() ? 0 : 1;
  }
  std::ofstream out(argv[3], std::ios::binary);
  out << md;
  if (!out.flush()) {
    std::fprintf(stderr, "gen_function_docs: cannot write %s\n", argv[3]);
    return 1;
  }
  return gaps.empty() ? 0 : 1;
}
