// From a script's main returning to velloc's end, after a window was used (goal: under
// 200 ms), on display servers started here: Xvfb with Qt's xcb platform and weston's headless
// backend with Qt's wayland platform. The script prints "main returns" (velloc flushes each
// line) just before it returns; the time runs from reading that line to reaping the process.
// A process still running 10 s later is killed and the row fails.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A child in a session of its own; out is the read end of its standard output, or -1.
struct Child {
  pid_t pid = -1;
  int out = -1;
};

Child spawn(const std::vector<std::string> &argv, const std::map<std::string, std::string> &set,
            bool capture) {
  std::map<std::string, std::string> env;
  for (char **e = environ; *e != nullptr; ++e) {
    const char *eq = std::strchr(*e, '=');
    if (eq != nullptr) env[std::string(*e, size_t(eq - *e))] = eq + 1;
  }
  for (const char *gone : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_IM_MODULE"})
    env.erase(gone);
  for (const auto &[k, v] : set) env[k] = v;
  std::vector<std::string> env_text;
  for (const auto &[k, v] : env) env_text.push_back(k + "=" + v);
  std::vector<char *> envp, args;
  for (auto &s : env_text) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_copy = argv;
  for (auto &s : argv_copy) args.push_back(s.data());
  args.push_back(nullptr);

  int pipe_fds[2] = {-1, -1};
  if (capture && ::pipe2(pipe_fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (capture) {
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  Child c;
  if (posix_spawnp(&c.pid, args[0], &actions, &attr, args.data(), envp.data()) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (capture) {
    ::close(pipe_fds[1]);
    c.out = pipe_fds[0];
  }
  return c;
}

void kill_and_reap(pid_t pid) {
  if (pid <= 0) return;
  ::kill(-pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

// A display server for the whole run; stopped at exit.
struct Server {
  pid_t pid = -1;
  std::map<std::string, std::string> env;
  std::string runtime;  // weston's private XDG_RUNTIME_DIR
  ~Server() {
    if (pid > 0) {
      ::kill(-pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    if (!runtime.empty()) std::filesystem::remove_all(runtime);
  }
};

// Xvfb picks a free display number and writes it to the descriptor given with -displayfd.
std::unique_ptr<Server> start_xvfb() {
  int fds[2];
  if (::pipe(fds) != 0) return nullptr;
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  auto s = std::make_unique<Server>();
  s->pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                  "-nolisten", "tcp", "-noreset"},
                 {}, false)
               .pid;
  ::close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char ch;
  while (number.find('\n') == std::string::npos && ::poll(&p, 1, 20000) > 0 &&
         ::read(fds[0], &ch, 1) == 1)
    number += ch;
  ::close(fds[0]);
  if (number.empty() || number.back() != '\n') return nullptr;
  number.pop_back();
  s->env = {{"DISPLAY", ":" + number}, {"QT_QPA_PLATFORM", "xcb"}};
  return s;
}

std::unique_ptr<Server> start_weston() {
  char dir[] = "/tmp/kx-bench-weston-XXXXXX";
  if (::mkdtemp(dir) == nullptr) return nullptr;  // mode 0700
  auto s = std::make_unique<Server>();
  s->runtime = dir;
  const std::string socket = "kx-bench-" + std::to_string(::getpid());
  s->pid = spawn({"weston", "--backend=headless-backend.so", "--use-pixman", "--socket=" + socket,
                  "--idle-time=0"},
                 {{"XDG_RUNTIME_DIR", dir}}, false)
               .pid;
  const auto until = Clock::now() + 20s;
  while (!std::filesystem::exists(s->runtime + "/" + socket)) {
    if (Clock::now() > until) return nullptr;
    std::this_thread::sleep_for(20ms);
  }
  std::this_thread::sleep_for(300ms);
  // The headless backend has no seat, on which Qt 6.4's Wayland text input trips (a crash
  // when a line edit draws its cursor): no input method.
  s->env = {{"XDG_RUNTIME_DIR", dir},
            {"WAYLAND_DISPLAY", socket},
            {"QT_QPA_PLATFORM", "wayland"},
            {"QT_IM_MODULE", "none"}};
  return s;
}

// Started on first use, so that a filtered run starts only the server it needs.
Server *server(bool wayland) {
  if (wayland) {
    static std::unique_ptr<Server> wl = start_weston();
    return wl.get();
  }
  static std::unique_ptr<Server> x11 = start_xvfb();
  return x11.get();
}

// One run of the script: seconds from "main returns" to the end, or a negative value with why.
double main_to_end(Server &srv, const char *script, bool no_wait_views, std::string &why) {
  std::vector<std::string> argv = {KX_BENCH_VELLOC};
  if (no_wait_views) argv.push_back("--no-wait-views");
  argv.push_back(std::string(KX_BENCH_SCRIPT_DIR) + "/" + script);
  Child c = spawn(argv, srv.env, true);
  if (c.pid < 0) {
    why = "cannot start velloc";
    return -1;
  }
  std::string seen;
  pollfd p{c.out, POLLIN, 0};
  char buf[256];
  while (seen.find("main returns\n") == std::string::npos) {
    ssize_t n = ::poll(&p, 1, 30000) > 0 ? ::read(c.out, buf, sizeof buf) : -1;
    if (n <= 0) {
      ::close(c.out);
      kill_and_reap(c.pid);
      why = "the script did not reach its end";
      return -1;
    }
    seen.append(buf, size_t(n));
  }
  const auto from = Clock::now();
  int status = 0;
  while (::waitpid(c.pid, &status, WNOHANG) == 0) {
    if (Clock::now() - from > 10s) {
      ::close(c.out);
      kill_and_reap(c.pid);
      why = "hung: still running 10 s after main returned";
      return -1;
    }
    std::this_thread::sleep_for(200us);
  }
  const double took = std::chrono::duration<double>(Clock::now() - from).count();
  ::close(c.out);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    why = "velloc did not end with status 0";
    return -1;
  }
  return took;
}

void BM_MainToEnd(benchmark::State &state, bool wayland, const char *script, bool no_wait) {
  Server *srv = server(wayland);
  if (srv == nullptr) {
    state.SkipWithError(wayland ? "weston did not start" : "Xvfb did not start");
    return;
  }
  for (auto _ : state) {
    std::string why;
    const double took = main_to_end(*srv, script, no_wait, why);
    if (took < 0) {
      state.SkipWithError(why.c_str());
      break;
    }
    state.SetIterationTime(took);
  }
}

void rows() {
  struct Row {
    const char *name;
    bool wayland;
    const char *script;
    bool no_wait;
  };
  static const Row kRows[] = {
      {"x11/no_window", false, "no_window.vs", false},
      {"x11/progress_window", false, "progress_then_return.vs", false},
      {"x11/view_no_wait", false, "view_then_return.vs", true},
      {"wayland/no_window", true, "no_window.vs", false},
      {"wayland/progress_window", true, "progress_then_return.vs", false},
      {"wayland/view_no_wait", true, "view_then_return.vs", true},
  };
  for (const Row &r : kRows) {
    benchmark::RegisterBenchmark(
        (std::string("BM_MainToEnd/") + r.name).c_str(),
        [r](benchmark::State &s) { BM_MainToEnd(s, r.wayland, r.script, r.no_wait); })
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char **argv) {
  rows();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
