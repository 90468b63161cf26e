// The three set_progressbar functions: one progress window at a time over module-wide values
// that the window reads under the record's lock.
#include <pthread.h>

#include <cstring>

#include "dialog_functions.h"
#include "orvex_dialogs.h"
#include "plugin_state.h"

namespace kx::bridge {
namespace {

struct Progress {
  orvex_progressbar_t record{};
  orvex_lock_t lock;
  uint8_t pause = 0;
  uint8_t cancel = 0;
  uint32_t max = 0;
  uint32_t pos = 0;
  wchar16_t *message = nullptr;  // host heap
  wchar16_t *title = nullptr;    // host heap
  bool open = false;
};

Progress g_progress;

class Locked {
 public:
  Locked() { pthread_mutex_lock(&g_progress.lock); }
  ~Locked() { pthread_mutex_unlock(&g_progress.lock); }
  Locked(const Locked &) = delete;
  Locked &operator=(const Locked &) = delete;
};

// Frees the texts once no window reads them any more.
void release_texts() {
  Velloc_free(g_progress.message);
  Velloc_free(g_progress.title);
  g_progress.message = nullptr;
  g_progress.title = nullptr;
}

// Closes the window, then frees what it read. The dialog table is gone only after the window
// library was unloaded, which closed every window first.
void close_window() {
  if (!g_progress.open) return;
  if (const OrvexDialogAPI_t *api = orvex_dialog()) api->OrvexViewProgressBar(nullptr);
  pthread_mutex_destroy(&g_progress.lock);
  release_texts();
  std::memset(&g_progress.record, 0, sizeof g_progress.record);
  g_progress.open = false;
}

// A script that ends with the window open: close it before this module's memory goes.
__attribute__((destructor)) void close_at_unload() { close_window(); }

}  // namespace

void progress_open(const velloc_string *title, const velloc_string *mesg, uint32_t max,
                   uint32_t pos, uint8_t buttons, uint32_t tick) {
  // One window at a time: a second open replaces the first.
  close_window();
  Progress &p = g_progress;
  std::memset(&p.record, 0, sizeof p.record);
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&p.lock, &attr);
  pthread_mutexattr_destroy(&attr);
  p.record.lock = &p.lock;
  p.title = Velloc_str2wc(title);
  p.record.title = p.title;
  p.pause = 0;
  p.cancel = 0;
  if (buttons & 1) p.record.pause = &p.pause;
  if (buttons & 2) p.record.cancel = &p.cancel;
  p.max = max;
  p.pos = pos;
  p.record.max = &p.max;
  p.record.pos = &p.pos;
  p.record.tick = tick;
  p.message = Velloc_str2wc(mesg);
  p.record.mesg = &p.message;
  p.open = true;
  orvex_dialog()->OrvexViewProgressBar(&p.record);
}

uint8_t progress_update(const velloc_string *mesg, uint32_t max, uint32_t pos) {
  Progress &p = g_progress;
  if (!p.open) return 0;
  // Converted before the lock is taken: the window waits for the lock, never for the host.
  wchar16_t *text = Velloc_str2wc(mesg);
  wchar16_t *old = nullptr;
  uint8_t result = 0;
  {
    Locked hold;
    p.max = max;
    p.pos = pos;
    old = p.message;
    p.message = text;
    if (p.pause != 0) result |= 1;
    if (p.cancel != 0) result |= 2;
  }
  Velloc_free(old);
  orvex_dialog()->OrvexViewProgressBar_ctrl(1, 0);
  return result;
}

void progress_close() { close_window(); }

}  // namespace kx::bridge
