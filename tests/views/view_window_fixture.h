// Driving the view windows from a test thread: open a view through its entry, find its window,
// move the mouse over the picture, set controls and read what the readout callback saw.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_service.h"
#include "gui_thread.h"
#include "orvex_views.h"
#include "view_1d_window.h"
#include "view_2d_window.h"
#include "view_3d_window.h"

namespace kx::views::test {

// What the readout callbacks were last called with, and how often.
struct readout_log {
  int calls = 0;
  std::array<uint32_t, 3> xyz{};
  std::array<uint8_t, 3> rgb{};
  bool answer_null = false;  // the callbacks return null instead of a text
  std::string text;          // the text they return
};
readout_log &readouts();

const char *KX_STDCALL readout1(uint32_t x, uint8_t r, uint8_t g, uint8_t b);
const char *KX_STDCALL readout2(uint32_t x, uint32_t y, uint8_t r, uint8_t g, uint8_t b);
const char *KX_STDCALL readout3(uint32_t x, uint32_t y, uint32_t z, uint8_t r, uint8_t g,
                                uint8_t b);

// Runs fn on the GUI thread and waits for it.
void on_gui(const std::function<void()> &fn);

// The window of class W whose caption is `title`, once it is shown (null after 5 s).
QWidget *find_window(const QString &title);

// A request, its elements and its handle, kept together for one test.
template <class Request>
struct open_view_t {
  Request rec{};
  std::vector<orvex_view1s_t> elements;
  std::u16string title;
  void *handle = nullptr;
  QWidget *window = nullptr;
};

// Opens the view and finds its window; `title` must be unique in the test.
template <class Request, class Fn, class Readout>
void open(open_view_t<Request> &v, Fn entry, Readout readout, const std::u16string &title) {
  v.title = title;
  v.rec.title = v.title.c_str();
  v.rec.count = uint32_t(v.elements.size());
  v.rec.elements = v.elements.empty() ? nullptr : v.elements.data();
  v.rec.readout = readout;
  v.handle = entry(&v.rec);
  ASSERT_NE(v.handle, nullptr);
  v.window = find_window(QString::fromStdU16String(title));
  ASSERT_NE(v.window, nullptr);
}

template <class T>
T *child(QWidget *w, const char *name) {
  T *c = w->findChild<T *>(name);
  EXPECT_NE(c, nullptr) << name;
  return c;
}

// Moves the mouse to (x, y) on the named picture box and lets the window handle it.
void move_mouse(QWidget *window, const char *picture, int x, int y);
void click(QWidget *window, const char *button);
// The text of Txt_Mesg.
QString readout_text(QWidget *window);

}  // namespace kx::views::test
