// The HTML window's reading of window.external calls as a page may send them: any values, any
// number of arguments, against every signature; the filter text of the page dialogs; and the
// reply and argument texts sent back, which must read back as what was put in.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "page_call.h"

namespace {

QString utf8(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QJsonValue value_of(kx::fuzz::Input &in) {
  switch (in.byte() % 6) {
    case 0: {
      const uint64_t bits = in.u64();
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return QJsonValue(d);
    }
    case 1:
      return QJsonValue(static_cast<double>(static_cast<int32_t>(in.u32())) / (1 + in.byte() % 4));
    case 2:
      return QJsonValue(in.flag());
    case 3:
      return QJsonValue(utf8(in.short_bytes()));
    case 4:
      return QJsonValue(QJsonValue::Null);
    default:
      return QJsonValue(QJsonArray{utf8(in.short_bytes())});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace kx::orvex::html;
  kx::fuzz::Input in(data, size);
  const uint8_t mode = in.byte();

  if (mode % 3 == 0) {  // a call: signature and arguments
    std::string signature;
    for (uint8_t n = in.byte() % 9; n > 0; --n) signature.push_back(in.flag() ? 'i' : 's');
    QJsonArray args;
    for (uint8_t n = in.byte() % 10; n > 0 && !in.empty(); --n) args.append(value_of(in));
    std::vector<Arg> out;
    QString error;
    if (convert_args(args, signature.c_str(), &out, &error)) {
      KX_FUZZ_CHECK(out.size() == signature.size());
      KX_FUZZ_CHECK(static_cast<size_t>(args.size()) == signature.size());
      for (size_t i = 0; i < out.size(); ++i) {
        const QJsonValue v = args[static_cast<qsizetype>(i)];
        if (signature[i] == 'i' && v.isDouble())
          KX_FUZZ_CHECK(out[i].i == static_cast<int32_t>(std::nearbyint(v.toDouble())));
        if (signature[i] == 's' && v.isString()) KX_FUZZ_CHECK(out[i].s == v.toString());
      }
    } else {
      KX_FUZZ_CHECK(!error.isEmpty());
    }
  } else if (mode % 3 == 1) {  // a filter text of the page dialogs
    const QString filter = utf8(in.rest());
    std::u16string list;
    if (filter_list(filter, &list)) {
      KX_FUZZ_CHECK(list.size() >= 1 && list.back() == u'\0');
      if (!filter.isEmpty()) {
        // The strings between the zeros, joined by '|', are the filter again.
        QStringList parts;
        for (const char16_t *p = list.c_str(); *p != 0;
             p += std::char_traits<char16_t>::length(p) + 1)
          parts.push_back(QString::fromUtf16(p));
        KX_FUZZ_CHECK(parts.join(u'|') == filter);
        KX_FUZZ_CHECK(parts.size() % 2 == 0);
      }
    }
  } else {  // the texts sent back to the page
    const QString run = utf8(in.text()), read = utf8(in.text()), error = utf8(in.text());
    const QString value = utf8(in.text());
    const QString reply = reply_json(QVariant(value), run, (mode & 8) ? &read : nullptr, error);
    const QJsonObject o = QJsonDocument::fromJson(reply.toUtf8()).object();
    KX_FUZZ_CHECK(o.value(QStringLiteral("value")).toString() == value);
    KX_FUZZ_CHECK(o.value(QStringLiteral("run")).toString() == run);
    KX_FUZZ_CHECK(o.value(QStringLiteral("error")).toString() == error);
    if (mode & 8) KX_FUZZ_CHECK(o.value(QStringLiteral("read")).toString() == read);
    std::vector<QString> values;
    while (!in.empty() && values.size() < 8) values.push_back(utf8(in.text()));
    const QString list = QStringLiteral("[") + js_args(values) + QStringLiteral("]");
    const QJsonArray back = QJsonDocument::fromJson(list.toUtf8()).array();
    KX_FUZZ_CHECK(static_cast<size_t>(back.size()) == values.size());
    for (size_t i = 0; i < values.size(); ++i)
      KX_FUZZ_CHECK(back[static_cast<qsizetype>(i)].toString() == values[i]);
    (void)color_text(in.u32(), utf8(in.text()));
  }
  return 0;
}
