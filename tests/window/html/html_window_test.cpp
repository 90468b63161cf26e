// Real pages through OrvexEntry, offscreen: commands inside a page call and from the timer,
// reads with and without the element, window.external with bad arguments and its dialogs
// cancelled, a page call without an event sink, a large narrow page, the "Error" box when
// building fails, one window at a time and the refusal to start as root with the sandbox on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <QStringListModel>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "caller_fixture.h"
#include "local_http_server.h"
#include "orvex_api.h"

namespace {

using kx::test::Caller;
using kx::test::Event;
using namespace std::chrono_literals;

const bool environment_set = [] {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox", 0);
  std::setlocale(LC_ALL, "C.UTF-8");
  return true;
}();

class StopGuiAtEnd : public ::testing::Environment {
 public:
  void TearDown() override { OrvexShutdown(); }
};
const auto *const stop_gui = ::testing::AddGlobalTestEnvironment(new StopGuiAtEnd);

// Runs fn on the GUI thread (the library's, once it runs) and waits for it.
void on_gui(const std::function<void()> &fn) {
  QCoreApplication *app = QCoreApplication::instance();
  ASSERT_NE(app, nullptr);
  QMetaObject::invokeMethod(app, fn, Qt::BlockingQueuedConnection);
}

QWidget *html_window() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("orvex_main") && w->isVisible()) return w;
  return nullptr;
}

// Closes the window if a test has not ended within its time, so that a fault fails the test
// instead of hanging it.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock lk(m_);
          if (cv_.wait_for(lk, limit, [this] { return done_; })) return;
          fired_ = true;
          lk.unlock();
          if (QCoreApplication *app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(app, [] {
              for (QWidget *w : QApplication::topLevelWidgets()) w->close();
            });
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
  bool fired() const { return fired_; }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
  std::atomic<bool> fired_{false};
  std::thread thread_;
};

// Title, size and page in one chain, as a caller's first commands.
void open_page(Caller &c, const std::u16string &page, int width = 400, int height = 300) {
  orvex_to_viewt_t &t = c.push(ORVEX_MORE | ORVEX_CMD_TITLE_W);
  t.width = width;
  t.height = height;
  t.wtext = c.wstr(u"test window");
  t.free_text = 1;
  orvex_to_viewt_t &d = c.push(ORVEX_CMD_DOCUMENT_W);
  d.wtext = c.wstr(page);
  d.free_text = 1;
  d.height = 10;  // width 0: the size stays as the title command set it
}

void close_all() {
  for (QWidget *w : QApplication::topLevelWidgets()) w->close();
}

TEST(HtmlWindow, CommandsInsideAPageCallReachThePageAndReadsAnswerAtOnce) {
  Caller c;
  open_page(c,
            uR"(<html><body><div id="a">A</div><div id="b"></div><p id="c"></p>
<script>
function show(x, y, z) { document.getElementById('c').innerText = x + '|' + y + '|' + z; }
window.onload = function () { window.external.orvex_CallW(1, 2, 'loaded \u00e9'); };
</script></body></html>)");
  std::vector<void *> released, kept;
  QSize client, expected;
  std::atomic<bool> second_returned{false};
  int second_pulls = -1;
  c.on_event = [&](const Event &e) {
    if (e.tag != "W") return;
    on_gui([&] {
      if (QWidget *w = html_window()) {
        client = w->size();
        const double scale = w->screen()->logicalDotsPerInch() / 96.0;
        expected = QSize(qRound(400 * scale), qRound(300 * scale));
      }
    });
    // A second window while this one runs returns at once, without asking for commands.
    std::thread([&] {
      Caller other;
      orvex_t entry = other.entry();
      OrvexEntry(&entry);
      second_pulls = other.pulls();
      second_returned = true;
    }).join();
    orvex_to_viewt_t &a = c.push(ORVEX_MORE | ORVEX_CMD_TEXT_W);
    a.id = c.str("a");
    a.wtext = c.wstr(u"wide \u00e9");
    a.free_id = a.free_text = 1;
    released.insert(released.end(), {a.id, a.wtext});
    orvex_to_viewt_t &b = c.push(ORVEX_MORE | ORVEX_CMD_HTML_A);
    b.id = c.str("b");
    b.text = c.str("<i>narrow \xc3\xa9</i>");
    b.free_id = 1;  // free_text 0: the text stays the caller's
    released.push_back(b.id);
    kept.push_back(b.text);
    c.push_word(ORVEX_MORE);  // nothing, pull again
    orvex_to_viewt_t &f = c.push(ORVEX_MORE | ORVEX_CMD_CALL_A);
    f.func = c.str("show");
    f.arg1 = c.str("x");
    f.id = c.str("y");
    f.text = c.str("z");
    f.free_id = f.free_text = 1;
    released.insert(released.end(), {f.id, f.text});
    kept.insert(kept.end(), {f.func, f.arg1});
    const char *reads[][2] = {{"a", "W"}, {"b", "A"}, {"c", "W"}, {"nope", "W"}};
    for (auto &r : reads) {
      orvex_to_viewt_t &x =
          c.push(ORVEX_MORE | (r[1][0] == 'A' ? ORVEX_CMD_READ_A : ORVEX_CMD_READ_W));
      x.id = c.str(r[0]);
      x.free_id = 1;
      released.push_back(x.id);
    }
    orvex_to_viewt_t &m = c.push(ORVEX_MORE | ORVEX_CMD_TEXT_W);  // no such element
    m.id = c.str("nope");
    m.wtext = c.wstr(u"lost");
    m.free_id = m.free_text = 1;
    released.insert(released.end(), {m.id, m.wtext});
    c.push_word(0xC0000000u);
    c.push(ORVEX_CMD_TITLE_W);  // never pulled
  };
  Watchdog dog(30s);
  orvex_t entry = c.entry();
  OrvexEntry(&entry);
  ASSERT_FALSE(dog.fired());

  EXPECT_TRUE(second_returned);
  EXPECT_EQ(second_pulls, 0);
  EXPECT_EQ(client, expected) << "command 32 with width 0 keeps the size";
  const auto ev = c.events();
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[0].arg1, 1);
  EXPECT_EQ(ev[0].arg2, 2);
  EXPECT_EQ(ev[0].wide, u"loaded \u00e9");
  EXPECT_EQ(ev[1].tag, "a");
  EXPECT_EQ(ev[1].arg2, ORVEX_CMD_READ_W);
  EXPECT_EQ(ev[1].wide, u"wide \u00e9");
  EXPECT_EQ(ev[2].tag, "b");
  EXPECT_EQ(ev[2].narrow, "narrow \xc3\xa9");
  EXPECT_EQ(ev[3].tag, "c");
  EXPECT_EQ(ev[3].wide, u"x|y|z");
  for (void *p : released) EXPECT_EQ(c.freed(p), 1);
  for (void *p : kept) EXPECT_EQ(c.freed(p), 0);
  EXPECT_EQ(c.foreign_frees(), 0);
}

TEST(HtmlWindow, TimerTicksCarryItsArgumentsAndTheirCommandsRunInThePage) {
  Caller c;
  open_page(c,
            uR"(<html><body><p id="t">-</p><script>
window.onload = function () { window.external.orvex_CallA(0, 0, 'loaded'); };
</script></body></html>)");
  tim_parm_t timer{40, 5, 6};
  bool loaded = false, asked = false;
  c.on_event = [&](const Event &e) {
    if (e.tag == "A") loaded = true;
    if (e.tag == "T" && loaded && !asked) {
      asked = true;
      timer.arg1 = 50;  // read again at every tick
      orvex_to_viewt_t &s = c.push(ORVEX_MORE | ORVEX_CMD_TEXT_A);
      s.id = c.str("t");
      s.text = c.str("ticked");
      orvex_to_viewt_t &r = c.push(ORVEX_CMD_READ_W);
      r.id = c.str("t");
    }
    if (e.tag == "t") c.push_word(ORVEX_CMD_CLOSE);
  };
  Watchdog dog(30s);
  orvex_t entry = c.entry(&timer);
  OrvexEntry(&entry);
  ASSERT_FALSE(dog.fired());
  const auto ev = c.events();
  ASSERT_GE(ev.size(), 3u);
  bool first_tick = true;
  for (const Event &e : ev) {
    if (e.tag != "T") continue;
    EXPECT_TRUE(e.data_null);
    EXPECT_EQ(e.arg2, 6);
    if (first_tick) {
      EXPECT_EQ(e.arg1, 5);
    }
    first_tick = false;
  }
  // The read's event, then the tick that pulls the close, with the new arg1.
  ASSERT_EQ(ev[ev.size() - 2].tag, "t");
  EXPECT_EQ(ev[ev.size() - 2].arg2, ORVEX_CMD_READ_W);
  EXPECT_EQ(ev[ev.size() - 2].wide, u"ticked");
  EXPECT_EQ(ev.back().tag, "T");
  EXPECT_EQ(ev.back().arg1, 50);
}

TEST(HtmlWindow, BadArgumentsAreScriptErrorsAndCancelledDialogsReturnWhatTheyHad) {
  Caller c;
  open_page(c,
            uR"(<html><body><script>
window.onload = function () {
  var x = window.external, r = [];
  try { x.orvex_CallW(1); r.push('no error'); } catch (e) { r.push('missing'); }
  try { x.orvex_CallW('x', 1, 'm'); r.push('no error'); } catch (e) { r.push('type'); }
  try { x.orvex_Font(); r.push('no error'); } catch (e) { r.push('missing'); }
  x.orvex_CallW('5', true, 7);
  r.push(x.orvex_ofn('Open', '/tmp/some/file.txt', 'Text|*.txt|All|*.*'));
  r.push(x.orvex_sfn('Save', 'name.txt', ''));
  r.push(x.orvex_Folder('Pick', '/tmp/dir', 1));
  try { x.orvex_ofn('Open', '/a', 'Text|*.txt|All'); r.push('no error'); } catch (e) { r.push('filter'); }
  r.push(x.orvex_Color(1, 0, 0));
  r.push(x.orvex_Color(1, 1, 0));
  r.push(x.orvex_Color(0, 0, 1));
  r.push(x.orvex_Font(0));
  x.orvex_CallW(0, 0, r.join(';'));
};
</script></body></html>)");
  // Answers the dialogs as a user would: Cancel, except the second colour dialog.
  QTimer *driver = nullptr;
  int colour_dialogs = 0;
  c.on_event = [&](const Event &e) {
    if (driver == nullptr)
      on_gui([&] {
        driver = new QTimer;
        driver->setInterval(10);
        QObject::connect(driver, &QTimer::timeout, [&colour_dialogs] {
          for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<QDialog *>(w);
            if (d == nullptr || !d->isVisible()) continue;
            auto *cd = qobject_cast<QColorDialog *>(d);
            if (cd != nullptr && ++colour_dialogs == 2) {
              cd->setCurrentColor(QColor(18, 52, 86));
              cd->accept();
            } else {
              d->reject();
            }
          }
        });
        driver->start();
      });
    if (e.arg1 == 0) {
      on_gui([&] { delete driver; });
      c.push_word(ORVEX_CMD_CLOSE);
    }
  };
  Watchdog dog(30s);
  orvex_t entry = c.entry();
  OrvexEntry(&entry);
  ASSERT_FALSE(dog.fired());
  const auto ev = c.events();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].arg1, 5);
  EXPECT_EQ(ev[0].arg2, 1);
  EXPECT_EQ(ev[0].wide, u"7");
  EXPECT_EQ(ev[1].wide,
            u"missing;type;missing;/tmp/some/file.txt;name.txt;/tmp/dir;filter;Color [Black];"
            u"Color [A=255, R=18, G=52, B=86];Color [A=255, R=18, G=52, B=86];"
            u"Microsoft Sans Serif");
}

// What the page's font and file dialogs showed when they came up.
struct shown_dialogs {
  QStringList families;   // the font dialog's family list
  QStringList directory;  // each file dialog's folder
  QStringList names;      // and the name in its name box
};

TEST(HtmlWindow, AFixedPitchFontDialogListsFixedFacesAndAFolderOpensAsTheFileDialogsFolder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("page-dialogs-" + std::to_string(getpid()));
  fs::create_directories(dir / "inner");
  const std::u16string folder = QString::fromStdString(dir.string()).toStdU16String();
  Caller c;
  open_page(c,
            uR"(<html><body><script>
window.onload = function () {
  var x = window.external;
  x.orvex_CallW(5, 0, 'start');  // starts the test's dialog driver
  x.orvex_Font(1);
  x.orvex_ofn('Open', ')" +
                folder +
                uR"(', '');
  x.orvex_sfn('Save', ')" +
                folder +
                uR"(/inner', '');
  x.orvex_CallW(0, 0, 'done');
};
</script></body></html>)");
  QTimer *driver = nullptr;
  shown_dialogs seen;
  c.on_event = [&](const Event &e) {
    if (driver == nullptr)
      on_gui([&] {
        driver = new QTimer;
        driver->setInterval(20);
        QObject::connect(driver, &QTimer::timeout, [&seen] {
          for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<QDialog *>(w);
            if (d == nullptr || !d->isVisible()) continue;
            if (qobject_cast<QFontDialog *>(d)) {
              // The first list is the families'.
              const auto lists = d->findChildren<QListView *>();
              if (!lists.isEmpty())
                if (auto *m = qobject_cast<QStringListModel *>(lists.front()->model()))
                  seen.families = m->stringList();
            } else if (auto *f = qobject_cast<QFileDialog *>(d)) {
              seen.directory << f->directory().absolutePath();
              auto *name = f->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
              seen.names << (name ? name->text() : QStringLiteral("?"));
            }
            d->reject();
          }
        });
        driver->start();
      });
    if (e.arg1 == 0) {
      on_gui([&] { delete driver; });
      c.push_word(ORVEX_CMD_CLOSE);
    }
  };
  Watchdog dog(60s);
  orvex_t entry = c.entry();
  OrvexEntry(&entry);
  ASSERT_FALSE(dog.fired());
  ASSERT_FALSE(seen.families.isEmpty());
  for (const QString &family : seen.families)
    EXPECT_TRUE(QFontDatabase::isFixedPitch(family)) << family.toStdString();
  const QString d = QString::fromStdString(dir.string());
  EXPECT_EQ(seen.directory, QStringList({d, d + "/inner"}));
  EXPECT_EQ(seen.names, QStringList({"", ""}));
  fs::remove_all(dir);
}

TEST(HtmlWindow, APageCallWithoutAnEventSinkPullsNothing) {
  Caller c;
  open_page(c,
            uR"(<html><body><script>
window.onload = function () {
  for (var i = 0; i < 3; ++i) window.external.orvex_CallW(i, 0, 'x');
  document.title = 'called';
};
</script></body></html>)");
  Watchdog dog(30s);
  orvex_t entry = c.entry(nullptr, false);
  std::thread window([&] { OrvexEntry(&entry); });
  QString title;
  for (int i = 0; i < 2000 && title != QLatin1String("called"); ++i) {
    std::this_thread::sleep_for(10ms);
    if (QCoreApplication::instance() == nullptr) continue;
    on_gui([&] {
      if (QWidget *w = html_window())
        if (auto *v = w->findChild<QWebEngineView *>()) title = v->page()->title();
    });
  }
  EXPECT_EQ(title, QStringLiteral("called"));
  EXPECT_EQ(c.pulls(), 2) << "only the first chain is pulled";
  on_gui(close_all);  // as the user closes it
  window.join();
  EXPECT_TRUE(c.events().empty());
}

TEST(HtmlWindow, CommandsBeforeThePageHasLoadedChangeNothingAndReleaseTheirStrings) {
  Caller c;
  orvex_to_viewt_t &t = c.push(ORVEX_MORE | ORVEX_CMD_TITLE_W);
  t.width = 200;
  t.height = 100;
  orvex_to_viewt_t &d = c.push(ORVEX_MORE | ORVEX_CMD_DOCUMENT_W);
  d.wtext = c.wstr(
      uR"(<p id="x">from the page</p><script>window.onload = function () {
  window.external.orvex_CallW(0, 0, document.getElementById('x').innerText); };</script>)");
  orvex_to_viewt_t &set = c.push(ORVEX_MORE | ORVEX_CMD_TEXT_W);
  set.id = c.str("missing");
  set.wtext = c.wstr(u"early");
  set.free_id = set.free_text = 1;
  orvex_to_viewt_t &read = c.push(ORVEX_CMD_READ_W);  // answered whichever document it meets
  read.id = c.str("missing");
  read.free_id = 1;
  c.on_event = [&](const Event &e) {
    if (e.tag == "W") c.push_word(ORVEX_CMD_CLOSE);
  };
  Watchdog dog(30s);
  orvex_t entry = c.entry();
  OrvexEntry(&entry);
  ASSERT_FALSE(dog.fired()) << "a read sent before the page loaded must not hold the window";
  const auto ev = c.events();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].wide, u"from the page");
  EXPECT_EQ(c.freed(set.id), 1);
  EXPECT_EQ(c.freed(set.wtext), 1);
  EXPECT_EQ(c.freed(read.id), 1);
  EXPECT_EQ(c.foreign_frees(), 0);
}

TEST(HtmlWindow, NoCommandsOrAPageThatNeverFinishesStillCloseWhenTheUserClosesThem) {
  for (bool busy_page : {false, true}) {
    Caller c;
    if (busy_page) c.push(ORVEX_CMD_DOCUMENT_W).wtext = c.wstr(u"<script>for (;;) {}</script>");
    orvex_t entry = c.entry();
    std::thread window([&] { OrvexEntry(&entry); });
    bool shown = false;
    for (int i = 0; i < 1000 && !shown; ++i) {
      std::this_thread::sleep_for(10ms);
      if (QCoreApplication::instance() != nullptr)
        on_gui([&] { shown = html_window() != nullptr; });
    }
    EXPECT_TRUE(shown);
    std::this_thread::sleep_for(100ms);
    on_gui(close_all);
    window.join();
    EXPECT_EQ(c.pulls(), 1) << "only the first pull; a page that never loads asks for nothing";
  }
}

TEST(HtmlWindow, ALargeNarrowPageIsReadInTheSystemCodePage) {
  Caller c;
  constexpr size_t kBig = (2u << 20) + (1u << 18);  // past the 2 MB that setHtml accepts
  std::string page = "<html><body><p id=\"e\">\xc3\xa9</p><div id=\"big\">";
  page.append(kBig, 'x');
  page +=
      "</div><script>window.onload = function () { window.external.orvex_CallW("
      "document.getElementById('big').textContent.length, "
      "document.getElementById('e').innerText.charCodeAt(0), 'x'); };</script>";
  orvex_to_viewt_t &d = c.push(ORVEX_CMD_DOCUMENT_A);
  d.text = c.str(page);
  d.width = 200;
  d.height = 100;
  c.on_event = [&](const Event &) { c.push_word(ORVEX_CMD_CLOSE); };
  Watchdog dog(60s);
  orvex_t entry = c.entry();
  OrvexEntry(&entry);
  ASSERT_FALSE(dog.fired());
  const auto ev = c.events();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].arg1, static_cast<int32_t>(kBig));
  EXPECT_EQ(ev[0].arg2, 0xE9);
}

TEST(HtmlWindow, AFailureWhileBuildingShowsTheErrorBoxAndReturns) {
  Caller c;
  c.on_pull = [] { throw std::runtime_error("no commands today"); };
  orvex_t entry = c.entry();
  std::atomic<bool> returned{false};
  std::thread window([&] {
    OrvexEntry(&entry);
    returned = true;
  });
  QString title, text;
  for (int i = 0; i < 1000 && title.isEmpty(); ++i) {
    std::this_thread::sleep_for(10ms);
    if (QCoreApplication::instance() == nullptr) continue;
    on_gui([&] {
      for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (box == nullptr || !box->isVisible()) continue;
        title = box->windowTitle();
        text = box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(html_window(), nullptr);
        box->button(QMessageBox::Ok)->click();
      }
    });
  }
  window.join();
  EXPECT_TRUE(returned);
  EXPECT_EQ(title, QStringLiteral("Error"));
  EXPECT_EQ(text, QStringLiteral("std::runtime_error: no commands today"));
}

TEST(HtmlWindow, AsRootWithTheSandboxOnItRefusesToStart) {
  if (geteuid() != 0) GTEST_SKIP() << "only as root";
  const std::string sandbox = getenv("QTWEBENGINE_DISABLE_SANDBOX");
  const std::string flags = getenv("QTWEBENGINE_CHROMIUM_FLAGS");
  unsetenv("QTWEBENGINE_DISABLE_SANDBOX");
  unsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  Caller c;
  orvex_t entry = c.entry();
  testing::internal::CaptureStderr();
  OrvexEntry(&entry);
  const std::string err = testing::internal::GetCapturedStderr();
  setenv("QTWEBENGINE_DISABLE_SANDBOX", sandbox.c_str(), 1);
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
  EXPECT_EQ(c.pulls(), 0);
  EXPECT_NE(err.find("QTWEBENGINE_DISABLE_SANDBOX=1"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

// A page that leaves the application's documents: a file:// page and pages of a web server are
// never loaded in the window, so they never reach the script's handler or the page dialogs;
// web addresses go to the user's browser (here a stand-in xdg-open that writes them down), a
// file is refused. A frame of another origin that asks as the bridge would is refused too.
TEST(HtmlWindow, OnlyTheApplicationsOwnPagesReachTheBridge) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kx_foreign_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path opened = dir / "opened.txt";
  {
    std::ofstream opener(dir / "xdg-open");
    opener << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  setenv("PATH", (dir.string() + ":" + old_path).c_str(), 1);

  // What a hostile page does: call the bridge, and the page's prompt as the bridge does.
  const std::string hostile = R"(<html><body><script>
try { window.external.orvex_CallW(9, 9, 'foreign'); } catch (e) {}
try { window.external.orvex_ofn('Open', '/', 'All|*.*'); } catch (e) {}
prompt('\u0001orvex-external\u0001', JSON.stringify({m: 'orvex_CallW', a: [9, 9, 'asked']}));
</script></body></html>)";
  kx::test::LocalHttpServer server(
      {{"/frame", hostile}, {"/foreign", hostile}, {"/popup", hostile}, {"/blank", hostile}});
  ASSERT_NE(server.port(), 0);
  std::ofstream(dir / "foreign.html") << hostile;
  const std::string file_url = "file://" + (dir / "foreign.html").string();

  const std::string page = R"(<html><body><iframe id="f" src=")" + server.url("/frame") +
                           R"("></iframe><script>
document.getElementById('f').onload = function () {
  window.external.orvex_CallW(1, 0, 'own page');
  window.open(')" + server.url("/popup") +
                           R"(');
  var a = document.createElement('a');
  a.href = ')" + server.url("/blank") +
                           R"('; a.target = '_blank';
  document.body.appendChild(a); a.click();
  location.href = ')" + file_url +
                           R"(';
  setTimeout(function () { location.href = ')" +
                           server.url("/foreign") +
                           R"('; }, 300);
  setTimeout(function () { window.external.orvex_CallW(2, 0, 'still here'); }, 1500);
};
</script></body></html>)";
  Caller c;
  open_page(c, std::u16string(page.begin(), page.end()));
  c.on_event = [&](const Event &e) {
    if (e.arg1 == 2) c.push_word(ORVEX_CMD_CLOSE);
  };
  Watchdog dog(30s);
  orvex_t entry = c.entry();
  OrvexEntry(&entry);
  ASSERT_FALSE(dog.fired());

  std::vector<int> calls;
  for (const Event &e : c.events()) calls.push_back(e.arg1);
  EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "only the application's own page is answered";

  // The opener runs on its own: wait for its three lines.
  std::string lines;
  for (int i = 0; i < 200; ++i) {
    std::ifstream in(opened);
    std::stringstream ss;
    ss << in.rdbuf();
    lines = ss.str();
    if (std::count(lines.begin(), lines.end(), '\n') >= 3) break;
    std::this_thread::sleep_for(10ms);
  }
  for (const char *path : {"/popup", "/blank", "/foreign"})
    EXPECT_NE(lines.find(server.url(path) + "\n"), std::string::npos) << path << " in " << lines;
  EXPECT_EQ(lines.find("file:"), std::string::npos) << "a file is not handed on: " << lines;
  std::vector<std::string> asked = server.asked();
  std::sort(asked.begin(), asked.end());
  asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
  EXPECT_EQ(asked, std::vector<std::string>{"/frame"}) << "no foreign page loaded in the window";

  setenv("PATH", old_path.c_str(), 1);
  fs::remove_all(dir);
}

// Runs fn on a thread of its own, as a host hands an event to its script thread, and waits for
// it at most limit; false when it has not returned by then (the thread is left to finish).
bool on_script_thread(std::function<void()> fn, std::chrono::seconds limit) {
  struct Shared {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
  };
  auto shared = std::make_shared<Shared>();
  std::thread([shared, fn = std::move(fn)] {
    fn();
    std::lock_guard lk(shared->m);
    shared->done = true;
    shared->cv.notify_all();
  }).detach();
  std::unique_lock lk(shared->m);
  return shared->cv.wait_for(lk, limit, [&] { return shared->done; });
}

// While a handler runs, the window goes on serving: the handler's own dialog appears, so does
// the page's while a tick is handled, a page call made meanwhile waits for that tick, and a
// close asked for during a handler happens once it has returned.
TEST(HtmlWindow, WhileAHandlerRunsDialogsStillOpenAndACloseWaitsForIt) {
  Caller c;
  open_page(c,
            uR"(<html><body><script>
function ask() { window.external.orvex_CallW(3, 0, window.external.orvex_Color(1, 0, 0)); }
window.onload = function () {
  window.external.orvex_CallW(1, 0, 'loaded');
  setTimeout(ask, 300);
};
</script></body></html>)");
  tim_parm_t timer{30, 7, 0};
  std::atomic<int> dialogs{0};
  std::atomic<bool> folder_done{false}, tick_waited{false};
  bool folder_answered = false, tick_saw_dialog = false, open_in_handler = false;
  int32_t folder_result = -1;
  QTimer *driver = nullptr;
  c.on_event = [&](const Event &e) {
    if (e.tag == "W" && e.arg1 == 1) {
      // Answers every dialog as a user would: the colour is taken, the rest cancelled.
      QMetaObject::invokeMethod(QCoreApplication::instance(), [&] {
        driver = new QTimer;
        driver->setInterval(20);
        QObject::connect(driver, &QTimer::timeout, [&] {
          for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<QDialog *>(w);
            if (d == nullptr || !d->isVisible()) continue;
            ++dialogs;
            if (auto *cd = qobject_cast<QColorDialog *>(d)) {
              cd->setCurrentColor(QColor(1, 2, 3));
              cd->accept();
            } else {
              d->reject();
            }
          }
        });
        driver->start();
      });
      folder_answered = on_script_thread(
          [&] {
            std::u16string title = u"Pick";
            char16_t buf[512] = u"/tmp";
            const auto *api = static_cast<const OrvexDialogAPI_t *>(OrvexAPI(2));
            folder_result = api->OrvexGetFolder(reinterpret_cast<const wchar16_t *>(title.c_str()),
                                                reinterpret_cast<wchar16_t *>(buf), 5, 0);
          },
          10s);
      folder_done = true;
    } else if (e.tag == "T" && folder_done && !tick_waited.exchange(true)) {
      // The page asks for its colour while this tick is being handled.
      for (int i = 0; i < 1000 && dialogs < 2; ++i) std::this_thread::sleep_for(10ms);
      tick_saw_dialog = dialogs >= 2;
    } else if (e.tag == "W" && e.arg1 == 3) {
      // The user closes the window while this handler still runs.
      on_script_thread(
          [&] {
            QMetaObject::invokeMethod(QCoreApplication::instance(), close_all,
                                      Qt::BlockingQueuedConnection);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [&] { open_in_handler = html_window() != nullptr; },
                Qt::BlockingQueuedConnection);
          },
          10s);
    }
  };
  Watchdog dog(40s);
  orvex_t entry = c.entry(&timer);
  OrvexEntry(&entry);
  // The driver's timer belongs to the GUI thread, and only that thread may stop it.
  on_gui([&] { delete driver; });
  ASSERT_FALSE(dog.fired());
  EXPECT_TRUE(folder_answered) << "the handler's dialog never appeared";
  EXPECT_EQ(folder_result, 0);
  EXPECT_TRUE(tick_saw_dialog) << "the page's dialog did not open while a tick was handled";
  EXPECT_TRUE(open_in_handler) << "the window closed under its running handler";
  std::u16string colour;
  for (const Event &e : c.events())
    if (e.tag == "W" && e.arg1 == 3) colour = e.wide;
  EXPECT_EQ(colour, u"Color [A=255, R=1, G=2, B=3]");
}

// A stop with the window open ends it; a window asked for afterwards starts the GUI again.
TEST(HtmlWindow, ShutdownWithTheWindowOpenEndsItAndOrvexEntryReturns) {
  for (int round = 0; round < 2; ++round) {
    Caller c;
    open_page(c,
              uR"(<html><body><script>window.onload = function () {
  window.external.orvex_CallW(0, 0, ''); };</script></body></html>)");
    std::atomic<bool> loaded{false};
    c.on_event = [&](const Event &) { loaded = true; };
    orvex_t entry = c.entry();
    std::thread window([&] { OrvexEntry(&entry); });
    for (int i = 0; i < 3000 && !loaded; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(loaded) << "round " << round;
    OrvexShutdown();
    window.join();  // returns instead of waiting for a window that is gone
  }
}

}  // namespace
