#include "error_report.h"

#include <cstdlib>
#include <string>

#include "frame/callbacks.h"
#include "frame/text_convert.h"

namespace kx::dotnet {

namespace {

void pass(const char *text) {
  auto out = kx::orvex::callbacks()->error_out;
  if (out) out(text);
}

}  // namespace

char *str2char(std::u16string_view text) {
  std::u16string src(text);
  wchar16_t *lf = wcs_crlf2cr(nullptr, src.c_str());
  if (!lf) return nullptr;
  char *utf8 = wcs2mbcs(lf, 65001);
  std::free(lf);
  return utf8;
}

void set_error(cdc_call_t *p, uint8_t err, const std::u16string *text) {
  if (p->err == CDC_ERR_NONE) p->err = err;
  if (!text) return;
  // Every report ends its line, as the fixed messages do.
  std::u16string line = *text;
  if (line.empty() || (line.back() != u'\n' && line.back() != u'\r')) line.push_back(u'\n');
  char *msg = str2char(line);
  if (!msg) {
    p->err = CDC_ERR_NOMEM;
    return;
  }
  std::free(p->errmsg);
  p->errmsg = msg;
}

void throw_except(cdc_call_t *p) {
  if (!p) {
    pass(kErrNoMem);
    return;
  }
  if (p->errmsg) {
    pass(p->errmsg);
    std::free(p->errmsg);
    p->errmsg = nullptr;
    p->err = CDC_ERR_NONE;
  }
  if (p->err == CDC_ERR_NOMEM) pass(kErrNoMem);
  if (p->err == CDC_ERR_EXCEPTION) pass(kErrMisc);
  p->err = CDC_ERR_NONE;
}

}  // namespace kx::dotnet
