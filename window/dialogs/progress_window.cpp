// Layout of Hlp_ProgressBar, in layout pixels scaled to the screen.
#include "progress_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>

#include "calendar_window.h"
#include "gui_thread.h"
#include "progress_values.h"

namespace kx::orvex::dialogs {
ProgressWindow::ProgressWindow(const QString &title, bool pause, bool cancel, bool message) {
  setObjectName("Hlp_ProgressBar");
  make_tool_window(this);
  setWindowTitle(title);
  setFont(QFont("Arial", 8));
  setFixedSize(layout_rect(0, 0, 304, message ? 131 : 131 - 80).size());

  bar_ = new QProgressBar(this);
  bar_->setObjectName("BAR_RUN");
  bar_->setGeometry(layout_rect(0, 0, 300, 20));
  bar_->setTextVisible(false);
  bar_->setRange(0, 1);
  bar_->setValue(0);

  pause_ = new QPushButton(tr("Pause"), this);
  pause_->setObjectName("BTN_PAUSE");
  pause_->setGeometry(layout_rect(140, 24, 80, 22));
  pause_->setVisible(pause);
  cancel_ = new QPushButton(tr("Cancel"), this);
  cancel_->setObjectName("BTN_CANCEL");
  cancel_->setGeometry(layout_rect(220, 24, 80, 22));
  cancel_->setVisible(cancel);

  message_ = new QPlainTextEdit(this);
  message_->setObjectName("TXT_MESG");
  message_->setGeometry(layout_rect(0, 50, 300, 80));
  message_->setFrameShape(QFrame::NoFrame);
  message_->setReadOnly(true);
  // The text wraps at the box's width, a long word anywhere, so it never scrolls sideways.
  message_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  message_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  message_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  message_->setFocusPolicy(Qt::ClickFocus);
  message_->setContextMenuPolicy(Qt::NoContextMenu);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  message_->viewport()->setCursor(Qt::ArrowCursor);
  // A read-only text box has the window's background.
  QPalette pal = message_->palette();
  pal.setColor(QPalette::Base, palette().color(QPalette::Window));
  message_->setPalette(pal);
  message_->setVisible(message);
  setTabOrder(pause_, cancel_);

  connect(pause_, &QPushButton::clicked, this, &ProgressWindow::pause_clicked);
  connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::cancel_clicked);
}

void ProgressWindow::show_values(uint32_t max, uint32_t pos) {
  const BarRange r = bar_range(max, pos);
  if (bar_->maximum() != r.maximum) bar_->setRange(0, r.maximum);
  bar_->setValue(r.value);
}

void ProgressWindow::show_message(const QString &text) {
  if (text == shown_message_) return;  // keeps the reader's scroll position and selection
  shown_message_ = text;
  message_->setPlainText(text);
}

void ProgressWindow::set_paused(bool paused) {
  pause_->setText(paused ? tr("Resume") : tr("Pause"));
}

void ProgressWindow::closeEvent(QCloseEvent *e) {
  if (closing_allowed_) {
    e->accept();
    return;
  }
  e->ignore();
  emit close_requested();
}

void ProgressWindow::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    if (cancel_->isVisibleTo(this)) emit cancel_clicked();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace kx::orvex::dialogs
