#include "zip_handle.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <new>
#include <type_traits>
#include <unordered_set>

#include "handoff_event.h"
#include "sync.h"

namespace kx::zip {
namespace {

// Handles that are open. A stale or foreign pointer is refused instead of being followed.
class HandleRegistry {
 public:
  void add(zip_ctl_t *p) {
    std::lock_guard lock(mutex_);
    live_.insert(p);
  }
  bool contains(zip_ctl_t *p) {
    std::lock_guard lock(mutex_);
    return live_.count(p) != 0;
  }
  bool remove(zip_ctl_t *p) {
    std::lock_guard lock(mutex_);
    return live_.erase(p) != 0;
  }

 private:
  std::mutex mutex_;
  std::unordered_set<zip_ctl_t *> live_;
};

HandleRegistry &registry() {
  static HandleRegistry *r = new HandleRegistry;  // never destroyed: workers may outlive statics
  return *r;
}

HandoffEvent &req_event(zip_ctl_t *p) { return *static_cast<HandoffEvent *>(p->h_req); }
HandoffEvent &ret_event(zip_ctl_t *p) { return *static_cast<HandoffEvent *>(p->h_ret); }
platform::ThreadHandle *thread_of(zip_ctl_t *p) {
  return static_cast<platform::ThreadHandle *>(p->h_thread);
}

// Returns the worker's close_error.
int release(zip_ctl_t *p) {
  delete thread_of(p);  // joins
  delete static_cast<HandoffEvent *>(p->h_req);
  delete static_cast<HandoffEvent *>(p->h_ret);
  Handle &h = handle_of(p);
  if (h.destroy_owned) h.destroy_owned(h.owned);
  const int err = h.close_error;
  delete &h;
  return err;
}

// Waits for the reply to a request posted without waiting.
void collect(zip_ctl_t *p) {
  Handle &h = handle_of(p);
  if (!h.in_flight) return;
  ret_event(p).wait();
  h.in_flight = false;
}

// Creates the events and starts fn; waits for its first reply. False (everything released)
// when that fails.
bool start_worker(zip_ctl_t *p, WorkerFn fn) {
  p->h_req = new (std::nothrow) HandoffEvent;
  p->h_ret = new (std::nothrow) HandoffEvent;
  if (!p->h_req || !p->h_ret) {
    release(p);
    return false;
  }
  p->status = 0;
  try {
    p->h_thread = new platform::ThreadHandle([p, fn] { fn(p); });
  } catch (...) {
    release(p);
    return false;
  }
  ret_event(p).wait();
  if (p->status == 0) {
    const int err = handle_of(p).error;
    release(p);
    if (err != 0) errno = err;
    return false;
  }
  return true;
}

}  // namespace

zip_ctl_t *open_handle(const wchar16_t *zip_filename, int32_t cmd, void *io, WorkerFn fn) {
  // The caller's zip_ctl_t* is the handle's address: ctl comes first. Clang 14 does not count
  // libstdc++'s unique_ptr as standard-layout, so it cannot take offsetof here.
  static_assert(!std::is_polymorphic_v<Handle> && std::is_standard_layout_v<zip_ctl_t>);
#if !defined(__clang__)
  static_assert(std::is_standard_layout_v<Handle> && offsetof(Handle, ctl) == 0);
#endif
  auto *h = new (std::nothrow) Handle();
  if (!h) return nullptr;
  h->ahead.reset(new (std::nothrow) Lookahead);
  if (!h->ahead) {
    delete h;
    return nullptr;
  }
  zip_ctl_t *p = &h->ctl;
  p->zip_filename = zip_filename;
  p->cmd = cmd;
  p->io = io;
  if (!start_worker(p, fn)) return nullptr;
  // The caller's strings are not ours to keep.
  p->zip_filename = nullptr;
  p->io = nullptr;
  registry().add(p);
  return p;
}

zip_ctl_t *adopt_handle(void *owned, void (*destroy)(void *), WorkerFn fn) {
  auto *h = new (std::nothrow) Handle();
  if (!h) {
    destroy(owned);
    return nullptr;
  }
  h->owned = owned;
  h->destroy_owned = destroy;
  zip_ctl_t *p = &h->ctl;
  if (fn && !start_worker(p, fn)) return nullptr;
  registry().add(p);
  return p;
}

void send_lines(zip_ctl_t *p) {
  collect(p);  // the block in flight is about to be reused
  post(p, ZIP_CMD_WRITE_LINE, const_cast<LineBlock *>(handle_of(p).lines->seal()));
}

bool is_open(zip_ctl_t *p) { return p && registry().contains(p); }

int64_t request(zip_ctl_t *p, int32_t cmd, void *io) {
  if (!is_open(p)) return 0;
  if (!p->h_thread) {  // a handle without a worker serves what it can on the caller's side
    errno = EINVAL;
    return 0;
  }
  collect(p);
  p->io = io;
  p->cmd = cmd;
  p->status = 0;
  handle_of(p).request_pending.store(true, std::memory_order_release);
  req_event(p).set();
  ret_event(p).wait();
  p->io = nullptr;
  if (p->status == 0) errno = handle_of(p).error;
  return p->status;
}

void post(zip_ctl_t *p, int32_t cmd, void *io) {
  collect(p);
  p->io = io;
  p->cmd = cmd;
  p->status = 0;
  handle_of(p).in_flight = true;
  handle_of(p).request_pending.store(true, std::memory_order_release);
  req_event(p).set();
}

void close_handle(zip_ctl_t *p) {
  if (!p || !registry().remove(p)) return;
  const int saved = errno;
  Handle &h = handle_of(p);
  if (h.lines && !h.lines->empty() && thread_of(p) && !thread_of(p)->finished()) {
    send_lines(p);
  }
  collect(p);  // a worker ends only when told to, so a posted request is always answered
  if (thread_of(p) && !thread_of(p)->finished()) {
    p->io = nullptr;
    p->cmd = ZIP_CMD_CLOSE;
    handle_of(p).request_pending.store(true, std::memory_order_release);
    req_event(p).set();
  }
  const int err = release(p);
  errno = err != 0 ? err : saved;
}

void reply(zip_ctl_t *p, int64_t status, int error) {
  handle_of(p).error = error;
  p->status = status;
  ret_event(p).set();
}

void after_take(zip_ctl_t *p) {
  Handle &h = handle_of(p);
  if (h.ahead->size() <= h.ahead->limit() / 2 && h.parked_full.load(std::memory_order_relaxed) &&
      h.parked_full.exchange(false, std::memory_order_acq_rel))
    req_event(p).set();
}

int32_t wait_request_or_nudge(zip_ctl_t *p) {
  req_event(p).wait();
  if (handle_of(p).request_pending.exchange(false, std::memory_order_acq_rel)) return p->cmd;
  return kNudge;
}

int32_t wait_request(zip_ctl_t *p) {
  for (;;) {
    const int32_t cmd = wait_request_or_nudge(p);
    if (cmd != kNudge) return cmd;
  }
}

void serve_exhausted(zip_ctl_t *p, int error) {
  while (wait_request(p) != ZIP_CMD_CLOSE) reply(p, 0, error);
}

}  // namespace kx::zip
