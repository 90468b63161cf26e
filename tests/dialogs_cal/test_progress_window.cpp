// The progress window driven by a C-style caller: opening and closing, refreshes on request
// and by the clock, Pause, Cancel, the refused close box, values past the bar's int range,
// bad records, and a million updates racing Pause, Cancel and the close.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <atomic>
#include <future>

#include "gui_test_main.h"
#include "progress_caller.h"
#include "progress_session.h"
#include "window_driver.h"

namespace {

using namespace kx::orvex;
using namespace kx::orvex::test;
using dialogs::progress_last_shown;

constexpr const char *kWindow = "Hlp_ProgressBar";

QProgressBar *bar(QWidget *w) { return w->findChild<QProgressBar *>("BAR_RUN"); }
QPlainTextEdit *text_box(QWidget *w) { return w->findChild<QPlainTextEdit *>("TXT_MESG"); }
QPushButton *button(QWidget *w, const char *name) { return w->findChild<QPushButton *>(name); }

// Runs fn on the window while it is on screen; false when it is not.
bool on_window(const std::function<void(QWidget *)> &fn) { return with_window(kWindow, fn); }

bool shows(int max, int value, const QString *text = nullptr) {
  return eventually([&] {
    QWidget *w = visible_window(kWindow);
    if (w == nullptr) return false;
    if (bar(w)->maximum() != max || bar(w)->value() != value) return false;
    return text == nullptr || text_box(w)->toPlainText() == *text;
  });
}

// Fails the run instead of hanging it when the protocol deadlocks.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock lk(m_);
          if (!cv_.wait_for(lk, limit, [this] { return done_; })) {
            std::fputs("progress window test: deadlock\n", stderr);
            std::abort();
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lk(m_);
      done_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
  std::thread thread_;
};

TEST(ProgressWindow, OpensAtOnceShowsUpdatesAndIsGoneWhenCloseReturns) {
  ProgressCaller c(u"Copying", kPause | kCancel, 50);
  c.store(200, 50, u"Working\r\nline two");
  c.cancel = 7;  // cleared when the window opens
  c.open();
  const QString first = "Working\nline two";
  ASSERT_TRUE(shows(200, 50, &first));
  EXPECT_EQ(c.flag(c.cancel), 0);
  ASSERT_TRUE(on_window([&](QWidget *w) {
    EXPECT_EQ(w->windowTitle(), "Copying");
    EXPECT_TRUE(button(w, "BTN_PAUSE")->isVisible());
    EXPECT_TRUE(button(w, "BTN_CANCEL")->isVisible());
    EXPECT_TRUE(text_box(w)->isVisible());
    EXPECT_TRUE(text_box(w)->isReadOnly());
    EXPECT_EQ(text_box(w)->focusPolicy() & Qt::TabFocus, 0);
  }));
  EXPECT_EQ(c.update(200, 120, u"Step 2"), 0);
  const QString second = "Step 2";
  EXPECT_TRUE(shows(200, 120, &second));
  c.update(200, 999);  // past the maximum: a full bar
  EXPECT_TRUE(shows(200, 200));
  c.close();
  EXPECT_FALSE(window_visible(kWindow));
  OrvexViewProgressBar_ctrl(1, 0);  // nothing open: nothing happens
  c.close();
}

TEST(ProgressWindow, LayoutWithAndWithoutTheMessageArea) {
  const double s = gui::layout_scale();
  auto at = [s](int x, int y, int w, int h) {
    return QRect(qRound(x * s), qRound(y * s), qRound(w * s), qRound(h * s));
  };
  for (const bool message : {true, false}) {
    SCOPED_TRACE(message ? "message" : "no message");
    ProgressCaller c(u"Layout", kPause | kCancel, 50, message);
    c.store(10, 1, u"text");
    c.open();
    ASSERT_TRUE(on_window([&](QWidget *w) {
      EXPECT_EQ(w->size(), QSize(qRound(304 * s), qRound((message ? 131 : 51) * s)));
      EXPECT_EQ(text_box(w)->isVisible(), message);
      EXPECT_EQ(bar(w)->geometry(), at(0, 0, 300, 20));
      EXPECT_EQ(button(w, "BTN_PAUSE")->geometry(), at(140, 24, 80, 22));
      EXPECT_EQ(button(w, "BTN_CANCEL")->geometry(), at(220, 24, 80, 22));
      EXPECT_EQ(text_box(w)->geometry(), at(0, 50, 300, 80));
      EXPECT_EQ(w->font().family(), "Arial");
      EXPECT_EQ(w->font().pointSize(), 8);
      EXPECT_TRUE(w->windowFlags() & Qt::Tool);
      EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    }));
    c.close();
  }
}

TEST(ProgressWindow, WithoutCancelFlagTheCloseBoxIsRefused) {
  ProgressCaller c(u"Stays", 0, 50);
  c.store(10, 3);
  c.open();
  ASSERT_TRUE(on_window([&](QWidget *w) {
    EXPECT_FALSE(button(w, "BTN_PAUSE")->isVisible());
    EXPECT_FALSE(button(w, "BTN_CANCEL")->isVisible());
    EXPECT_FALSE(w->close());
  }));
  EXPECT_TRUE(window_visible(kWindow));
  c.close();
  EXPECT_FALSE(window_visible(kWindow));
}

TEST(ProgressWindow, TheCloseBoxWithACancelFlagCancels) {
  ProgressCaller c(u"Closable", kCancel, 50);
  c.store(10, 3);
  c.open();
  ASSERT_TRUE(on_window([&](QWidget *w) { w->close(); }));
  EXPECT_FALSE(window_visible(kWindow));
  EXPECT_EQ(c.flag(c.cancel), 1);
  EXPECT_EQ(c.update(10, 4), 2);  // the update after a cancel reports it and changes nothing
  c.close();
}

// Escape, wherever the focus is in the window, cancels as the Cancel button does; without a
// Cancel button it does nothing.
TEST(ProgressWindow, EscapeCancelsLikeTheCancelButton) {
  const struct {
    int flags;
    bool focus_on_text;
    bool cancels;
  } cases[] = {{kCancel, false, true}, {kPause | kCancel, true, true}, {kPause, false, false}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.flags);
    ProgressCaller c(u"Escape", k.flags, 50);
    c.store(10, 3);
    c.open();
    ASSERT_TRUE(on_window([&](QWidget *w) {
      QWidget *target = w;
      if (k.focus_on_text)
        target = text_box(w);
      else if (QWidget *f = w->focusWidget())
        target = f;
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(target, &press);
    }));
    EXPECT_EQ(!window_visible(kWindow), k.cancels);
    EXPECT_EQ(c.flag(c.cancel), k.cancels ? 1 : 0);
    c.close();
  }
}

TEST(ProgressWindow, PauseHoldsTheDisplayResumeShowsTheMessageAtOnceCancelClearsPause) {
  ProgressCaller c(u"Pausing", kPause | kCancel, 10);
  c.store(100, 10, u"first");
  c.open();
  ASSERT_TRUE(shows(100, 10));
  ASSERT_TRUE(on_window([&](QWidget *w) {
    button(w, "BTN_PAUSE")->click();
    EXPECT_EQ(button(w, "BTN_PAUSE")->text(), "Resume");
  }));
  EXPECT_EQ(c.flag(c.pause), 1);
  EXPECT_EQ(c.update(100, 60, u"while paused"), 1);
  // Several refresh intervals pass; the window still shows what it showed before the pause.
  std::this_thread::sleep_for(100ms);
  const QString first = "first";
  EXPECT_TRUE(shows(100, 10, &first));
  ASSERT_TRUE(on_window([&](QWidget *w) {
    button(w, "BTN_PAUSE")->click();
    EXPECT_EQ(button(w, "BTN_PAUSE")->text(), "Pause");
    EXPECT_EQ(text_box(w)->toPlainText(), "while paused");  // at once, from the handler
  }));
  EXPECT_TRUE(shows(100, 60));
  ASSERT_TRUE(on_window([&](QWidget *w) {
    button(w, "BTN_PAUSE")->click();
    button(w, "BTN_CANCEL")->click();
  }));
  EXPECT_EQ(c.flag(c.pause), 0);
  EXPECT_EQ(c.flag(c.cancel), 1);
  EXPECT_FALSE(window_visible(kWindow));
  c.close();
}

TEST(ProgressWindow, AnEndlessTickRefreshesOnlyWhenAsked) {
  ProgressCaller c(u"Asked", 0, 0xFFFFFFFFu);
  c.store(100, 10);
  c.open();
  ASSERT_TRUE(shows(100, 10));
  c.store(100, 20);
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(shows(100, 10));
  OrvexViewProgressBar_ctrl(1, 0);
  EXPECT_TRUE(shows(100, 20));
  // A new interval from then on: stores alone now reach the window.
  OrvexViewProgressBar_ctrl(0, 5);
  c.store(100, 30);
  EXPECT_TRUE(shows(100, 30));
  c.close();
}

TEST(ProgressWindow, ATickOfZeroRefreshesContinuously) {
  ProgressCaller c(u"Busy", kPause, 0);
  c.store(100, 10);
  c.open();
  ASSERT_TRUE(shows(100, 10));
  for (uint32_t p = 11; p < 15; ++p) {
    c.store(100, p);
    EXPECT_TRUE(shows(100, static_cast<int>(p)));
  }
  c.close();
}

TEST(ProgressWindow, ValuesPastTheBarsIntRangeKeepTheirProportion) {
  ProgressCaller c(u"Large", 0, 5);
  c.store(0xFFFFFFFFu, 0x80000000u);
  c.open();
  EXPECT_TRUE(shows(0x7FFFFFFF, 0x40000000));
  c.update(0xFFFFFFFFu, 0xFFFFFFFFu);
  EXPECT_TRUE(shows(0x7FFFFFFF, 0x7FFFFFFF));
  c.update(0, 0);
  EXPECT_TRUE(shows(1, 0));
  c.close();
}

TEST(ProgressWindow, ClosingRightAfterOpeningReturnsWithTheWindowGone) {
  for (int i = 0; i < 20; ++i) {
    auto c = std::make_unique<ProgressCaller>(u"Short", i % 4, i % 3 == 0 ? 0 : 50);
    c->store(10, static_cast<uint32_t>(i), u"short");
    c->open();
    if (i % 2) OrvexViewProgressBar_ctrl(1, 0);
    ProgressCaller::close();
    EXPECT_FALSE(window_visible(kWindow));
    c.reset();  // the caller's memory goes at once; nothing may read it any more
  }
}

TEST(ProgressWindow, OpeningAgainReplacesTheOpenWindow) {
  ProgressCaller a(u"First", 0, 50), b(u"Second", 0, 50);
  a.open();
  ASSERT_TRUE(on_window([](QWidget *) {}));
  b.open();
  ASSERT_TRUE(eventually([] {
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->objectName() == kWindow && w->isVisible()) ++n;
    QWidget *w = visible_window(kWindow);
    return n == 1 && w->windowTitle() == "Second";
  }));
  ProgressCaller::close();
  EXPECT_FALSE(window_visible(kWindow));
}

// Not a supported use, but two threads opening at once must not leave a window behind.
TEST(ProgressWindow, OpeningFromTwoThreadsAtOnceLeavesOneWindowToClose) {
  for (int round = 0; round < 10; ++round) {
    ProgressCaller a(u"A", kCancel, 1), b(u"B", kPause, 0);
    std::thread ta([&] { a.open(); });
    std::thread tb([&] { b.open(); });
    ta.join();
    tb.join();
    ProgressCaller::close();
    EXPECT_TRUE(eventually([] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == kWindow && w->isVisible()) return false;
      return true;
    }));
  }
}

TEST(ProgressWindow, BadRecordsOpenNothing) {
  ProgressCaller ok(nullptr, 0, 50);
  const struct {
    const char *what;
    void (*spoil)(orvex_progressbar_t &);
  } cases[] = {
      {"no lock", [](orvex_progressbar_t &r) { r.lock = nullptr; }},
      {"no maximum", [](orvex_progressbar_t &r) { r.max = nullptr; }},
      {"no position", [](orvex_progressbar_t &r) { r.pos = nullptr; }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    orvex_progressbar_t r = ok.rec;
    c.spoil(r);
    OrvexViewProgressBar(&r);
    EXPECT_FALSE(window_visible(kWindow));
    OrvexViewProgressBar_ctrl(0, 1);
    ProgressCaller::close();
  }
  // A null title is an empty caption.
  ok.open();
  ASSERT_TRUE(on_window([](QWidget *w) { EXPECT_EQ(w->windowTitle(), ""); }));
  ProgressCaller::close();
}

// A caller that updates as fast as it can while the user pauses, resumes and finally the caller
// closes: whatever the window showed last is the caller's final state.
TEST(ProgressWindowStress, AMillionUpdatesThroughPausesAndTheLastOneIsShown) {
  Watchdog watchdog(120s);
  ProgressCaller c(u"Stress", kPause | kCancel, 1);
  c.store(1000000, 0, u"start");
  c.open();
  ASSERT_TRUE(on_window([](QWidget *) {}));
  std::atomic<bool> working{true};
  std::thread user([&] {
    int clicks = 0;
    while (working || clicks < 10) {
      on_window([](QWidget *w) { button(w, "BTN_PAUSE")->click(); });
      ++clicks;
      std::this_thread::sleep_for(std::chrono::milliseconds(1 + clicks % 3));
    }
    if (c.flag(c.pause) != 0) on_window([](QWidget *w) { button(w, "BTN_PAUSE")->click(); });
  });
  const uint64_t refreshes_before = progress_last_shown().refreshes;
  char16_t text[] = u"step 000";
  for (uint32_t i = 1; i <= 1000000; ++i) {
    if (i % 1000 == 0) {
      text[5] = u'0' + (i / 100000) % 10;
      text[6] = u'0' + (i / 10000) % 10;
      text[7] = u'0' + (i / 1000) % 10;
      c.update(1000000, i, text);
    } else {
      c.update(1000000, i);
    }
  }
  working = false;
  user.join();
  EXPECT_EQ(c.flag(c.pause), 0);
  EXPECT_EQ(c.flag(c.cancel), 0);
  // From here on the window refreshes only on request; the last values are stored without one,
  // so only the close can show them.
  c.update(1000000, 999998, u"almost");
  OrvexViewProgressBar_ctrl(0, 0xFFFFFFFFu);
  ASSERT_TRUE(eventually([] { return progress_last_shown().pos == 999998u; }));
  c.store(1000000, 999999, u"finished");
  ProgressCaller::close();
  const auto shown = progress_last_shown();
  EXPECT_EQ(shown.max, 1000000u);
  EXPECT_EQ(shown.pos, 999999u);
  EXPECT_EQ(shown.message.toStdString(), "finished");
  EXPECT_GT(shown.refreshes, refreshes_before + 2);
  EXPECT_FALSE(window_visible(kWindow));
}

TEST(ProgressWindowStress, ACancelStopsAFastCaller) {
  Watchdog watchdog(120s);
  ProgressCaller c(u"Cancel me", kPause | kCancel, 0);
  c.open();
  ASSERT_TRUE(on_window([](QWidget *) {}));
  auto user = std::async(std::launch::async, [&] {
    std::this_thread::sleep_for(20ms);
    on_window([](QWidget *w) { button(w, "BTN_PAUSE")->click(); });
    std::this_thread::sleep_for(5ms);
    on_window([](QWidget *w) { button(w, "BTN_CANCEL")->click(); });
  });
  uint32_t i = 0;
  while ((c.update(1000000, i, (i % 512) ? nullptr : u"busy") & 2) == 0 && i < 1000000) ++i;
  user.get();
  while ((c.update(1000000, i) & 2) == 0) std::this_thread::sleep_for(1ms);
  EXPECT_EQ(c.flag(c.pause), 0);
  EXPECT_EQ(c.flag(c.cancel), 1);
  ProgressCaller::close();
  EXPECT_FALSE(window_visible(kWindow));
}

// Shutting the library down with a window that refuses its close box still closes it and
// stops its refresh thread; the caller's close afterwards returns at once.
class ProgressWindowExit : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ProgressWindowExit, ShutdownClosesAWindowThatRefusesItsCloseBox) {
  EXPECT_EXIT(
      {
        ProgressCaller c(u"Unclosable", 0, 1);
        c.store(10, 5, u"still here");
        c.open();
        if (!on_window([](QWidget *) {})) std::_Exit(3);
        OrvexShutdown();
        ProgressCaller::close();
        OrvexViewProgressBar_ctrl(1, 0);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(ProgressWindowExit, ExitWithAWindowOpenEndsCleanly) {
  EXPECT_EXIT(
      {
        // The caller's memory stays valid through the exit, as the record asks.
        static ProgressCaller *c = new ProgressCaller(u"Left open", kPause | kCancel, 50);
        c->store(10, 5, u"exit");
        c->open();
        if (!on_window([](QWidget *) {})) std::_Exit(3);
        // Exit once the window is drawn: exit handlers racing its first paint would destroy
        // the font cache that paint is creating.
        if (!on_window([](QWidget *w) { w->repaint(); })) std::_Exit(4);
        std::this_thread::sleep_for(50ms);
        std::exit(0);  // the library's exit hook closes the window and joins its refresh thread
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
