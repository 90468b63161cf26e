// html_run opens the window library's HTML window (OrvexEntry, found with dlsym) on a thread of
// its own and keeps every script call on the script thread: the window thread hands each event
// over and waits until the script's handler has returned, then pulls the commands it queued.
#include "windows/html_window.h"

#include <angelscript.h>
#include <dlfcn.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "abi/host_state.h"
#include "orvex_html.h"
#include "utf.h"
#include "windows/window_library.h"

using namespace AngelScript;

namespace kx::host {
namespace {

struct PageEvent {
  int32_t arg1;
  int32_t arg2;
  std::string tag;
  std::string text;
};

char *narrow_copy(const std::string &s) { return strdup(s.c_str()); }

wchar16_t *wide_copy(const std::string &s) {
  const std::u16string w = kx::platform::utf8_to_utf16(s);
  auto *p = static_cast<wchar16_t *>(std::malloc((w.size() + 1) * sizeof(wchar16_t)));
  if (p == nullptr) return nullptr;
  std::memcpy(p, w.c_str(), (w.size() + 1) * sizeof(wchar16_t));
  return p;
}

// One open window: the commands the script queued and the event being handed over.
class Session {
 public:
  // Commands are queued by the script thread and taken by the window thread.
  orvex_to_viewt_t &queue(uint32_t code) {
    std::lock_guard lk(m_);
    records_.push_back(std::make_unique<orvex_to_viewt_t>());
    orvex_to_viewt_t &r = *records_.back();
    r = orvex_to_viewt_t{};
    r.free_id = 1;
    r.free_text = 1;
    queue_.push_back({code, &r});
    return r;
  }
  // Strings the window never releases (function name, first argument).
  char *keep(const std::string &s) {
    std::lock_guard lk(m_);
    kept_.push_back(narrow_copy(s));
    return kept_.back();
  }
  ~Session() {
    // Strings of commands that were never pulled.
    for (auto &[code, r] : queue_) {
      std::free(r->id);
      std::free(r->text);
      std::free(r->wtext);
    }
    for (char *p : kept_) std::free(p);
  }

  // Window thread.
  uint32_t next(orvex_to_viewt_t **out) {
    std::lock_guard lk(m_);
    ++pulls_;
    if (queue_.empty()) return 0;
    auto [code, r] = queue_.front();
    queue_.pop_front();
    *out = r;
    return code | (queue_.empty() || code == ORVEX_CMD_CLOSE ? 0 : ORVEX_MORE);
  }
  void deliver(PageEvent e) {
    std::unique_lock lk(m_);
    if (script_gone_) return;
    event_ = std::move(e);
    cv_.notify_all();
    cv_.wait(lk, [this] { return !event_ || script_gone_; });
  }
  void window_ended() {
    std::lock_guard lk(m_);
    ended_ = true;
    cv_.notify_all();
  }

  // Script thread: the next event, or none once the window has closed.
  std::optional<PageEvent> wait_event() {
    std::unique_lock lk(m_);
    cv_.wait(lk, [this] { return event_.has_value() || ended_; });
    if (!event_) return std::nullopt;
    return event_;
  }
  void handled() {
    std::lock_guard lk(m_);
    event_.reset();
    cv_.notify_all();
  }
  void script_gone() {
    std::lock_guard lk(m_);
    script_gone_ = true;
    event_.reset();
    cv_.notify_all();
  }
  int pulls() {
    std::lock_guard lk(m_);
    return pulls_;
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::pair<uint32_t, orvex_to_viewt_t *>> queue_;
  std::vector<std::unique_ptr<orvex_to_viewt_t>> records_;
  std::vector<char *> kept_;
  std::optional<PageEvent> event_;
  bool ended_ = false;
  bool script_gone_ = false;
  int pulls_ = 0;
};

Session *g_session = nullptr;  // the open window's; one at a time

uint32_t KX_STDCALL to_view(orvex_to_viewt_t **out) { return g_session->next(out); }

void KX_STDCALL from_view(int32_t arg1, int32_t arg2, const char *tag, void *data) {
  PageEvent e{arg1, arg2, tag != nullptr ? tag : "", {}};
  if (data != nullptr) {
    if (e.tag == "A" || arg2 == ORVEX_CMD_READ_A) {
      e.text = static_cast<const char *>(data);
    } else {
      const auto *w = static_cast<const char16_t *>(data);
      e.text = kx::platform::utf16_to_utf8(std::u16string_view(w, kx::platform::u16len(w)));
    }
  }
  g_session->deliver(std::move(e));
}

void free_mem(void *p) { std::free(p); }

Session *session_or_throw() {
  if (g_session == nullptr) {
    if (asIScriptContext *ctx = asGetActiveContext()) ctx->SetException("no HTML window is open");
  }
  return g_session;
}

void html_set_text(const std::string &id, const std::string &text) {
  if (Session *s = session_or_throw()) {
    orvex_to_viewt_t &r = s->queue(ORVEX_CMD_TEXT_W);
    r.id = narrow_copy(id);
    r.wtext = wide_copy(text);
  }
}

void html_set_html(const std::string &id, const std::string &markup) {
  if (Session *s = session_or_throw()) {
    orvex_to_viewt_t &r = s->queue(ORVEX_CMD_HTML_W);
    r.id = narrow_copy(id);
    r.wtext = wide_copy(markup);
  }
}

void html_set_page(const std::string &markup) {
  if (Session *s = session_or_throw()) s->queue(ORVEX_CMD_DOCUMENT_W).wtext = wide_copy(markup);
}

void html_call(const std::string &func, const std::string &a, const std::string &b,
               const std::string &c) {
  if (Session *s = session_or_throw()) {
    char *f = s->keep(func);
    char *first = s->keep(a);
    orvex_to_viewt_t &r = s->queue(ORVEX_CMD_CALL_W);
    r.func = f;
    r.arg1 = first;
    r.id = narrow_copy(b);
    r.wtext = wide_copy(c);
  }
}

void html_read(const std::string &id) {
  if (Session *s = session_or_throw()) s->queue(ORVEX_CMD_READ_W).id = narrow_copy(id);
}

void html_close() {
  if (Session *s = session_or_throw()) s->queue(ORVEX_CMD_CLOSE);
}

// Runs the handler for one event in a context of its own; false when it raised an exception.
bool handle(asIScriptFunction *handler, const PageEvent &e) {
  if (handler == nullptr) return true;
  asIScriptEngine *engine = handler->GetEngine();
  asIScriptContext *ctx = engine->RequestContext();
  if (ctx == nullptr) return false;
  bool good = ctx->Prepare(handler) >= 0;
  std::string tag = e.tag, text = e.text;
  if (good) {
    ctx->SetArgDWord(0, static_cast<asDWORD>(e.arg1));
    ctx->SetArgDWord(1, static_cast<asDWORD>(e.arg2));
    ctx->SetArgObject(2, &tag);
    ctx->SetArgObject(3, &text);
    const int r = ctx->Execute();
    if (r == asEXECUTION_EXCEPTION) {
      const char *section = nullptr;
      const int line = ctx->GetExceptionLineNumber(nullptr, &section);
      std::fprintf(stderr, "%s:%d: exception in the HTML window's handler: %s\n",
                   section != nullptr ? section : "?", line, ctx->GetExceptionString());
    }
    good = r == asEXECUTION_FINISHED;
  }
  engine->ReturnContext(ctx);
  return good;
}

OrvexEntry_fn find_entry(void **module) {
  *module = open_window_library();
  if (*module == nullptr) return nullptr;
  return reinterpret_cast<OrvexEntry_fn>(dlsym(*module, "OrvexEntry"));
}

bool html_run(const std::string &title, int width, int height, const std::string &page,
              asIScriptFunction *handler, int timer_ms) {
  struct ReleaseHandler {
    asIScriptFunction *f;
    ~ReleaseHandler() {
      if (f != nullptr) f->Release();
    }
  } release{handler};
  if (g_session != nullptr) return false;  // one window at a time
  void *module = nullptr;
  OrvexEntry_fn entry_fn = find_entry(&module);
  if (entry_fn == nullptr) {
    std::fprintf(stderr, "velloc: the HTML window is not available (libORVEX32.so)\n");
    if (module != nullptr) dlclose(module);
    return false;
  }
  Session session;
  g_session = &session;
  orvex_to_viewt_t &t = session.queue(ORVEX_CMD_TITLE_W);
  t.width = width;
  t.height = height;
  t.wtext = wide_copy(title);
  session.queue(ORVEX_CMD_DOCUMENT_W).wtext = wide_copy(page);
  tim_parm_t timer{timer_ms, 0, 0};
  orvex_t entry{to_view, from_view, free_mem, timer_ms > 0 ? &timer : nullptr};
  std::thread window([&] {
    entry_fn(&entry);
    session.window_ended();
  });
  bool failed = false;
  while (auto e = session.wait_event()) {
    if (!failed && !handle(handler, *e)) {
      // The script is in trouble: close the window and report once it has gone.
      failed = true;
      html_close();
    }
    session.handled();
  }
  session.script_gone();
  window.join();
  const bool opened = session.pulls() > 0;
  g_session = nullptr;
  dlclose(module);
  if (asIScriptContext *ctx = asGetActiveContext(); ctx != nullptr && exit_requested()) {
    ctx->Abort();  // the handler called exit: the script ends with it
  } else if (failed && ctx != nullptr) {
    ctx->SetException("the HTML window's handler failed");
  }
  return opened;
}

}  // namespace

bool register_html_window(asIScriptEngine *e) {
  struct Fn {
    const char *decl;
    asSFuncPtr fn;
  };
  const Fn fns[] = {
      {"bool html_run(const string &in title, int width, int height, const string &in page, "
       "html_handler @handler, int timer_ms = 0)",
       asFUNCTION(html_run)},
      {"void html_set_text(const string &in id, const string &in text)", asFUNCTION(html_set_text)},
      {"void html_set_html(const string &in id, const string &in markup)",
       asFUNCTION(html_set_html)},
      {"void html_set_page(const string &in markup)", asFUNCTION(html_set_page)},
      {"void html_call(const string &in func, const string &in a = \"\", "
       "const string &in b = \"\", const string &in c = \"\")",
       asFUNCTION(html_call)},
      {"void html_read(const string &in id)", asFUNCTION(html_read)},
      {"void html_close()", asFUNCTION(html_close)},
  };
  if (e->RegisterFuncdef("void html_handler(int arg1, int arg2, const string &in tag, "
                         "const string &in text)") < 0)
    return false;
  for (const Fn &f : fns)
    if (e->RegisterGlobalFunction(f.decl, f.fn, asCALL_CDECL) < 0) {
      std::fprintf(stderr, "velloc: cannot register %s\n", f.decl);
      return false;
    }
  return true;
}

}  // namespace kx::host
