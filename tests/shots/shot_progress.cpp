// A picture of the progress window with its message, Pause and Cancel.
#include <pthread.h>

#include <QDir>

#include "dialog_service.h"
#include "shot_window.h"

using namespace kx::orvex;

// Shows the progress window at 100 of 250, saves its picture and returns 1 if that failed.
int main(int argc, char **argv) {
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(dir);
  pthread_mutexattr_t a;
  pthread_mutexattr_init(&a);
  pthread_mutexattr_settype(&a, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_t lock;
  pthread_mutex_init(&lock, &a);
  uint8_t pause = 0, cancel = 0;
  uint32_t max = 250, pos = 100;
  char16_t text[] = u"Copying file 100 of 250\nreport-2024-03.csv";
  char16_t *mesg = text;
  orvex_progressbar_t rec{u"Copying files", &pause, &cancel, &max, &pos, &mesg, &lock, 50};
  OrvexViewProgressBar(&rec);
  const bool ok = shots::save_window("Hlp_ProgressBar", dir, "progress.png");
  // Comes before the lock is destroyed and the locals end, because rec gave the window pointers to
  // the lock, the counters, the flags and the text.
  OrvexViewProgressBar(nullptr);
  OrvexShutdown();
  pthread_mutex_destroy(&lock);
  pthread_mutexattr_destroy(&a);
  return ok ? 0 : 1;
}
