// velloc and the views a script leaves open: it waits until the user has closed them, says so,
// and --no-wait-views closes them and exits at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class ViewWait : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("velloc_views_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    script_ = (dir_ / "open_view.vs").string();
    std::ofstream(script_) << "int main() {\n"
                              "  uint8[] values(256, 7);\n"
                              "  view v(1, \"left open\");\n"
                              "  v.add(VIEW_VALUE_DOTS, 0xFF0000FF, values);\n"
                              "  v.open();\n"
                              "  print(\"opened\");\n"
                              "  return 3;\n"
                              "}\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Starts velloc with the given option (or none); stderr goes to a file.
  pid_t start(const char *option) {
    const std::string velloc = std::string(KX_BUILD_DIR) + "/bin/velloc";
    const std::string err = (dir_ / "stderr").string();
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, 2);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      if (option)
        execl(velloc.c_str(), "velloc", option, script_.c_str(), nullptr);
      else
        execl(velloc.c_str(), "velloc", script_.c_str(), nullptr);
      _exit(127);
    }
    return pid;
  }
  std::string err() const {
    std::ifstream in(dir_ / "stderr");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  fs::path dir_;
  std::string script_;
};

// The exit status, or -1 when it has not ended within the time.
int wait_for(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    std::this_thread::sleep_for(20ms);
  }
  return -1;
}

TEST_F(ViewWait, VellocWaitsForTheOpenViewAndSaysSo) {
  const pid_t pid = start(nullptr);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(wait_for(pid, 1500ms), -1) << "velloc ended with a view open";
  EXPECT_NE(err().find("waiting for 1 open view to be closed"), std::string::npos) << err();
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

TEST_F(ViewWait, NoWaitViewsClosesThemAndKeepsTheScriptsStatus) {
  const pid_t pid = start("--no-wait-views");
  ASSERT_GT(pid, 0);
  const int status = wait_for(pid, 30s);
  if (status == -1) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
  EXPECT_EQ(status, 3) << err();
  EXPECT_EQ(err().find("waiting"), std::string::npos) << err();
}

TEST_F(ViewWait, HelpNamesTheOption) {
  const std::string out = (dir_ / "help").string();
  const std::string cmd = std::string(KX_BUILD_DIR) + "/bin/velloc --help > '" + out + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(out);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_NE(ss.str().find("--no-wait-views"), std::string::npos);
}

}  // namespace
