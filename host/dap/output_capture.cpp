#include "dap/output_capture.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kx::dap {

OutputCapture::OutputCapture(Sink sink) : sink_(std::move(sink)) {
  std::fflush(stdout);
  std::fflush(stderr);
  const char *categories[2] = {"stdout", "stderr"};
  for (int i = 0; i < 2; ++i) {
    int p[2];
    if (pipe(p) != 0) continue;
    saved_[i] = dup(i + 1);
    dup2(p[1], i + 1);
    close(p[1]);
    readers_[i] = std::thread([this, fd = p[0], c = std::string(categories[i])] { pump(fd, c); });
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

void OutputCapture::pump(int fd, const std::string &category) {
  char buf[4096];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    sink_(category, std::string(buf, static_cast<size_t>(n)));
  }
  close(fd);
}

}  // namespace kx::dap
