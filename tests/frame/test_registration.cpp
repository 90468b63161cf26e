// The plug-in's registration table and program, with and without the window library.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "kx_registration.h"
#include "registration_order.h"
#include "velloc_host.h"

namespace fs = std::filesystem;

namespace {

// Loads the built KESTRIX32.so and compares what it exports with expected lists. Each registration
// test runs load_and_check in a child process and reads the verdict from its exit code: 0 for a
// sound table, 1 for a wrong one, 2 for a failed load and 3 for missing host exports. The folder
// passed in selects the surroundings the plug-in is loaded in. The program test stays in the test
// process and compares the embedded text with the script files of the source tree.
std::string build_dir() { return KX_BUILD_DIR; }

// "pointer_t zip_open_list(const string &in,...)" -> "zip_open_list"
std::string function_name(const char *decl) {
  std::string d = decl;
  d = d.substr(0, d.find('('));
  while (!d.empty() && d.back() == ' ') d.pop_back();
  // A & or @ may touch the name, so "T @f" and "T@ f" both give f.
  const auto space = d.find_last_of(" &@");
  return space == std::string::npos ? d : d.substr(space + 1);
}

// Checks the table's structure; returns an empty string when it is sound.
std::string check_table(const kx_entry_t *t, bool window_bound) {
  const auto order = registration_names();
  std::ostringstream why;
  size_t pos = 0, count = 0, standard = 0;
  std::set<std::string> standard_names;
  // Only an entry with all three fields empty ends the table; a partly filled one is reported and
  // passed over.
  for (; t[count].declaration || t[count].function || t[count].convention; ++count) {
    const kx_entry_t &e = t[count];
    if (!e.declaration || !e.function) {
      why << "entry " << count << " lacks a declaration or function; ";
      continue;
    }
    const std::string name = function_name(e.declaration);
    while (pos < order.size() && order[pos] != name) ++pos;
    // The search only moves forward, so a name that belongs before pos runs off the end and is
    // reported here. Names skipped on the way are not reported at this point; the totals after the
    // loop reveal them.
    if (pos == order.size()) {
      why << "entry " << count << " (" << e.declaration << ") is out of order or unknown; ";
      break;
    }
    const bool is_window = pos >= kStandardCount;
    if (!is_window) {
      // count and standard stay equal only while each earlier entry was a complete standard one.
      if (count != standard) why << "standard entry " << name << " after a window entry; ";
      ++standard;
      standard_names.insert(name);
    } else if (!window_bound) {
      why << "window entry " << name << " without the window library; ";
    }
    // Stdcall is the rule with two exceptions. They are matched by the full declaration because
    // other overloads of the same names keep stdcall.
    uint32_t want = KX_CONV_STDCALL;
    if (std::strcmp(e.declaration, "void _get_type(string &out,string &out,const ?&in)") == 0)
      want = KX_CONV_GENERIC;
    if (std::strcmp(e.declaration, "void set_progressbar(void)") == 0) want = KX_CONV_CDECL;
    if (e.convention != want) why << e.declaration << " has convention " << e.convention << "; ";
    // Uses up the matched element, so a second rand_uniform entry needs the second rand_uniform of
    // the order.
    ++pos;
  }
  if (standard > kStandardCount) why << standard << " standard entries; ";
  // Every standard family is built: the standard table is complete.
  std::set<std::string> all_standard(order.begin(), order.begin() + kStandardCount);
  // The set finds a missing name, the count a missing overload: with one rand_uniform gone the set
  // is still complete, but standard is 118.
  if (standard_names != all_standard || standard != kStandardCount)
    why << standard << " standard entries instead of " << kStandardCount << "; ";
  // Every window family is built: with the library bound the table holds all 157 entries.
  const size_t window = count - standard;
  if (window_bound && window != kTotalCount - kStandardCount)
    why << window << " window entries instead of " << kTotalCount - kStandardCount << "; ";
  return why.str();
}

// In a fresh process (so no earlier load can satisfy the library search): load the plug-in
// from dir, check its table twice and the tables it asked the window library for.
void load_and_check(const std::string &dir, bool window_bound, unsigned want_requested) {
  // The plug-in imports the host's exports; this process is its host.
  if (!Velloc_ExportAPI(1) || !Velloc_ExportAPI(3)) _exit(3);
  // RTLD_NOW resolves the imports during the load, so a missing one shows up as a failed dlopen
  // instead of a crash later.
  void *h = dlopen((dir + "/KESTRIX32.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    std::fprintf(stderr, "dlopen: %s\n", dlerror());
    _exit(2);
  }
  auto sys = reinterpret_cast<GetQelSysFunc_fn>(dlsym(h, "GetQelSysFunc"));
  const kx_entry_t *first = sys();
  std::string why = check_table(first, window_bound);
  // A second call must neither build another table nor add entries to the first, hence the pointer
  // comparison and the fresh walk.
  const kx_entry_t *second = sys();
  if (second != first) why += "a second call returned another table; ";
  why += check_table(second, window_bound);
  unsigned requested = 0;
  // RTLD_NOLOAD yields a handle only if the library is already loaded, so this query cannot bring
  // it in. If it is absent or has no fake_orvex_requested, requested stays 0.
  if (void *orvex = dlopen("libORVEX32.so", RTLD_NOW | RTLD_NOLOAD)) {
    if (auto f = reinterpret_cast<unsigned (*)()>(dlsym(orvex, "fake_orvex_requested")))
      requested = f();
    dlclose(orvex);
  }
  if (requested != want_requested) why += "tables requested: " + std::to_string(requested) + "; ";
  if (!why.empty()) {
    std::fprintf(stderr, "%s\n", why.c_str());
    _exit(1);
  }
  dlclose(h);
  _exit(0);
}

// Bit n stands for table n, as the fake sets 1u << act; bit 4 is clear, so a request for table 4
// fails the test.
constexpr unsigned kTables01235 = 0b101111;

TEST(Registration, WithTheRealWindowLibrary) {
  EXPECT_EXIT(load_and_check(build_dir() + "/lib", true, 0), ::testing::ExitedWithCode(0), "");
}

TEST(Registration, FetchesTables0To3And5NeverTheGraphTable) {
  EXPECT_EXIT(load_and_check(build_dir() + "/tests/frame/with_fake", true, kTables01235),
              ::testing::ExitedWithCode(0), "");
}

TEST(Registration, WindowLibraryWithoutOrvexAPI) {
  EXPECT_EXIT(load_and_check(build_dir() + "/tests/frame/without_api", false, 0),
              ::testing::ExitedWithCode(0), "");
}

TEST(Registration, NoWindowLibraryAnywhere) {
  EXPECT_EXIT(load_and_check(build_dir() + "/tests/frame/alone", false, 0),
              ::testing::ExitedWithCode(0), "");
}

// The program text the build embeds: every plugin/*/kestrix_*.as in path order.
std::string expected_program() {
  std::vector<fs::path> files;
  for (const auto &d : fs::directory_iterator(fs::path(KX_SOURCE_DIR) / "plugin")) {
    if (!d.is_directory()) continue;
    for (const auto &f : fs::directory_iterator(d.path())) {
      const std::string n = f.path().filename().string();
      if (n.rfind("kestrix_", 0) == 0 && f.path().extension() == ".as") files.push_back(f.path());
    }
  }
  // Directory iteration has no fixed order, so the sort is what makes the expected text
  // repeatable.
  std::sort(files.begin(), files.end());
  std::string all;
  for (const auto &f : files) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str();
    while (!s.empty() && s.back() == '\n') s.pop_back();
    // Each file ends in exactly one newline, however many it had; an empty file still adds one.
    all += s + "\n";
  }
  return all;
}

TEST(Program, SameDescriptorAndBytesOnEveryCall) {
  void *h = dlopen((build_dir() + "/lib/KESTRIX32.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(h, nullptr) << dlerror();
  auto prog = reinterpret_cast<GetQelProg_fn>(dlsym(h, "GetQelProg"));
  ASSERT_NE(prog, nullptr);
  const kx_program_t *a = prog();
  // Copied before the second call, so that a change made in place by that call would be noticed.
  const std::string first(a->program, KX_PROGRAM_SIZE);
  const kx_program_t *b = prog();
  EXPECT_EQ(a, b);
  EXPECT_EQ(first, std::string(b->program, KX_PROGRAM_SIZE));
  EXPECT_STREQ(a->module_name, ".Kestrix");
  EXPECT_EQ(a->reserved0, 0u);
  EXPECT_EQ(a->reserved1, 0u);
  const std::string text = expected_program();
  // Guards the unsigned subtraction below, which would wrap if the text were longer than the
  // block.
  ASSERT_LE(text.size(), size_t{KX_PROGRAM_SIZE});
  EXPECT_EQ(first, text + std::string(KX_PROGRAM_SIZE - text.size(), '\0'));
  dlclose(h);
}

}  // namespace
