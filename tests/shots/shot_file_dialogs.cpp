// Pictures of the open dialog, the save dialog, the folder browser and its "Create Folder"
// question, over a small sample folder, written as PNGs into the folder named by argument 1.
#include <fcntl.h>
#include <sys/stat.h>

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "dialog_driver.h"
#include "orvex_api.h"
#include "utf.h"

namespace fs = std::filesystem;
using namespace kx::test;
using namespace std::chrono_literals;

namespace {

const OrvexDialogAPI_t *dialogs() {
  return static_cast<const OrvexDialogAPI_t *>(OrvexAPI(ORVEX_ACT_DIALOG));
}

// A home of neutral names at a fixed place, so that the dialogs show the same paths on every
// machine (the browser's tree shows the siblings of every folder above).
fs::path sample_tree() {
  const fs::path root = "/tmp/kestrix-shots/user";
  fs::remove_all(root);
  const fs::path docs = root / "Documents";
  for (const char *d : {"Invoices", "Photos", "Reports 2026", "Scripts"})
    fs::create_directories(docs / d);
  for (const char *f : {"budget.txt", "notes.txt", "server.log", "summary.txt", "data.csv"})
    std::ofstream(docs / f) << "sample\n";
  for (const char *f : {"q1.txt", "q2.txt"}) std::ofstream(docs / "Reports 2026" / f) << "x\n";
  // One fixed time, 2024-03-20 09:30 UTC, for the Date Modified column.
  const timespec fixed[2] = {{1710927000, 0}, {1710927000, 0}};
  for (const auto &e : fs::recursive_directory_iterator(root))
    utimensat(AT_FDCWD, e.path().c_str(), fixed, 0);
  return root;
}

// The window as drawn, under a plain caption bar with its title: Xvfb runs no window manager
// to draw one.
QImage with_caption(QWidget *w) {
  const QPixmap body = w->grab();
  const int bar = 24;
  QImage img(body.width() + 2, body.height() + bar + 1, QImage::Format_RGB32);
  img.fill(QColor(0x3c, 0x3f, 0x41));
  QPainter p(&img);
  p.drawPixmap(1, bar, body);
  QFont f = w->font();
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(8, 0, img.width() - 16, bar), Qt::AlignVCenter | Qt::AlignLeft,
             w->windowTitle());
  return img;
}

// Grabs the visible window of that name (or the question box up) once it has settled.
bool save_window(const QString &name, const fs::path &file) {
  std::this_thread::sleep_for(600ms);  // folders are read in the background
  bool saved = false;
  on_gui([&] {
    QWidget *w = name.isEmpty() ? nullptr : find_window(name);
    if (w == nullptr) {
      for (QWidget *t : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(t) && t->isVisible()) w = t;
      }
    }
    if (w == nullptr) return;
    w->raise();
    w->activateWindow();
    saved = with_caption(w).save(QString::fromStdString(file.string()), "PNG");
  });
  std::printf("%s %s\n", saved ? "wrote" : "FAILED", file.c_str());
  return saved;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path out = argv[1];
  fs::create_directories(out);
  const fs::path home = sample_tree();
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  const std::u16string docs = kx::platform::utf8_to_utf16((home / "Documents").string());
  const char16_t filter[] = u"Text files\0*.txt;*.log\0All files\0*.*\0";
  bool ok = true;

  auto file_shot = [&](int32_t opt, const char16_t *name, const char *png) {
    char16_t folder[512] = {};
    char16_t file[512] = {};
    std::copy(docs.begin(), docs.end(), folder);
    std::char_traits<char16_t>::copy(file, name, std::char_traits<char16_t>::length(name) + 1);
    auto call = std::async(std::launch::async, [&] {
      return dialogs()->OrvexGetFile(opt & 1 ? u"Save the report" : u"Open a text file", folder,
                                     512, file, filter, 5, opt | 0x08);
    });
    ok &= wait_for_window("OrvexFileDialog") && save_window("OrvexFileDialog", out / png);
    cancel_dialog();
    call.wait();
  };
  file_shot(0x00, u"notes.txt", "file_open_dialog.png");
  file_shot(0x01, u"summary.txt", "file_save_dialog.png");

  char16_t folder[512] = {};
  const std::u16string start = docs + u"/Reports 2026";
  std::copy(start.begin(), start.end(), folder);
  auto call = std::async(std::launch::async, [&] {
    return dialogs()->OrvexGetFolder(u"Choose the folder for the monthly reports:", folder, 5,
                                     0x08);
  });
  ok &= wait_for_window("OrvexFolderBrowser") &&
        save_window("OrvexFolderBrowser", out / "folder_browser.png");
  folder_accept("Archive");
  QString text, caption;
  ok &= question_text(text, caption) && save_window(QString(), out / "folder_create_question.png");
  answer(false);
  cancel_dialog();
  call.wait();

  OrvexShutdown();
  fs::remove_all(home.parent_path());
  return ok ? 0 : 1;
}
