// The "Error" box: the exception's type and message, an error icon and OK.
#include "error_box.h"

#include <cxxabi.h>

#include <QMessageBox>
#include <cstdlib>
#include <typeinfo>

namespace kx::orvex::html {

QString describe(const std::exception &e) {
  const char *mangled = typeid(e).name();
  int status = 0;
  char *name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  QString text = QString::fromUtf8(status == 0 && name != nullptr ? name : mangled);
  std::free(name);
  return text + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
}

void show_error_box(const QString &text, std::function<void()> then) {
  auto *box =
      new QMessageBox(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok);
  box->setObjectName(QStringLiteral("orvex_error"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(box, &QDialog::finished, [then] {
    if (then) then();
  });
  box->show();
}

}  // namespace kx::orvex::html
