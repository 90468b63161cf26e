/*
 * Starts the helper executable with pipes as its standard input and output, then ends it either by
 * closing its input and waiting or by a signal. Both ways reap the child and set pid_ to -1, so
 * the destructor kills only a child that has not been reaped.
 */
#include "child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#ifndef ZIP_CHILD_PATH
#error "ZIP_CHILD_PATH names the helper executable"
#endif

namespace ztest {

ChildProcess::ChildProcess(const std::vector<std::string> &args) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[0]);
    // If the child kept this write end, it would never see its own input end.
    close(in[1]);
    close(out[0]);
    close(out[1]);
    std::vector<char *> argv{const_cast<char *>(ZIP_CHILD_PATH)};
    for (const auto &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(ZIP_CHILD_PATH, argv.data());
    // Reached only if execv fails; _exit skips the exit handlers and stdio buffers copied from the
    // parent.
    _exit(127);
  }
  close(in[0]);
  // While the parent holds this end, read_line cannot see the end of output.
  close(out[1]);
  to_child_ = in[1];
  from_child_ = out[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) kill_now();
  if (to_child_ >= 0) close(to_child_);
  if (from_child_ >= 0) close(from_child_);
}

std::string ChildProcess::read_line() {
  std::string line;
  char c;
  while (read(from_child_, &c, 1) == 1) {
    if (c == '\n') return line;
    line += c;
  }
  return line;
}

int ChildProcess::finish() {
  if (to_child_ >= 0) {
    close(to_child_);
    to_child_ = -1;
  }
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ChildProcess::kill_now() {
  ::kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFSIGNALED(status);
}

}  // namespace ztest
