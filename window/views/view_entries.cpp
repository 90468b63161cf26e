// OrvexView1, OrvexView2 and OrvexView3: each builds its window on the GUI thread and returns at
// once with a handle that is signalled when the window has gone. OrvexHostCloseView closes one.
#include <QApplication>
#include <memory>

#include "dialogs/dialog_service.h"
#include "gui_thread.h"
#include "view_1d_window.h"
#include "view_2d_window.h"
#include "view_3d_window.h"
#include "view_handles.h"

namespace kx::views {
namespace {

// Signals the handle unless a window took it over: a request dropped at shutdown before its
// window was built still ends its wait.
struct pending_view {
  std::shared_ptr<platform::Event> done = std::make_shared<platform::Event>(true);
  bool taken = false;
  ~pending_view() {
    if (!taken) done->set();
  }
};

template <class Window, class Request>
void *open_view(Request *rec) {
  if (!rec || !orvex::gui::ensure_started()) return nullptr;
  auto pending = std::make_shared<pending_view>();
  void *handle = new_view_handle(pending->done);
  const bool posted = orvex::gui::post([rec, pending] {
    auto *w = new Window(rec, pending->done);
    pending->taken = true;  // from here the window signals when it is destroyed
    w->show();
  });
  if (!posted) {
    OrvexCloseHandle(handle);
    return nullptr;
  }
  return handle;
}

}  // namespace
}  // namespace kx::views

extern "C" {
void *KX_STDCALL OrvexView1(orvex_view1v_t *req) {
  return kx::views::open_view<kx::views::View_1C>(req);
}
void *KX_STDCALL OrvexView2(orvex_view2v_t *req) {
  return kx::views::open_view<kx::views::View_2C>(req);
}
void *KX_STDCALL OrvexView3(orvex_view3v_t *req) {
  return kx::views::open_view<kx::views::View_3C>(req);
}

int32_t KX_STDCALL OrvexHostCloseView(void *handle, uint32_t ms) {
  auto done = kx::views::event_of(handle);
  if (!done) return 0;
  // Queued behind the request that builds the window, so a view just asked for is closed too.
  kx::orvex::gui::run_sync([&] {
    for (QWidget *w : QApplication::topLevelWidgets()) {
      auto *view = dynamic_cast<kx::views::view_window *>(w);
      if (view != nullptr && view->signals_done(done.get())) view->close();
    }
  });
  // On the GUI thread the window goes only after this returns.
  if (kx::orvex::gui::on_gui_thread()) ms = 0;
  return done->wait(ms) ? 1 : 0;
}
}
