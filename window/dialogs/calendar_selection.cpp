// The calendar's selection rules, apart from any widget.
#include "calendar_selection.h"

#include <algorithm>

namespace kx::orvex::dialogs {

CalendarSelection::CalendarSelection(QDate today, int max_select, QDate min, QDate max)
    : max_select_(std::max(1, max_select)), min_(min), max_(max) {
  pick(today);
}

QDate CalendarSelection::clamp(QDate d) const { return std::clamp(d, min_, max_); }

void CalendarSelection::set_start(QDate d) {
  start_ = clamp(d);
  if (end_ < start_) end_ = start_;
  if (start_.daysTo(end_) >= max_select_) end_ = start_.addDays(max_select_ - 1);
  anchor_ = start_;
  focus_ = end_;
}

void CalendarSelection::set_end(QDate d) {
  end_ = clamp(d);
  if (start_ > end_) start_ = end_;
  if (start_.daysTo(end_) >= max_select_) start_ = end_.addDays(-(max_select_ - 1));
  anchor_ = start_;
  focus_ = end_;
}

void CalendarSelection::pick(QDate d) { start_ = end_ = anchor_ = focus_ = clamp(d); }

void CalendarSelection::extend(QDate d) {
  d = clamp(d);
  const qint64 longest = max_select_ - 1;
  if (d >= anchor_) {
    start_ = anchor_;
    end_ = anchor_.daysTo(d) > longest ? anchor_.addDays(longest) : d;
    focus_ = end_;
  } else {
    end_ = anchor_;
    start_ = d.daysTo(anchor_) > longest ? anchor_.addDays(-longest) : d;
    focus_ = start_;
  }
}

}  // namespace kx::orvex::dialogs
