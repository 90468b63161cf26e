// Which data axis each picture role takes in the 3-D view's slices and profiles. Axis numbers:
// 0 = x, 1 = y, 2 = z.
#pragma once

#include <cstdint>

namespace kx::views {

struct slice_roles {
  uint8_t horizontal, vertical, fixed;
};
// Indexed by the slice orientation (view_xy2): X-Y, Y-X, Y-Z, Z-Y, Z-X, X-Z.
inline constexpr slice_roles kSliceRoles[6] = {{0, 1, 2}, {1, 0, 2}, {1, 2, 0},
                                               {2, 1, 0}, {2, 0, 1}, {0, 2, 1}};
// The line kind a slice draws, and whether its pairs come in (vertical, horizontal) order.
inline constexpr uint8_t kSliceLineKind[6] = {9, 9, 10, 10, 11, 11};
inline constexpr bool kSliceLineSwapped[6] = {false, true, false, true, false, true};

struct profile_roles {
  uint8_t along, fixed1, fixed2;  // fixed1 is set by ofs1, fixed2 by ofs2
};
// Indexed by the profile axis (view_xy1).
inline constexpr profile_roles kProfileRoles[3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};

}  // namespace kx::views
