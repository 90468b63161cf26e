// shot_html FOLDER: the example's HTML window with one curve drawn, saved as
// FOLDER/html_window.png. The page is taken from examples/html_app.vs; the curve (Bessel J0 on the
// page's default range) is computed here.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "orvex_api.h"
#include "orvex_html.h"

namespace {

std::u16string g_page;
std::u16string g_points;
QString g_out;
orvex_to_viewt_t g_cmd{};
int g_step = 0;
bool g_saved = false;

std::u16string u16(const std::string &s) { return QString::fromStdString(s).toStdU16String(); }

uint32_t KX_STDCALL to_view(orvex_to_viewt_t **out) {
  g_cmd = orvex_to_viewt_t{};
  *out = &g_cmd;
  switch (g_step++) {
    case 0:
      g_cmd.width = 500;
      g_cmd.height = 340;
      g_cmd.wtext = const_cast<wchar16_t *>(u"Special functions");
      return ORVEX_MORE | ORVEX_CMD_TITLE_W;
    case 1:
      g_cmd.wtext = const_cast<wchar16_t *>(g_page.c_str());
      return ORVEX_CMD_DOCUMENT_W;
    case 2: {
      static char func[] = "plot", name[] = "bessel_j0", range[] = "-10 \xe2\x80\xa6 4";
      g_cmd.func = func;
      g_cmd.arg1 = name;
      g_cmd.id = range;
      g_cmd.wtext = const_cast<wchar16_t *>(g_points.c_str());
      return ORVEX_CMD_CALL_W;
    }
    default:
      return 0;
  }
}

void KX_STDCALL from_view(int32_t arg1, int32_t, const char *, void *) {
  if (arg1 != 2) return;  // the curve is drawn: let it paint, then take the picture
  // Events arrive off the GUI thread, which keeps running while they are handled.
  QMetaObject::invokeMethod(QCoreApplication::instance(), [] {
    QTimer::singleShot(400, [] {
      for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("orvex_main") || !w->isVisible()) continue;
        g_saved = w->grab().save(g_out);
        w->close();
      }
    });
  });
}

void free_mem(void *) {}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: shot_html FOLDER\n");
    return 2;
  }
  setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox", 0);
  QFile example(QStringLiteral(KX_SOURCE_DIR "/examples/html_app.vs"));
  if (!example.open(QIODevice::ReadOnly)) return 1;
  const QString text = QString::fromUtf8(example.readAll());
  const qsizetype from = text.indexOf(QStringLiteral("\"\"\"")) + 3;
  const qsizetype to = text.indexOf(QStringLiteral("\"\"\";"), from);
  if (from < 3 || to < 0) return 1;
  g_page = text.mid(from, to - from).toStdU16String();
  std::string points;
  for (int i = 0; i <= 240; ++i) {
    const double x = -10 + 14.0 * i / 240;
    if (i > 0) points += ';';
    points += std::to_string(x);
    points += ',';
    points += std::to_string(std::cyl_bessel_j(0.0, std::fabs(x)));
  }
  g_points = u16(points);
  g_out = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("html_window.png"));
  orvex_t entry{to_view, from_view, free_mem, nullptr};
  // The curve is sent once the page says it is ready (its first call pulls the plot command).
  OrvexEntry(&entry);
  OrvexShutdown();
  std::printf("%s %s\n", g_saved ? "wrote" : "could not write", qPrintable(g_out));
  return g_saved ? 0 : 1;
}
