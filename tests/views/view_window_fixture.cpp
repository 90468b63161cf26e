/*
 * Lets a test thread drive the view windows: work on widgets is handed to the GUI thread with
 * run_sync, which waits until it is done. The three readout callbacks end in one function that
 * notes the point and colour in a shared static log and answers with a text kept there. A test
 * clears the log, moves the mouse and then looks at what arrived. The log has no lock, so read it
 * after the GUI call has returned.
 */
#include "view_window_fixture.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "callbacks.h"
#include "gui_test_main.h"

namespace kx::views::test {
namespace {

// The call is logged before the null answer is chosen, so tests of that answer can still count it.
const char *answer(std::array<uint32_t, 3> xyz, uint8_t r, uint8_t g, uint8_t b) {
  readout_log &l = readouts();
  ++l.calls;
  l.xyz = xyz;
  l.rgb = {r, g, b};
  if (l.answer_null) return nullptr;
  l.text =
      "at " + std::to_string(xyz[0]) + " " + std::to_string(xyz[1]) + " " + std::to_string(xyz[2]);
  return l.text.c_str();
}

}  // namespace

readout_log &readouts() {
  static readout_log l;
  return l;
}

const char *KX_STDCALL readout1(uint32_t x, uint8_t r, uint8_t g, uint8_t b) {
  return answer({x, 0, 0}, r, g, b);
}
const char *KX_STDCALL readout2(uint32_t x, uint32_t y, uint8_t r, uint8_t g, uint8_t b) {
  return answer({x, y, 0}, r, g, b);
}
const char *KX_STDCALL readout3(uint32_t x, uint32_t y, uint32_t z, uint8_t r, uint8_t g,
                                uint8_t b) {
  return answer({x, y, z}, r, g, b);
}

// A failed assertion leaves this function but not its caller, so the test goes on.
void on_gui(const std::function<void()> &fn) { ASSERT_TRUE(orvex::gui::run_sync(fn)); }

QWidget *find_window(const QString &title) {
  // Tries 500 times, 10 ms apart. The sleep is outside run_sync, which leaves the GUI thread free
  // to build the window.
  for (int i = 0; i < 500; ++i) {
    QWidget *found = nullptr;
    orvex::gui::run_sync([&] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title &&
            dynamic_cast<view_window *>(w) != nullptr)
          found = w;
    });
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return nullptr;
}

void move_mouse(QWidget *window, const char *picture, int x, int y) {
  on_gui([&] {
    QWidget *pic = window->findChild<QWidget *>(picture);
    ASSERT_NE(pic, nullptr);
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), pic->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pic, &e);
  });
}

void click(QWidget *window, const char *button) {
  on_gui([&] {
    auto *b = window->findChild<QPushButton *>(button);
    ASSERT_NE(b, nullptr) << button;
    b->click();
  });
}

QString readout_text(QWidget *window) {
  QString text;
  on_gui([&] { text = window->findChild<QPlainTextEdit *>("Txt_Mesg")->toPlainText(); });
  return text;
}

}  // namespace kx::views::test
