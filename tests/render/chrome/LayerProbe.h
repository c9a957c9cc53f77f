// Reading a composed chrome layer in tests: pixels, ink counts in regions.
#pragma once

#include "render/chrome/ChromeCompositor.h"

#include <array>
#include <cstdint>
#include <functional>

namespace vantiro::test {

using Rgba = std::array<int, 4>;

inline Rgba pixelAt(const Image& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Pixels of `region` (clipped to the image) for which `test` holds.
inline int countPixels(const Image& image, PixelRect region, const std::function<bool(const Rgba&)>& test) {
    int count = 0;
    for (int y = std::max(0, region.y); y < std::min(image.height, region.y + region.height); ++y) {
        for (int x = std::max(0, region.x); x < std::min(image.width, region.x + region.width); ++x) {
            if (test(pixelAt(image, x, y))) ++count;
        }
    }
    return count;
}

inline int countCovered(const Image& image, PixelRect region) {
    return countPixels(image, region, [](const Rgba& p) { return p[3] > 0; });
}

// Every covered pixel of the image lies inside `region`.
inline int countCoveredOutside(const Image& image, PixelRect region) {
    return countCovered(image, {0, 0, image.width, image.height}) - countCovered(image, region);
}

}  // namespace vantiro::test
