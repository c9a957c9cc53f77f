// A small anti-aliased 2D vector rasteriser for the image generators.
//
// Shapes are polygons (curves are flattened by the helpers). A Mask holds
// coverage in [0, 1] per pixel: shapes are added (union) or cut out; the
// Canvas then paints a colour through a mask. Coverage is exact along x and
// sampled at kSubRows rows per pixel along y, which is plenty for icons.
// Map: Polygon helpers, Mask, Canvas, Pen (glyph coordinates).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace vantiro::content {

using Polygon = std::vector<glm::vec2>;  // pixel coordinates, y down

Polygon circlePolygon(glm::vec2 centre, float radius, int segments = 0);
Polygon ellipsePolygon(glm::vec2 centre, glm::vec2 radii, float rotation = 0.0f, int segments = 0);
Polygon rectPolygon(glm::vec2 centre, glm::vec2 size, float rotation = 0.0f);
Polygon roundedRectPolygon(glm::vec2 centre, glm::vec2 size, float radius, float rotation = 0.0f);
// A thick line with round ends.
Polygon capsulePolygon(glm::vec2 a, glm::vec2 b, float width);

class Mask {
public:
    Mask(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    float at(int x, int y) const { return coverage_[static_cast<std::size_t>(y * width_ + x)]; }
    void set(int x, int y, float value) { coverage_[static_cast<std::size_t>(y * width_ + x)] = value; }

    void add(const Polygon& polygon);     // union
    void cut(const Polygon& polygon);     // difference
    void add(const Mask& other);          // union with another mask
    void cut(const Mask& other);          // difference with another mask
    void clear();

private:
    std::vector<float> rasterise(const Polygon& polygon, int& top, int& bottom) const;
    int width_;
    int height_;
    std::vector<float> coverage_;
};

// Straight (non-premultiplied) sRGB colour with alpha, components 0..1.
using Colour = glm::vec4;

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void paint(const Mask& mask, const Colour& colour, float opacity = 1.0f);
    // Paints a vertical gradient (top colour to bottom colour) through the mask.
    void paintGradient(const Mask& mask, const Colour& top, const Colour& bottom);
    Colour pixel(int x, int y) const;

    // RGBA8 PNG via libpng. False with `error` set on failure.
    bool writePng(const std::filesystem::path& path, std::string* error = nullptr) const;

private:
    void blend(std::size_t index, const Colour& colour, float alpha);
    int width_;
    int height_;
    std::vector<glm::vec4> premultiplied_;
};

// Draws into a mask in glyph coordinates: x right, y up, the unit square
// [-1, 1] mapped onto a square of the canvas. `cutting` makes every shape cut
// instead of add.
class Pen {
public:
    Pen(Mask& mask, glm::vec2 centrePixels, float unitPixels) : mask_(mask), centre_(centrePixels), unit_(unitPixels) {}

    bool cutting = false;

    void circle(glm::vec2 c, float r);
    void ellipse(glm::vec2 c, glm::vec2 radii, float rotation = 0.0f);
    void ring(glm::vec2 c, float r, float width);  // an outlined circle
    void rect(glm::vec2 c, glm::vec2 size, float rotation = 0.0f);
    void roundRect(glm::vec2 c, glm::vec2 size, float radius, float rotation = 0.0f);
    void polygon(const std::vector<glm::vec2>& points);
    void line(glm::vec2 a, glm::vec2 b, float width);
    void polyline(const std::vector<glm::vec2>& points, float width);
    // Outlined arc, angles in degrees counter-clockwise from +x.
    void arc(glm::vec2 c, float r, float fromDeg, float toDeg, float width);
    // A filled triangle arrow head at `tip`, pointing along `direction`.
    void arrowHead(glm::vec2 tip, glm::vec2 direction, float size);

    glm::vec2 toPixels(glm::vec2 p) const { return {centre_.x + p.x * unit_, centre_.y - p.y * unit_}; }

    // A pen on the same mask whose unit square is `scale` times as large and
    // centred at `at` (in this pen's coordinates): draws a whole glyph
    // smaller and off-centre, to leave room for a badge.
    Pen scaled(glm::vec2 at, float scale) const {
        Pen pen(mask_, toPixels(at), unit_ * scale);
        pen.cutting = cutting;
        return pen;
    }

private:
    void apply(const Polygon& polygon);
    Mask& mask_;
    glm::vec2 centre_;
    float unit_;
};

}  // namespace vantiro::content
