// The page of the HTML window: window.external for every document, answered synchronously
// through the page's prompt, which the browser hands to us on the GUI thread.
#pragma once

#include <QWebEnginePage>
#include <functional>

namespace kx::orvex::html {

class BridgePage : public QWebEnginePage {
 public:
  // handler receives the JSON request of a window.external call and returns the JSON reply.
  BridgePage(QWebEngineProfile *profile, std::function<QString(const QString &)> handler,
             QObject *parent);

 protected:
  bool javaScriptPrompt(const QUrl &origin, const QString &msg, const QString &default_value,
                        QString *result) override;

 private:
  std::function<QString(const QString &)> handler_;
};

}  // namespace kx::orvex::html
