// `view`: a script builds a view of 1, 2 or 3 dimensions from elements over its arrays, opens it
// (the call returns at once) and may poll, wait for or let go of it. Everything the host can
// check is checked before a window opens; the arrays are copied, so a script that changes or
// resizes them later cannot make the window read freed or foreign memory.
#include "windows/view_functions.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "utf.h"
#include "windows/view_sessions.h"

using namespace AngelScript;

namespace kx::host {
namespace {

void script_error(const std::string &text) {
  if (asIScriptContext *ctx = asGetActiveContext()) ctx->SetException(text.c_str());
}

class script_view {
 public:
  script_view(int dims, const std::string &title)
      : s_(std::make_shared<view_session>(dims, platform::utf8_to_utf16(title))) {}

  void add_ref() { ++refs_; }
  void release() {
    if (--refs_ == 0) delete this;
  }

  void add(int kind, uint32_t color, const CScriptArray *data, int count) {
    const std::string what = "view.add: ";
    if (opened_) return script_error(what + "the view is already open; add elements before open()");
    if (kind < 1 || kind > 11)
      return script_error(what + "unknown element kind " + std::to_string(kind) + " (1 to 11)");
    const unsigned tuple = view_tuple_size(s_->dims, kind);
    const size_t have = data ? data->GetSize() : 0;
    if (count < -1) return script_error(what + "a negative count");
    const uint32_t points = count == -1 ? (tuple ? uint32_t(have / tuple) : 0) : uint32_t(count);
    const int64_t need = view_element_bytes(s_->dims, kind, points);
    if (int64_t(have) < need)
      return script_error(what + "kind " + std::to_string(kind) + " in a " +
                          std::to_string(s_->dims) + "-D view needs " + std::to_string(need) +
                          " bytes, the array holds " + std::to_string(have));
    std::unique_ptr<uint8_t[]> copy;
    if (need > 0) {
      copy.reset(new (std::nothrow) uint8_t[size_t(need)]);
      if (!copy) return script_error(what + "out of memory");
      std::memcpy(copy.get(), data->At(0), size_t(need));
    }
    orvex_view1s_t e{};
    e.kind = uint8_t(kind);
    e.color = color;
    e.count = points;
    e.data = copy.get();  // null for a kind this view does not draw: never read
    s_->elements.push_back(e);
    s_->data.push_back(std::move(copy));
  }

  void open() {
    if (opened_) return script_error("view.open: the view is already open");
    const std::string error = open_view(s_);
    if (!error.empty()) return script_error("view.open: " + error);
    opened_ = true;
  }

  bool closed() const {
    const uint8_t *flag = s_->dims == 1   ? &s_->request1.closed
                          : s_->dims == 2 ? &s_->request2.closed
                                          : &s_->request3.closed;
    return std::atomic_ref<const uint8_t>(*flag).load(std::memory_order_acquire) != 0;
  }

  bool wait(uint32_t ms) {
    if (!opened_) {
      script_error("view.wait: the view is not open");
      return false;
    }
    if (released_) {
      script_error("view.wait: the view has been released");
      return false;
    }
    const int r = wait_view(*s_, ms);
    if (r < 0) script_error("view.wait: the window library is not available");
    return r == 1;
  }

  bool is_open() { return opened_ && !released_ && wait_view(*s_, 0) == 0; }

  bool close() {
    if (!opened_) {
      script_error("view.close: the view is not open");
      return false;
    }
    if (released_) {
      script_error("view.close: the view has been released");
      return false;
    }
    // A window gone within a few seconds; longer means the GUI is stuck, which is not hidden.
    const int r = close_view(*s_, 5000);
    if (r < 0) script_error("view.close: the window library cannot close a view");
    return r == 1;
  }
  void let_go() { released_ = true; }

 private:
  std::shared_ptr<view_session> s_;
  int refs_ = 1;
  bool opened_ = false;
  bool released_ = false;
};

script_view *make_view(int dims, const std::string &title) {
  if (dims < 1 || dims > 3) {
    script_error("view: the dimension must be 1, 2 or 3, not " + std::to_string(dims));
    return nullptr;
  }
  return new script_view(dims, title);
}

bool ok(int r) { return r >= 0 || r == asALREADY_REGISTERED; }

}  // namespace

bool register_view_functions(asIScriptEngine *e) {
  bool good = ok(e->RegisterEnum("view_kind"));
  const std::pair<const char *, int> kinds[] = {
      {"VIEW_COLOR_IMAGE", 1}, {"VIEW_VALUE_COLOR", 2}, {"VIEW_VALUE_DOTS", 3}, {"VIEW_TINTED", 4},
      {"VIEW_SCATTER", 5},     {"VIEW_LINE_X", 6},      {"VIEW_LINE_Y", 7},     {"VIEW_LINE_Z", 8},
      {"VIEW_LINE_XY", 9},     {"VIEW_LINE_YZ", 10},    {"VIEW_LINE_ZX", 11},
  };
  for (const auto &[name, value] : kinds)
    good &= ok(e->RegisterEnumValue("view_kind", name, value));
  good &= ok(e->RegisterObjectType("view", 0, asOBJ_REF));
  good &= ok(e->RegisterObjectBehaviour("view", asBEHAVE_FACTORY,
                                        "view@ f(int dims, const string &in title)",
                                        asFUNCTION(make_view), asCALL_CDECL));
  good &= ok(e->RegisterObjectBehaviour("view", asBEHAVE_ADDREF, "void f()",
                                        asMETHOD(script_view, add_ref), asCALL_THISCALL));
  good &= ok(e->RegisterObjectBehaviour("view", asBEHAVE_RELEASE, "void f()",
                                        asMETHOD(script_view, release), asCALL_THISCALL));
  const struct {
    const char *decl;
    asSFuncPtr fn;
  } methods[] = {
      {"void add(int kind, uint color, const array<uint8>@+ data, int count = -1)",
       asMETHOD(script_view, add)},
      {"void open()", asMETHOD(script_view, open)},
      {"bool closed() const", asMETHOD(script_view, closed)},
      {"bool wait(uint ms = 0xFFFFFFFF)", asMETHOD(script_view, wait)},
      {"bool is_open()", asMETHOD(script_view, is_open)},
      {"bool close()", asMETHOD(script_view, close)},
      {"void release()", asMETHOD(script_view, let_go)},
  };
  for (const auto &m : methods)
    good &= ok(e->RegisterObjectMethod("view", m.decl, m.fn, asCALL_THISCALL));
  if (!good) std::fputs("velloc: cannot register the view functions\n", stderr);
  return good;
}

}  // namespace kx::host
