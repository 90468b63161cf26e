#include "dap/dap_channel.h"

#include <unistd.h>

#include <cerrno>

#include "lsp/json_rpc.h"

namespace kx::dap {

void Channel::send(nlohmann::json message) {
  std::lock_guard<std::mutex> hold(lock_);
  if (broken_) return;
  message["seq"] = ++seq_;
  const std::string bytes = lsp::frame(message);
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      broken_ = true;
      return;
    }
    done += static_cast<size_t>(n);
  }
}

bool Channel::open() const {
  std::lock_guard<std::mutex> hold(lock_);
  return !broken_;
}

void Channel::event(const std::string &name, nlohmann::json body) {
  send({{"type", "event"}, {"event", name}, {"body", std::move(body)}});
}

void Channel::response(const nlohmann::json &request, nlohmann::json body) {
  send({{"type", "response"},
        {"request_seq", request.value("seq", 0)},
        {"command", request.value("command", "")},
        {"success", true},
        {"body", std::move(body)}});
}

void Channel::failure(const nlohmann::json &request, const std::string &message) {
  send({{"type", "response"},
        {"request_seq", request.is_object() ? request.value("seq", 0) : 0},
        {"command", request.is_object() ? request.value("command", "") : ""},
        {"success", false},
        {"message", message}});
}

}  // namespace kx::dap
