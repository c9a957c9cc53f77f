// Cuts of an image that plant identification needs: the centred square the
// classifier looks at, and the lower half a training scan keeps.
#pragma once

#include "platform/foundation/Image.h"

namespace vantiro {

// The pixels of the rectangle (x, y, width, height), clipped to the image.
Image cropImage(const Image& image, int x, int y, int width, int height);
// The largest square in the middle of the image.
Image centreSquare(const Image& image);
// The lower half: the bottom H - round(H / 2) rows, down to the last one.
Image lowerHalf(const Image& image);

}  // namespace vantiro
