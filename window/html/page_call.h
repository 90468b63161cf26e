// The page's window.external calls as plain data: argument checking in the way a script
// bridge converts values, and the text forms the methods return.
#pragma once

#include <QJsonArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace kx::orvex::html {

// One converted argument: an int32 or a string.
struct Arg {
  int32_t i = 0;
  QString s;
};

// Converts args by signature ('i' int32, 's' string). Numbers, booleans and numeric strings
// become int32 (rounded to nearest, out of range fails); numbers and booleans become text.
// Missing, surplus, null and unconvertible arguments fail with a message in *error.
bool convert_args(const QJsonArray &args, const char *signature, std::vector<Arg> *out,
                  QString *error);

// The colour's text form: "Color [Name]" for a named colour, "Color [A=a, R=r, G=g, B=b]".
QString color_text(uint32_t argb, const QString &name);

// "Text|*.txt|All|*.*" to the zero-separated pairs list ending in an empty string; an odd
// count of parts, an empty part or a zero character is an invalid filter (false).
bool filter_list(const QString &filter, std::u16string *out);

// The reply the page's bridge script reads: value, script to run, element to read, error.
QString reply_json(const QVariant &value, const QString &run, const QString *read,
                   const QString &error);

// A JavaScript literal (string or null) of each value, joined by commas.
QString js_args(const std::vector<QString> &values);

}  // namespace kx::orvex::html
