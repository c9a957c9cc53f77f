/*
 * Turns outlines into antialiased coverage, layers colour through that coverage and saves the
 * result as a PNG. Pen shapes build polygons in glyph units, and Pen::apply converts them to
 * pixels and adds them to, or cuts them from, its Mask. Mask::rasterise computes the exact share
 * of each pixel covered along a few sample lines, and the add and cut methods merge that into the
 * stored coverage. Canvas then paints a colour or gradient through a finished Mask, keeping its
 * pixels premultiplied until pixel() or writePng() needs straight colour. Order matters in both
 * stages: a cut removes only what was added before it, and later paint covers earlier paint.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include <png.h>

namespace vantiro::content {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Sample lines per pixel row. Each one carries 1/5 of the coverage, so near-horizontal edges get
// five steps while x coverage along a line stays exact.
constexpr int kSubRows = 5;

// Expects a radius in pixels: 50 gives 40 segments, anything up to 15 gives 12, and 200 or more
// gives 160.
int segmentsFor(float radius) { return std::clamp(static_cast<int>(radius * 0.8f), 12, 160); }

void addSpan(float* row, int width, float x0, float x1, float weight) {
    x0 = std::clamp(x0, 0.0f, static_cast<float>(width));
    x1 = std::clamp(x1, 0.0f, static_cast<float>(width));
    if (x1 <= x0) return;
    const int i0 = static_cast<int>(x0);
    const int i1 = static_cast<int>(x1);
    if (i0 == i1) {
        row[i0] += (x1 - x0) * weight;
        return;
    }
    row[i0] += (static_cast<float>(i0 + 1) - x0) * weight;
    for (int i = i0 + 1; i < i1; ++i) row[i] += weight;
    // A span clamped to the right edge has i1 == width, which would write one past the row.
    if (i1 < width) row[i1] += (x1 - static_cast<float>(i1)) * weight;
}
}  // namespace

Polygon circlePolygon(glm::vec2 centre, float radius, int segments) {
    return ellipsePolygon(centre, {radius, radius}, 0.0f, segments);
}

// A segment count of zero or less derives one from the larger radius, which only suits radii in
// pixels; Pen works in glyph units and so passes its own count.
Polygon ellipsePolygon(glm::vec2 centre, glm::vec2 radii, float rotation, int segments) {
    if (segments <= 0) segments = segmentsFor(std::max(radii.x, radii.y));
    Polygon p;
    const float c = std::cos(rotation), s = std::sin(rotation);
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec2 q(radii.x * std::cos(a), radii.y * std::sin(a));
        p.push_back(centre + glm::vec2(c * q.x - s * q.y, s * q.x + c * q.y));
    }
    return p;
}

Polygon rectPolygon(glm::vec2 centre, glm::vec2 size, float rotation) {
    return roundedRectPolygon(centre, size, 0.0f, rotation);
}

// Walks the four corner arcs by increasing angle, a quarter turn each, then rotates the points
// about the centre. The radius is limited to half the shorter side, where the arcs meet. At radius
// zero each corner gives a single point, which is how rectPolygon gets its four vertices.
Polygon roundedRectPolygon(glm::vec2 centre, glm::vec2 size, float radius, float rotation) {
    const glm::vec2 h = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    Polygon local;
    const glm::vec2 corners[4] = {{h.x - radius, h.y - radius}, {-h.x + radius, h.y - radius}, {-h.x + radius, -h.y + radius}, {h.x - radius, -h.y + radius}};
    const int steps = radius > 0.0f ? std::max(3, segmentsFor(radius) / 4) : 0;
    for (int c = 0; c < 4; ++c) {
        const float start = static_cast<float>(c) * kPi / 2.0f;
        for (int i = 0; i <= steps; ++i) {
            const float a = start + (kPi / 2.0f) * static_cast<float>(i) / static_cast<float>(std::max(steps, 1));
            local.push_back(corners[c] + radius * glm::vec2(std::cos(a), std::sin(a)));
            if (steps == 0) break;
        }
    }
    const float cs = std::cos(rotation), sn = std::sin(rotation);
    Polygon out;
    for (const glm::vec2& q : local) out.push_back(centre + glm::vec2(cs * q.x - sn * q.y, sn * q.x + cs * q.y));
    return out;
}

Polygon capsulePolygon(glm::vec2 a, glm::vec2 b, float width) {
    const float r = width * 0.5f;
    glm::vec2 d = b - a;
    const float len = glm::length(d);
    // Coinciding end points have no direction, so any unit vector will do: the two half circles
    // then form a dot of the line's width.
    d = len > 1e-6f ? d / len : glm::vec2(1.0f, 0.0f);
    const float base = std::atan2(d.y, d.x);
    const int steps = std::max(4, segmentsFor(r) / 2);
    Polygon p;
    // Half circle around b from its right side to its left, followed by the one around a that
    // carries on from there. The straight sides are the implied edges between the two halves.
    for (int i = 0; i <= steps; ++i) {
        const float t = base - kPi / 2.0f + kPi * static_cast<float>(i) / static_cast<float>(steps);
        p.push_back(b + r * glm::vec2(std::cos(t), std::sin(t)));
    }
    for (int i = 0; i <= steps; ++i) {
        const float t = base + kPi / 2.0f + kPi * static_cast<float>(i) / static_cast<float>(steps);
        p.push_back(a + r * glm::vec2(std::cos(t), std::sin(t)));
    }
    return p;
}

Mask::Mask(int width, int height)
    : width_(width), height_(height), coverage_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f) {}

void Mask::clear() { std::fill(coverage_.begin(), coverage_.end(), 0.0f); }

// Returns coverage for rows top to bottom - 1 only, width_ values per row, clipped to the mask.
// With fewer than three points top stays at height_ and bottom at 0, so the callers' loops never
// touch the empty result.
std::vector<float> Mask::rasterise(const Polygon& polygon, int& top, int& bottom) const {
    top = height_;
    bottom = 0;
    if (polygon.size() < 3) return {};
    float minY = 1e30f, maxY = -1e30f;
    for (const glm::vec2& p : polygon) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    top = std::clamp(static_cast<int>(std::floor(minY)), 0, height_);
    bottom = std::clamp(static_cast<int>(std::ceil(maxY)), 0, height_);
    std::vector<float> rows(static_cast<std::size_t>(std::max(bottom - top, 0)) * static_cast<std::size_t>(width_), 0.0f);
    std::vector<std::pair<float, int>> crossings;
    for (int y = top; y < bottom; ++y) {
        float* row = rows.data() + static_cast<std::size_t>(y - top) * static_cast<std::size_t>(width_);
        for (int s = 0; s < kSubRows; ++s) {
            const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSubRows;
            crossings.clear();
            for (std::size_t i = 0; i < polygon.size(); ++i) {
                const glm::vec2 a = polygon[i];
                const glm::vec2 b = polygon[(i + 1) % polygon.size()];
                // The half-open test counts a vertex shared by two edges once when the outline
                // passes through it, and skips horizontal edges, so the division below never sees
                // a zero height.
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                    const float x = a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y);
                    crossings.push_back({x, b.y > a.y ? 1 : -1});
                }
            }
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            // Nonzero winding: a span is filled while the running sum of edge directions is not 0.
            // An outline that overlaps itself stays solid there, whichever way round it is drawn.
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].second;
                if (winding != 0) addSpan(row, width_, crossings[i].first, crossings[i + 1].first, 1.0f / kSubRows);
            }
        }
    }
    return rows;
}

// Takes the maximum instead of the sum, so overlapping strokes form a union: a pixel half covered
// twice stays at 0.5 and soft edges don't thicken. The inner min trims sums of the sub-row weights
// that rounding may push above 1.
void Mask::add(const Polygon& polygon) {
    int top = 0, bottom = 0;
    const std::vector<float> rows = rasterise(polygon, top, bottom);
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < width_; ++x) {
            float& c = coverage_[static_cast<std::size_t>(y * width_ + x)];
            c = std::max(c, std::min(1.0f, rows[static_cast<std::size_t>((y - top) * width_ + x)]));
        }
    }
}

void Mask::cut(const Polygon& polygon) {
    int top = 0, bottom = 0;
    const std::vector<float> rows = rasterise(polygon, top, bottom);
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < width_; ++x) {
            float& c = coverage_[static_cast<std::size_t>(y * width_ + x)];
            c = std::min(c, 1.0f - std::min(1.0f, rows[static_cast<std::size_t>((y - top) * width_ + x)]));
        }
    }
}

// Masks of different size are ignored without an error, since the coverage is matched index by
// index.
void Mask::cut(const Mask& other) {
    if (other.width_ != width_ || other.height_ != height_) return;
    for (std::size_t i = 0; i < coverage_.size(); ++i) coverage_[i] = std::min(coverage_[i], 1.0f - other.coverage_[i]);
}

void Mask::add(const Mask& other) {
    if (other.width_ != width_ || other.height_ != height_) return;
    for (std::size_t i = 0; i < coverage_.size(); ++i) coverage_[i] = std::max(coverage_[i], other.coverage_[i]);
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), premultiplied_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), glm::vec4(0.0f)) {}

// Source-over on premultiplied colour. Half-opaque red on an empty pixel stores (0.5, 0, 0, 0.5);
// half-opaque blue on top gives (0.25, 0, 0.5, 0.75).
void Canvas::blend(std::size_t index, const Colour& colour, float alpha) {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    glm::vec4& dst = premultiplied_[index];
    dst = glm::vec4(glm::vec3(colour) * a, a) + dst * (1.0f - a);
}

// The mask is read at the canvas's own pixel coordinates, without scaling or offset. Coverage,
// colour alpha and opacity multiply into one alpha.
void Canvas::paint(const Mask& mask, const Colour& colour, float opacity) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            blend(static_cast<std::size_t>(y * width_ + x), colour, mask.at(x, y) * colour.a * opacity);
        }
    }
}

// The gradient spans the full canvas height, not the masked shape, so a small shape shows only its
// part of the range. A canvas one row high uses the top colour, avoiding a division by zero.
void Canvas::paintGradient(const Mask& mask, const Colour& top, const Colour& bottom) {
    for (int y = 0; y < height_; ++y) {
        const float t = height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0.0f;
        const Colour c = glm::mix(top, bottom, t);
        for (int x = 0; x < width_; ++x) blend(static_cast<std::size_t>(y * width_ + x), c, mask.at(x, y) * c.a);
    }
}

// Undoes the premultiplication; a fully transparent pixel has no colour to recover and comes back
// as all zeros.
Colour Canvas::pixel(int x, int y) const {
    const glm::vec4 p = premultiplied_[static_cast<std::size_t>(y * width_ + x)];
    return p.a > 0.0f ? Colour(glm::vec3(p) / p.a, p.a) : Colour(0.0f);
}

// Writes straight, not premultiplied, alpha, as PNG expects, with each channel rounded to 8 bits.
// On failure it returns false and fills error if one was given.
bool Canvas::writePng(const std::filesystem::path& path, std::string* error) const {
    std::vector<png_byte> bytes(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Colour c = pixel(x, y);
            for (int k = 0; k < 4; ++k) {
                bytes[static_cast<std::size_t>((y * width_ + x) * 4 + k)] =
                    static_cast<png_byte>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
            }
        }
    }
    std::error_code ec;
    // The error code is not checked here: if the folder can't be made, the write below fails and
    // reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) == 0) {
        if (error) *error = std::string("libpng: ") + image.message;
        return false;
    }
    return true;
}

// Shapes end up here in glyph units, and the current value of cutting decides whether they add or
// remove. Changing it affects later shapes only.
void Pen::apply(const Polygon& polygon) {
    Polygon pixels;
    pixels.reserve(polygon.size());
    for (const glm::vec2& p : polygon) pixels.push_back(toPixels(p));
    if (cutting) {
        mask_.cut(pixels);
    } else {
        mask_.add(pixels);
    }
}

// Scaling by unit_ bases the smoothness on the size in pixels: r = 0.5 at 100 pixels per unit
// gives 40 segments, where the bare 0.5 would give the minimum of 12.
void Pen::circle(glm::vec2 c, float r) { apply(circlePolygon(c, r, segmentsFor(r * unit_))); }
void Pen::ellipse(glm::vec2 c, glm::vec2 radii, float rotation) {
    apply(ellipsePolygon(c, radii, rotation, segmentsFor(std::max(radii.x, radii.y) * unit_)));
}
void Pen::ring(glm::vec2 c, float r, float width) { arc(c, r, 0.0f, 360.0f, width); }
void Pen::rect(glm::vec2 c, glm::vec2 size, float rotation) { apply(rectPolygon(c, size, rotation)); }
void Pen::roundRect(glm::vec2 c, glm::vec2 size, float radius, float rotation) {
    apply(roundedRectPolygon(c, size, radius, rotation));
}
void Pen::polygon(const std::vector<glm::vec2>& points) { apply(points); }
void Pen::line(glm::vec2 a, glm::vec2 b, float width) { apply(capsulePolygon(a, b, width)); }
// Each segment is its own round-ended line, so the joints come out round. The path is not closed,
// and fewer than two points draw nothing.
void Pen::polyline(const std::vector<glm::vec2>& points, float width) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) line(points[i], points[i + 1], width);
}

void Pen::arc(glm::vec2 c, float r, float fromDeg, float toDeg, float width) {
    // A band between two radii; the ends are rounded like the lines.
    const int steps = std::max(8, static_cast<int>(std::fabs(toDeg - fromDeg) / 4.0f));
    Polygon band;
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180.0f;
        band.push_back(c + (r + width * 0.5f) * glm::vec2(std::cos(a), std::sin(a)));
    }
    // Runs back along the inner radius so that the outline closes into a band; r = 0.5 and width
    // 0.14 give radii 0.57 and 0.43.
    for (int i = steps; i >= 0; --i) {
        const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180.0f;
        band.push_back(c + (r - width * 0.5f) * glm::vec2(std::cos(a), std::sin(a)));
    }
    if (std::fabs(toDeg - fromDeg) >= 360.0f) {
        // A full ring: outer circle minus inner circle, kept as a union-safe mask.
        Mask ringMask(mask_.width(), mask_.height());
        // The ring is built on a mask of its own because cutting the hole straight out of mask_
        // would also erase whatever was already drawn inside the ring. Sharing centre_ and unit_
        // keeps both pens on the same pixels.
        Pen inner(ringMask, centre_, unit_);
        inner.circle(c, r + width * 0.5f);
        inner.cutting = true;
        inner.circle(c, r - width * 0.5f);
        if (cutting) {
            mask_.cut(ringMask);
        } else {
            mask_.add(ringMask);
        }
        return;
    }
    apply(band);
    const float a0 = fromDeg * kPi / 180.0f, a1 = toDeg * kPi / 180.0f;
    circle(c + r * glm::vec2(std::cos(a0), std::sin(a0)), width * 0.5f);
    circle(c + r * glm::vec2(std::cos(a1), std::sin(a1)), width * 0.5f);
}

// The tip lies exactly on the given point and the base is size behind it, 1.5 times size wide: tip
// (1, 0), direction (1, 0) and size 0.2 put the base corners at (0.8, ±0.15). The length of
// direction doesn't matter, but it must not be zero, as it is normalised.
void Pen::arrowHead(glm::vec2 tip, glm::vec2 direction, float size) {
    const glm::vec2 d = glm::normalize(direction);
    const glm::vec2 n(-d.y, d.x);
    apply({tip, tip - d * size + n * size * 0.75f, tip - d * size - n * size * 0.75f});
}

}  // namespace vantiro::content
