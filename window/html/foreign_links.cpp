#include "foreign_links.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

namespace kx::orvex::html {

void hand_to_browser(const QUrl &url) {
  const QString scheme = url.scheme().toLower();
  const QByteArray shown = url.toDisplayString().left(200).toUtf8();
  // A page must not start another program through a file, or through a scheme some other
  // program has registered: only what a browser or a mail program opens goes out.
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
      scheme != QLatin1String("mailto")) {
    std::fprintf(stderr, "ORVEX32: the page's link to %s is not opened\n", shown.constData());
    return;
  }
  if (QDesktopServices::openUrl(url)) return;
  // Platforms without desktop services (offscreen, say) still have the desktop's opener.
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (!opener.isEmpty() && QProcess::startDetached(opener, {QString::fromUtf8(url.toEncoded())}))
    return;
  std::fprintf(stderr, "ORVEX32: no browser to open %s in\n", shown.constData());
}

}  // namespace kx::orvex::html
