// Bad input to the runner: one clear message on stderr, a non-zero exit, never a crash.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Outcome {
  bool exited = false;  // false: killed by a signal
  int status = -1;
  std::string err;
};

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
    const std::string cmd =
        build_dir() + "/bin/velloc " + args + " 2>" + err.string() + " >/dev/null";
    const int raw = std::system(cmd.c_str());
    Outcome o;
    o.exited = WIFEXITED(raw);
    o.status = o.exited ? WEXITSTATUS(raw) : -1;
    std::ifstream in(err);
    std::stringstream ss;
    ss << in.rdbuf();
    o.err = ss.str();
    return o;
  }

  fs::path dir_;
};

struct BadCase {
  const char *name;
  const char *script;  // null: the script file does not exist
  const char *options;
  const char *message;
};

TEST_F(VellocCli, BadInputGivesOneMessageAndNonZeroExit) {
  const std::string lib = build_dir() + "/lib/";
  const std::string probe = build_dir() + "/tests/host/probe_plugin.so";
  const std::string bad = build_dir() + "/tests/host/bad_plugin.so";
  const BadCase cases[] = {
      {"missing script", nullptr, "", "cannot read script"},
      {"compile error", "int main() { return undefined_name; }", "", "does not compile"},
      {"escaping exception", "int main() { int[] a; return a[3]; }", "", "Index out of bounds"},
      {"assertion", "int main() { assert(false, \"kept\"); return 0; }", "",
       "assertion failed: kept"},
      {"no main", "int other() { return 0; }", "", "no 'int main()'"},
      {"missing import", "import int nothing_here() from \".Kestrix\"; int main() { return 0; }",
       "", "imported function"},
      {"plug-in not loadable", "int main() { return 0; }", "--plugin /no/such/plugin.so",
       "cannot load plug-in /no/such/plugin.so"},
      {"plug-in without GetQelSysFunc", "int main() { return 0; }", "--plugin LIB/libORVEX32.so",
       "has no GetQelSysFunc"},
      {"failed registration", "int main() { return 0; }", "--plugin BAD",
       "cannot register \"int broken(unknown_type)\""},
      {"unknown option", "int main() { return 0; }", "--frobnicate", "usage: velloc"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::string opts = c.options;
    if (auto at = opts.find("LIB/"); at != std::string::npos) opts.replace(at, 4, lib);
    if (auto at = opts.find("BAD"); at != std::string::npos) opts.replace(at, 3, bad);
    const std::string path = c.script ? script("s.vs", c.script) : (dir_ / "absent.vs").string();
    const Outcome o = run(opts + " " + path);
    EXPECT_TRUE(o.exited) << "killed by a signal";
    EXPECT_NE(o.status, 0);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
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
