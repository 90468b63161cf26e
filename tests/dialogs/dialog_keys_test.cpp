// Every dialog of the library as a keyboard user meets it: once open it is the active window
// with the keyboard focus inside it, Enter presses its default button and Escape cancels it.
// Run offscreen and on an X server without a window manager, where nothing but the dialog
// itself can take the focus.
#include <QApplication>
#include <QWidget>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "dialog_driver.h"
#include "dialog_test_support.h"
#include "orvex_dialogs.h"
#include "orvex_pickers.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

// One dialog: how to open it (the future gives 1 once accepted, 0 once cancelled), its window,
// and whether pressing its default button asks a question first.
struct DialogCase {
  const char *what;
  const char *window;
  std::function<std::future<int32_t>(const fs::path &root)> open;
  bool asks = false;
};

// Records the calls write into; each lives until its call has returned.
struct Records {
  Buffer folder{512};
  Buffer file{512};
  orvex_calender_t calendar{};
  orvex_datetime_t datetime{};
  orvex_color_t color{};
  orvex_font_t font{};
};

std::vector<DialogCase> dialog_cases(Records &r) {
  return {
      {"file open", "OrvexFileDialog",
       [&r](const fs::path &root) {
         r.folder = Buffer(512, u16(root.string()));
         r.file = Buffer(512, u"a.txt");
         return start_call([&r] {
           return dialogs()->OrvexGetFile(u"Open", r.folder.get(), 512, r.file.get(), u"All\0*\0",
                                          5, 0);
         });
       }},
      {"file save", "OrvexFileDialog",
       [&r](const fs::path &root) {
         r.folder = Buffer(512, u16(root.string()));
         r.file = Buffer(512, u"new.txt");
         return start_call([&r] {
           return dialogs()->OrvexGetFile(u"Save", r.folder.get(), 512, r.file.get(), u"All\0*\0",
                                          5, 0x01);
         });
       },
       true},
      {"folder", "OrvexFolderBrowser",
       [&r](const fs::path &root) {
         r.folder = Buffer(512, u16(root.string()));
         return start_call(
             [&r] { return dialogs()->OrvexGetFolder(u"Folder", r.folder.get(), 5, 0x08); });
       }},
      {"calendar", "Hlp_Calender",
       [&r](const fs::path &) {
         r.calendar = {};
         r.calendar.title = u"Calendar";
         r.calendar.max_select = 1;
         return start_call([&r] {
           dialogs()->OrvexSelCalender(&r.calendar);
           return int32_t(r.calendar.result);
         });
       }},
      {"date-time", "Hlp_DateTime",
       [&r](const fs::path &) {
         r.datetime = {};
         r.datetime.title = u"Date";
         r.datetime.format = "";
         return start_call([&r] {
           dialogs()->OrvexSelDateTime(&r.datetime);
           return int32_t(r.datetime.result);
         });
       }},
      {"colour", "Hlp_Color",
       [&r](const fs::path &) {
         r.color = {};
         r.color.title = u"Colour";
         return start_call([&r] {
           dialogs()->OrvexSelColor(&r.color);
           return int32_t(r.color.result);
         });
       }},
      {"font", "Hlp_Font",
       [&r](const fs::path &) {
         r.font = {};
         r.font.title = u"Font";
         r.font.font.lfHeight = -16;
         return start_call([&r] {
           dialogs()->OrvexSelFont(&r.font);
           return int32_t(r.font.result);
         });
       }},
  };
}

// Waits until the window of that name is the active window and holds the keyboard focus; the
// widget keys go to then.
QWidget *wait_for_keyboard(const QString &name) {
  for (int i = 0; i < 1000; ++i) {
    QWidget *focus = nullptr;
    on_gui([&] {
      QWidget *w = find_window(name);
      QWidget *f = QApplication::focusWidget();
      if (w != nullptr && QApplication::activeWindow() == w && f != nullptr &&
          (f == w || w->isAncestorOf(f)))
        focus = f;
    });
    if (focus != nullptr) return focus;
    std::this_thread::sleep_for(5ms);
  }
  return nullptr;
}

class DialogKeys : public ScratchTree {
 protected:
  void SetUp() override {
    ScratchTree::SetUp();
    std::ofstream(root / "a.txt") << "x";
  }
};

TEST_F(DialogKeys, EachDialogTakesTheFocusAndEnterAcceptsAndEscapeCancels) {
  Records records;
  for (const DialogCase &c : dialog_cases(records)) {
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      SCOPED_TRACE(std::string(c.what) + " key " + std::to_string(key));
      auto call = c.open(root);
      ASSERT_TRUE(wait_for_window(QString::fromLatin1(c.window)));
      QWidget *focus = wait_for_keyboard(QString::fromLatin1(c.window));
      if (focus == nullptr) {
        ADD_FAILURE() << "the dialog did not take the keyboard focus";
        ASSERT_TRUE(on_gui([&] {
          if (auto *w = find_window(QString::fromLatin1(c.window))) w->close();
        }));
        finish_call(call);
        continue;
      }
      // Keys go where the focus is, as typed ones do; Enter on a field reaches the dialog.
      ASSERT_TRUE(post_key(key));
      const bool accept = key != Qt::Key_Escape;
      if (accept && c.asks) {
        ASSERT_TRUE(answer(true));
      }
      EXPECT_EQ(finish_call(call), accept ? 1 : 0);
      EXPECT_TRUE(wait_gone(QString::fromLatin1(c.window)));
    }
  }
}

}  // namespace
}  // namespace kx::test
