// The HTML window's command interpreter driven by a caller made of the input: command records
// with every code, the "more" bit, null and present strings, every release flag, interleaved
// with page calls, timer ticks, answered and unanswered element reads and the window's end.
// Every string the interpreter releases must be one it was given, flagged for release and not
// released before;
// nothing is pulled after the close command; an id is alive while its read is pending.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <set>
#include <string>

#include "command_interpreter.h"
#include "fuzz_input.h"

namespace {

using kx::orvex::html::Text;

constexpr uint32_t kCodes[] = {ORVEX_CMD_TITLE_W,    ORVEX_CMD_TITLE_A, ORVEX_CMD_DOCUMENT_W,
                               ORVEX_CMD_DOCUMENT_A, ORVEX_CMD_TEXT_W,  ORVEX_CMD_TEXT_A,
                               ORVEX_CMD_HTML_W,     ORVEX_CMD_HTML_A,  ORVEX_CMD_CALL_W,
                               ORVEX_CMD_CALL_A,     ORVEX_CMD_READ_W,  ORVEX_CMD_READ_A,
                               ORVEX_CMD_CLOSE};

struct Caller {
  kx::fuzz::Input *in = nullptr;
  std::set<void *> live;        // strings handed out and not yet released
  std::set<void *> releasable;  // those whose record's flags let the interpreter release them
  std::deque<orvex_to_viewt_t> records;  // valid until the end of the run
  bool close_sent = false;
  int pulls_left = 0;
};
Caller *g_caller = nullptr;

char *narrow(kx::fuzz::Input &in) {
  if (!in.flag()) return nullptr;
  const std::string_view s = in.short_bytes();
  auto *p = static_cast<char *>(std::malloc(s.size() + 1));
  std::memcpy(p, s.data(), s.size());
  p[s.size()] = 0;
  g_caller->live.insert(p);
  return p;
}

wchar16_t *wide(kx::fuzz::Input &in) {
  if (!in.flag()) return nullptr;
  const size_t n = in.byte() % 32;
  auto *p = static_cast<wchar16_t *>(std::malloc((n + 1) * sizeof(wchar16_t)));
  for (size_t i = 0; i < n; ++i) p[i] = in.u16();
  p[n] = 0;
  g_caller->live.insert(p);
  return p;
}

uint32_t KX_STDCALL to_view(orvex_to_viewt_t **out) {
  Caller &c = *g_caller;
  KX_FUZZ_CHECK(!c.close_sent);
  kx::fuzz::Input &in = *c.in;
  if (in.empty() || --c.pulls_left < 0) return 0;
  const uint8_t pick = in.byte();
  uint32_t code = kCodes[pick % (sizeof kCodes / sizeof kCodes[0])];
  if (pick >= 240) code = in.u32() & 0x7FFFFFFFu;  // any code the word can hold
  if (code == ORVEX_CMD_CLOSE) c.close_sent = true;
  const uint32_t word = code | (in.flag() ? ORVEX_MORE : 0);
  if (in.byte() % 8 == 0) {
    *out = nullptr;
    return word;
  }
  orvex_to_viewt_t &r = c.records.emplace_back();
  r.width = static_cast<int16_t>(in.u16());
  r.height = static_cast<int16_t>(in.u16());
  r.scroll = in.byte();
  r.func = narrow(in);
  r.arg1 = narrow(in);
  r.id = narrow(in);
  r.text = narrow(in);
  r.wtext = wide(in);
  r.free_id = in.byte() % 3;
  r.free_text = in.byte() % 3;
  if (r.free_id != 0 && r.id != nullptr) c.releasable.insert(r.id);
  if (r.free_text != 0) {
    if (r.text != nullptr) c.releasable.insert(r.text);
    if (r.wtext != nullptr) c.releasable.insert(r.wtext);
  }
  *out = &r;
  return word;
}

void KX_STDCALL from_view(int32_t, int32_t, const char *tag, void *data) {
  // The caller reads what it is given: the tag (an event letter or a read's id) and the text.
  if (tag != nullptr) (void)std::strlen(tag);
  if (data != nullptr) (void)std::strlen(static_cast<const char *>(data));
}

void free_mem(void *p) {
  KX_FUZZ_CHECK(g_caller->releasable.erase(p) == 1);
  KX_FUZZ_CHECK(g_caller->live.erase(p) == 1);
  std::free(p);
}

class View final : public kx::orvex::html::View {
 public:
  void set_frame(const Text &, int, int, bool) override {}
  void set_document(const Text &, int, int) override {}
  void set_element(const Text &, const Text &, bool) override {}
  void call_function(const Text &, const Text &, const Text &, const Text &) override {}
  void read_element(const Text &) override { ++reads; }
  void close_window() override { ++closes; }
  int reads = 0, closes = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  kx::fuzz::Input in(data, size);
  Caller caller;
  caller.in = &in;
  g_caller = &caller;
  tim_parm_t timer{static_cast<int32_t>(in.u16()), 1, 2};
  const uint8_t setup = in.byte();
  orvex_t entry{to_view, (setup & 1) ? nullptr : from_view, free_mem,
                (setup & 2) ? nullptr : &timer};
  View view;
  {
    kx::orvex::html::Interpreter interp(entry, view);
    KX_FUZZ_CHECK(kx::orvex::html::Interpreter::timer_interval(entry) >= 0);
    for (int step = 0; step < 64 && !in.empty(); ++step) {
      caller.pulls_left = in.byte() % 16;
      const bool was_waiting = interp.waiting_for_read();
      switch (in.byte() % 6) {
        case 0:
          interp.pull();
          break;
        case 1: {
          const bool ansi = in.flag();
          const int32_t a1 = static_cast<int32_t>(in.u32()), a2 = static_cast<int32_t>(in.u32());
          interp.page_call(a1, a2, kx::fuzz::latin1(in.short_bytes()), ansi);
          break;
        }
        case 2:
          interp.tick();
          break;
        case 3:
          interp.element_read(in.flag() ? std::optional<Text>(kx::fuzz::latin1(in.short_bytes()))
                                        : std::nullopt);
          break;
        case 4:
          interp.element_read(std::nullopt);
          if (was_waiting) KX_FUZZ_CHECK(view.reads >= 1);
          break;
        default:
          interp.abandon();
          KX_FUZZ_CHECK(!interp.waiting_for_read());
          KX_FUZZ_CHECK(interp.closed());
          break;
      }
      if (caller.close_sent) KX_FUZZ_CHECK(interp.closed() && view.closes == 1);
      if (interp.closed()) KX_FUZZ_CHECK(!interp.waiting_for_read() || !caller.close_sent);
    }
    interp.abandon();
    KX_FUZZ_CHECK(!interp.waiting_for_read());
  }
  // What the interpreter was not asked to release is the caller's to free.
  for (void *p : caller.live) std::free(p);
  g_caller = nullptr;
  return 0;
}
