// Loaded into velloc with --preload: answers the window library's dialogs as the plan in
// KX_DIALOG_PLAN says, one step after the other ('|' between steps):
//   file:PATH     choose PATH in the file dialog
//   folder:TEXT   type TEXT (may be empty) in the folder browser's edit box and press OK
//   cancel        cancel the file dialog or folder browser that is up
//   yes, no       answer the question box that is up
//   dir:PATH      check that the dialog up starts in PATH (the browser: selects it)
//   filters:A&B   check the file dialog's filters
//   exit:N        once a dialog is up and settled, end the process with exit(N), as a host
//                 told to quit
// Any window of the library, by its object name (for the display tests, where no other input
// reaches the windows):
//   wait:NAME     wait until the window is up and settled
//   press:NAME/B  click the button with object name B in it
//   close:NAME    close it as the window system's close button does
//   key:NAME/K    press key K (a key sequence's name: Escape, Return) in it, at its focus
//   pause:MS      wait MS milliseconds
// Each answer that dismisses a window prints "dialog answerer: dismissed at T" to stderr, and
// wait prints "dialog answerer: up at T", T the CLOCK_MONOTONIC seconds.
// A step whose window does not come, or a check that fails, ends the process: 97 and 96.
#include <dlfcn.h>
#include <time.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "dialog_driver.h"

namespace {

using namespace kx::test;
using namespace std::chrono_literals;

// Constant-initialised only: the worker starts from a load-time constructor, which may run
// before this library's dynamic initialisers.
std::atomic<bool> g_stop{false};
std::thread *g_worker = nullptr;

[[noreturn]] void fail(int status, const std::string &why) {
  std::fprintf(stderr, "dialog answerer: %s\n", why.c_str());
  std::fflush(stderr);
  std::_Exit(status);
}

// Waits, stopping early at unload, until one of the windows is up; its name, or empty.
QString wait_any(const QStringList &names, const std::string &step) {
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (!g_stop) {
    for (const QString &n : names) {
      if (QCoreApplication::instance() != nullptr && wait_for_window(n, 50)) return n;
    }
    if (std::chrono::steady_clock::now() > until) {
      // Say what is up instead, for the test's log.
      QStringList seen;
      on_gui([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
          seen << w->objectName() + (w->isVisible() ? "(visible)" : "(hidden)");
      });
      fail(97, "no window for step " + step + "; windows: " + seen.join(' ').toStdString());
    }
    std::this_thread::sleep_for(20ms);
  }
  return {};
}

void mark(const char *what) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(stderr, "dialog answerer: %s at %lld.%09ld\n", what,
               static_cast<long long>(now.tv_sec), now.tv_nsec);
  std::fflush(stderr);
}

// wait:, press: and close: steps on any top-level window. The window is given time to be
// mapped and drawn: a window system may show it a little after Qt calls it visible.
void run_window_step(const std::string &verb, const QString &arg, const std::string &step) {
  const int slash = arg.indexOf(u'/');
  const QString name = slash < 0 ? arg : arg.left(slash);
  const QString child = slash < 0 ? QString() : arg.mid(slash + 1);
  if (wait_any({name}, step).isEmpty()) return;
  std::this_thread::sleep_for(400ms);
  if (verb == "wait") {
    mark("up");
    return;
  }
  bool ok = false;
  on_gui([&] {
    QWidget *w = find_window(name);
    if (w == nullptr) return;
    if (verb == "close") {
      mark("dismissed");
      QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
      ok = true;
      return;
    }
    if (verb == "key") {
      const QKeySequence seq = QKeySequence::fromString(child);
      if (seq.isEmpty()) return;
      const QKeyCombination k = seq[0];
      QPointer<QWidget> target = w->focusWidget() != nullptr ? w->focusWidget() : w;
      mark("dismissed");
      QMetaObject::invokeMethod(
          w,
          [target, k] {
            if (target == nullptr) return;
            QKeyEvent press(QEvent::KeyPress, k.key(), k.keyboardModifiers());
            QCoreApplication::sendEvent(target, &press);
            if (target == nullptr) return;
            QKeyEvent release(QEvent::KeyRelease, k.key(), k.keyboardModifiers());
            QCoreApplication::sendEvent(target, &release);
          },
          Qt::QueuedConnection);
      ok = true;
      return;
    }
    if (auto *b = w->findChild<QAbstractButton *>(child); b != nullptr && b->isVisible()) {
      mark("dismissed");
      QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
      ok = true;
    }
  });
  if (!ok) fail(96, "step failed: " + step);
}

bool wait_question(const std::string &step) {
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (!g_stop) {
    QString text, caption;
    if (QCoreApplication::instance() != nullptr && question_text(text, caption, 50)) return true;
    if (std::chrono::steady_clock::now() > until) fail(97, "no question for step " + step);
  }
  return false;
}

QStringList dialog_names() {
  return {QStringLiteral("OrvexFileDialog"), QStringLiteral("OrvexFolderBrowser")};
}

void run_step(const std::string &step) {
  const size_t colon = step.find(':');
  const std::string verb = step.substr(0, colon);
  const QString arg =
      colon == std::string::npos ? QString() : QString::fromStdString(step.substr(colon + 1));
  if (verb == "yes" || verb == "no") {
    if (!wait_question(step)) return;
    mark("dismissed");
    if (!answer(verb == "yes")) fail(96, "cannot answer " + step);
    return;
  }
  if (verb == "pause") {
    std::this_thread::sleep_for(std::chrono::milliseconds(arg.toInt()));
    return;
  }
  if (verb == "wait" || verb == "press" || verb == "close" || verb == "key") {
    run_window_step(verb, arg, step);
    return;
  }
  const QStringList kDialogs = dialog_names();
  const QString up = wait_any(verb == "file" || verb == "filters" ? QStringList{kDialogs[0]}
                              : verb == "folder"                  ? QStringList{kDialogs[1]}
                                                                  : kDialogs,
                              step);
  if (up.isEmpty()) return;
  bool ok = true;
  if (verb == "file") {
    mark("dismissed");
    ok = file_accept(arg);
  } else if (verb == "folder") {
    mark("dismissed");
    ok = folder_accept(arg);
  } else if (verb == "cancel") {
    mark("dismissed");
    ok = cancel_dialog();
  } else if (verb == "dir") {
    QString shown;
    if (up == kDialogs[0]) {
      FileDialogView v;
      ok = view_file_dialog(v);
      shown = v.directory;
    } else {
      FolderView v;
      ok = view_folder_browser(v);
      shown = v.current;
    }
    if (ok && shown != arg) fail(96, "dialog starts in " + shown.toStdString());
  } else if (verb == "filters") {
    FileDialogView v;
    ok = view_file_dialog(v);
    if (ok && v.filters.join(u'&') != arg)
      fail(96, "filters shown: " + v.filters.join(u'&').toStdString());
  } else if (verb == "exit") {
    // The host quits while the dialog sits unanswered: let it settle on screen first.
    std::this_thread::sleep_for(500ms);
    std::exit(arg.toInt());
  } else {
    fail(96, "unknown step " + step);
  }
  if (!ok) fail(96, "step failed: " + step);
  // The window the step answered must be gone before the next step looks.
  if (verb == "file" || verb == "folder" || verb == "cancel") {
    const auto until = std::chrono::steady_clock::now() + 300ms;
    while (!g_stop && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
  }
}

void run(std::vector<std::string> steps) {
  for (const auto &s : steps) {
    if (g_stop) return;
    run_step(s);
  }
}

__attribute__((constructor)) void start() {
  const char *plan = std::getenv("KX_DIALOG_PLAN");
  if (plan == nullptr || *plan == '\0') return;
  // Calls queued to the GUI thread run this library's code: keep it mapped to the end.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void *>(&start), &info) && info.dli_fname)
    dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  std::vector<std::string> steps;
  std::string all = plan;
  for (size_t at = 0; at <= all.size();) {
    size_t bar = all.find('|', at);
    if (bar == std::string::npos) bar = all.size();
    if (bar > at) steps.push_back(all.substr(at, bar - at));
    at = bar + 1;
  }
  g_worker = new std::thread(run, std::move(steps));
}

__attribute__((destructor)) void stop() {
  g_stop = true;
  if (g_worker == nullptr) return;
  // exit() from the worker itself runs this on the worker.
  if (g_worker->get_id() == std::this_thread::get_id()) {
    g_worker->detach();
  } else {
    g_worker->join();
  }
  delete g_worker;
  g_worker = nullptr;
}

}  // namespace
