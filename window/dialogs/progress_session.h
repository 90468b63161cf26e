// One open progress window: the caller's record, the refresh thread that reads the caller's
// variables under the caller's lock, and the window on the GUI thread that shows them.
//
// Threads: the caller writes its variables under its lock and asks for refreshes (a signal,
// never a wait on the GUI thread); the refresh thread wakes every `wait` ms or when asked,
// copies the values under the lock and hands the copy to the GUI thread, one at a time, so
// requests collapse; the GUI thread shows copies and runs Pause and Cancel, which write the
// caller's flags under the lock. Closing stops the refresh thread after one last read, shows
// that read and destroys the window before it returns.
#pragma once

#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "orvex_dialogs.h"
#include "progress_values.h"
#include "sync.h"

namespace kx::orvex::dialogs {

class ProgressWindow;

class ProgressSession : public std::enable_shared_from_this<ProgressSession> {
 public:
  explicit ProgressSession(const orvex_progressbar_t &request);
  ~ProgressSession();
  ProgressSession(const ProgressSession &) = delete;
  ProgressSession &operator=(const ProgressSession &) = delete;

  // Queues the window and starts the refresh thread; false when no window can be shown.
  bool open();
  // cmd 0 also sets the refresh interval to opt. Nothing once the window is closing or gone.
  void refresh(int32_t cmd, uint32_t opt);
  // Returns once the window is gone and nothing reads the caller's variables any more.
  // From any thread, any number of times.
  void close();
  // True once the user cancelled or a close was asked for.
  bool ending() const { return state_.load() != 0; }

 private:
  static constexpr uint8_t kCloseRequested = 1;
  static constexpr uint8_t kWindowFinished = 2;

  std::atomic<bool> gone_{false};  // the window has been destroyed for good

  void build();  // GUI thread
  void refresh_loop();
  bool read_values(ProgressValues &out);
  void hand_over(ProgressValues values);
  void apply();  // GUI thread
  void pause_clicked();
  void cancel();
  void finish_on_gui();
  void stop_refresher();
  void wake_refresher();

  const orvex_progressbar_t request_;
  const QString title_;
  kx::platform::Event wake_{false};
  std::atomic<uint8_t> state_{0};
  std::atomic<uint32_t> wait_;
  std::mutex thread_m_;  // guards starting and joining the refresh thread
  std::thread refresher_;

  // Values read by the refresh thread and not yet shown.
  std::mutex handover_m_;
  std::condition_variable handover_cv_;
  std::optional<ProgressValues> pending_;
  bool apply_queued_ = false;

  QPointer<ProgressWindow> window_;  // GUI thread only
};

// What the window showed last and how many times it was refreshed, for tests.
struct ProgressShown {
  uint32_t max = 0;
  uint32_t pos = 0;
  QString message;
  uint64_t refreshes = 0;
};
ProgressShown progress_last_shown();

}  // namespace kx::orvex::dialogs
