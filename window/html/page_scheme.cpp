// The orvex: URL scheme: each window's current document, UTF-8 with a byte order mark so that
// the page's own charset declaration cannot misread it.
#include "page_scheme.h"

#include <QBuffer>
#include <QHash>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace kx::orvex::html {
namespace {

const QByteArray kScheme = QByteArrayLiteral("orvex");

struct Document {
  quint64 serial;
  QByteArray bytes;
};

// Touched on the GUI thread only.
QHash<const void *, Document> &documents() {
  static QHash<const void *, Document> d;
  return d;
}

class PageHandler : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob *job) override {
    const QString path = job->requestUrl().path();  // "/<serial>"
    const quint64 serial = path.mid(1).toULongLong();
    for (const Document &d : std::as_const(documents())) {
      if (d.serial != serial) continue;
      auto *buffer = new QBuffer(job);
      buffer->setData(d.bytes);
      buffer->open(QIODevice::ReadOnly);
      job->reply(QByteArrayLiteral("text/html"), buffer);
      return;
    }
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
  }
};

}  // namespace

void register_page_scheme() {
  static const bool done = [] {
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalAccessAllowed |
                    QWebEngineUrlScheme::ContentSecurityPolicyIgnored);
    QWebEngineUrlScheme::registerScheme(scheme);
    return true;
  }();
  (void)done;
}

void serve_pages(QWebEngineProfile *profile) {
  if (profile->urlSchemeHandler(kScheme) == nullptr)
    profile->installUrlSchemeHandler(kScheme, new PageHandler(profile));
}

bool is_page_url(const QUrl &url) { return url.scheme().toUtf8() == kScheme; }

QUrl publish_page(const void *owner, const QString &html) {
  static quint64 next = 0;
  QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF");
  bytes += html.toUtf8();
  const quint64 serial = ++next;
  documents().insert(owner, Document{serial, std::move(bytes)});
  return QUrl(QStringLiteral("orvex://page/%1").arg(serial));
}

void withdraw_page(const void *owner) { documents().remove(owner); }

}  // namespace kx::orvex::html
