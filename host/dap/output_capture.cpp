#include "dap/output_capture.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kx::dap {

namespace {
const char *const kCategories[2] = {"stdout", "stderr"};
}

OutputCapture::OutputCapture(Sink sink) : sink_(std::move(sink)) {
  std::fflush(stdout);
  std::fflush(stderr);
  for (int i = 0; i < 2; ++i) {
    int p[2];
    if (pipe(p) != 0) continue;
    fcntl(p[0], F_SETFL, fcntl(p[0], F_GETFL) | O_NONBLOCK);
    saved_[i] = dup(i + 1);
    dup2(p[1], i + 1);
    close(p[1]);
    read_[i] = p[0];
    readers_[i] = std::thread([this, i] { pump(i); });
  }
  // Each line as it is written, not when a buffer fills.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
}

OutputCapture::~OutputCapture() {
  std::fflush(stdout);
  std::fflush(stderr);
  for (int i = 0; i < 2; ++i) {
    if (saved_[i] < 0) continue;
    dup2(saved_[i], i + 1);  // the pipe's last writer closes: its reader sees the end
    close(saved_[i]);
    if (readers_[i].joinable()) readers_[i].join();
  }
}

void OutputCapture::drain() {
  std::fflush(stdout);
  std::fflush(stderr);
  std::lock_guard<std::mutex> hold(mutex_);
  for (int i = 0; i < 2; ++i) forward(i);
}

bool OutputCapture::forward(int i) {
  if (read_[i] < 0) return false;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(read_[i], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n <= 0) {
      close(read_[i]);
      read_[i] = -1;
      return false;
    }
    sink_(kCategories[i], std::string(buf, static_cast<size_t>(n)));
  }
}

void OutputCapture::pump(int i) {
  for (;;) {
    pollfd p{};
    {
      std::lock_guard<std::mutex> hold(mutex_);
      if (read_[i] < 0) return;
      p.fd = read_[i];
    }
    p.events = POLLIN;
    if (poll(&p, 1, -1) < 0 && errno != EINTR) return;
    std::lock_guard<std::mutex> hold(mutex_);
    if (!forward(i)) return;
  }
}

}  // namespace kx::dap
