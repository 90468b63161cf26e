// A C-style caller of the progress window, as the plug-in is: its own recursive mutex, its own
// variables, a record pointing at them, and a message replaced (freed and allocated) under the
// lock at every change.
#pragma once

#include <pthread.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dialog_service.h"

namespace kx::orvex::test {

enum ProgressButtons : uint8_t { kPause = 1, kCancel = 2 };

struct ProgressCaller {
  pthread_mutex_t lock;
  uint8_t pause = 0;
  uint8_t cancel = 0;
  uint32_t max = 0;
  uint32_t pos = 0;
  char16_t *mesg = nullptr;
  orvex_progressbar_t rec{};

  ProgressCaller(const char16_t *title, uint8_t buttons, uint32_t tick, bool message = true) {
    pthread_mutexattr_t a;
    pthread_mutexattr_init(&a);
    pthread_mutexattr_settype(&a, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&lock, &a);
    pthread_mutexattr_destroy(&a);
    rec.title = title;
    rec.pause = (buttons & kPause) ? &pause : nullptr;
    rec.cancel = (buttons & kCancel) ? &cancel : nullptr;
    rec.max = &max;
    rec.pos = &pos;
    rec.mesg = message ? &mesg : nullptr;
    rec.lock = &lock;
    rec.tick = tick;
  }
  ~ProgressCaller() {
    std::free(mesg);
    pthread_mutex_destroy(&lock);
  }
  ProgressCaller(const ProgressCaller &) = delete;
  ProgressCaller &operator=(const ProgressCaller &) = delete;

  // Stores the values under the lock, without asking for a refresh.
  void store(uint32_t new_max, uint32_t new_pos, const char16_t *text = nullptr) {
    pthread_mutex_lock(&lock);
    max = new_max;
    pos = new_pos;
    if (text != nullptr) {
      size_t n = 0;
      while (text[n] != 0) ++n;
      auto *copy = static_cast<char16_t *>(std::malloc((n + 1) * sizeof(char16_t)));
      std::memcpy(copy, text, (n + 1) * sizeof(char16_t));
      std::free(mesg);
      mesg = copy;
    }
    pthread_mutex_unlock(&lock);
  }
  // An update as the plug-in makes it: store, read the flags, ask for a refresh.
  uint8_t update(uint32_t new_max, uint32_t new_pos, const char16_t *text = nullptr) {
    store(new_max, new_pos, text);
    pthread_mutex_lock(&lock);
    const uint8_t flags = (pause ? 1 : 0) | (cancel ? 2 : 0);
    pthread_mutex_unlock(&lock);
    OrvexViewProgressBar_ctrl(1, 0);
    return flags;
  }
  uint8_t flag(const uint8_t &f) {
    pthread_mutex_lock(&lock);
    const uint8_t v = f;
    pthread_mutex_unlock(&lock);
    return v;
  }
  void open() { OrvexViewProgressBar(&rec); }
  static void close() { OrvexViewProgressBar(nullptr); }
};

}  // namespace kx::orvex::test
