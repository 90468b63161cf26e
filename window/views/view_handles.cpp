// Handles are kept in a table so that a stale or foreign pointer is refused instead of followed.
#include "view_handles.h"

#include <mutex>
#include <set>

#include "orvex_views.h"

namespace kx::views {
namespace {

struct view_handle {
  std::shared_ptr<platform::Event> done;
};

struct handle_table {
  std::mutex m;
  std::set<view_handle *> live;
};

// Never destroyed: handles may be waited on or closed during process exit.
handle_table &table() {
  static handle_table *t = new handle_table;
  return *t;
}

}  // namespace

std::shared_ptr<platform::Event> event_of(void *h) {
  handle_table &t = table();
  std::lock_guard lk(t.m);
  auto it = t.live.find(static_cast<view_handle *>(h));
  return it == t.live.end() ? nullptr : (*it)->done;
}

void *new_view_handle(std::shared_ptr<platform::Event> done) {
  auto *h = new view_handle{std::move(done)};
  handle_table &t = table();
  std::lock_guard lk(t.m);
  t.live.insert(h);
  return h;
}

}  // namespace kx::views

extern "C" KX_EXPORT int32_t KX_STDCALL OrvexWaitHandle(void *h, uint32_t ms) {
  // The event outlives a close of the handle by another thread while this waits.
  auto done = kx::views::event_of(h);
  return done && done->wait(ms) ? 1 : 0;
}

extern "C" KX_EXPORT void KX_STDCALL OrvexCloseHandle(void *h) {
  auto &t = kx::views::table();
  std::unique_lock lk(t.m);
  auto *handle = static_cast<kx::views::view_handle *>(h);
  if (t.live.erase(handle) == 0) return;
  lk.unlock();
  delete handle;
}
