// Compositing primitives on a premultiplied RGBA8 image: anti-aliased
// (rounded) rectangles and rings, coverage masks and image blits, all
// blended "source over" and limited to a clip rectangle. Geometry is in
// pixels with fractional edges; a pixel's coverage is measured at its centre
// from the signed distance to the shape, so integer edges land exactly.
#pragma once

#include "platform/foundation/Image.h"
#include "platform/ui/Color.h"
#include "render/chrome/ChromeCompositor.h"

#include <cstdint>
#include <vector>

namespace vantiro {

struct PixelRectF {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

// A colour ready to blend: premultiplied, each channel 0..255 in float.
struct PremultipliedColor {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

// Straight colour times an extra opacity (the view's accumulated alpha).
PremultipliedColor premultiply(const Color& color, float opacity);

// The intersection; width or height 0 when they do not meet.
PixelRect intersect(const PixelRect& a, const PixelRect& b);
// The pixels a fractional rectangle touches.
PixelRect enclosingPixels(const PixelRectF& r);
// The rectangle with each edge rounded to the nearest pixel boundary (text boxes).
PixelRect roundedPixels(const PixelRectF& r);

class PixelCanvas {
public:
    // Clip starts as the whole image.
    explicit PixelCanvas(Image& target);

    Image& target() { return target_; }
    const PixelRect& clip() const { return clip_; }
    void setClip(const PixelRect& clip);

    void clear();

    // Corner radius clamped to half the shorter side.
    void fillRoundedRect(const PixelRectF& rect, float cornerRadius, const PremultipliedColor& color);
    // A ring `width` wide along the inside of the rounded rectangle, as a layer border.
    void strokeRoundedRect(const PixelRectF& rect, float cornerRadius, float width, const PremultipliedColor& color);

    // An 8-bit coverage mask (row stride `pitch`) placed with its top-left at (x, y).
    void fillMask(const std::uint8_t* mask, int maskWidth, int maskHeight, int pitch, int x, int y,
                  const PremultipliedColor& color);

    // Softens what is already drawn inside `region` (a visual effect view over
    // other chrome): box blurs of `radius` pixels, across then down, twice, which
    // comes close to a Gaussian. `scratch` is reused between calls.
    void blur(const PixelRect& region, int radius, std::vector<std::uint32_t>& scratch);

    // A premultiplied image placed with its top-left at (x, y), its alpha multiplied by `opacity`.
    void drawImage(const Image& premultipliedImage, int x, int y, float opacity);

private:
    Image& target_;
    PixelRect clip_;
};

}  // namespace vantiro
