// The HTML application window (orvex_main): a web view filling a fixed-size window, the timer,
// and the page's window.external calls, all carried out through the command interpreter.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "command_interpreter.h"
#include "handler_calls.h"
#include "html_services.h"

class QWebEngineView;

namespace kx::orvex::html {

class BridgePage;
class PageDialogs;

class HtmlWindow : public QWidget, public View {
 public:
  HtmlWindow(const orvex_t &entry, const HtmlServices &services, std::function<void()> on_closed);
  ~HtmlWindow() override;

  // The first commands, the timer and the placement; throws what a caller's callback throws.
  void start();

  // A window.external call of the page (method name, JSON arguments); the JSON reply.
  QString page_request(const QString &payload);

  // View
  void set_frame(const Text &title, int width, int height, bool scroll) override;
  void set_document(const Text &html, int width, int height) override;
  void set_element(const Text &id, const Text &text, bool markup) override;
  void call_function(const Text &func, const Text &a, const Text &b, const Text &c) override;
  void read_element(const Text &id) override;
  void close_window() override;
  // Closing without telling the caller: the window was never shown.
  void disown() { on_closed_ = nullptr; }

 protected:
  // Held back while a handler or a page call is under way, whose frames are still on the stack.
  void closeEvent(QCloseEvent *event) override;

 private:
  void send(const QString &script);
  void set_client_size(int width, int height);
  QString external_call(const QString &method, const QJsonArray &args, QVariant *value);
  // Runs fn for an event outside a page call; a failure shows the "Error" box and closes.
  void guarded(const std::function<void()> &fn);
  // A close the user asked for while the window was busy, now that it is not.
  void close_if_asked();
  void answer_read(unsigned serial, const std::optional<Text> &text);

  const orvex_t &entry_;
  const HtmlServices &services_;
  std::function<void()> on_closed_;
  QWebEngineView *dsp_;
  BridgePage *page_;
  QTimer tim_;
  PageDialogs *dialogs_;
  HandlerCalls handlers_;
  Interpreter interp_;

  // While a page call runs, page commands are collected for the reply instead of being sent.
  bool in_page_call_ = false;
  QString reply_run_;
  std::optional<QString> reply_read_;
  bool read_by_page_ = false;

  unsigned read_serial_ = 0;
  unsigned read_at_load_start_ = 0;
  bool closing_ = false;
  bool close_when_idle_ = false;
};

}  // namespace kx::orvex::html
