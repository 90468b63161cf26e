// The command loop of the HTML window (func_to_view) and the events it hands to the caller.
#include "command_interpreter.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "text_convert.h"

namespace kx::orvex::html {
namespace {

constexpr unsigned kReleaseWide = 0x01;
constexpr unsigned kReleaseNarrow = 0x02;
constexpr unsigned kReleaseId = 0x10;

wchar16_t *wide_copy(const Text &t) {
  auto *p = static_cast<wchar16_t *>(std::malloc((t.size() + 1) * sizeof(wchar16_t)));
  if (p == nullptr) return nullptr;
  std::memcpy(p, t.c_str(), (t.size() + 1) * sizeof(wchar16_t));
  return p;
}

// A copy the caller reads during from_view: wide, or narrow in the system code page.
void *event_copy(const Text &t, bool ansi) {
  if (!ansi) return wide_copy(t);
  return wcs2mbcs(t.c_str(), 0);
}

}  // namespace

Text widen(const char *s) {
  if (s == nullptr) return {};
  if (wchar16_t *w = mbcs2wcs(s, 0)) {
    Text t(w);
    std::free(w);
    return t;
  }
  Text t;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(s); *p != 0; ++p)
    t.push_back(static_cast<char16_t>(*p));
  return t;
}

Text widen(const wchar16_t *s) { return s == nullptr ? Text() : Text(s); }

int Interpreter::timer_interval(const orvex_t &entry) {
  return entry.timer != nullptr && entry.timer->interval > 0 ? entry.timer->interval : 0;
}

void Interpreter::free_ptr(void *p) {
  if (p != nullptr && entry_.free_mem != nullptr) entry_.free_mem(p);
}

void Interpreter::release(orvex_to_viewt_t *cmd, unsigned flags) {
  if ((flags & kReleaseId) != 0 && cmd->free_id != 0) free_ptr(cmd->id);
  if (cmd->free_text == 0) return;
  if ((flags & kReleaseWide) != 0) free_ptr(cmd->wtext);
  if ((flags & kReleaseNarrow) != 0) free_ptr(cmd->text);
}

bool Interpreter::run(uint32_t word, orvex_to_viewt_t *cmd) {
  const uint32_t code = word & 0x7FFFFFFFu;
  if (code == ORVEX_CMD_CLOSE) {
    closed_ = true;
    view_.close_window();
    return false;
  }
  if (cmd == nullptr) return (word & ORVEX_MORE) != 0;  // nothing to carry out
  switch (code) {
    case ORVEX_CMD_TITLE_W:
    case ORVEX_CMD_TITLE_A: {
      const bool wide = code == ORVEX_CMD_TITLE_W;
      view_.set_frame(wide ? widen(cmd->wtext) : widen(cmd->text), cmd->width, cmd->height,
                      cmd->scroll != 0);
      release(cmd, wide ? kReleaseWide : kReleaseNarrow);
      break;
    }
    case ORVEX_CMD_DOCUMENT_W:
    case ORVEX_CMD_DOCUMENT_A: {
      const bool wide = code == ORVEX_CMD_DOCUMENT_W;
      view_.set_document(wide ? widen(cmd->wtext) : widen(cmd->text), cmd->width, cmd->height);
      release(cmd, wide ? kReleaseWide : kReleaseNarrow);
      break;
    }
    case ORVEX_CMD_TEXT_W:
    case ORVEX_CMD_TEXT_A:
    case ORVEX_CMD_HTML_W:
    case ORVEX_CMD_HTML_A: {
      const bool wide = (code & 1) == 0;
      if (cmd->id != nullptr)
        view_.set_element(widen(cmd->id), wide ? widen(cmd->wtext) : widen(cmd->text),
                          code >= ORVEX_CMD_HTML_W);
      release(cmd, kReleaseId | (wide ? kReleaseWide : kReleaseNarrow));
      break;
    }
    case ORVEX_CMD_CALL_W:
    case ORVEX_CMD_CALL_A: {
      const bool wide = code == ORVEX_CMD_CALL_W;
      if (cmd->func != nullptr)
        view_.call_function(widen(cmd->func), widen(cmd->arg1), widen(cmd->id),
                            wide ? widen(cmd->wtext) : widen(cmd->text));
      release(cmd, kReleaseId | (wide ? kReleaseWide : kReleaseNarrow));
      break;
    }
    case ORVEX_CMD_READ_W:
    case ORVEX_CMD_READ_A: {
      if (cmd->id == nullptr || entry_.from_view == nullptr) {
        release(cmd, kReleaseId);
        break;
      }
      read_ = PendingRead{word, cmd->id, cmd->free_id != 0};
      view_.read_element(widen(cmd->id));
      return false;  // the chain goes on when the page answers
    }
    default:
      break;
  }
  return (word & ORVEX_MORE) != 0;
}

void Interpreter::pull() {
  if (closed_) return;
  if (read_ || pulling_) {
    pull_again_ = true;
    return;
  }
  run_pulls();
}

void Interpreter::run_pulls() {
  pulling_ = true;
  struct Done {
    bool &flag;
    ~Done() { flag = false; }
  } done{pulling_};
  for (;;) {
    for (;;) {
      orvex_to_viewt_t *cmd = nullptr;
      const uint32_t word = entry_.to_view(&cmd);
      if (!run(word, cmd)) break;
    }
    // A pull asked for meanwhile is its own pull, after this chain.
    if (read_ || closed_ || !pull_again_) return;
    pull_again_ = false;
  }
}

void Interpreter::finish_read(const PendingRead &r, const std::optional<Text> &text) {
  const uint32_t code = r.word & 0x7FFFFFFFu;
  if (text && entry_.from_view != nullptr) {
    void *copy = event_copy(*text, code == ORVEX_CMD_READ_A);
    if (copy != nullptr) {
      struct Free {
        void *p;
        ~Free() { std::free(p); }
      } guard{copy};
      hand_over(0, static_cast<int32_t>(code), r.id, copy);
    }
  }
  if (r.free_id) free_ptr(r.id);
}

void Interpreter::hand_over(int32_t arg1, int32_t arg2, const char *tag, void *data) {
  auto call = [this, arg1, arg2, tag, data] { entry_.from_view(arg1, arg2, tag, data); };
  if (runner_)
    runner_(call);
  else
    call();
}

void Interpreter::element_read(const std::optional<Text> &text) {
  if (!read_) return;
  const PendingRead r = *read_;
  read_.reset();
  finish_read(r, text);
  if (closed_) return;
  if ((r.word & ORVEX_MORE) != 0) {
    run_pulls();
  } else if (pull_again_) {
    pull_again_ = false;
    run_pulls();
  }
}

void Interpreter::page_call(int32_t arg1, int32_t arg2, const Text &msg, bool ansi) {
  if (entry_.from_view == nullptr || closed_) return;
  void *copy = event_copy(msg, ansi);
  if (copy == nullptr) throw std::bad_alloc();
  {
    struct Free {
      void *p;
      ~Free() { std::free(p); }
    } guard{copy};
    hand_over(arg1, arg2, ansi ? "A" : "W", copy);
  }
  pull();
}

void Interpreter::tick() {
  if (closed_) return;
  if (entry_.from_view != nullptr) {
    const tim_parm_t *t = entry_.timer;
    hand_over(t != nullptr ? t->arg1 : 0, t != nullptr ? t->arg2 : 0, "T", nullptr);
  }
  pull();
}

void Interpreter::abandon() {
  closed_ = true;
  if (!read_) return;
  const PendingRead r = *read_;
  read_.reset();
  finish_read(r, std::nullopt);
}

}  // namespace kx::orvex::html
