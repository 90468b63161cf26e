// Pictures of the library's windows as a user sees them: each shot program opens its windows
// through the service functions, waits until they are on screen and saves them as PNG files
// into the folder named by its one argument.
#pragma once

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "callbacks.h"
#include "gui_thread.h"
#include "orvex_api.h"

namespace kx::orvex::shots {

// Waits for the window named `name`, lets it settle, runs prepare on it (GUI thread) and saves
// it as dir/file. False when it never came or could not be saved.
inline bool save_window(const char *name, const QString &dir, const char *file,
                        const std::function<void(QWidget *)> &prepare = {}) {
  using namespace std::chrono_literals;
  for (int i = 0; i < 500; ++i) {
    bool saved = false, found = false;
    gui::run_sync([&] {
      for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() != name || !w->isVisible()) continue;
        found = true;
        if (prepare) prepare(w);
        QApplication::processEvents();
        saved = w->grab().save(QDir(dir).filePath(file), "PNG");
        return;
      }
    });
    if (found) {
      std::printf("%s %s\n", saved ? "wrote" : "could not write", file);
      return saved;
    }
    std::this_thread::sleep_for(10ms);
  }
  std::printf("no window %s\n", name);
  return false;
}

}  // namespace kx::orvex::shots
