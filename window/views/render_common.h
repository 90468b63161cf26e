// What the three rendering classes share: the clipboard content they hand to their window and
// access to a descriptor's data.
#pragma once

#include <cstdint>
#include <string>

#include "orvex_views.h"
#include "view_picture.h"

namespace kx::views {

// What "Copy" places on the clipboard: the unscaled picture and, when not empty, a text naming
// the position shown.
struct view_clip {
  const view_picture *picture = nullptr;
  std::string text;
};

inline const uint8_t *data_of(const orvex_view1s_t &d) {
  return static_cast<const uint8_t *>(d.data);
}

}  // namespace kx::views
