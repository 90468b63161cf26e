#include "title_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace kx::orvex::dialogs {

TitleLabel::TitleLabel(const QString &text, int max_lines, QWidget *parent)
    : QLabel(text, parent), max_lines_(std::max(1, max_lines)) {
  setTextFormat(Qt::PlainText);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  if (text.size() > 80) setToolTip(text);
}

QStringList TitleLabel::lines_for(int width) const {
  QStringList out;
  const QString whole = text();
  if (whole.isEmpty() || width <= 0) return out;
  QTextLayout layout(whole, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    if (out.size() + 1 == max_lines_) {
      // The last line shown takes the rest of the text, elided.
      const QString rest = whole.mid(line.textStart()).simplified();
      out << QFontMetrics(font()).elidedText(rest, Qt::ElideRight, width);
      break;
    }
    out << whole.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return out;
}

int TitleLabel::heightForWidth(int width) const {
  const int m = contentsMargins().left() + contentsMargins().right();
  const auto n = static_cast<int>(std::max<qsizetype>(1, lines_for(width - m).size()));
  return n * QFontMetrics(font()).lineSpacing() + contentsMargins().top() +
         contentsMargins().bottom();
}

QSize TitleLabel::sizeHint() const {
  const QFontMetrics fm(font());
  const int w = std::min(fm.horizontalAdvance(text()), fm.averageCharWidth() * 40) +
                contentsMargins().left() + contentsMargins().right();
  return {w, heightForWidth(w)};
}

QSize TitleLabel::minimumSizeHint() const {
  const QFontMetrics fm(font());
  return {fm.averageCharWidth() * 4, fm.lineSpacing()};
}

void TitleLabel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QRect r = contentsRect();
  const QFontMetrics fm(font());
  int y = r.top() + fm.ascent();
  p.setPen(palette().color(foregroundRole()));
  for (const QString &line : lines_for(r.width())) {
    if (y - fm.ascent() >= r.bottom()) break;
    p.drawText(r.left(), y, line);
    y += fm.lineSpacing();
  }
}

}  // namespace kx::orvex::dialogs
