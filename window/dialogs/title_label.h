// A label for a caller's text of any length: it wraps at words, breaks a word longer than the
// line anywhere, and shows at most a few lines, the last one elided (the whole text is its tool
// tip). text() is the whole text.
#pragma once

#include <QLabel>
#include <QStringList>

namespace kx::orvex::dialogs {

class TitleLabel : public QLabel {
 public:
  TitleLabel(const QString &text, int max_lines, QWidget *parent);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  // The lines shown at this width, the last one elided when the text goes on.
  QStringList lines_for(int width) const;

  int max_lines_;
};

}  // namespace kx::orvex::dialogs
