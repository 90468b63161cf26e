// The picture as the window shows it: enlarged by whole factors into an image of its own.
#pragma once

#include <QImage>

#include "view_picture.h"

namespace kx::views {

// A new (256 * scale_x) x (256 * scale_y) ARGB image of the picture, nearest neighbour; a null
// image when a factor is outside 1-5 or memory runs out.
QImage zoomed_image(const view_picture &pic, unsigned scale_x, unsigned scale_y);

}  // namespace kx::views
