// The language server's message reader on any byte stream: the same frames whether the bytes
// come at once or in pieces of any size, every frame either a sound envelope or one of the
// protocol's errors, and every sound message read back unchanged from the frame written for it.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "lsp/json_rpc.h"

namespace {

using kx::lsp::MessageReader;
using kx::lsp::RpcFrame;

std::vector<std::string> frames(MessageReader &reader) {
  std::vector<std::string> out;
  while (auto f = reader.next()) {
    if (f->ok) {
      KX_FUZZ_CHECK(f->message.is_object());
      KX_FUZZ_CHECK(f->message.contains("jsonrpc") && f->message["jsonrpc"] == "2.0");
      out.push_back("ok " +
                    f->message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    } else {
      KX_FUZZ_CHECK(f->error == kx::lsp::kParseError || f->error == kx::lsp::kInvalidRequest ||
                    f->error == kx::lsp::kInvalidParams);
      KX_FUZZ_CHECK(f->id.is_null() || f->id.is_string() || f->id.is_number_integer());
      out.push_back("error " + std::to_string(f->error));
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  kx::fuzz::Input in(data, size);
  uint32_t seed = in.u32() | 1;
  const std::string stream(in.rest());

  MessageReader whole;
  whole.feed(stream.data(), stream.size());
  const std::vector<std::string> all = frames(whole);

  MessageReader pieces;
  std::vector<std::string> got;
  for (size_t at = 0; at < stream.size();) {
    seed = seed * 1103515245u + 12345u;
    const size_t n = std::min<size_t>(stream.size() - at, 1 + (seed >> 16) % 97);
    pieces.feed(stream.data() + at, n);
    at += n;
    for (std::string &f : frames(pieces)) got.push_back(std::move(f));
  }
  KX_FUZZ_CHECK(got == all);

  // A sound message survives being written and read again.
  MessageReader again;
  for (const std::string &f : all) {
    if (f.rfind("ok ", 0) != 0) continue;
    const std::string framed = kx::lsp::frame(nlohmann::json::parse(f.substr(3)));
    again.feed(framed.data(), framed.size());
    const std::vector<std::string> back = frames(again);
    KX_FUZZ_CHECK(back.size() == 1 && back[0] == f);
  }
  return 0;
}
