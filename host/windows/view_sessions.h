// The data views the host opens for scripts: copies of the script's arrays, the request records
// the window library reads, the readout texts, and the wait for open windows at the end.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orvex_views.h"

namespace kx::host {

// What the window reads: the title, the elements and their data, kept until its handle is
// signalled. Elements are added before the view is opened.
struct view_session {
  explicit view_session(int dims, std::u16string title) : dims(dims), title(std::move(title)) {}

  int dims;  // 1, 2 or 3
  std::u16string title;
  std::vector<orvex_view1s_t> elements;
  std::vector<std::unique_ptr<uint8_t[]>> data;  // one copy per element (null when never read)
  orvex_view1v_t request1{};                     // the request of the view's dimension
  orvex_view2v_t request2{};
  orvex_view3v_t request3{};
  void *handle = nullptr;
  int slot = -1;        // readout slot while open
  std::string readout;  // the last readout text
};

// The bytes an element of this kind needs in a view of `dims` dimensions (count points for
// scatter and line kinds); 0 for kinds the view does not draw. -1 for a kind outside 1-11.
KX_EXPORT int64_t view_element_bytes(int dims, int kind, uint32_t count);
// Bytes of one point of a scatter or line kind in this view; 0 for the other kinds.
KX_EXPORT unsigned view_tuple_size(int dims, int kind);

// The text the window shows for a point: its coordinates, the picture's colour there and the
// values of the value kinds under it.
KX_EXPORT std::string readout_text(const view_session &s, uint32_t x, uint32_t y, uint32_t z,
                                   uint8_t r, uint8_t g, uint8_t b);

// Opens the view over the session, which must stay unchanged from here on. An empty string on
// success, else why it could not be opened.
std::string open_view(const std::shared_ptr<view_session> &s);

// 1 when the view's window has gone within ms milliseconds, 0 when not, -1 when the window
// library cannot be reached.
int wait_view(const view_session &s, uint32_t ms);

// Closes the view's window as its close box does and waits up to ms milliseconds for it to
// go: 1 when it has gone, 0 when not, -1 when the window library cannot close a view.
int close_view(const view_session &s, uint32_t ms);

// Called when the script has ended. With wait, blocks until the user has closed every open
// view; without, closes them. Then releases everything.
void finish_views(bool wait);

}  // namespace kx::host
