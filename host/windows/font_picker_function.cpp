// pick_font: lets the user choose a font in the window library's font picker. The library is
// reached like any outside caller reaches it, through OrvexAPI in libORVEX32.so beside the host
// library (the host does not link it). The start dictionary gives the first values of the
// fields and the locks; the result holds the chosen font, or is null after Cancel or when no
// picker can be shown.
#include "windows/font_picker_function.h"

#include <angelscript.h>
#include <angelscript/scriptdictionary.h>
#include <dlfcn.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <string>

#include "orvex_api.h"
#include "orvex_pickers.h"
#include "utf.h"
#include "windows/window_library.h"

using namespace AngelScript;

namespace kx::host {
namespace {

using SelFont = int32_t(KX_STDCALL *)(orvex_font_t *);

// The picker's entry, or null when the window library is not there. The library stays loaded.
SelFont font_picker_entry() {
  static SelFont entry = nullptr;
  static std::once_flag once;
  std::call_once(once, [] {
    void *lib = open_window_library();
    if (lib == nullptr) return;
    auto api = reinterpret_cast<OrvexAPI_fn>(dlsym(lib, "OrvexAPI"));
    auto *dialogs =
        api != nullptr ? static_cast<const OrvexDialogAPI_t *>(api(ORVEX_ACT_DIALOG)) : nullptr;
    if (dialogs != nullptr) entry = dialogs->OrvexSelFont;
  });
  return entry;
}

// An integer entry of the start dictionary (int, double or bool), or fallback.
int64_t start_value(const CScriptDictionary *start, const char *key, int64_t fallback) {
  if (start == nullptr || !start->Exists(key)) return fallback;
  asINT64 v = 0;
  if (start->Get(key, v)) return v;
  bool b = false;
  if (start->Get(key, &b, asTYPEID_BOOL)) return b ? 1 : 0;
  return fallback;
}

template <class T>
T clamp_to(int64_t v) {
  return T(std::clamp<int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

void set_int(CScriptDictionary *d, const char *key, int64_t v) {
  const asINT64 value = v;
  d->Set(key, value);
}

void set_bool(CScriptDictionary *d, const char *key, bool v) { d->Set(key, &v, asTYPEID_BOOL); }

CScriptDictionary *pick_font(const std::string &title, const CScriptDictionary *start) {
  struct Release {
    const CScriptDictionary *d;
    ~Release() {
      if (d != nullptr) d->Release();
    }
  } release{start};
  asIScriptContext *ctx = asGetActiveContext();
  SelFont entry = font_picker_entry();
  if (entry == nullptr || ctx == nullptr) return nullptr;

  const std::u16string caption = platform::utf8_to_utf16(title);
  orvex_font_t rec{};
  rec.title = caption.c_str();
  LOGFONTW &lf = rec.font;
  lf.lfHeight = clamp_to<int32_t>(start_value(start, "height", -16));
  lf.lfWidth = clamp_to<int32_t>(start_value(start, "width", 0));
  lf.lfEscapement = clamp_to<int32_t>(start_value(start, "escapement", 0));
  lf.lfOrientation = lf.lfEscapement;
  lf.lfWeight = clamp_to<int32_t>(start_value(start, "weight", 400));
  lf.lfItalic = start_value(start, "italic", 0) != 0;
  lf.lfUnderline = start_value(start, "underline", 0) != 0;
  lf.lfStrikeOut = start_value(start, "strike", 0) != 0;
  lf.lfCharSet = clamp_to<uint8_t>(start_value(start, "charset", 1));  // 1: every script
  lf.lfPitchAndFamily = clamp_to<uint8_t>(start_value(start, "pitch_family", 0));
  rec.extra_space = clamp_to<int32_t>(start_value(start, "extra_space", 0));
  rec.disable = clamp_to<uint32_t>(start_value(start, "disable", 0));
  if (entry(&rec) != 0) return nullptr;

  CScriptDictionary *out = CScriptDictionary::Create(ctx->GetEngine());
  const size_t n = std::find(lf.lfFaceName, lf.lfFaceName + 32, u'\0') - lf.lfFaceName;
  std::string face = platform::utf16_to_utf8(std::u16string_view(lf.lfFaceName, n));
  out->Set("face", &face, ctx->GetEngine()->GetTypeIdByDecl("string"));
  set_int(out, "height", lf.lfHeight);
  set_int(out, "width", lf.lfWidth);
  set_int(out, "escapement", lf.lfEscapement);
  set_int(out, "weight", lf.lfWeight);
  set_bool(out, "italic", lf.lfItalic != 0);
  set_bool(out, "underline", lf.lfUnderline != 0);
  set_bool(out, "strike", lf.lfStrikeOut != 0);
  set_int(out, "charset", lf.lfCharSet);
  set_int(out, "pitch_family", lf.lfPitchAndFamily);
  set_int(out, "extra_space", rec.extra_space);
  return out;
}

}  // namespace

bool register_font_picker(asIScriptEngine *engine) {
  return engine->RegisterGlobalFunction(
             "dictionary@ pick_font(const string &in title = \"\", const dictionary@ start = null)",
             asFUNCTION(pick_font), asCALL_CDECL) >= 0;
}

}  // namespace kx::host
