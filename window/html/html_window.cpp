// The HTML application window: layout, the web view's commands, the timer and the page calls.
#include "html_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <cmath>

#include "bridge_page.h"
#include "error_box.h"
#include "page_call.h"
#include "page_dialogs.h"
#include "page_scheme.h"

namespace kx::orvex::html {
namespace {

constexpr int kClientWidth = 331;
constexpr int kClientHeight = 326;
constexpr int kLargestSide = 16384;

QString q(const Text &t) { return QString::fromStdU16String(t); }

// One private profile for every window: nothing is written to disk.
QWebEngineProfile *profile() {
  static QPointer<QWebEngineProfile> p;
  if (p == nullptr) {
    p = new QWebEngineProfile(QCoreApplication::instance());
    serve_pages(p);
  }
  return p;
}

}  // namespace

HtmlWindow::HtmlWindow(const orvex_t &entry, const HtmlServices &services,
                       std::function<void()> on_closed)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      entry_(entry),
      services_(services),
      on_closed_(std::move(on_closed)),
      dsp_(new QWebEngineView(this)),
      page_(nullptr),
      dialogs_(new PageDialogs(services)),
      handlers_(this),
      interp_(entry, *this) {
  interp_.set_event_runner([this](const std::function<void()> &hand_over) {
    handlers_.run(hand_over);
    close_if_asked();
  });
  setObjectName(QStringLiteral("orvex_main"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(QFont(QStringLiteral("Arial"), 9));
  page_ = new BridgePage(
      profile(), [this](const QString &request) { return page_request(request); }, dsp_);
  dsp_->setPage(page_);
  dsp_->setObjectName(QStringLiteral("DSP"));
  dsp_->setMinimumSize(23, 25);
  page_->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dsp_);
  set_client_size(kClientWidth, kClientHeight);

  QObject::connect(&tim_, &QTimer::timeout, this, [this] {
    // A page call waiting on a dialog holds the page, and one event is handled at a time;
    // ticks meanwhile are dropped.
    if (in_page_call_ || handlers_.busy() || closing_) return;
    guarded([this] { interp_.tick(); });
  });
  QObject::connect(page_, &QWebEnginePage::loadStarted, this, [this] {
    read_at_load_start_ = interp_.waiting_for_read() && !read_by_page_ ? read_serial_ : 0;
  });
  QObject::connect(page_, &QWebEnginePage::loadFinished, this, [this] {
    // A read sent to the document that was replaced is never answered.
    if (read_at_load_start_ != 0 && read_at_load_start_ == read_serial_)
      answer_read(read_serial_, std::nullopt);
    read_at_load_start_ = 0;
  });
}

HtmlWindow::~HtmlWindow() {
  tim_.stop();
  // The view and its page go first, so that nothing they emit while ending reaches a window
  // that is half gone.
  QObject::disconnect(page_, nullptr, this, nullptr);
  delete dsp_;
  interp_.abandon();
  withdraw_page(this);
  delete dialogs_;
  if (on_closed_) on_closed_();
}

void HtmlWindow::start() {
  interp_.pull();
  if (const int interval = Interpreter::timer_interval(entry_); interval > 0 && !closing_)
    tim_.start(interval);
  services_.place_on_chosen_screen(this);
}

void HtmlWindow::set_client_size(int width, int height) {
  const double scale = services_.layout_scale();
  auto side = [scale](int v, int least) {
    const double s = std::round(static_cast<double>(v) * scale);
    return static_cast<int>(std::clamp(s, static_cast<double>(least), double{kLargestSide}));
  };
  setFixedSize(side(width, 23), side(height, 25));
}

void HtmlWindow::send(const QString &script) {
  if (in_page_call_) {
    reply_run_ += script;
    reply_run_ += QLatin1Char('\n');
  } else {
    page_->runJavaScript(script);
  }
}

void HtmlWindow::set_frame(const Text &title, int width, int height, bool scroll) {
  setWindowTitle(q(title));
  set_client_size(width, height);
  page_->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, scroll);
}

void HtmlWindow::set_document(const Text &html, int width, int height) {
  if (width != 0) set_client_size(width, height);
  page_->load(publish_page(this, q(html)));
}

void HtmlWindow::set_element(const Text &id, const Text &text, bool markup) {
  send(QStringLiteral("(function(i,t){try{var e=document.getElementById(i);if(e)e.%1=t;}"
                      "catch(x){}})(%2);")
           .arg(markup ? QStringLiteral("innerHTML") : QStringLiteral("innerText"),
                js_args({q(id), q(text)})));
}

void HtmlWindow::call_function(const Text &func, const Text &a, const Text &b, const Text &c) {
  send(QStringLiteral("(function(f,a,b,c){try{var g=window[f];if(typeof g==='function')"
                      "g(a,b,c);}catch(x){console.error(x);}})(%1);")
           .arg(js_args({q(func), q(a), q(b), q(c)})));
}

void HtmlWindow::read_element(const Text &id) {
  const unsigned serial = ++read_serial_;
  if (in_page_call_) {
    // The page reads it before its call returns and sends the text back.
    reply_read_ = q(id);
    return;
  }
  const QString script =
      QStringLiteral(
          "(function(i){var e=document.getElementById(i);return e?e.innerText:null;})"
          "(%1);")
          .arg(js_args({q(id)}));
  QPointer<HtmlWindow> self(this);
  page_->runJavaScript(script, [self, serial](const QVariant &v) {
    if (self == nullptr) return;
    std::optional<Text> text;
    if (v.typeId() == QMetaType::QString) text = v.toString().toStdU16String();
    self->answer_read(serial, text);
  });
}

void HtmlWindow::answer_read(unsigned serial, const std::optional<Text> &text) {
  if (handlers_.busy()) {
    // The read's event waits for the handler that is running now.
    QPointer<HtmlWindow> self(this);
    handlers_.when_idle([self, serial, text] {
      if (self != nullptr) self->answer_read(serial, text);
    });
    return;
  }
  if (serial != read_serial_ || read_by_page_ || !interp_.waiting_for_read()) return;
  guarded([this, &text] { interp_.element_read(text); });
}

void HtmlWindow::close_window() {
  closing_ = true;
  tim_.stop();
  // Not while a callback or a page call is still on the stack.
  QMetaObject::invokeMethod(
      this, [this] { QWidget::close(); }, Qt::QueuedConnection);
}

void HtmlWindow::close_if_asked() {
  if (!close_when_idle_ || in_page_call_ || handlers_.in_call()) return;
  close_when_idle_ = false;
  QMetaObject::invokeMethod(
      this, [this] { QWidget::close(); }, Qt::QueuedConnection);
}

void HtmlWindow::closeEvent(QCloseEvent *event) {
  if (in_page_call_ || handlers_.in_call()) {
    event->ignore();
    close_when_idle_ = true;
    return;
  }
  QWidget::closeEvent(event);
}

void HtmlWindow::guarded(const std::function<void()> &fn) {
  try {
    fn();
  } catch (const std::exception &e) {
    closing_ = true;
    tim_.stop();
    QPointer<HtmlWindow> self(this);
    show_error_box(describe(e), [self] {
      if (self != nullptr) self->QWidget::close();
    });
  }
}

QString HtmlWindow::external_call(const QString &method, const QJsonArray &args, QVariant *value) {
  std::vector<Arg> a;
  QString error;
  auto check = [&](const char *signature) { return convert_args(args, signature, &a, &error); };
  if (method == QLatin1String("orvex_CallW") || method == QLatin1String("orvex_CallA")) {
    if (check("iis"))
      interp_.page_call(a[0].i, a[1].i, a[2].s.toStdU16String(), method.endsWith(u'A'));
  } else if (method == QLatin1String("orvex_Color")) {
    if (check("iii")) *value = dialogs_->color(a[0].i != 0, a[1].i != 0, a[2].i != 0);
  } else if (method == QLatin1String("orvex_Font")) {
    if (check("i")) *value = dialogs_->font(a[0].i != 0);
  } else if (method == QLatin1String("orvex_Folder")) {
    if (check("ssi")) *value = dialogs_->folder(a[0].s, a[1].s, a[2].i != 0);
  } else if (method == QLatin1String("orvex_ofn") || method == QLatin1String("orvex_sfn")) {
    if (check("sss"))
      *value = dialogs_->file(method == QLatin1String("orvex_sfn"), a[0].s, a[1].s, a[2].s);
  } else {
    error = QStringLiteral("no method ") + method;
  }
  return error;
}

QString HtmlWindow::page_request(const QString &payload) {
  if (in_page_call_) return reply_json({}, {}, nullptr, QStringLiteral("the window is busy"));
  const QJsonObject request = QJsonDocument::fromJson(payload.toUtf8()).object();
  const QString method = request.value(QStringLiteral("m")).toString();
  const QJsonArray args = request.value(QStringLiteral("a")).toArray();
  const bool read_answer = method == QLatin1String("#read");
  // An event of the page waits for the handler of a timer tick that still runs; the page's
  // dialogs do not.
  if (read_answer || method.startsWith(QLatin1String("orvex_Call"))) {
    handlers_.wait_idle();
    if (in_page_call_) return reply_json({}, {}, nullptr, QStringLiteral("the window is busy"));
  }
  if (read_answer && !(read_by_page_ && interp_.waiting_for_read()))
    return reply_json({}, {}, nullptr, {});
  if (!read_answer && read_by_page_ && interp_.waiting_for_read()) {
    // The page never answered the read it was asked for: the element is taken as missing.
    read_by_page_ = false;
    guarded([this] { interp_.element_read(std::nullopt); });
  }
  read_by_page_ = false;
  in_page_call_ = true;
  reply_run_.clear();
  reply_read_.reset();
  QVariant value;
  QString error;
  try {
    if (read_answer) {
      const QJsonValue v = args.at(0);
      interp_.element_read(v.isString() ? std::optional<Text>(v.toString().toStdU16String())
                                        : std::nullopt);
    } else {
      error = external_call(method, args, &value);
    }
  } catch (const std::exception &e) {
    error = describe(e);
  } catch (...) {
    error = QStringLiteral("unknown exception");
  }
  in_page_call_ = false;
  if (reply_read_) read_by_page_ = true;
  close_if_asked();
  return reply_json(value, reply_run_, reply_read_ ? &*reply_read_ : nullptr, error);
}

}  // namespace kx::orvex::html
