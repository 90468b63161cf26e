// The window library is reached at run time (it is never linked): the graph table of OrvexAPI
// and the handle functions of libORVEX32.so beside the host library. Readout callbacks carry no
// context, so each open view takes one of a fixed set of callback slots.
#include "windows/view_sessions.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

#include "abi/host_state.h"
#include "windows/window_library.h"

namespace kx::host {
namespace {

constexpr int kSlots = 64;

struct window_library {
  void *module = nullptr;
  const OrvexGraphAPI_t *graph = nullptr;
  OrvexWaitHandle_fn wait = nullptr;
  OrvexCloseHandle_fn close = nullptr;
  OrvexShutdown_fn shutdown = nullptr;
  OrvexHostCloseView_fn close_view = nullptr;  // null in a library that cannot close one view
  std::string error;
};

struct view_state {
  std::mutex m;  // the slots are read on the window library's GUI thread
  std::array<view_session *, kSlots> slots{};
  std::vector<std::shared_ptr<view_session>> open;
  window_library lib;
};

view_state &state() {
  static view_state *s = new view_state;  // readouts may still come in during exit
  return *s;
}

bool bind_library(window_library &lib) {
  if (lib.graph) return true;
  if (!lib.error.empty()) return false;
  const std::string path = window_library_path();
  lib.module = open_window_library();
  if (!lib.module) {
    const char *why = dlerror();
    lib.error = "the window library " + path + " cannot be loaded: " + (why ? why : "?");
    return false;
  }
  auto api = reinterpret_cast<OrvexAPI_fn>(dlsym(lib.module, "OrvexAPI"));
  lib.wait = reinterpret_cast<OrvexWaitHandle_fn>(dlsym(lib.module, "OrvexWaitHandle"));
  lib.close = reinterpret_cast<OrvexCloseHandle_fn>(dlsym(lib.module, "OrvexCloseHandle"));
  lib.shutdown = reinterpret_cast<OrvexShutdown_fn>(dlsym(lib.module, "OrvexShutdown"));
  lib.close_view = reinterpret_cast<OrvexHostCloseView_fn>(dlsym(lib.module, "OrvexHostCloseView"));
  lib.graph = api ? static_cast<const OrvexGraphAPI_t *>(api(ORVEX_ACT_GRAPH)) : nullptr;
  if (!lib.graph || !lib.wait || !lib.close || !lib.shutdown) {
    lib.error = "the window library " + path + " offers no data views";
    lib.graph = nullptr;
    dlclose(lib.module);
    lib.module = nullptr;
    return false;
  }
  return true;
}

const char *answer(int slot, uint32_t x, uint32_t y, uint32_t z, uint8_t r, uint8_t g, uint8_t b) {
  view_state &st = state();
  std::lock_guard lk(st.m);
  view_session *s = st.slots[slot];
  if (!s) return nullptr;
  s->readout = readout_text(*s, x, y, z, r, g, b);
  return s->readout.c_str();
}

template <int N>
const char *KX_STDCALL readout1(uint32_t x, uint8_t r, uint8_t g, uint8_t b) {
  return answer(N, x, 0, 0, r, g, b);
}
template <int N>
const char *KX_STDCALL readout2(uint32_t x, uint32_t y, uint8_t r, uint8_t g, uint8_t b) {
  return answer(N, x, y, 0, r, g, b);
}
template <int N>
const char *KX_STDCALL readout3(uint32_t x, uint32_t y, uint32_t z, uint8_t r, uint8_t g,
                                uint8_t b) {
  return answer(N, x, y, z, r, g, b);
}

template <size_t... I>
constexpr auto readout_table(std::index_sequence<I...>) {
  struct row {
    orvex_readout1_fn r1;
    orvex_readout2_fn r2;
    orvex_readout3_fn r3;
  };
  return std::array<row, sizeof...(I)>{row{&readout1<I>, &readout2<I>, &readout3<I>}...};
}
constexpr auto kReadouts = readout_table(std::make_index_sequence<kSlots>());

// Lets go of views whose windows are gone; the caller holds st.m.
void sweep_closed(view_state &st) {
  std::erase_if(st.open, [&](const std::shared_ptr<view_session> &s) {
    if (st.lib.wait(s->handle, 0) != 1) return false;
    st.lib.close(s->handle);
    s->handle = nullptr;
    st.slots[s->slot] = nullptr;
    s->slot = -1;
    return true;
  });
}

}  // namespace

std::string readout_text(const view_session &s, uint32_t x, uint32_t y, uint32_t z, uint8_t r,
                         uint8_t g, uint8_t b) {
  x &= 255, y &= 255, z &= 255;
  std::string t = "x=" + std::to_string(x);
  if (s.dims >= 2) t += " y=" + std::to_string(y);
  if (s.dims == 3) t += " z=" + std::to_string(z);
  t += "\nred=" + std::to_string(r) + " green=" + std::to_string(g) + " blue=" + std::to_string(b);
  // The value bytes under the point, for the kinds that hold one value per point.
  for (size_t i = 0; i < s.elements.size(); ++i) {
    const orvex_view1s_t &e = s.elements[i];
    const auto *d = static_cast<const uint8_t *>(e.data);
    const bool values =
        e.kind == ORVEX_VIEW_VALUE_DOTS || (e.kind == ORVEX_VIEW_TINTED && s.dims > 1);
    // A line along one axis: the value of its first pair at the point's position on that axis.
    const int axis = e.kind == ORVEX_VIEW_LINE_X   ? 0
                     : e.kind == ORVEX_VIEW_LINE_Y ? 1
                     : e.kind == ORVEX_VIEW_LINE_Z ? 2
                                                   : -1;
    if (d && axis >= 0 && axis < s.dims && view_tuple_size(s.dims, e.kind) == 2) {
      const uint32_t at = axis == 0 ? x : axis == 1 ? y : z;
      for (uint32_t k = 0; k < e.count; ++k) {
        if (d[2 * k] != at) continue;
        t += "\nvalue of element " + std::to_string(i) + ": " + std::to_string(d[2 * k + 1]);
        break;
      }
      continue;
    }
    if (!d || !values) continue;
    const size_t at = s.dims == 1   ? x
                      : s.dims == 2 ? size_t(y) * 256 + x
                                    : (size_t(z) * 256 + y) * 256 + x;
    t += "\nvalue of element " + std::to_string(i) + ": " + std::to_string(d[at]);
  }
  return t;
}

int64_t view_element_bytes(int dims, int kind, uint32_t count) {
  constexpr int64_t kPlane = 256 * 256, kVolume = kPlane * 256;
  if (kind < 1 || kind > 11) return -1;
  if (const unsigned t = view_tuple_size(dims, kind)) return int64_t(count) * t;
  switch (dims * 100 + kind) {
    case 102:
      return kPlane * 3;  // value-colour image [v][x]
    case 103:
      return 256;  // values [x]
    case 201:
      return kPlane * 3;  // colour image [y][x]
    case 202:
      return kVolume * 3;  // value-colour image [v][y][x]
    case 203:
    case 204:
      return kPlane;  // values [y][x]
    case 301:
      return kVolume * 3;  // colour volume [z][y][x]
    case 303:
    case 304:
      return kVolume;  // values [z][y][x]
    default:
      return 0;  // not drawn in this view
  }
}

unsigned view_tuple_size(int dims, int kind) {
  if (kind == ORVEX_VIEW_SCATTER) return unsigned(dims) + 1;
  const bool line = (dims == 1 && kind == 6) ||
                    (dims == 2 && (kind == 6 || kind == 7 || kind == 9)) ||
                    (dims == 3 && kind >= 6 && kind <= 11);
  return line ? 2 : 0;
}

std::string open_view(const std::shared_ptr<view_session> &s) {
  view_state &st = state();
  std::lock_guard lk(st.m);
  if (!bind_library(st.lib)) return st.lib.error;
  sweep_closed(st);
  int slot = 0;
  while (slot < kSlots && st.slots[slot]) ++slot;
  if (slot == kSlots)
    return "too many open views (" + std::to_string(kSlots) + "); wait for some to be closed";
  auto fill = [&](auto &r, auto readout) {
    r.title = s->title.c_str();
    r.count = uint32_t(s->elements.size());
    r.elements = s->elements.empty() ? nullptr : s->elements.data();
    r.readout = readout;
  };
  void *h = nullptr;
  if (s->dims == 1) {
    fill(s->request1, kReadouts[slot].r1);
    h = st.lib.graph->OrvexView1(&s->request1);
  } else if (s->dims == 2) {
    fill(s->request2, kReadouts[slot].r2);
    h = st.lib.graph->OrvexView2(&s->request2);
  } else {
    fill(s->request3, kReadouts[slot].r3);
    h = st.lib.graph->OrvexView3(&s->request3);
  }
  if (!h) return "no window could be opened (is there a display?)";
  s->handle = h;
  s->slot = slot;
  st.slots[slot] = s.get();
  st.open.push_back(s);
  return {};
}

int wait_view(const view_session &s, uint32_t ms) {
  void *h;
  OrvexWaitHandle_fn wait;
  {
    view_state &st = state();
    std::lock_guard lk(st.m);
    h = s.handle;
    wait = st.lib.wait;
  }
  if (!h) return 1;  // its window is gone and has been let go of
  if (!wait) return -1;
  // In slices, so that Ctrl-C at the prompt ends the wait; the view stays open.
  constexpr uint32_t kForever = 0xFFFFFFFFu, kSlice = 50;
  for (;;) {
    const uint32_t part = ms == kForever ? kSlice : std::min(ms, kSlice);
    if (wait(h, part) != 0) return 1;
    if (ms != kForever) ms -= part;
    if (ms == 0 || interrupt_requested()) return 0;
  }
}

int close_view(const view_session &s, uint32_t ms) {
  void *h;
  OrvexHostCloseView_fn close;
  {
    view_state &st = state();
    std::lock_guard lk(st.m);
    h = s.handle;
    close = st.lib.close_view;
  }
  if (!h) return 1;
  if (!close) return -1;
  return close(h, ms) == 1 ? 1 : 0;
}

void finish_views(bool wait) {
  view_state &st = state();
  std::vector<std::shared_ptr<view_session>> open;
  window_library lib;
  {
    std::lock_guard lk(st.m);
    if (!st.lib.module) return;
    sweep_closed(st);
    open = st.open;
    lib = st.lib;
  }
  if (!open.empty() && wait) {
    std::fprintf(stderr, "velloc: the script has ended; waiting for %zu open view%s to be closed\n",
                 open.size(), open.size() == 1 ? "" : "s");
    for (auto &s : open) lib.wait(s->handle, 0xFFFFFFFFu);
  } else if (!open.empty()) {
    lib.shutdown();  // closes every window of the library; their handles are signalled
    for (auto &s : open) lib.wait(s->handle, 0xFFFFFFFFu);
  }
  std::lock_guard lk(st.m);
  sweep_closed(st);
  st.open.clear();
}

}  // namespace kx::host
