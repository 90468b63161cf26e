// The page of the HTML window: window.external for the application's own documents, answered
// synchronously through the page's prompt, which the browser hands to us on the GUI thread.
// Nothing else is loaded in its main frame: a navigation or a new window towards another origin
// goes to the user's browser (foreign_links.h), and a call from a document of another origin
// (a frame it embeds) is refused.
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
  bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool main_frame) override;
  QWebEnginePage *createWindow(WebWindowType type) override;

 private:
  std::function<QString(const QString &)> handler_;
};

}  // namespace kx::orvex::html
