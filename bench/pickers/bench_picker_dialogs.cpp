// Time from a picker call until its form has been painted on screen and closed again, as a
// caller of the window library sees it (offscreen; goal: below 150 ms). The first call, which
// starts the GUI thread, is made before the measurements: they are of later calls.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "orvex_api.h"
#include "orvex_pickers.h"

namespace {

// On the GUI thread, from the application's start: a timer that paints each new picker form
// through at once and then closes it. Application-wide event filters see nothing of a GUI thread
// that is not the process's main thread, hence the timer (1 ms, at most that much latency).
void watch_application() {
  QCoreApplication *app = QCoreApplication::instance();
  auto *timer = new QTimer(app);
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer, &QTimer::timeout, [] {
    for (QWidget *w : QApplication::topLevelWidgets()) {
      if ((w->objectName() != QLatin1String("Hlp_Color") &&
           w->objectName() != QLatin1String("Hlp_Font")) ||
          !w->isVisible())
        continue;
      w->repaint();  // the whole form, painted and flushed now
      w->close();
    }
  });
  timer->start(1);
}

const OrvexDialogAPI_t *dialogs() {
  return static_cast<const OrvexDialogAPI_t *>(OrvexAPI(ORVEX_ACT_DIALOG));
}

void BM_ColorDialogOnScreen(benchmark::State &state) {
  for (auto _ : state) {
    orvex_color_t rec{};
    rec.title = u"Colour";
    rec.color = 0x3A7BD5;
    dialogs()->OrvexSelColor(&rec);
    benchmark::DoNotOptimize(rec.result);
  }
}
BENCHMARK(BM_ColorDialogOnScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FontDialogOnScreen(benchmark::State &state) {
  for (auto _ : state) {
    orvex_font_t rec{};
    rec.title = u"Font";
    rec.font.lfCharSet = 1;  // every script of every face
    benchmark::DoNotOptimize(dialogs()->OrvexSelFont(&rec));
  }
}
BENCHMARK(BM_FontDialogOnScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  qAddPreRoutine(watch_application);
  {
    orvex_color_t first{};
    dialogs()->OrvexSelColor(&first);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  OrvexShutdown();
  return 0;
}
