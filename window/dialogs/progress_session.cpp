// The progress window's three-thread protocol.
#include "progress_session.h"

#include <algorithm>

#include "gui_thread.h"
#include "progress_window.h"

namespace kx::orvex::dialogs {
namespace {

// The caller's lock over its variables, held only for copies, never across a wait.
class CallerLock {
 public:
  explicit CallerLock(orvex_lock_t *m) : m_(m) { pthread_mutex_lock(m_); }
  ~CallerLock() { pthread_mutex_unlock(m_); }
  CallerLock(const CallerLock &) = delete;
  CallerLock &operator=(const CallerLock &) = delete;

 private:
  orvex_lock_t *m_;
};

// Never destroyed, like the GUI thread that writes it.
struct Shown {
  std::mutex m;
  ProgressShown last;
};
Shown &shown() {
  static Shown *s = new Shown;
  return *s;
}

void record_shown(const ProgressValues &v) {
  Shown &s = shown();
  std::lock_guard lk(s.m);
  s.last.max = v.max;
  s.last.pos = v.pos;
  if (v.has_message) s.last.message = v.message;
  ++s.last.refreshes;
}

// While paused nothing is read; the refresh thread looks again at this pace at the fastest.
constexpr uint32_t kPausedLook = 20;

}  // namespace

ProgressShown progress_last_shown() {
  Shown &s = shown();
  std::lock_guard lk(s.m);
  return s.last;
}

ProgressSession::ProgressSession(const orvex_progressbar_t &request)
    : request_(request),
      title_(request.title ? QString::fromUtf16(request.title) : QString()),
      wait_(request.tick) {}

ProgressSession::~ProgressSession() { stop_refresher(); }

bool ProgressSession::open() {
  auto self = shared_from_this();
  if (!gui::post([self] { self->build(); })) return false;
  std::lock_guard lk(thread_m_);
  if (state_.load() == 0) refresher_ = std::thread([this] { refresh_loop(); });
  return true;
}

void ProgressSession::build() {
  // Closed before it was ever shown: nothing to show.
  if (state_.load() != 0) return;
  ProgressValues first;
  {
    CallerLock lk(request_.lock);
    if (request_.cancel != nullptr) *request_.cancel = 0;
    first.max = *request_.max;
    first.pos = *request_.pos;
    if (request_.mesg != nullptr) {
      first.has_message = true;
      first.message = message_text(*request_.mesg);
    }
  }
  auto *w = new ProgressWindow(title_, request_.pause != nullptr, request_.cancel != nullptr,
                               request_.mesg != nullptr);
  w->show_values(first.max, first.pos);
  if (first.has_message) w->show_message(first.message);
  record_shown(first);
  std::weak_ptr<ProgressSession> weak = weak_from_this();
  QObject::connect(w, &ProgressWindow::pause_clicked, w, [weak] {
    if (auto s = weak.lock()) s->pause_clicked();
  });
  QObject::connect(w, &ProgressWindow::cancel_clicked, w, [weak] {
    if (auto s = weak.lock()) s->cancel();
  });
  // Without a cancel flag the user cannot close the window.
  QObject::connect(w, &ProgressWindow::close_requested, w, [weak] {
    if (auto s = weak.lock()) s->cancel();
  });
  window_ = w;
  gui::place_on_chosen_screen(w);
  w->show();
}

void ProgressSession::wake_refresher() {
  { std::lock_guard lk(handover_m_); }  // a refresh thread between its check and its wait sees it
  handover_cv_.notify_all();
  wake_.set();
}

void ProgressSession::refresh(int32_t cmd, uint32_t opt) {
  if (state_.load() != 0) return;
  if (cmd == 0) wait_.store(opt);
  wake_.set();
}

bool ProgressSession::read_values(ProgressValues &out) {
  CallerLock lk(request_.lock);
  if (request_.pause != nullptr && (*request_.pause & 1) != 0) return false;
  out.max = *request_.max;
  out.pos = *request_.pos;
  if (request_.mesg != nullptr) {
    out.has_message = true;
    out.message = message_text(*request_.mesg);
  }
  return true;
}

void ProgressSession::refresh_loop() {
  bool paused = false;
  for (;;) {
    const uint32_t wait = wait_.load();
    wake_.wait(paused ? std::max(wait, kPausedLook) : wait);
    const uint8_t state = state_.load();
    if (state & kWindowFinished) return;  // cancelled: the window is gone
    ProgressValues values;
    paused = !read_values(values);
    if (!paused) hand_over(std::move(values));
    if (state & kCloseRequested) return;  // that read came after the close: it is the last
    // One copy at a time: the next read waits until the GUI thread has taken this one.
    std::unique_lock lk(handover_m_);
    handover_cv_.wait(lk, [&] { return !apply_queued_ || state_.load() != 0; });
  }
}

void ProgressSession::hand_over(ProgressValues values) {
  {
    std::lock_guard lk(handover_m_);
    pending_ = std::move(values);
    if (apply_queued_) return;
    apply_queued_ = true;
  }
  auto self = shared_from_this();
  if (!gui::post([self] { self->apply(); })) {
    std::lock_guard lk(handover_m_);
    apply_queued_ = false;
  }
}

void ProgressSession::apply() {
  std::optional<ProgressValues> values;
  {
    std::lock_guard lk(handover_m_);
    values.swap(pending_);
    apply_queued_ = false;
  }
  handover_cv_.notify_all();
  if (!values || window_.isNull()) return;
  window_->show_values(values->max, values->pos);
  if (values->has_message) window_->show_message(values->message);
  record_shown(*values);
}

void ProgressSession::pause_clicked() {
  if (request_.pause == nullptr || window_.isNull()) return;
  bool paused;
  QString message;
  {
    CallerLock lk(request_.lock);
    *request_.pause = static_cast<uint8_t>(1 - (*request_.pause & 1));
    paused = *request_.pause != 0;
    if (!paused && request_.mesg != nullptr) message = message_text(*request_.mesg);
  }
  window_->set_paused(paused);
  if (!paused) {
    if (request_.mesg != nullptr) window_->show_message(message);
    wake_.set();  // and the bar at once
  }
}

void ProgressSession::cancel() {
  if (request_.cancel == nullptr || window_.isNull()) return;
  {
    CallerLock lk(request_.lock);
    if (request_.pause != nullptr) *request_.pause = 0;
    *request_.cancel = 1;
  }
  state_.fetch_or(kWindowFinished);
  wake_refresher();
  ProgressWindow *w = window_;
  window_ = nullptr;
  w->allow_close();
  w->hide();
  w->deleteLater();  // we are inside one of its handlers
}

void ProgressSession::stop_refresher() {
  state_.fetch_or(kCloseRequested);
  wake_refresher();
  std::lock_guard lk(thread_m_);
  if (refresher_.joinable()) refresher_.join();
}

void ProgressSession::finish_on_gui() {
  apply();  // the last values read, if the GUI thread has not shown them yet
  gone_.store(true);
  if (window_.isNull()) return;
  ProgressWindow *w = window_;
  window_ = nullptr;
  w->allow_close();
  delete w;
}

void ProgressSession::close() {
  stop_refresher();
  if (gone_.load()) return;  // a stopped GUI thread is not woken again just to hear that
  auto self = shared_from_this();
  if (gui::run_sync([self] { self->finish_on_gui(); })) return;
  // The GUI is stopping: its shutdown destroys the window; wait until it has.
  gui::wait_stopped();
}

}  // namespace kx::orvex::dialogs
