// The command line of the runner: bad input gives one clear message on stderr and a non-zero
// exit, never a crash; --help, --version and --list answer on stdout.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
  bool exited = false;  // false: killed by a signal
  int status = -1;
  std::string err;
  std::string out;
};

std::string read_all(const fs::path &p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// "string[]@ folder_list(const string&in folder, ...)" -> "folder_list"
std::string function_name(const std::string &decl) {
  std::string d = decl.substr(0, decl.find('('));
  while (!d.empty() && d.back() == ' ') d.pop_back();
  const auto start = d.find_last_of(" &@");
  return start == std::string::npos ? d : d.substr(start + 1);
}

std::string build_dir() { return KX_BUILD_DIR; }

class VellocCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("velloc_cli_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string script(const std::string &name, const std::string &text) {
    const fs::path p = dir_ / name;
    std::ofstream(p) << text;
    return p.string();
  }

  Outcome run(const std::string &args) {
    const fs::path err = dir_ / "stderr.txt";
    const fs::path out = dir_ / "stdout.txt";
    const std::string cmd =
        build_dir() + "/bin/velloc " + args + " </dev/null 2>" + err.string() + " >" + out.string();
    const int raw = std::system(cmd.c_str());
    Outcome o;
    o.exited = WIFEXITED(raw);
    o.status = o.exited ? WEXITSTATUS(raw) : -1;
    o.err = read_all(err);
    o.out = read_all(out);
    return o;
  }

  fs::path dir_;
};

struct BadCase {
  const char *name;
  const char *script;  // null: the script file does not exist
  const char *options;
  const char *message;
  int status;  // 2: the command line is wrong; 1: the script cannot run
};

TEST_F(VellocCli, BadInputGivesOneMessageAndNonZeroExit) {
  const std::string lib = build_dir() + "/lib/";
  const std::string probe = build_dir() + "/tests/host/probe_plugin.so";
  const std::string bad = build_dir() + "/tests/host/bad_plugin.so";
  const BadCase cases[] = {
      {"missing script", nullptr, "", "velloc: cannot read script", 2},
      {"compile error", "int main() { return undefined_name; }", "", "does not compile", 1},
      {"escaping exception", "int main() { int[] a; return a[3]; }", "", "Index out of bounds", 1},
      {"assertion", "int main() { assert(false, \"kept\"); return 0; }", "",
       "assertion failed: kept", 1},
      {"no main", "int other() { return 0; }", "", "no 'int main()'", 1},
      {"missing import", "import int nothing_here() from \".Kestrix\"; int main() { return 0; }",
       "", "imported function", 1},
      {"plug-in not loadable", "int main() { return 0; }", "--plugin /no/such/plugin.so",
       "cannot load plug-in /no/such/plugin.so", 1},
      {"plug-in without GetQelSysFunc", "int main() { return 0; }", "--plugin LIB/libORVEX32.so",
       "has no GetQelSysFunc", 1},
      {"failed registration", "int main() { return 0; }", "--plugin BAD",
       "cannot register \"int broken(unknown_type)\"", 1},
      {"unknown option", "int main() { return 0; }", "--frobnicate",
       "velloc: unknown option --frobnicate", 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::string opts = c.options;
    if (auto at = opts.find("LIB/"); at != std::string::npos) opts.replace(at, 4, lib);
    if (auto at = opts.find("BAD"); at != std::string::npos) opts.replace(at, 3, bad);
    const std::string path = c.script ? script("s.vs", c.script) : (dir_ / "absent.vs").string();
    const Outcome o = run(opts + " " + path);
    EXPECT_TRUE(o.exited) << "killed by a signal";
    EXPECT_EQ(o.status, c.status);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
  // A wrong command line: exactly one line and status 2.
  const struct {
    const char *args, *err;
  } usage[] = {
      {"--no-plugin", "velloc: no script given (velloc --help shows the usage)\n"},
      {"--plugin", "velloc: --plugin needs a path (velloc --help shows the usage)\n"},
      {"--frobnicate x.vs",
       "velloc: unknown option --frobnicate (velloc --help shows the usage)\n"},
      {"/no/such/script.vs", "velloc: cannot read script /no/such/script.vs\n"},
  };
  for (const auto &u : usage) {
    const Outcome o = run(u.args);
    EXPECT_EQ(o.status, 2) << u.args;
    EXPECT_EQ(o.err, u.err);
  }
}

TEST_F(VellocCli, HelpAndVersionGoToStandardOutput) {
  for (const char *opt : {"--help", "-h"}) {
    const Outcome o = run(opt);
    EXPECT_EQ(o.status, 0) << opt;
    EXPECT_EQ(o.err, "");
    for (const char *option :
         {"--plugin PATH", "--no-plugin", "--preload LIB", "--list", "--version", "--help"})
      EXPECT_NE(o.out.find(option), std::string::npos) << option << " missing from\n" << o.out;
  }
  const Outcome v = run("--version");
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.out.rfind("velloc ", 0), 0u) << v.out;
  EXPECT_NE(v.out.find("AngelScript 2."), std::string::npos) << v.out;
}

TEST_F(VellocCli, ListNamesEveryCallableFunction) {
  const Outcome o = run("--list");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  // Plain lines by function name; the engine writes declarations in its own spelling.
  std::multiset<std::string> plain;
  std::vector<std::string> imports;
  for (const auto &l : lines_of(o.out)) {
    if (l.rfind("import ", 0) == 0)
      imports.push_back(l);
    else
      plain.insert(function_name(l));
  }
  for (const char *host : {"get_errno", "get_args", "assert", "getenv", "exit"})
    EXPECT_EQ(plain.count(host), 1u) << host;
  // string, int64, uint64, double, float and bool
  for (const char *overloaded : {"print", "write", "eprint"})
    EXPECT_EQ(plain.count(overloaded), 6u) << overloaded;

  // Each function the plug-in registered, as often as it is registered; a script asks the host
  // for the declarations.
  const Outcome decls =
      run("--test-hooks " + script("decls.vs",
                                   "int main() {\n"
                                   "  string[]@ d = host_plugin_declarations();\n"
                                   "  for (uint i = 0; i < d.length(); ++i) print(d[i]);\n"
                                   "  return 0;\n"
                                   "}\n"));
  ASSERT_EQ(decls.status, 0) << decls.err;
  std::multiset<std::string> registered;
  for (const auto &d : lines_of(decls.out)) registered.insert(function_name(d));
  ASSERT_GT(registered.size(), 100u);
  for (const auto &name : std::set<std::string>(registered.begin(), registered.end()))
    EXPECT_EQ(plain.count(name), registered.count(name)) << name;

  // The module's functions as import lines that compile and bind as they are.
  ASSERT_FALSE(imports.empty());
  std::string text;
  for (const auto &l : imports) text += l + "\n";
  text += "int main() { return kx_version().length() > 0 ? 0 : 1; }\n";
  const Outcome imported = run(script("imports.vs", text));
  EXPECT_EQ(imported.status, 0) << imported.err;

  // No plug-in: the host's functions only.
  const Outcome bare = run("--no-plugin --list");
  EXPECT_EQ(bare.status, 0);
  EXPECT_NE(bare.out.find("void print("), std::string::npos);
  EXPECT_EQ(bare.out.find("_getcwd"), std::string::npos);
  EXPECT_EQ(run("--list extra.vs").status, 2);
}

// Beside the functions, --list names the classes with their constructors and methods, the enum
// constants, funcdefs and typedefs, and the classes of the plug-in's module, each on its own line
// as a script would write it.
TEST_F(VellocCli, ListNamesClassesEnumsAndFuncdefs) {
  const Outcome o = run("--list");
  ASSERT_EQ(o.status, 0) << o.err;
  const std::vector<std::string> lines = lines_of(o.out);
  const std::set<std::string> have(lines.begin(), lines.end());
  for (const char *want : {
           "class view",
           "view@ view(int dims, const string&in title)",
           "void view::open()",
           "bool view::wait(uint ms = 0xFFFFFFFF)",
           "enum view_kind",
           "view_kind VIEW_COLOR_IMAGE = 1",
           "view_kind VIEW_LINE_ZX = 11",
           "class pointer_t",
           "bool pointer_t::is_null() const",
           "class dictionary",
           "string[]@ dictionary::getKeys() const",
           "funcdef void html_handler(int arg1, int arg2, const string&in tag, const string&in "
           "text)",
           "typedef int64 time_t",
           "external shared class memory_block;  // from \".Kestrix\"",
           "uint64 memory_block::size() const  // in \".Kestrix\"",
       })
    EXPECT_TRUE(have.count(want)) << "--list lacks: " << want;
  // Each line once: a script class's constructors are not listed again behind its factories.
  EXPECT_EQ(have.size(), lines.size());
}

// The test suite's functions exist only with --test-hooks: an ordinary run neither lists nor
// compiles them.
TEST_F(VellocCli, TestHooksOnlyWithTheirOption) {
  const char *hooks[] = {"host_heap_fail_after(int64)", "host_heap_live()", "host_messages()",
                         "clear_host_messages()", "host_plugin_declarations()"};
  const Outcome plain = run("--list");
  const Outcome hooked = run("--test-hooks --list");
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(hooked.status, 0) << hooked.err;
  for (const char *h : hooks) {
    EXPECT_EQ(plain.out.find(h), std::string::npos) << h << " is listed without --test-hooks";
    EXPECT_NE(hooked.out.find(h), std::string::npos) << h << " is missing with --test-hooks";
  }
  const std::string uses = script("uses_hook.vs",
                                  "int main() { host_heap_fail_after(-1);\n"
                                  "  return host_heap_live() >= 0 ? 0 : 3; }\n");
  const Outcome without = run(uses);
  EXPECT_EQ(without.status, 1);
  EXPECT_NE(without.err.find("does not compile"), std::string::npos) << without.err;
  EXPECT_EQ(run("--test-hooks " + uses).status, 0);
}

TEST_F(VellocCli, ExitStatusIsWhatMainReturns) {
  const std::string s =
      script("status.vs", "int main() { string[]@ a = get_args(); return parseInt(a[0]); }");
  EXPECT_EQ(run(s + " 7").status, 7);
  EXPECT_EQ(run(s + " 0").status, 0);
  EXPECT_EQ(run(script("void.vs", "void main() { print('x'); }")).status, 0);
}

TEST_F(VellocCli, RunsWithoutAPlugin) {
  const Outcome o = run("--no-plugin " +
                        script("plain.vs", "int main() { return get_args().length(); }") + " a b");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "");
}

}  // namespace

TEST_F(VellocCli, AMissingLinkIsNamedWithItsLine) {
  const std::string s = script("links.vs",
                               "int main() { return 0; }\n"
                               "import int nothing_here(int) from \".Kestrix\";\n"
                               "  import void elsewhere() from \"no_module\";\n");
  const Outcome o = run(s);
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find(s + ":2:1: error: the imported function 'int nothing_here(int)' is not in "
                           "module \".Kestrix\""),
            std::string::npos)
      << o.err;
  EXPECT_NE(o.err.find(s + ":3:3: error: the imported function 'void elsewhere()' names module "
                           "\"no_module\", which is not loaded"),
            std::string::npos)
      << o.err;
  // A missing include: the including file, the line of the #include and the name.
  fs::create_directories(dir_ / "parts");
  script("parts/found.as", "#include \"missing.as\"\nint found() { return 1; }\n");
  const std::string top = script("top.vs",
                                 "// uses parts\n#include \"parts/found.as\"\n"
                                 "int main() { return found() - 1; }\n");
  const Outcome inc = run(top);
  EXPECT_EQ(inc.status, 1);
  const std::string found = (dir_ / "parts/found.as").string();
  EXPECT_NE(inc.err.find(found + ":1:1: error: cannot open the included file 'missing.as' (" +
                         (dir_ / "parts/missing.as").string() + ")"),
            std::string::npos)
      << inc.err;
  // Includes relative to the including file's folder do resolve.
  script("parts/missing.as", "int unused() { return 0; }\n");
  EXPECT_EQ(run(top).status, 0) << run(top).err;
}
