/*
 * Fits the phone screen centred into a window and converts between window pixels and screen
 * points. The box from fit carries the offset and scale that the other methods use, so they must
 * agree with the window size it was made for. An empty box maps to nothing, the origin or an empty
 * rectangle, which also avoids dividing by a zero scale.
 */
#include "Letterbox.h"

#include <algorithm>
#include <cmath>

namespace vantiro {

Letterbox Letterbox::fit(int windowWidth, int windowHeight, float screenWidth, float screenHeight) {
    Letterbox box;
    box.screenWidth = screenWidth;
    box.screenHeight = screenHeight;
    if (windowWidth <= 0 || windowHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return box;
    // The tighter side decides: 390 x 844 points in a 1000 x 844 window give scale 1 and bars 305
    // pixels wide.
    const float scale = std::min(static_cast<float>(windowWidth) / screenWidth,
                                 static_cast<float>(windowHeight) / screenHeight);
    box.pixelsPerPoint = scale;
    box.width = screenWidth * scale;
    box.height = screenHeight * scale;
    box.x = (static_cast<float>(windowWidth) - box.width) * 0.5f;
    box.y = (static_cast<float>(windowHeight) - box.height) * 0.5f;
    return box;
}

std::optional<Vector2> Letterbox::toScreenPoint(Vector2 windowPixel) const {
    if (empty()) return std::nullopt;
    const float px = windowPixel.x - x;
    const float py = windowPixel.y - y;
    // The right and bottom edges are already outside, so neighbouring pixels fall on one side or
    // the other.
    if (px < 0 || py < 0 || px >= width || py >= height) return std::nullopt;
    return Vector2(px / pixelsPerPoint, py / pixelsPerPoint);
}

Vector2 Letterbox::toScreenPointClamped(Vector2 windowPixel) const {
    if (empty()) return Vector2(0.0f);
    const Vector2 point((windowPixel.x - x) / pixelsPerPoint, (windowPixel.y - y) / pixelsPerPoint);
    return Vector2(std::clamp(point.x, 0.0f, screenWidth), std::clamp(point.y, 0.0f, screenHeight));
}

Letterbox::PixelRect Letterbox::glViewport(int framebufferHeight) const {
    if (empty()) return {};
    PixelRect rect;
    rect.x = static_cast<int>(std::lround(x));
    rect.width = static_cast<int>(std::lround(width));
    rect.height = static_cast<int>(std::lround(height));
    // OpenGL counts y from the bottom, so the rectangle's lower edge becomes its origin.
    rect.y = framebufferHeight - static_cast<int>(std::lround(y)) - rect.height;
    return rect;
}

Letterbox::PixelRect Letterbox::toWindowPixels(float left, float top, float rectWidth, float rectHeight) const {
    if (empty() || rectWidth <= 0 || rectHeight <= 0) return {};
    // With scale 1.5 and no offset, left 1 and width 1 span 1.5 to 3, giving pixels 1 to 3.
    const auto x0 = static_cast<int>(std::floor(x + left * pixelsPerPoint));
    const auto y0 = static_cast<int>(std::floor(y + top * pixelsPerPoint));
    const auto x1 = static_cast<int>(std::ceil(x + (left + rectWidth) * pixelsPerPoint));
    const auto y1 = static_cast<int>(std::ceil(y + (top + rectHeight) * pixelsPerPoint));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace vantiro
