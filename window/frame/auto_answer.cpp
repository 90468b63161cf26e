#include "auto_answer.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <mutex>

#include "orvex_api.h"

namespace kx::orvex::gui {
namespace {

struct Arming {
  std::mutex m;
  uint32_t delay_ms = 0;
  int32_t left = 0;  // negative: no limit
};

Arming &arming() {
  static Arming *a = new Arming;  // dialogs may still open during exit
  return *a;
}

// How long an answered dialog may take to close before it is cancelled instead (a file dialog
// with no name typed, say, takes no answer).
constexpr int kGraceMs = 1500;

bool usable(const QPushButton *b) { return b->isVisible() && b->isEnabled(); }

// What a user would do: the default button, else the OK button, else Enter where the focus is.
void press_ok(QDialog *d) {
  const auto buttons = d->findChildren<QPushButton *>();
  for (QPushButton *b : buttons) {
    if (b->isDefault() && usable(b)) return b->click();
  }
  for (QPushButton *b : buttons) {
    if (b->objectName() == QLatin1String("BTN_OK") && usable(b)) return b->click();
  }
  QWidget *target = d->focusWidget() != nullptr ? d->focusWidget() : d;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
  if (QPointer<QWidget> alive(target); alive) QCoreApplication::sendEvent(target, &release);
}

bool opened_by(const QWidget *w, const QWidget *d) {
  for (const QWidget *p = w->parentWidget(); p != nullptr; p = p->parentWidget())
    if (p == d) return true;
  return false;
}

// The dialog is still open after its answer: it is cancelled, and whatever it opened on top of
// itself (a question box) first, so that nested loops unwind before the dialog itself goes.
void give_up(const QPointer<QDialog> &d) {
  if (!d || !d->isVisible()) return;
  std::fprintf(stderr, "ORVEX32: the dialog \"%s\" did not take its current value; cancelled\n",
               d->windowTitle().toUtf8().constData());
  for (QWidget *w : QApplication::topLevelWidgets()) {
    auto *box = qobject_cast<QDialog *>(w);
    if (box != nullptr && box != d && box->isVisible() && opened_by(box, d)) box->reject();
  }
  QTimer::singleShot(0, d, [d] {
    if (d && d->isVisible()) d->reject();
  });
}

}  // namespace

void arm_auto_answer(uint32_t delay_ms, int32_t count) {
  Arming &a = arming();
  std::lock_guard lk(a.m);
  a.delay_ms = delay_ms;
  a.left = count;
}

void auto_answer_new(const std::vector<QPointer<QWidget>> &windows) {
  Arming &a = arming();
  for (const QPointer<QWidget> &w : windows) {
    auto *d = qobject_cast<QDialog *>(w.data());
    if (d == nullptr) continue;
    uint32_t delay = 0;
    {
      std::lock_guard lk(a.m);
      if (a.left == 0) return;
      if (a.left > 0) --a.left;
      delay = a.delay_ms;
    }
    QPointer<QDialog> p(d);
    QTimer::singleShot(std::chrono::milliseconds(delay), d, [p] {
      if (!p || !p->isVisible()) return;
      // Set first: pressing may run a question box's own loop before it returns.
      QTimer::singleShot(kGraceMs, p, [p] { give_up(p); });
      press_ok(p);
    });
  }
}

}  // namespace kx::orvex::gui

extern "C" KX_EXPORT void KX_STDCALL OrvexHostAutoAnswer(uint32_t delay_ms, int32_t count) {
  kx::orvex::gui::arm_auto_answer(delay_ms, count);
}
