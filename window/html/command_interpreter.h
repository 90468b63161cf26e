// The command protocol of the HTML window: pulls the caller's commands, turns them into
// requests on a View, hands page events to the caller and releases strings by the flags.
// Plain code over the caller's records; the window only carries the requests out.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "orvex_html.h"

namespace kx::orvex::html {

using Text = std::u16string;

// What commands ask of the window.
class View {
 public:
  virtual ~View() = default;
  virtual void set_frame(const Text &title, int width, int height, bool scroll) = 0;
  // width 0 leaves the size as it is.
  virtual void set_document(const Text &html, int width, int height) = 0;
  virtual void set_element(const Text &id, const Text &text, bool markup) = 0;
  virtual void call_function(const Text &func, const Text &a, const Text &b, const Text &c) = 0;
  // Asks the page for an element's inner text; the answer goes to Interpreter::element_read,
  // at once or later.
  virtual void read_element(const Text &id) = 0;
  virtual void close_window() = 0;
};

// Narrow text in the system code page to UTF-16; bytes that are not valid there are read as
// Latin-1 rather than dropping the text. Null gives an empty text.
Text widen(const char *s);
Text widen(const wchar16_t *s);

class Interpreter {
 public:
  Interpreter(const orvex_t &entry, View &view) : entry_(entry), view_(view) {}
  Interpreter(const Interpreter &) = delete;
  Interpreter &operator=(const Interpreter &) = delete;

  // How an event reaches the caller: call(hand_over) must have run hand_over when it returns.
  // By default it runs at once, on the thread that carries out the commands.
  using EventRunner = std::function<void(const std::function<void()> &hand_over)>;
  void set_event_runner(EventRunner runner) { runner_ = std::move(runner); }

  // Pulls and carries out commands until the caller has none, the window closes or a read
  // waits for the page. A pull asked for while a read waits runs once the read is answered.
  void pull();

  // The page's answer to the waiting read: the text, or none when the element does not exist.
  void element_read(const std::optional<Text> &text);

  // orvex_CallW (ansi false) and orvex_CallA: the event, then the commands it brings.
  void page_call(int32_t arg1, int32_t arg2, const Text &msg, bool ansi);

  // A timer tick: the event, then the commands it brings.
  void tick();

  // The window is gone: a waiting read is dropped (its id still released), nothing more runs.
  void abandon();

  bool waiting_for_read() const { return read_.has_value(); }
  bool closed() const { return closed_; }

  // The timer interval the entry asks for, 0 for none.
  static int timer_interval(const orvex_t &entry);

 private:
  struct PendingRead {
    uint32_t word;
    char *id;
    bool free_id;
  };

  // Carries out one command; false when pulling must stop.
  bool run(uint32_t word, orvex_to_viewt_t *cmd);
  void run_pulls();
  void release(orvex_to_viewt_t *cmd, unsigned flags);
  void free_ptr(void *p);
  void finish_read(const PendingRead &r, const std::optional<Text> &text);
  void hand_over(int32_t arg1, int32_t arg2, const char *tag, void *data);

  const orvex_t &entry_;
  View &view_;
  EventRunner runner_;
  std::optional<PendingRead> read_;
  bool pull_again_ = false;
  bool closed_ = false;
  bool pulling_ = false;
};

}  // namespace kx::orvex::html
