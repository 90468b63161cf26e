// The caller/worker protocol of a zip handle: open, request, reply, close.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "line_batch.h"
#include "lookahead.h"
#include "orvex_zip.h"

namespace kx::zip {

// Request records, built on the caller's stack for one call and pointed to by io.
struct zip_rd_t {
  const wchar16_t *path;  // entry path (read at open)
  int32_t size;           // bytes wanted
  void *buf;              // bytes out (may be null); for a line request it receives the line
  int32_t bom;            // detect a byte-order mark
  int32_t cp;             // code page
};

// A line writer's request (command 7) points to a LineBlock instead: many lines, encoded on the
// caller's thread.
struct zip_wr_t {
  const wchar16_t *path;  // entry path (read at open)
  int32_t size;           // bytes given
  const void *buf;        // bytes, or the wide line
  int32_t level;          // compression level index
  int32_t cp;             // code page
};

// What a handle carries besides the record that callers see (which comes first, so that the
// handle pointer is the record's address).
struct Handle {
  zip_ctl_t ctl{};
  // Results made ready by the worker; only handles opened by open_handle have one.
  std::unique_ptr<Lookahead> ahead;
  // The request whose results the ring holds (set by the worker before its first reply).
  int32_t ahead_cmd = -1;
  // Set with each request, so that the worker can tell a request from a nudge.
  std::atomic<bool> request_pending{false};
  // The worker stopped at a full ring and waits for a nudge or a request.
  std::atomic<bool> parked_full{false};
  // Listing: the index of the entry last handed to the caller, -1 before the first and after
  // the end. Written by whichever side hands the entry over, while the other waits.
  int64_t current = -1;
  // Byte reader: the first bytes of the entry, decoded by the opener, which the caller takes
  // without a round trip. With head_final they are all the entry has, and head_error is the
  // errno value of its end (0 when it checked out). Only the caller's side touches them.
  std::string head;
  size_t head_at = 0;
  bool head_final = false;
  int head_error = 0;
  // What the opener prepared on its own thread (see adopt_handle), released with the handle.
  void *owned = nullptr;
  void (*destroy_owned)(void *) = nullptr;
  // The errno value that goes with the worker's reply (0 with a normal end); the caller's
  // thread takes it over with a reply of 0.
  int error = 0;
  // Line reader: the block of lines the caller takes its lines from, and the next of them.
  Prepared lines_in;
  size_t line_at = 0;
  // Line writer: the caller's block of encoded lines (see LineBatch).
  std::unique_ptr<LineBatch> lines;
  // A request was posted without waiting for its reply (caller's side only).
  bool in_flight = false;
  // A writer's failure to complete the archive, set by the worker before it ends; the caller's
  // errno after Zip_Close.
  int close_error = 0;
};

inline Handle &handle_of(zip_ctl_t *p) { return *reinterpret_cast<Handle *>(p); }

using WorkerFn = void (*)(zip_ctl_t *p);

// Starts a handle whose worker runs fn; cmd and io are what the worker reads while it opens.
// Null when the worker reports failure (it has then ended; errno is then its error value, when
// it gave one) or resources run out.
zip_ctl_t *open_handle(const wchar16_t *zip_filename, int32_t cmd, void *io, WorkerFn fn);

// Starts a handle over a resource the caller opened on its own thread: owned is released with
// destroy when the handle is (also when this fails). fn, the worker, finds it in
// handle_of(p).owned; without fn the handle has no worker, and the caller's side serves every
// call (requests are refused). Null when resources run out or the worker reports failure.
zip_ctl_t *adopt_handle(void *owned, void (*destroy)(void *), WorkerFn fn);

// Posts one request and returns the worker's reply; 0 for a handle that is not open. A reply
// of 0 sets errno to the worker's error value (0 at a normal end).
int64_t request(zip_ctl_t *p, int32_t cmd, void *io);

// Posts a request without waiting for its reply; the next request (or the close) collects it
// first, so one request at a time is in flight. io must live until then.
void post(zip_ctl_t *p, int32_t cmd, void *io);

// Line writer: sends the filled block (once the one before it is done with).
void send_lines(zip_ctl_t *p);

// True for a handle returned by open_handle and not yet closed.
bool is_open(zip_ctl_t *p);

// Ends the worker and releases the handle; ignores null and unknown handles. A line writer's
// last block goes to the worker first. errno is the writer's close_error when it has one, and
// is left alone otherwise.
void close_handle(zip_ctl_t *p);

// After the caller took a result from the ring: wakes a worker parked at a full ring once
// half of it is drained.
void after_take(zip_ctl_t *p);

// Worker side. error is the errno value that goes with the reply.
void reply(zip_ctl_t *p, int64_t status, int error = 0);
int32_t wait_request(zip_ctl_t *p);
// As wait_request, but returns kNudge when woken to go on filling the ring.
constexpr int32_t kNudge = -1;
int32_t wait_request_or_nudge(zip_ctl_t *p);
// After a failure: answers every request with 0 and error until the handle is closed.
void serve_exhausted(zip_ctl_t *p, int error = 0);

// For the workers with a ring: refill() fills it and returns true when it stopped at a full
// ring with more to come. Fills, waits for a request (going on filling when nudged) and
// returns its command.
template <typename Refill>
int32_t fill_and_wait(zip_ctl_t *p, Refill refill) {
  Handle &h = handle_of(p);
  for (;;) {
    if (refill()) {
      h.parked_full.store(true, std::memory_order_release);
      if (h.ahead->size() <= h.ahead->limit() / 2) {  // drained while it was being filled
        h.parked_full.store(false, std::memory_order_relaxed);
        continue;
      }
    }
    const int32_t cmd = wait_request_or_nudge(p);
    h.parked_full.store(false, std::memory_order_relaxed);
    if (cmd != kNudge) return cmd;
  }
}

}  // namespace kx::zip
