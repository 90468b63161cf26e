#include "quiet_messages.h"

#include <QLoggingCategory>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace kx::orvex {
namespace {

QtMessageHandler g_previous = nullptr;

void filter(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  if (is_startup_chatter(context.category, message.toUtf8().constData())) return;
  if (g_previous != nullptr) {
    g_previous(type, context, message);
    return;
  }
  // Qt's own default output: the message and a newline on standard error.
  const QByteArray text = qFormatLogMessage(type, context, message).toLocal8Bit();
  std::fprintf(stderr, "%s\n", text.constData());
}

}  // namespace

bool is_startup_chatter(const char *category, const char *message) {
  if (category != nullptr && std::strncmp(category, "qt.webenginecontext", 19) == 0) return true;
  if (message == nullptr) return false;
  // The library runs its application on a thread of its own, by design.
  static const char *const kNotes[] = {
      "QApplication was not created in the main() thread",
      "QStandardPaths: XDG_RUNTIME_DIR not set",
  };
  for (const char *note : kNotes)
    if (std::strncmp(message, note, std::strlen(note)) == 0) return true;
  return false;
}

void quiet_qt_messages() {
  static std::once_flag once;
  std::call_once(once, [] {
    g_previous = qInstallMessageHandler(filter);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
  });
}

}  // namespace kx::orvex
