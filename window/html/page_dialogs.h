// The dialogs a page opens through window.external. Each keeps its last choice from one use
// to the next; after Cancel a method returns what it returned before (or what it was given).
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "html_services.h"

namespace kx::orvex::html {

class PageDialogs {
 public:
  explicit PageDialogs(const HtmlServices &services) : services_(services) {}

  QString color(bool full, bool any, bool solid);
  QString font(bool fixed_only);
  QString folder(const QString &title, const QString &path, bool new_folder);
  // Throws std::invalid_argument for a filter that is not description|pattern pairs.
  QString file(bool save, const QString &title, const QString &path, const QString &filter);

 private:
  const HtmlServices &services_;
  QColor color_ = Qt::black;
  bool color_named_ = true;  // the dialog's first colour is the named Black
  QFont font_{QStringLiteral("Microsoft Sans Serif"), 8};
};

}  // namespace kx::orvex::html
