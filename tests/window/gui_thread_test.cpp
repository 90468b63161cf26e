// The GUI thread: calls from many threads, dialogs that do not wait for each other, a dialog
// opened from the GUI thread itself, the chosen screen, and stopping with windows still open.
#include "gui_thread.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "callbacks.h"
#include "gui_test_main.h"

namespace {

using namespace kx::orvex;
using namespace std::chrono_literals;

// Opens a dialog on the GUI thread that finishes the wait when it closes; stores it in *out.
auto open_dialog(QDialog **out, std::chrono::milliseconds accept_after = -1ms) {
  return [out, accept_after](gui::finish_fn finish) {
    auto *d = new QDialog;
    d->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(d, &QDialog::finished, [finish] { finish(); });
    if (out != nullptr) *out = d;
    d->show();
    if (accept_after >= 0ms) QTimer::singleShot(accept_after, d, &QDialog::accept);
  };
}

QDialog *wait_for_visible(QDialog *const &slot) {
  for (int i = 0; i < 500; ++i) {
    QDialog *d = nullptr;
    gui::run_sync([&] { d = (slot != nullptr && slot->isVisible()) ? slot : nullptr; });
    if (d != nullptr) return d;
    std::this_thread::sleep_for(10ms);
  }
  return nullptr;
}

TEST(GuiThread, CallsFromManyThreadsRunOnTheGuiThreadInOrder) {
  ASSERT_TRUE(gui::ensure_started());
  EXPECT_FALSE(gui::on_gui_thread());
  std::atomic<int> wrong_thread{0};
  int total = 0;  // touched only on the GUI thread
  std::vector<std::thread> callers;
  for (int t = 0; t < 4; ++t) {
    callers.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(gui::run_sync([&] {
          if (!gui::on_gui_thread()) ++wrong_thread;
          ++total;
        }));
      }
    });
  }
  for (auto &c : callers) c.join();
  EXPECT_EQ(wrong_thread, 0);
  EXPECT_EQ(total, 800);

  // A posted call runs later, in order with the blocking ones.
  std::vector<int> order;
  gui::post([&] { order.push_back(1); });
  gui::run_sync([&] { order.push_back(2); });
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(GuiThread, ADialogLeftOpenDoesNotHoldUpAnotherCaller) {
  QDialog *first = nullptr;
  std::atomic<bool> first_done{false};
  std::thread a([&] {
    EXPECT_TRUE(gui::run_dialog(open_dialog(&first)));
    first_done = true;
  });
  ASSERT_NE(wait_for_visible(first), nullptr);
  // The second caller's dialog closes by itself while the first one stays open.
  EXPECT_TRUE(gui::run_dialog(open_dialog(nullptr, 20ms)));
  EXPECT_FALSE(first_done);
  gui::run_sync([&] { first->reject(); });
  a.join();
  EXPECT_TRUE(first_done);
}

TEST(GuiThread, ADialogOpenedOnTheGuiThreadKeepsItRunning) {
  std::atomic<bool> nested_returned{false};
  bool nested_result = false;
  std::atomic<bool> inside{false};
  ASSERT_TRUE(gui::post([&] {
    inside = true;
    nested_result = gui::run_dialog(open_dialog(nullptr, 200ms));
    nested_returned = true;
  }));
  while (!inside) std::this_thread::sleep_for(1ms);
  // The GUI thread is inside the nested wait: other callers are still served.
  bool served = false;
  EXPECT_TRUE(gui::run_sync([&] { served = true; }));
  EXPECT_TRUE(served);
  EXPECT_FALSE(nested_returned);
  while (!nested_returned) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(nested_result);
}

int32_t screen_zero() { return 0; }
int32_t screen_far() { return 7; }
int32_t screen_negative() { return -1; }

TEST(GuiThread, TheScreenCallbackPlacesWindowsOnlyWhenItNamesAScreen) {
  QPoint primary;
  gui::run_sync([&] { primary = QGuiApplication::screens().at(0)->geometry().topLeft(); });
  const struct {
    int32_t (*pick)();
    bool placed;
  } cases[] = {
      {nullptr, false}, {screen_zero, true}, {screen_far, false}, {screen_negative, false}};
  for (const auto &c : cases) {
    callbacks()->screen = c.pick;
    std::optional<QPoint> origin;
    gui::run_sync([&] { origin = gui::chosen_screen_origin(); });
    EXPECT_EQ(origin.has_value(), c.placed);
    if (c.placed) {
      EXPECT_EQ(*origin, primary);
    }
  }
  callbacks()->screen = nullptr;
}

// Each of these ends its process, so it runs in a fresh copy of the test program.
class GuiThreadExit : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(GuiThreadExit, ExitWithADialogOpenReleasesItsCallerAndEndsCleanly) {
  EXPECT_EXIT(
      {
        QDialog *d = nullptr;
        std::atomic<int> returned{-1};
        std::thread caller([&] { returned = gui::run_dialog(open_dialog(&d)) ? 1 : 0; });
        caller.detach();
        if (wait_for_visible(d) == nullptr) std::_Exit(3);
        std::exit(0);  // the exit handler closes the dialog and parks the GUI thread
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(GuiThreadExit, ShutdownClosesWindowsReleasesWaitersAndALaterRequestStartsAgain) {
  EXPECT_EXIT(
      {
        QDialog *d = nullptr;
        std::atomic<int> returned{-1};
        std::thread caller([&] { returned = gui::run_dialog(open_dialog(&d)) ? 1 : 0; });
        if (wait_for_visible(d) == nullptr) std::_Exit(3);
        OrvexShutdown();
        caller.join();
        // The dialog was rejected: its own finish ran before the caller was let go.
        if (returned != 1) std::_Exit(4);
        OrvexShutdown();  // a second stop is harmless
        // A host that loads the library again (or a program that stopped it too early) gets
        // windows again, from the same thread.
        bool ran = false;
        if (!gui::run_sync([&] { ran = gui::on_gui_thread(); }) || !ran) std::_Exit(5);
        if (!gui::run_dialog(open_dialog(nullptr, 0ms))) std::_Exit(6);
        OrvexShutdown();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(GuiThreadExit, ReleaseLetsTheCallerGoWithoutWaitingForTheGuiThread) {
  EXPECT_EXIT(
      {
        QDialog *d = nullptr;
        std::atomic<int> returned{-1};
        std::thread caller([&] { returned = gui::run_dialog(open_dialog(&d)) ? 1 : 0; });
        if (wait_for_visible(d) == nullptr) std::_Exit(3);
        // Hold the GUI thread: a release that waited for it would never return.
        std::atomic<bool> held{false};
        std::atomic<bool> let_go{false};
        gui::post([&] {
          held = true;
          while (!let_go) std::this_thread::sleep_for(1ms);
        });
        while (!held) std::this_thread::sleep_for(1ms);
        OrvexRelease();
        caller.join();
        if (returned != 0) std::_Exit(4);  // let go, not finished
        let_go = true;
        gui::wait_stopped();
        bool visible = true;
        if (!gui::run_sync(
                [&] { visible = d != nullptr && QApplication::topLevelWidgets().contains(d); }))
          std::_Exit(5);
        if (visible) std::_Exit(6);  // closed and destroyed by the stop
        OrvexShutdown();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// exit() from one thread while another is starting the GUI thread, at moments spread over the
// start-up: the process must end cleanly every time.
TEST_F(GuiThreadExit, ExitDuringStartUpEndsCleanly) {
  for (int delay_us : {0, 200, 1000, 3000, 8000, 15000, 30000, 60000, 100000, 150000}) {
    EXPECT_EXIT(
        {
          std::thread starter([] { gui::run_sync([] {}); });
          starter.detach();
          std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << "exit after " << delay_us << " us";
  }
}

TEST_F(GuiThreadExit, ExitFromASecondThreadWithAWindowOpenEndsCleanly) {
  EXPECT_EXIT(
      {
        QDialog *d = nullptr;
        std::thread caller([&] { gui::run_dialog(open_dialog(&d)); });
        caller.detach();
        if (wait_for_visible(d) == nullptr) std::_Exit(3);
        std::thread([] { std::exit(0); }).join();
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
