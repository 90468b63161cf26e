// Hlp_ProgressBar: the bar, Pause and Cancel, and the message; it only shows values and
// reports the user's clicks, the session decides what they do.
#pragma once

#include <QWidget>
#include <cstdint>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kx::orvex::dialogs {

class ProgressWindow : public QWidget {
  Q_OBJECT

 public:
  ProgressWindow(const QString &title, bool pause, bool cancel, bool message);

  void show_values(uint32_t max, uint32_t pos);
  void show_message(const QString &text);
  void set_paused(bool paused);
  // Lets the next close through without asking (the caller's close, or shutdown).
  void allow_close() { closing_allowed_ = true; }

 signals:
  void pause_clicked();
  void cancel_clicked();
  // The close box or the system menu; refused here, the session decides.
  void close_requested();

 protected:
  void closeEvent(QCloseEvent *e) override;
  // Escape is the Cancel button's key, as in any dialog.
  void keyPressEvent(QKeyEvent *e) override;

 private:
  QProgressBar *bar_;
  QPushButton *pause_;
  QPushButton *cancel_;
  QPlainTextEdit *message_;
  QString shown_message_;
  bool closing_allowed_ = false;
};

}  // namespace kx::orvex::dialogs
