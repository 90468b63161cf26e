// The colour dialog's records: the working copy the dialog edits and the copy handed back, so
// that Cancel returns the entry values and OK returns the edits.
#pragma once

#include <cstdint>

#include "orvex_pickers.h"

namespace kx::pickers {

class ColorSession {
 public:
  // Copies the caller's record; the result handed back starts at 0.
  explicit ColorSession(const orvex_color_t &entry);

  orvex_color_t &working() { return wk_; }
  uint32_t current() const { return wk_.color & 0xFFFFFFu; }  // bits 24-31 never count

  // A new current colour, from a picked pixel or from the three fields.
  void set_current(uint32_t rgb) { wk_.color = rgb & 0xFFFFFFu; }
  void set_rgb(uint8_t r, uint8_t g, uint8_t b) { set_current(uint32_t(r) << 16 | g << 8 | b); }

  // Stores the current colour into the slot of work area 3 under column x.
  void store_at(int x);
  // Sets corner 0-3 of work area 2; other numbers are ignored.
  void set_corner(int corner);

  void accept();  // OK: the working copy becomes the result, with result 1
  // Writes the outcome into the caller's record, bits 24-31 of its colour cleared.
  void finish(orvex_color_t &caller) const;

 private:
  orvex_color_t wk_;
  orvex_color_t io_;
};

}  // namespace kx::pickers
