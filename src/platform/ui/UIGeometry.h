// Rectangles in screen points (origin top left, y down), as the chrome lays them out.
#pragma once

#include "platform/foundation/Math.h"

namespace vantiro {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float minX() const { return x; }
    float maxX() const { return x + width; }
    float minY() const { return y; }
    float maxY() const { return y + height; }
    Vector2 origin() const { return {x, y}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Half-open on the far edges so two abutting elements never both contain a point.
    bool contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    Rect insetBy(float dx, float dy) const { return {x + dx, y + dy, width - 2.0f * dx, height - 2.0f * dy}; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace vantiro
