// Argument conversion and reply texts of the page's window.external calls.
#include "page_call.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cmath>

namespace kx::orvex::html {
namespace {

bool to_int(const QJsonValue &v, int32_t *out) {
  double d = 0;
  if (v.isDouble()) {
    d = v.toDouble();
  } else if (v.isBool()) {
    d = v.toBool() ? 1 : 0;
  } else if (v.isString()) {
    bool ok = false;
    d = v.toString().trimmed().toDouble(&ok);
    if (!ok) return false;
  } else {
    return false;
  }
  if (!std::isfinite(d)) return false;
  d = std::nearbyint(d);
  if (d < -2147483648.0 || d > 2147483647.0) return false;
  *out = static_cast<int32_t>(d);
  return true;
}

bool to_text(const QJsonValue &v, QString *out) {
  if (v.isString()) {
    *out = v.toString();
  } else if (v.isBool()) {
    *out = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  } else if (v.isDouble()) {
    *out = QString::number(v.toDouble(), 'g', 17);
    const double d = v.toDouble();
    if (std::floor(d) == d && std::fabs(d) < 1e15) *out = QString::number(static_cast<qint64>(d));
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool convert_args(const QJsonArray &args, const char *signature, std::vector<Arg> *out,
                  QString *error) {
  const auto want = static_cast<qsizetype>(std::char_traits<char>::length(signature));
  if (args.size() != want) {
    *error = QStringLiteral("wrong number of arguments: %1 given, %2 expected")
                 .arg(args.size())
                 .arg(want);
    return false;
  }
  out->assign(static_cast<size_t>(want), Arg{});
  for (qsizetype i = 0; i < want; ++i) {
    Arg &a = (*out)[static_cast<size_t>(i)];
    const bool ok = signature[i] == 'i' ? to_int(args[i], &a.i) : to_text(args[i], &a.s);
    if (!ok) {
      *error = QStringLiteral("argument %1: type mismatch").arg(i + 1);
      return false;
    }
  }
  return true;
}

QString color_text(uint32_t argb, const QString &name) {
  if (!name.isEmpty()) return QStringLiteral("Color [%1]").arg(name);
  return QStringLiteral("Color [A=%1, R=%2, G=%3, B=%4]")
      .arg(argb >> 24)
      .arg((argb >> 16) & 0xFF)
      .arg((argb >> 8) & 0xFF)
      .arg(argb & 0xFF);
}

bool filter_list(const QString &filter, std::u16string *out) {
  out->clear();
  if (filter.isEmpty()) {
    out->push_back(u'\0');
    return true;
  }
  // The list is zero-separated: a zero inside a part would shift every pair after it.
  if (filter.contains(QChar(0))) return false;
  const QStringList parts = filter.split(u'|');
  if (parts.size() % 2 != 0) return false;
  for (const QString &p : parts) {
    if (p.isEmpty()) return false;
    out->append(reinterpret_cast<const char16_t *>(p.utf16()), static_cast<size_t>(p.size()));
    out->push_back(u'\0');
  }
  out->push_back(u'\0');
  return true;
}

QString reply_json(const QVariant &value, const QString &run, const QString *read,
                   const QString &error) {
  QJsonObject o;
  if (value.isValid()) o.insert(QStringLiteral("value"), QJsonValue::fromVariant(value));
  if (!run.isEmpty()) o.insert(QStringLiteral("run"), run);
  if (read != nullptr) o.insert(QStringLiteral("read"), *read);
  if (!error.isEmpty()) o.insert(QStringLiteral("error"), error);
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString js_args(const std::vector<QString> &values) {
  QJsonArray a;
  for (const QString &v : values) a.append(v);
  QString s = QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
  return s.mid(1, s.size() - 2);
}

}  // namespace kx::orvex::html
