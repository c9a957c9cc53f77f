/*
 * Copies rectangles out of an image row by row, with centreSquare and lowerHalf only working out
 * the rectangle for cropImage.
 */
#include "tools/ImageCrop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vantiro {

Image cropImage(const Image& image, int x, int y, int width, int height) {
    const int left = std::clamp(x, 0, image.width), top = std::clamp(y, 0, image.height);
    // The lower bound is left, so a negative width gives an empty image. With x = -2 and width 5,
    // columns 0 to 2 remain.
    const int right = std::clamp(x + width, left, image.width), bottom = std::clamp(y + height, top, image.height);
    Image out(right - left, bottom - top);
    const std::size_t rowBytes = static_cast<std::size_t>(out.width) * 4;
    for (int row = 0; row < out.height && rowBytes > 0; ++row) {
        std::memcpy(out.pixel(0, row), image.pixel(left, top + row), rowBytes);
    }
    return out;
}

Image centreSquare(const Image& image) {
    const int side = std::min(image.width, image.height);
    return cropImage(image, (image.width - side) / 2, (image.height - side) / 2, side, side);
}

Image lowerHalf(const Image& image) {
    // An odd height rounds against the kept part: 5 rows keep 5 - 3 = 2.
    const int kept = image.height - static_cast<int>(std::lround(image.height * 0.5));
    return cropImage(image, 0, image.height - kept, image.width, kept);
}

}  // namespace vantiro
