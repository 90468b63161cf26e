#include "lsp/json_rpc.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace kx::lsp {
namespace {

RpcFrame failure(int code, std::string text, nlohmann::json id = nullptr) {
  RpcFrame f;
  f.error = code;
  f.error_text = std::move(text);
  f.id = std::move(id);
  return f;
}

bool same_word(const std::string &a, const char *b) {
  size_t i = 0;
  for (; b[i]; ++i)
    if (i >= a.size() || std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return i == a.size();
}

// The Content-Length of a header block; -1 when it has none or it is no plain number.
int64_t content_length(const std::string &headers) {
  int64_t length = -1;
  size_t pos = 0;
  while (pos < headers.size()) {
    size_t end = headers.find("\r\n", pos);
    if (end == std::string::npos) end = headers.size();
    const std::string line = headers.substr(pos, end - pos);
    pos = end + 2;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return -1;
    if (!same_word(line.substr(0, colon), "content-length")) continue;
    size_t i = colon + 1;
    while (i < line.size() && line[i] == ' ') ++i;
    if (i == line.size()) return -1;
    int64_t n = 0;
    for (; i < line.size(); ++i) {
      if (line[i] < '0' || line[i] > '9') return -1;
      n = n * 10 + (line[i] - '0');
      if (n > static_cast<int64_t>(MessageReader::kMaxBody) + 1) n = MessageReader::kMaxBody + 1;
    }
    length = n;
  }
  return length;
}

bool valid_id(const nlohmann::json &id) { return id.is_string() || id.is_number_integer(); }

}  // namespace

void MessageReader::feed(const char *data, size_t size) {
  if (skip_ > 0) {
    const size_t n = std::min(skip_, size);
    skip_ -= n;
    data += n;
    size -= n;
  }
  buffer_.append(data, size);
}

std::optional<RawFrame> MessageReader::next_raw() {
  const auto refused = [](std::string why) {
    RawFrame f;
    f.error = std::move(why);
    return f;
  };
  const size_t end = buffer_.find("\r\n\r\n");
  if (end == std::string::npos) {
    if (buffer_.size() <= kMaxHeader) return std::nullopt;
    buffer_.clear();
    return refused("header too long or not ended by an empty line");
  }
  const int64_t length = content_length(buffer_.substr(0, end));
  if (length < 0) {
    buffer_.erase(0, end + 4);
    return refused("header without a valid Content-Length");
  }
  if (static_cast<uint64_t>(length) > kMaxBody) {
    const size_t have = buffer_.size() - (end + 4);
    skip_ = static_cast<size_t>(length) > have ? static_cast<size_t>(length) - have : 0;
    buffer_.erase(0, end + 4 + std::min(have, static_cast<size_t>(length)));
    return refused("message too large");
  }
  if (buffer_.size() - (end + 4) < static_cast<size_t>(length)) return std::nullopt;
  RawFrame f;
  f.ok = true;
  f.body = buffer_.substr(end + 4, static_cast<size_t>(length));
  buffer_.erase(0, end + 4 + static_cast<size_t>(length));
  return f;
}

std::optional<RpcFrame> MessageReader::next() {
  auto raw = next_raw();
  if (!raw) return std::nullopt;
  if (!raw->ok) return failure(kParseError, raw->error);
  return parse_message(raw->body);
}

RpcFrame parse_message(const std::string &body) {
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded()) return failure(kParseError, "the message is no valid JSON");
  if (!j.is_object()) return failure(kInvalidRequest, "the message is no JSON object");
  nlohmann::json id = nullptr;
  if (const auto it = j.find("id"); it != j.end()) {
    if (!valid_id(*it) && !it->is_null())
      return failure(kInvalidRequest, "id must be a string or an integer");
    id = *it;
  }
  const auto version = j.find("jsonrpc");
  if (version == j.end() || *version != "2.0")
    return failure(kInvalidRequest, "jsonrpc must be \"2.0\"", id);
  const auto method = j.find("method");
  if (method == j.end()) {
    if (!j.contains("result") && !j.contains("error"))
      return failure(kInvalidRequest, "neither a method nor a result", id);
  } else if (!method->is_string()) {
    return failure(kInvalidRequest, "method must be a string", id);
  } else if (const auto p = j.find("params"); p != j.end() && !p->is_object() && !p->is_array()) {
    return failure(kInvalidParams, "params must be an object or an array", id);
  }
  RpcFrame f;
  f.ok = true;
  f.message = std::move(j);
  f.id = std::move(id);
  return f;
}

std::string frame(const nlohmann::json &message) {
  const std::string body = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

nlohmann::json error_response(const nlohmann::json &id, int code, const std::string &text) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", text}}}};
}

}  // namespace kx::lsp
