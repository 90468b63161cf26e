// A picture as a QImage over the same storage, for drawing lines and for showing, copying or
// converting it: no pixels are copied, so the image must not outlive the picture.
#pragma once

#include <QImage>

#include "view_picture.h"

namespace kx::views {

inline QImage image_of(view_picture &pic) {
  return QImage(reinterpret_cast<uchar *>(pic.px), kSide, kSide, kSide * 4, QImage::Format_ARGB32);
}
inline QImage image_of(const view_picture &pic) {
  return QImage(reinterpret_cast<const uchar *>(pic.px), kSide, kSide, kSide * 4,
                QImage::Format_ARGB32);
}

}  // namespace kx::views
