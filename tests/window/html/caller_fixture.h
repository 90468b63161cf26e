// A caller of the HTML window's protocol: hands out queued commands, records events and every
// pointer released through free_mem, and owns the strings it put into the commands.
#pragma once

#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "orvex_html.h"

namespace kx::test {

struct Event {
  int32_t arg1;
  int32_t arg2;
  std::string tag;
  std::u16string wide;  // "W" events and wide reads
  std::string narrow;   // "A" events and narrow reads
  bool data_null;
};

class Caller {
 public:
  // The newest caller receives the callbacks until it ends.
  Caller() : previous_(current()) { current() = this; }
  ~Caller() {
    for (auto &[p, info] : owned_) std::free(p);
    current() = previous_;
  }

  // A narrow or wide string the window may release; released at the end if it was not.
  char *str(const std::string &s) { return own(strdup(s.c_str())); }
  wchar16_t *wstr(const std::u16string &s) {
    auto *p = static_cast<wchar16_t *>(std::malloc((s.size() + 1) * 2));
    std::memcpy(p, s.c_str(), (s.size() + 1) * 2);
    return own(p);
  }

  // Queues a command; bit 31 is added when another command is queued after it in the same
  // batch (see chain).
  orvex_to_viewt_t &push(uint32_t word) {
    std::lock_guard lk(m_);
    records_.push_back(std::make_unique<orvex_to_viewt_t>());
    *records_.back() = orvex_to_viewt_t{};
    queue_.push_back({word, records_.back().get()});
    return *records_.back();
  }
  // Queues a bare code word without a record.
  void push_word(uint32_t word) {
    std::lock_guard lk(m_);
    queue_.push_back({word, nullptr});
  }

  std::vector<Event> events() {
    std::lock_guard lk(m_);
    return events_;
  }
  int pulls() {
    std::lock_guard lk(m_);
    return pulls_;
  }
  // How many times p was released.
  int freed(const void *p) {
    std::lock_guard lk(m_);
    auto it = owned_.find(const_cast<void *>(p));
    return it == owned_.end() ? -1 : it->second;
  }
  // Released pointers that this caller never handed out.
  int foreign_frees() {
    std::lock_guard lk(m_);
    return foreign_;
  }

  // Runs on every event before it is recorded; may queue commands.
  std::function<void(const Event &)> on_event;
  // Runs on every pull before the queue is read; may queue commands or throw.
  std::function<void()> on_pull;

  orvex_t entry(tim_parm_t *timer = nullptr, bool with_from_view = true) {
    return orvex_t{&to_view, with_from_view ? &from_view : nullptr, &free_mem, timer};
  }

 private:
  template <class T>
  T *own(T *p) {
    std::lock_guard lk(m_);
    owned_[p] = 0;
    return p;
  }
  static Caller *&current() {
    static Caller *c = nullptr;
    return c;
  }

  static uint32_t KX_STDCALL to_view(orvex_to_viewt_t **out) {
    Caller &c = *current();
    if (c.on_pull) c.on_pull();
    std::lock_guard lk(c.m_);
    ++c.pulls_;
    if (c.queue_.empty()) return 0;
    auto [word, rec] = c.queue_.front();
    c.queue_.pop_front();
    *out = rec;
    return word;
  }
  static void KX_STDCALL from_view(int32_t a1, int32_t a2, const char *tag, void *data) {
    Caller &c = *current();
    Event e{a1, a2, tag != nullptr ? tag : "", {}, {}, data == nullptr};
    const bool narrow = e.tag == "A" || a2 == ORVEX_CMD_READ_A;
    if (data != nullptr) {
      if (narrow)
        e.narrow = static_cast<const char *>(data);
      else
        e.wide = static_cast<const char16_t *>(data);
    }
    if (c.on_event) c.on_event(e);
    std::lock_guard lk(c.m_);
    c.events_.push_back(e);
  }
  static void free_mem(void *p) {
    Caller &c = *current();
    std::lock_guard lk(c.m_);
    auto it = c.owned_.find(p);
    if (it == c.owned_.end()) {
      ++c.foreign_;
      return;
    }
    if (it->second++ == 0) return;  // freed for real at the end, so double frees stay countable
  }

  Caller *previous_;
  std::mutex m_;
  std::deque<std::pair<uint32_t, orvex_to_viewt_t *>> queue_;
  std::vector<std::unique_ptr<orvex_to_viewt_t>> records_;
  std::map<void *, int> owned_;
  std::vector<Event> events_;
  int pulls_ = 0;
  int foreign_ = 0;
};

}  // namespace kx::test
