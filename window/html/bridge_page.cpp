// window.external as a script injected into every document: each method sends its name and
// arguments through prompt() with a marker and acts on the reply before it returns.
#include "bridge_page.h"

#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "foreign_links.h"
#include "page_scheme.h"

namespace kx::orvex::html {
namespace {

const QString kMarker = QStringLiteral("\x01orvex-external\x01");

// The reply may carry commands to run in the page and an element to read, whose text is
// sent back before the call returns; then the value, or an error thrown as a script error.
const char kBridgeScript[] = R"JS((function () {
  'use strict';
  var marker = '\u0001orvex-external\u0001';
  var ask = window.prompt.bind(window);
  function send(request) {
    var reply = JSON.parse(ask(marker, JSON.stringify(request)) || '{}');
    for (;;) {
      if (reply.run) (0, eval)(reply.run);
      if (typeof reply.read === 'string') {
        var e = document.getElementById(reply.read);
        var text = e ? e.innerText : null;
        reply = JSON.parse(ask(marker, JSON.stringify({m: '#read', a: [text]})) || '{}');
        continue;
      }
      if (reply.error) throw new Error(reply.error);
      return reply.value;
    }
  }
  var api = {};
  ['orvex_CallW', 'orvex_CallA', 'orvex_Color', 'orvex_Font', 'orvex_Folder', 'orvex_ofn',
   'orvex_sfn'].forEach(function (name) {
    api[name] = function () {
      return send({m: name, a: Array.prototype.slice.call(arguments)});
    };
  });
  try {
    Object.defineProperty(window, 'external', {value: api, configurable: true, writable: true});
  } catch (x) {
    for (var k in api) window.external[k] = api[k];
  }
})();)JS";

// A new window's page only long enough to learn where it was to go.
class HandOffPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl &url, NavigationType, bool main_frame) override {
    if (!main_frame || done_) return false;
    done_ = true;
    hand_to_browser(url);
    deleteLater();
    return false;
  }

 private:
  bool done_ = false;
};

}  // namespace

BridgePage::BridgePage(QWebEngineProfile *profile, std::function<QString(const QString &)> handler,
                       QObject *parent)
    : QWebEnginePage(profile, parent), handler_(std::move(handler)) {
  QWebEngineScript script;
  script.setName(QStringLiteral("orvex-external"));
  script.setSourceCode(QString::fromUtf8(kBridgeScript));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  scripts().insert(script);
}

bool BridgePage::javaScriptPrompt(const QUrl &origin, const QString &msg,
                                  const QString &default_value, QString *result) {
  if (msg != kMarker) return QWebEnginePage::javaScriptPrompt(origin, msg, default_value, result);
  if (!is_page_url(origin)) {  // a frame of another origin, asking as the bridge would
    *result = QStringLiteral(R"({"error":"window.external answers the application's pages only"})");
    return true;
  }
  *result = handler_(default_value);
  return true;
}

bool BridgePage::acceptNavigationRequest(const QUrl &url, NavigationType, bool main_frame) {
  // Frames a page embeds may show anything; they never get the bridge.
  if (!main_frame || is_page_url(url)) return true;
  hand_to_browser(url);
  return false;
}

QWebEnginePage *BridgePage::createWindow(WebWindowType) { return new HandOffPage(profile(), this); }

}  // namespace kx::orvex::html
