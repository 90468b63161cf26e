// The debug adapter's side of the stream to the editor: framed messages with their sequence
// numbers, written whole from any thread.
#pragma once

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace kx::dap {

class Channel {
 public:
  explicit Channel(int fd) : fd_(fd) {}

  void event(const std::string &name, nlohmann::json body = nlohmann::json::object());
  void response(const nlohmann::json &request, nlohmann::json body = nlohmann::json::object());
  void failure(const nlohmann::json &request, const std::string &message);
  // False once the editor has gone (a write failed).
  bool open() const;

 private:
  void send(nlohmann::json message);

  int fd_;
  mutable std::mutex lock_;
  int seq_ = 0;
  bool broken_ = false;
};

}  // namespace kx::dap
