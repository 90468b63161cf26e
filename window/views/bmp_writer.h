// Saving a picture as a 24-bit BMP file.
#pragma once

#include <string>
#include <string_view>

#include "view_picture.h"

namespace kx::views {

// Writes the 256 x 256 picture (its colours; alpha is not kept) to `path`. The file is written
// under a temporary name in the same folder and renamed over `path` only when complete, so the
// path holds either the whole new picture or what it held before. 0 on success, else an errno
// value.
int write_bmp24(const std::string &path, const view_picture &pic);
// The same for a UTF-16 path, as the file dialog returns it.
int write_bmp24(std::u16string_view path, const view_picture &pic);

// The 196,662 bytes of the file.
std::string bmp24_bytes(const view_picture &pic);

}  // namespace kx::views
