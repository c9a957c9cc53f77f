// The phone screen (390 x 844 points, portrait) fitted into a window of any
// size with its aspect kept: bars fill the rest. Window pixels map to screen
// points through it; a pixel on a bar lies outside the phone.
#pragma once

#include "platform/foundation/Math.h"

#include <optional>

namespace vantiro {

struct Letterbox {
    // The phone's area in window pixels (origin top left, as window events count).
    float x = 0, y = 0, width = 0, height = 0;
    float pixelsPerPoint = 0;

    // Zero or negative window sizes give an empty box that maps nothing.
    static Letterbox fit(int windowWidth, int windowHeight, float screenWidth, float screenHeight);

    bool empty() const { return width <= 0 || height <= 0; }
    // nullopt outside the phone area (the bars, or beyond the window).
    std::optional<Vector2> toScreenPoint(Vector2 windowPixel) const;
    // Like toScreenPoint, but a pixel outside is pulled to the nearest edge:
    // a finger dragged off the phone is still a finger, at the rim.
    Vector2 toScreenPointClamped(Vector2 windowPixel) const;
    // A distance in window pixels (mouse look, wheel) as screen points.
    float toPoints(float pixels) const { return pixelsPerPoint > 0 ? pixels / pixelsPerPoint : 0.0f; }

    // The viewport for drawing, in the framebuffer's pixels with the origin at
    // the bottom left (OpenGL's), rounded to whole pixels.
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    PixelRect glViewport(int framebufferHeight) const;
    // A rectangle of screen points as window pixels (origin top left), rounded
    // outwards so what is laid over it covers it.
    PixelRect toWindowPixels(float left, float top, float rectWidth, float rectHeight) const;

    float screenWidth = 0, screenHeight = 0;
};

}  // namespace vantiro
