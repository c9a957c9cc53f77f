/*
 * Blends shapes, masks and images into an RGBA image, one pixel at a time. The drawing calls first
 * cut their area to the clip, which setClip() keeps inside the image, so the inner loops index
 * pixels without bounds checks. Each then hands blendPixel() a premultiplied colour and a
 * coverage: from RoundedShape for rectangles and rings, from mask bytes for glyphs, from the
 * opacity for images. blur() differs in that it rewrites existing pixels instead of blending over
 * them.
 */
#include "render/chrome/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vantiro {

namespace {

// Small enough that a float still holds whole pixels exactly and the difference of two edges fits
// an int.
constexpr float largestCoordinate = 1.0e6f;

// Adding a half before truncating rounds to nearest: 127.6 becomes 128. The clamp comes first
// because converting an out-of-range float to a byte is undefined.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

// Coverage scales all four channels, as premultiplied colour requires. Opaque white at coverage
// 0.5 over opaque black: alpha 127.5 keeps half of what is below, so colour becomes 128 and alpha
// stays 255. Coverage must lie in 0..1, or the kept share could turn negative.
void blendPixel(std::uint8_t* p, const PremultipliedColor& c, float coverage) {
    const float sr = c.r * coverage, sg = c.g * coverage, sb = c.b * coverage, sa = c.a * coverage;
    const float keep = 1.0f - sa / 255.0f;
    p[0] = toByte(sr + static_cast<float>(p[0]) * keep);
    p[1] = toByte(sg + static_cast<float>(p[1]) * keep);
    p[2] = toByte(sb + static_cast<float>(p[2]) * keep);
    p[3] = toByte(sa + static_cast<float>(p[3]) * keep);
}

// Signed distance from a point to a rounded rectangle (negative inside).
struct RoundedShape {
    // Centre, half extents and corner radius. The radius is computed from hx and hy, so it must
    // stay declared after them.
    float cx, cy, hx, hy, radius;

    RoundedShape(const PixelRectF& r, float cornerRadius)
        : cx(r.x + r.width * 0.5f), cy(r.y + r.height * 0.5f), hx(r.width * 0.5f), hy(r.height * 0.5f),
          radius(std::clamp(cornerRadius, 0.0f, std::min(hx, hy))) {}

    // qx and qy measure past the centres of the corner arcs; the square root handles points
    // outside them, the min term points inside. For a square from 0 to 10 with radius 0, the pixel
    // centre (9.5, 5) is at -0.5, coverage 1, and (10.5, 5) is at 0.5, coverage 0.
    float distance(float px, float py) const {
        const float qx = std::fabs(px - cx) - hx + radius;
        const float qy = std::fabs(py - cy) - hy + radius;
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
    }

    // Area of the pixel centred at (px, py) inside the shape, approximated from the distance.
    float coverage(float px, float py) const { return std::clamp(0.5f - distance(px, py), 0.0f, 1.0f); }
};

}  // namespace

// Full red at alpha 0.5 and opacity 0.5 gives red 63.75 and alpha 63.75. The fraction is kept, and
// rounding waits until the pixel is written.
PremultipliedColor premultiply(const Color& color, float opacity) {
    const float a = std::clamp(color.a, 0.0f, 1.0f) * std::clamp(opacity, 0.0f, 1.0f);
    return {std::clamp(color.r, 0.0f, 1.0f) * a * 255.0f, std::clamp(color.g, 0.0f, 1.0f) * a * 255.0f,
            std::clamp(color.b, 0.0f, 1.0f) * a * 255.0f, a * 255.0f};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that merely share an edge count as apart. A zero size makes the callers' loops
    // run no times.
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

PixelRect enclosingPixels(const PixelRectF& r) {
    // Clamped before converting so a huge or non-finite frame cannot overflow an int.
    auto safe = [](float v) { return std::isfinite(v) ? std::clamp(v, -largestCoordinate, largestCoordinate) : 0.0f; };
    const int left = static_cast<int>(std::floor(safe(r.x)));
    const int top = static_cast<int>(std::floor(safe(r.y)));
    // The far edge is rounded out from x + width, not from the width alone: x 0.4 and width 1.2
    // reach 1.6, so pixels 0 and 1 are both included.
    const int right = static_cast<int>(std::ceil(safe(r.x + r.width)));
    const int bottom = static_cast<int>(std::ceil(safe(r.y + r.height)));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

PixelRect roundedPixels(const PixelRectF& r) {
    auto safe = [](float v) { return std::isfinite(v) ? std::clamp(v, -largestCoordinate, largestCoordinate) : 0.0f; };
    // Rounding edges instead of sizes lets neighbours that share an edge still meet after
    // rounding.
    const int left = static_cast<int>(std::lround(safe(r.x)));
    const int top = static_cast<int>(std::lround(safe(r.y)));
    const int right = static_cast<int>(std::lround(safe(r.x + r.width)));
    const int bottom = static_cast<int>(std::lround(safe(r.y + r.height)));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The canvas refers to the image without owning it, and the clip limits come from its size, so the
// image must outlive the canvas and keep its dimensions.
PixelCanvas::PixelCanvas(Image& target) : target_(target), clip_{0, 0, target.width, target.height} {}

// Replaces the clip instead of narrowing it. A caller that wants a nested clip intersects with the
// old one and restores it afterwards, as TextPainter::draw() does.
void PixelCanvas::setClip(const PixelRect& clip) { clip_ = intersect(clip, {0, 0, target_.width, target_.height}); }

// Wipes the whole image to transparent, whatever the clip.
void PixelCanvas::clear() { std::fill(target_.pixels.begin(), target_.pixels.end(), std::uint8_t{0}); }

void PixelCanvas::fillRoundedRect(const PixelRectF& rect, float cornerRadius, const PremultipliedColor& color) {
    // Written as negated comparisons so that a NaN size is rejected too. RoundedShape needs
    // positive sizes for its radius clamp.
    if (color.a <= 0.0f || !(rect.width > 0.0f) || !(rect.height > 0.0f)) return;
    const RoundedShape shape(rect, cornerRadius);
    const PixelRect area = intersect(enclosingPixels(rect), clip_);
    for (int y = area.y; y < area.y + area.height; ++y) {
        std::uint8_t* row = target_.pixel(0, y);
        for (int x = area.x; x < area.x + area.width; ++x) {
            const float c = shape.coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (c > 0.0f) blendPixel(row + 4 * x, color, c);
        }
    }
}

void PixelCanvas::strokeRoundedRect(const PixelRectF& rect, float cornerRadius, float width,
                                    const PremultipliedColor& color) {
    if (color.a <= 0.0f || !(width > 0.0f) || !(rect.width > 0.0f) || !(rect.height > 0.0f)) return;
    const RoundedShape outer(rect, cornerRadius);
    const PixelRectF innerRect{rect.x + width, rect.y + width, rect.width - 2.0f * width, rect.height - 2.0f * width};
    const bool hasInner = innerRect.width > 0.0f && innerRect.height > 0.0f;
    // Shrinking the radius by the border width keeps the ring equally thick round the corners:
    // radius 8 and width 2 give an inner radius of 6. When the border fills the shape, inner is
    // only a placeholder and is not consulted.
    const RoundedShape inner(hasInner ? innerRect : rect, std::max(0.0f, outer.radius - width));
    const PixelRect area = intersect(enclosingPixels(rect), clip_);
    for (int y = area.y; y < area.y + area.height; ++y) {
        std::uint8_t* row = target_.pixel(0, y);
        for (int x = area.x; x < area.x + area.width; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            float c = outer.coverage(px, py);
            // Deep inside, both coverages are 1 and cancel out, which leaves the middle untouched.
            if (hasInner) c -= inner.coverage(px, py);
            if (c > 0.0f) blendPixel(row + 4 * x, color, c);
        }
    }
}

void PixelCanvas::fillMask(const std::uint8_t* mask, int maskWidth, int maskHeight, int pitch, int x, int y,
                           const PremultipliedColor& color) {
    if (mask == nullptr || color.a <= 0.0f) return;
    const PixelRect area = intersect({x, y, maskWidth, maskHeight}, clip_);
    for (int py = area.y; py < area.y + area.height; ++py) {
        // Offsets are taken from the unclipped origin, so a mask placed at x = -3 starts reading
        // its fourth column at pixel 0.
        const std::uint8_t* src = mask + static_cast<std::ptrdiff_t>(py - y) * pitch;
        std::uint8_t* row = target_.pixel(0, py);
        for (int px = area.x; px < area.x + area.width; ++px) {
            const std::uint8_t m = src[px - x];
            if (m != 0) blendPixel(row + 4 * px, color, static_cast<float>(m) / 255.0f);
        }
    }
}

namespace {

// One box pass along a line of `count` pixels `stride` bytes apart, edges
// clamped; `line` holds the pixels read before the pass writes.
void boxPass(std::uint8_t* first, int count, std::ptrdiff_t stride, int radius, std::vector<std::uint32_t>& line) {
    line.resize(static_cast<std::size_t>(count) * 4);
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* p = first + i * stride;
        for (int c = 0; c < 4; ++c) line[static_cast<std::size_t>(i * 4 + c)] = p[c];
    }
    const auto at = [&](int i, int c) { return line[static_cast<std::size_t>(std::clamp(i, 0, count - 1) * 4 + c)]; };
    const std::uint32_t window = static_cast<std::uint32_t>(2 * radius + 1);
    for (int c = 0; c < 4; ++c) {
        // A running sum makes the cost per pixel independent of the radius. With radius 1 and
        // values 10, 20, 30, the first sum is 10 + 10 + 20 = 40 and writes 13; adding 30 and
        // removing 10 gives 60 and writes 20. Half the window is added so the division rounds to
        // nearest.
        std::uint32_t sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += at(k, c);
        for (int i = 0; i < count; ++i) {
            first[i * stride + c] = static_cast<std::uint8_t>((sum + window / 2) / window);
            sum += at(i + radius + 1, c);
            sum -= at(i - radius, c);
        }
    }
}

}  // namespace

void PixelCanvas::blur(const PixelRect& region, int radius, std::vector<std::uint32_t>& scratch) {
    const PixelRect area = intersect(region, clip_);
    if (radius <= 0 || area.width <= 1 || area.height <= 1) return;
    // Nothing drawn there yet (the usual case): nothing to soften.
    bool anyInk = false;
    for (int y = area.y; y < area.y + area.height && !anyInk; ++y) {
        const std::uint8_t* p = target_.pixel(area.x, y);
        for (int x = 0; x < area.width; ++x) {
            // Alpha alone is enough to test, because a premultiplied pixel with alpha 0 has no
            // colour.
            if (p[4 * x + 3] != 0) {
                anyInk = true;
                break;
            }
        }
    }
    if (!anyInk) return;
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(target_.width) * 4;
    for (int iteration = 0; iteration < 2; ++iteration) {
        // Each pass starts and ends at the area's edges, so pixels beyond it are neither read nor
        // changed.
        for (int y = area.y; y < area.y + area.height; ++y) boxPass(target_.pixel(area.x, y), area.width, 4, radius, scratch);
        for (int x = area.x; x < area.x + area.width; ++x) {
            boxPass(target_.pixel(x, area.y), area.height, rowBytes, radius, scratch);
        }
    }
}

void PixelCanvas::drawImage(const Image& image, int x, int y, float opacity) {
    if (image.empty() || opacity <= 0.0f) return;
    // The opacity serves as blend coverage, which must not exceed 1.
    const float o = std::min(opacity, 1.0f);
    const PixelRect area = intersect({x, y, image.width, image.height}, clip_);
    for (int py = area.y; py < area.y + area.height; ++py) {
        // Skips the source columns and rows that the clip cut off at the left and top.
        const std::uint8_t* src = image.pixel(area.x - x, py - y);
        std::uint8_t* dst = target_.pixel(area.x, py);
        for (int i = 0; i < area.width; ++i, src += 4, dst += 4) {
            if (src[3] == 0) continue;
            const PremultipliedColor c{static_cast<float>(src[0]), static_cast<float>(src[1]),
                                       static_cast<float>(src[2]), static_cast<float>(src[3])};
            blendPixel(dst, c, o);
        }
    }
}

}  // namespace vantiro
