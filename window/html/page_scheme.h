// Documents of the HTML windows served under a URL scheme of our own, which has no size limit
// (setHtml stops at 2 MB).
#pragma once

#include <QByteArray>
#include <QUrl>

class QWebEngineProfile;

namespace kx::orvex::html {

// Registers the scheme; before the first web engine object is created.
void register_page_scheme();

// Installs the scheme's handler on profile (once).
void serve_pages(QWebEngineProfile *profile);

// True for a URL of the scheme: one of the application's own documents.
bool is_page_url(const QUrl &url);

// Stores a document and returns the URL it is served under; the previous document of the same
// owner is dropped.
QUrl publish_page(const void *owner, const QString &html);

// Drops the owner's document.
void withdraw_page(const void *owner);

}  // namespace kx::orvex::html
