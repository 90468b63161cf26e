// Working and result copies of the colour dialog's record.
#include "color_session.h"

#include "color_planes.h"

namespace kx::pickers {

ColorSession::ColorSession(const orvex_color_t &entry) : wk_(entry), io_(entry) { io_.result = 0; }

void ColorSession::store_at(int x) { wk_.color3[work3_slot(x)] = current(); }

void ColorSession::set_corner(int corner) {
  if (corner >= 0 && corner < 4) wk_.color2[corner] = current();
}

void ColorSession::accept() {
  wk_.result = 1;
  io_ = wk_;
}

void ColorSession::finish(orvex_color_t &caller) const {
  caller = io_;
  caller.color &= 0xFFFFFFu;
}

}  // namespace kx::pickers
