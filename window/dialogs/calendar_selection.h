// The calendar's selection: a run of consecutive days inside the limits, at most max_select
// long, grown from an anchor by dragging, Shift+click or Shift+arrow keys.
#pragma once

#include <QDate>

namespace kx::orvex::dialogs {

class CalendarSelection {
 public:
  // The selection starts as the single day today, moved inside the limits.
  CalendarSelection(QDate today, int max_select, QDate min, QDate max);

  // Setting one end keeps the run in order and no longer than allowed by moving the other end.
  void set_start(QDate d);
  void set_end(QDate d);

  // A plain click: the one day d (moved inside the limits), which becomes the anchor.
  void pick(QDate d);
  // Drag or Shift+click: from the anchor towards d, cut to the longest run allowed.
  void extend(QDate d);

  QDate start() const { return start_; }
  QDate end() const { return end_; }
  // The end that moves with the keyboard and the mouse.
  QDate focus() const { return focus_; }
  QDate min() const { return min_; }
  QDate max() const { return max_; }
  bool selectable(QDate d) const { return d >= min_ && d <= max_; }
  bool contains(QDate d) const { return d >= start_ && d <= end_; }

 private:
  QDate clamp(QDate d) const;

  int max_select_;
  QDate min_, max_;
  QDate start_, end_, anchor_, focus_;
};

}  // namespace kx::orvex::dialogs
