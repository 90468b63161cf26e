// JSON-RPC messages as the Language Server and Debug Adapter protocols frame them on a byte
// stream: "Content-Length: N" headers, an empty line, N bytes of JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "kx_platform.h"

namespace kx::lsp {

// The protocol's error codes.
enum RpcError {
  kParseError = -32700,
  kInvalidRequest = -32600,
  kMethodNotFound = -32601,
  kInvalidParams = -32602,
  kInternalError = -32603,
  kServerNotInitialized = -32002,
  kRequestFailed = -32803,
};

// One frame read from the stream: a message whose envelope is sound, or the error to answer
// (with the request's id when it had a usable one, null otherwise).
struct RpcFrame {
  bool ok = false;
  nlohmann::json message;  // ok: an object with "jsonrpc" "2.0" and a method or a result
  int error = 0;
  std::string error_text;
  nlohmann::json id;  // for an error answer
};

// One body cut out of the stream, or why the bytes before it were dropped.
struct RawFrame {
  bool ok = false;
  std::string body;
  std::string error;
};

class KX_EXPORT MessageReader {
 public:
  // Headers longer than this without their empty line, or a body announced larger than this,
  // are refused rather than buffered.
  static constexpr size_t kMaxHeader = 8192;
  static constexpr size_t kMaxBody = 64u << 20;

  void feed(const char *data, size_t size);
  // The next whole frame, or nothing until more bytes come.
  std::optional<RpcFrame> next();
  // The same for protocols with envelopes of their own (the Debug Adapter Protocol).
  std::optional<RawFrame> next_raw();

 private:
  std::string buffer_;
  size_t skip_ = 0;  // bytes of a refused body still to drop
};

// The envelope checks alone, for a body already cut out of the stream.
KX_EXPORT RpcFrame parse_message(const std::string &body);

// The message framed for the stream; text that is no valid UTF-8 is replaced, not refused.
KX_EXPORT std::string frame(const nlohmann::json &message);

KX_EXPORT nlohmann::json error_response(const nlohmann::json &id, int code,
                                        const std::string &text);

}  // namespace kx::lsp
