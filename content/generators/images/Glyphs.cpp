// Map: arrows and small helpers; chrome glyphs (home, gear, backpack, exit,
// reset...); tool glyphs (brush, camera, wand, ruler, clock...); media
// glyphs; creatures (for the spawn and info images); the table by name.
#include "Glyphs.h"

#include <cmath>
#include <numbers>

namespace vantiro::content {

namespace {
// Draws each glyph as a few overlapping shapes put through a Pen, in coordinates centred on the
// origin with y pointing up and reaching about 0.95 at most. Shapes add to one mask, and while the
// pen's cutting flag is set they remove from it, so the order of the calls decides what stays
// visible. The helpers come first, the glyph functions build on them and on each other, and
// glyphs() gives them the names by which they are found.
constexpr float kPi = std::numbers::pi_v<float>;
// Most line widths are multiples of this, so the set keeps one visual weight when kStroke changes.
// Fine cuts such as the ruler's ticks use fixed widths and do not follow it.
constexpr float W = kStroke;
using V = glm::vec2;

// Angles are in degrees, counted anticlockwise from the right: 90 is straight up, and 180 at
// radius 0.65 gives (-0.65, 0).
V polar(V c, float r, float deg) { return c + r * V(std::cos(deg * kPi / 180.0f), std::sin(deg * kPi / 180.0f)); }

// The head sits at the toDeg end. Whether toDeg is larger or smaller than fromDeg decides which
// way the arrow runs, so a sweep past the full circle is written as an angle over 360 and not
// wrapped.
void curvedArrow(Pen& p, V c, float r, float fromDeg, float toDeg) {
    p.arc(c, r, fromDeg, toDeg, W);
    const float dir = toDeg > fromDeg ? 1.0f : -1.0f;
    const V end = polar(c, r, toDeg);
    // The derivative of the circle at the end angle, turned round for a clockwise sweep. At 420
    // degrees, the same as 60, it is (-0.87, 0.5), up and to the left.
    const V tangent = dir * V(-std::sin(toDeg * kPi / 180.0f), std::cos(toDeg * kPi / 180.0f));
    p.arrowHead(end + tangent * 0.2f, tangent, 0.28f);
}

// The two points must differ, since normalising a zero vector gives no usable direction. The shaft
// stops 0.15 short of the end so that its full width does not show beside the head's narrow tip.
void straightArrow(Pen& p, V from, V to) {
    const V d = glm::normalize(to - from);
    p.line(from, to - d * 0.15f, W);
    p.arrowHead(to, d, 0.26f);
}

// Ten corners 36 degrees apart, alternating between the outer and the inner radius. Starting at 90
// degrees puts a point at the top.
void star(Pen& p, V c, float outer, float inner, bool outline) {
    std::vector<V> pts;
    for (int i = 0; i < 10; ++i) pts.push_back(polar(c, i % 2 == 0 ? outer : inner, 90.0f + 36.0f * static_cast<float>(i)));
    if (!outline) {
        p.polygon(pts);
        return;
    }
    // A polyline stays open unless its first point is repeated at the end, whereas the filled
    // polygon above needs no such closing point.
    pts.push_back(pts.front());
    p.polyline(pts, W * 0.8f);
}

// The size is half the length of a bar, so 0.22 gives a sign 0.44 across.
void plusSign(Pen& p, V c, float size, float width) {
    p.line(c - V(size, 0.0f), c + V(size, 0.0f), width);
    p.line(c - V(0.0f, size), c + V(0.0f, size), width);
}

void minusSign(Pen& p, V c, float size, float width) { p.line(c - V(size, 0.0f), c + V(size, 0.0f), width); }

// --- chrome ---
void home(Pen& p) {
    p.polyline({{-0.7f, 0.0f}, {0.0f, 0.65f}, {0.7f, 0.0f}}, W);
    p.polyline({{-0.5f, 0.05f}, {-0.5f, -0.6f}, {0.5f, -0.6f}, {0.5f, 0.05f}}, W);
    p.roundRect({0.0f, -0.35f}, {0.26f, 0.5f}, 0.06f);
}

void gear(Pen& p) {
    // Four bars through the centre make eight teeth, because each bar sticks out on both sides.
    // They reach 0.75 and the hub 0.55, which leaves teeth 0.2 long.
    for (int i = 0; i < 4; ++i) p.roundRect({0.0f, 0.0f}, {0.28f, 1.5f}, 0.06f, static_cast<float>(i) * kPi / 4.0f);
    p.circle({0.0f, 0.0f}, 0.55f);
    // From here shapes erase instead of adding. The flag belongs to the pen and stays set until it
    // is changed, so each glyph has to clear it again: callers such as prediction() go on drawing
    // with the same pen.
    p.cutting = true;
    p.circle({0.0f, 0.0f}, 0.22f);
    p.cutting = false;
}

void backpack(Pen& p) {
    p.roundRect({0.0f, -0.1f}, {1.1f, 1.2f}, 0.3f);
    p.cutting = true;
    // The pocket is cut out and then filled again 0.06 smaller on each side, so that a thin gap
    // outlines it.
    p.roundRect({0.0f, -0.35f}, {0.6f, 0.4f}, 0.08f);
    p.cutting = false;
    p.roundRect({0.0f, -0.35f}, {0.48f, 0.28f}, 0.06f);
    p.arc({0.0f, 0.5f}, 0.22f, 0.0f, 180.0f, W);
}

void cross(Pen& p) {
    p.line({-0.5f, -0.5f}, {0.5f, 0.5f}, W * 1.3f);
    p.line({-0.5f, 0.5f}, {0.5f, -0.5f}, W * 1.3f);
}

// The arc runs 300 degrees anticlockwise, from 120 round to 60, and leaves its opening at the top
// for the arrow head.
void resetArrow(Pen& p) { curvedArrow(p, {0.0f, 0.0f}, 0.55f, 120.0f, 420.0f); }

void bug(Pen& p) {
    p.ellipse({0.0f, -0.1f}, {0.38f, 0.52f});
    p.circle({0.0f, 0.5f}, 0.22f);
    // One pass for each side; multiplying x by -1 or 1 mirrors the legs and feelers.
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            const float y = 0.15f - 0.3f * static_cast<float>(i);
            // The last term fans the legs out: from the body outwards the first rises by 0.1, the
            // second stays level and the third drops by 0.1.
            p.line({side * 0.3f, y}, {side * 0.75f, y + 0.1f - 0.1f * static_cast<float>(i)}, W * 0.7f);
        }
        p.line({side * 0.1f, 0.65f}, {side * 0.3f, 0.85f}, W * 0.6f);
    }
    p.cutting = true;
    p.line({0.0f, 0.25f}, {0.0f, -0.55f}, W * 0.5f);
    p.cutting = false;
}

void bolt(Pen& p) { p.polygon({{0.15f, 0.85f}, {-0.45f, -0.1f}, {-0.02f, -0.1f}, {-0.18f, -0.85f}, {0.45f, 0.15f}, {0.02f, 0.15f}}); }

void boltOff(Pen& p) {
    bolt(p);
    p.cutting = true;
    // A band 2.2 strokes wide is cleared first and a single stroke drawn in it, leaving 0.6 of a
    // stroke empty on either side. Without the gap the slash would merge with the bolt.
    p.line({-0.75f, 0.75f}, {0.75f, -0.75f}, W * 2.2f);
    p.cutting = false;
    p.line({-0.7f, 0.7f}, {0.7f, -0.7f}, W);
}

void goggles(Pen& p) {
    p.roundRect({0.0f, 0.0f}, {1.5f, 0.8f}, 0.3f);
    p.cutting = true;
    p.ellipse({-0.36f, 0.02f}, {0.24f, 0.2f});
    p.ellipse({0.36f, 0.02f}, {0.24f, 0.2f});
    // The notch for the nose: its base lies on the lower edge of the body at -0.4 and its tip
    // reaches up to -0.18.
    p.polygon({{-0.14f, -0.4f}, {0.0f, -0.18f}, {0.14f, -0.4f}});
    p.cutting = false;
}

void paperPlane(Pen& p) {
    p.polygon({{0.8f, 0.6f}, {-0.8f, 0.05f}, {-0.25f, -0.1f}});
    p.polygon({{0.8f, 0.6f}, {-0.2f, -0.15f}, {0.1f, -0.7f}});
    p.polygon({{0.8f, 0.6f}, {-0.25f, -0.1f}, {-0.2f, -0.6f}, {-0.05f, -0.25f}});
}

void trash(Pen& p) {
    p.polygon({{-0.45f, 0.35f}, {0.45f, 0.35f}, {0.36f, -0.7f}, {-0.36f, -0.7f}});
    p.roundRect({0.0f, 0.48f}, {1.1f, 0.14f}, 0.06f);
    p.roundRect({0.0f, 0.6f}, {0.36f, 0.2f}, 0.06f);
    p.cutting = true;
    // The lower ends are drawn in by the factor 0.85, so the grooves lean with the tapering sides
    // of the can.
    for (float x : {-0.18f, 0.0f, 0.18f}) p.line({x, 0.2f}, {x * 0.85f, -0.52f}, 0.07f);
    p.cutting = false;
}

// The tip lies at 0.3 * dir, so 1 points right and -1 points left.
void chevron(Pen& p, float dir) { p.polyline({{-0.2f * dir, 0.55f}, {0.3f * dir, 0.0f}, {-0.2f * dir, -0.55f}}, W * 1.2f); }

// --- tools ---
void brush(Pen& p) {
    p.line({0.7f, 0.7f}, {0.05f, 0.05f}, W * 1.1f);
    p.roundRect({-0.08f, -0.08f}, {0.34f, 0.26f}, 0.05f, -kPi / 4.0f);
    p.polygon({{-0.22f, 0.06f}, {0.06f, -0.22f}, {-0.25f, -0.55f}, {-0.62f, -0.68f}, {-0.52f, -0.3f}});
}

void camera(Pen& p) {
    p.roundRect({0.0f, -0.08f}, {1.5f, 0.95f}, 0.18f);
    p.roundRect({-0.1f, 0.44f}, {0.5f, 0.3f}, 0.08f);
    p.cutting = true;
    // The hole of radius 0.34 and the disc of 0.2 put back into it leave an empty ring 0.14 wide,
    // which reads as the lens.
    p.circle({0.0f, -0.08f}, 0.34f);
    p.cutting = false;
    p.circle({0.0f, -0.08f}, 0.2f);
    p.circle({0.52f, 0.24f}, 0.07f);
}

// The point c is the corner where the three visible faces meet, not the middle of the cube. With s
// = 1.2 the outline reaches 0.66 above c and 0.72 below it, which is why the callers move c up by
// 0.1.
void cube(Pen& p, V c, float s) {
    const V top(0.0f, s * 0.55f), left(-s * 0.5f, s * 0.25f), right(s * 0.5f, s * 0.25f), mid(0.0f, 0.0f);
    const V down(0.0f, -s * 0.6f);
    p.polyline({c + top, c + right, c + mid, c + left, c + top}, W);
    p.polyline({c + left, c + left + down, c + mid + down, c + right + down, c + right}, W);
    p.line(c + mid, c + mid + down, W);
}

void sphereGlyph(Pen& p) {
    p.ring({0.0f, 0.0f}, 0.62f, W);
    p.ellipse({0.0f, 0.0f}, {0.62f, 0.2f});
    p.cutting = true;
    // The cut is smaller than the ellipse before it and 0.04 higher, so the band left over is 0.12
    // thick at the front and 0.04 at the back, like an equator seen from slightly above.
    p.ellipse({0.0f, 0.04f}, {0.56f, 0.12f});
    p.cutting = false;
    p.circle({-0.25f, 0.28f}, 0.1f);
}

void wand(Pen& p) {
    p.line({-0.65f, -0.65f}, {0.25f, 0.25f}, W * 1.2f);
    star(p, {0.45f, 0.45f}, 0.36f, 0.15f, false);
    p.circle({-0.2f, 0.6f}, 0.06f);
    p.circle({0.65f, -0.15f}, 0.05f);
}

void palette(Pen& p) {
    p.polygon([] {
        std::vector<V> pts;
        for (int i = 0; i < 40; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / 40.0f;
            // The radius swings between 0.66 and 0.78 three times in one turn, which gives the
            // outline its soft, uneven edge. The factors on the next line then stretch it sideways
            // and flatten it.
            const float r = 0.72f + 0.06f * std::sin(3.0f * a);
            pts.push_back({r * std::cos(a) * 1.1f, r * std::sin(a) * 0.85f});
        }
        return pts;
    }());
    p.cutting = true;
    p.circle({0.35f, -0.3f}, 0.16f);
    // The paint wells sit at 60, 105, 150 and 195 degrees, along the side away from the thumb
    // hole.
    for (int i = 0; i < 4; ++i) p.circle(polar({0.0f, 0.0f}, 0.45f, 60.0f + 45.0f * static_cast<float>(i)), 0.11f);
    p.cutting = false;
}

void artSupplies(Pen& p) {
    palette(p);
    p.cutting = true;
    // A channel wider than the brush is cleared through the finished palette, and it runs on past
    // the handle's end to make room for the bristles drawn last.
    p.line({0.95f, 0.95f}, {-0.2f, -0.2f}, W * 2.2f);
    p.cutting = false;
    p.line({0.9f, 0.9f}, {0.0f, 0.0f}, W * 0.9f);
    p.polygon({{-0.05f, 0.1f}, {0.1f, -0.05f}, {-0.2f, -0.3f}, {-0.35f, -0.3f}, {-0.3f, -0.15f}});
}

void cactus(Pen& p) {
    p.roundRect({0.0f, 0.05f}, {0.3f, 1.1f}, 0.15f);
    p.roundRect({-0.32f, 0.15f}, {0.2f, 0.45f}, 0.1f);
    p.roundRect({-0.2f, -0.05f}, {0.3f, 0.18f}, 0.08f);
    p.roundRect({0.32f, 0.3f}, {0.2f, 0.4f}, 0.1f);
    p.roundRect({0.2f, 0.12f}, {0.3f, 0.18f}, 0.08f);
    p.polygon({{-0.42f, -0.45f}, {0.42f, -0.45f}, {0.32f, -0.85f}, {-0.32f, -0.85f}});
}

void place(Pen& p) {
    straightArrow(p, {0.0f, 0.8f}, {0.0f, -0.15f});
    p.ellipse({0.0f, -0.5f}, {0.75f, 0.22f});
    p.cutting = true;
    // Cutting a smaller ellipse out turns the filled one into a flat ring. The arrow ends at
    // -0.15, above the cut's upper edge at -0.38, so it is not touched.
    p.ellipse({0.0f, -0.5f}, {0.6f, 0.12f});
    p.cutting = false;
}

void scaleArrows(Pen& p) {
    // Both arrows begin 0.1 beyond the centre on the far side, so their shafts overlap and read as
    // one line with two heads. The corner brackets use the other diagonal to stay clear of them.
    straightArrow(p, {-0.1f, -0.1f}, {0.65f, 0.65f});
    straightArrow(p, {0.1f, 0.1f}, {-0.65f, -0.65f});
    p.polyline({{-0.7f, 0.15f}, {-0.7f, 0.7f}, {-0.15f, 0.7f}}, W * 0.7f);
    p.polyline({{0.7f, -0.15f}, {0.7f, -0.7f}, {0.15f, -0.7f}}, W * 0.7f);
}

void rotateArrows(Pen& p) {
    // Two arcs of 140 degrees, both anticlockwise. The 40 degrees left between them at either side
    // give the heads room.
    curvedArrow(p, {0.0f, 0.0f}, 0.55f, 200.0f, 340.0f);
    curvedArrow(p, {0.0f, 0.0f}, 0.55f, 20.0f, 160.0f);
}

void moveArrows(Pen& p) {
    straightArrow(p, {0.0f, 0.0f}, {0.0f, 0.8f});
    straightArrow(p, {0.0f, 0.0f}, {0.0f, -0.8f});
    straightArrow(p, {0.0f, 0.0f}, {0.8f, 0.0f});
    straightArrow(p, {0.0f, 0.0f}, {-0.8f, 0.0f});
}

void ruler(Pen& p) {
    p.roundRect({0.0f, 0.0f}, {1.7f, 0.5f}, 0.06f, kPi / 4.0f);
    p.cutting = true;
    for (int i = 0; i < 7; ++i) {
        const float t = -0.6f + 0.2f * static_cast<float>(i);
        const float len = i % 2 == 0 ? 0.22f : 0.13f;
        // The first term moves t along the ruler's 45-degree axis. The second steps 0.25 across
        // it, half the ruler's width, so each tick starts on the upper left edge and is cut
        // inwards from there.
        const V base = V(t, t) * 0.7071f + V(-0.25f, 0.25f) * 0.7071f * 1.0f;
        p.line(base, base + V(0.7071f, -0.7071f) * len, 0.05f);
    }
    p.cutting = false;
}

void stopwatch(Pen& p, bool playing) {
    p.ring({0.0f, -0.08f}, 0.62f, W);
    p.roundRect({0.0f, 0.72f}, {0.3f, 0.14f}, 0.05f);
    p.line({0.0f, 0.55f}, {0.0f, 0.65f}, W);
    // The symbol shows what a tap will do and not the current state: two bars while running, a
    // triangle while stopped.
    if (playing) {
        p.rect({-0.13f, -0.08f}, {0.14f, 0.5f});
        p.rect({0.13f, -0.08f}, {0.14f, 0.5f});
    } else {
        p.polygon({{-0.15f, 0.22f}, {0.3f, -0.08f}, {-0.15f, -0.38f}});
    }
}

void floppy(Pen& p) {
    p.polygon({{-0.7f, -0.7f}, {0.7f, -0.7f}, {0.7f, 0.5f}, {0.5f, 0.7f}, {-0.7f, 0.7f}});
    p.cutting = true;
    p.rect({0.0f, 0.45f}, {0.75f, 0.42f});
    p.roundRect({0.0f, -0.3f}, {1.0f, 0.55f}, 0.05f);
    p.cutting = false;
    p.rect({0.18f, 0.45f}, {0.16f, 0.3f});
}

void saveArrow(Pen& p) {
    straightArrow(p, {0.0f, 0.75f}, {0.0f, -0.25f});
    p.polyline({{-0.7f, -0.2f}, {-0.7f, -0.65f}, {0.7f, -0.65f}, {0.7f, -0.2f}}, W);
}

void loadArrow(Pen& p) {
    p.polygon({{-0.8f, -0.6f}, {-0.8f, 0.45f}, {-0.35f, 0.45f}, {-0.22f, 0.3f}, {0.8f, 0.3f}, {0.8f, -0.6f}});
    p.cutting = true;
    p.line({0.0f, -0.45f}, {0.0f, 0.0f}, W * 1.2f);
    // The arrow is cut out of the folder, head included, so it appears as a hole in the filled
    // shape.
    p.arrowHead({0.0f, 0.22f}, {0.0f, 1.0f}, 0.3f);
    p.cutting = false;
}

void magnifier(Pen& p) {
    p.ring({-0.15f, 0.15f}, 0.42f, W);
    // The handle starts 0.42 from the lens's centre, which is on the ring itself, so no gap shows
    // between them.
    p.line({0.15f, -0.15f}, {0.65f, -0.65f}, W * 1.5f);
}

void leaf(Pen& p) {
    std::vector<V> pts;
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        // The first term walks along the diagonal and the sine pushes the point out to one side,
        // by nothing at the tips and by 0.4 in the middle, where t = 0.5 gives about (-0.28,
        // 0.28).
        pts.push_back(V(-0.6f, -0.6f) + t * V(1.2f, 1.2f) + std::sin(t * kPi) * 0.4f * V(-0.7071f, 0.7071f));
    }
    // The other edge is walked backwards so that the outline goes round once. Walked forwards, it
    // would jump back to the start and cross itself.
    for (int i = 20; i >= 0; --i) {
        const float t = static_cast<float>(i) / 20.0f;
        pts.push_back(V(-0.6f, -0.6f) + t * V(1.2f, 1.2f) - std::sin(t * kPi) * 0.4f * V(-0.7071f, 0.7071f));
    }
    p.polygon(pts);
    p.cutting = true;
    p.line({-0.45f, -0.45f}, {0.45f, 0.45f}, 0.06f);
    p.cutting = false;
    p.line({-0.6f, -0.6f}, {-0.8f, -0.8f}, W * 0.7f);
}

void prediction(Pen& p) {
    leaf(p);
    star(p, {0.55f, -0.45f}, 0.3f, 0.12f, false);
}

void musicNote(Pen& p) {
    p.ellipse({-0.35f, -0.5f}, {0.24f, 0.18f}, 0.4f);
    p.ellipse({0.4f, -0.35f}, {0.24f, 0.18f}, 0.4f);
    p.line({-0.14f, -0.45f}, {-0.14f, 0.55f}, W * 0.8f);
    p.line({0.61f, -0.3f}, {0.61f, 0.7f}, W * 0.8f);
    // The beam rises by 0.15 from left to right, as the note heads do, so both stems are equally
    // long.
    p.polygon({{-0.2f, 0.45f}, {0.67f, 0.6f}, {0.67f, 0.85f}, {-0.2f, 0.7f}});
}

void speaker(Pen& p, bool muted) {
    p.polygon({{-0.75f, -0.25f}, {-0.45f, -0.25f}, {0.0f, -0.65f}, {0.0f, 0.65f}, {-0.45f, 0.25f}, {-0.75f, 0.25f}});
    if (muted) {
        p.line({0.25f, 0.25f}, {0.75f, -0.25f}, W);
        p.line({0.25f, -0.25f}, {0.75f, 0.25f}, W);
    } else {
        // The angles run through 0, so the waves open to the right, away from the cone.
        p.arc({0.0f, 0.0f}, 0.35f, -45.0f, 45.0f, W * 0.8f);
        p.arc({0.0f, 0.0f}, 0.65f, -45.0f, 45.0f, W * 0.8f);
    }
}

// With dir = 1 the thumb is on the left, as on the back of a right hand; -1 mirrors the fingers,
// the thumb and its tilt.
void handGlyph(Pen& p, float dir) {
    p.roundRect({0.0f, -0.3f}, {0.75f, 0.8f}, 0.25f);
    const float xs[4] = {-0.28f, -0.09f, 0.1f, 0.29f};
    const float hs[4] = {0.55f, 0.7f, 0.68f, 0.5f};
    // A finger's centre is raised by half its length, so all four start at y = 0 whatever their
    // length. The palm reaches up to 0.1, and this overlap joins them to it.
    for (int i = 0; i < 4; ++i) p.roundRect({xs[i] * dir, 0.0f + hs[i] * 0.5f}, {0.17f, hs[i]}, 0.085f);
    p.roundRect({-0.45f * dir, -0.2f}, {0.17f, 0.55f}, 0.085f, dir * 0.7f);
}

void tools(Pen& p) {
    // A wrench and a screwdriver crossed.
    p.line({-0.55f, -0.55f}, {0.35f, 0.35f}, W * 1.2f);
    p.circle({0.45f, 0.45f}, 0.25f);
    p.cutting = true;
    // The cut lies further out than the middle of the head, so it opens the wrench's jaw on the
    // side away from the handle.
    p.rect({0.58f, 0.58f}, {0.22f, 0.3f}, -kPi / 4.0f);
    p.cutting = false;
    p.line({0.55f, -0.55f}, {-0.1f, 0.1f}, W * 0.7f);
    p.roundRect({0.5f, -0.5f}, {0.22f, 0.5f}, 0.08f, kPi / 4.0f);
}

void battery(Pen& p, float level, bool safety) {
    p.roundRect({-0.08f, 0.0f}, {1.35f, 0.72f}, 0.12f);
    p.cutting = true;
    p.roundRect({-0.08f, 0.0f}, {1.15f, 0.52f}, 0.06f);
    p.cutting = false;
    p.roundRect({0.68f, 0.0f}, {0.12f, 0.3f}, 0.04f);
    // The level goes from 0 to 1. Moving the centre by half the width keeps the left end at -0.6:
    // a level of 1 fills -0.6 to 0.4, and 0.25 fills -0.6 to -0.35.
    p.rect({-0.6f + 0.5f * level, 0.0f}, {1.0f * level, 0.4f});
    if (safety) {
        p.cutting = true;
        // Clears a round space in the battery's corner for the small leaf, whose midpoint is this
        // same (0.42, -0.38). The leaf is built like the one in leaf(), out along one edge and
        // back along the other.
        p.circle({0.42f, -0.38f}, 0.34f);
        p.cutting = false;
        std::vector<V> pts;
        for (int i = 0; i <= 12; ++i) {
            const float t = static_cast<float>(i) / 12.0f;
            pts.push_back(V(0.22f, -0.58f) + t * V(0.4f, 0.4f) + std::sin(t * kPi) * 0.14f * V(-0.7071f, 0.7071f));
        }
        for (int i = 12; i >= 0; --i) {
            const float t = static_cast<float>(i) / 12.0f;
            pts.push_back(V(0.22f, -0.58f) + t * V(0.4f, 0.4f) - std::sin(t * kPi) * 0.14f * V(-0.7071f, 0.7071f));
        }
        p.polygon(pts);
    }
}

void anchor(Pen& p) {
    p.ring({0.0f, 0.6f}, 0.14f, W * 0.8f);
    p.line({0.0f, 0.45f}, {0.0f, -0.65f}, W);
    p.line({-0.35f, 0.25f}, {0.35f, 0.25f}, W);
    p.arc({0.0f, -0.1f}, 0.6f, 200.0f, 340.0f, W);
    p.arrowHead({-0.62f, -0.05f}, {-0.3f, 1.0f}, 0.22f);
    p.arrowHead({0.62f, -0.05f}, {0.3f, 1.0f}, 0.22f);
}

void flipCamera(Pen& p) {
    camera(p);
    p.cutting = true;
    // Slightly larger than the camera's lens opening of 0.34, so the lens disc goes and the two
    // arrows have an empty circle to stand in.
    p.circle({0.0f, -0.08f}, 0.36f);
    p.cutting = false;
    curvedArrow(p, {0.0f, -0.08f}, 0.24f, 30.0f, 170.0f);
    curvedArrow(p, {0.0f, -0.08f}, 0.24f, 210.0f, 350.0f);
}

void camera3D(Pen& p) {
    camera(p);
    p.cutting = true;
    // Clears the camera's lower right corner. The cube's lines would otherwise disappear into the
    // filled body.
    p.circle({0.62f, -0.5f}, 0.42f);
    p.cutting = false;
    cube(p, {0.62f, -0.45f}, 0.55f);
}

void saucer(Pen& p) {
    p.ellipse({0.0f, 0.0f}, {0.85f, 0.25f});
    p.ellipse({0.0f, 0.18f}, {0.35f, 0.32f});
    p.cutting = true;
    p.line({-0.85f, 0.0f}, {0.85f, 0.0f}, 0.05f);
    for (float x : {-0.5f, 0.0f, 0.5f}) p.circle({x, -0.1f}, 0.06f);
    p.cutting = false;
    p.polygon({{-0.25f, -0.25f}, {0.25f, -0.25f}, {0.5f, -0.85f}, {-0.5f, -0.85f}});
}

void friendGlyph(Pen& p) {
    p.circle({-0.15f, 0.35f}, 0.28f);
    p.polygon([] {
        std::vector<V> pts;
        // Only the upper half of the circle is listed; the polygon closes along the flat base at
        // -0.45, which makes the shoulders.
        for (int i = 0; i <= 16; ++i) pts.push_back(polar({-0.15f, -0.45f}, 0.55f, 180.0f * static_cast<float>(i) / 16.0f));
        return pts;
    }());
    plusSign(p, {0.6f, 0.35f}, 0.22f, W);
}

// --- creatures ---
void dog(Pen& p) {
    p.roundRect({-0.05f, -0.05f}, {0.95f, 0.45f}, 0.2f);
    p.circle({0.55f, 0.3f}, 0.26f);
    p.polygon({{0.62f, 0.3f}, {0.95f, 0.18f}, {0.9f, 0.05f}, {0.62f, 0.1f}});
    p.polygon({{0.4f, 0.45f}, {0.5f, 0.78f}, {0.62f, 0.5f}});
    for (float x : {-0.4f, -0.2f, 0.15f, 0.32f}) p.roundRect({x, -0.45f}, {0.14f, 0.45f}, 0.06f);
    p.line({-0.5f, 0.1f}, {-0.8f, 0.45f}, W * 0.8f);
}

void fish(Pen& p) {
    p.ellipse({0.1f, 0.0f}, {0.58f, 0.38f});
    p.polygon({{-0.35f, 0.0f}, {-0.85f, 0.38f}, {-0.85f, -0.38f}});
    p.cutting = true;
    p.circle({0.4f, 0.1f}, 0.07f);
    p.arc({0.1f, 0.0f}, 0.3f, 120.0f, 240.0f, 0.05f);
    p.cutting = false;
}

// A leaping dolphin: an arched body, thick behind the head and thin at the
// tail, with a beak, a dorsal fin, a flipper and tail flukes.
void dolphin(Pen& p) {
    const V centre{0.0f, -0.45f};
    const float outer = 0.82f;
    // A sine arch on top of a base of 0.05: the body is 0.05 thick at both ends and at most 0.35
    // in between. The exponent makes the arch lopsided.
    const auto thickness = [](float t) { return 0.05f + 0.3f * std::sin(kPi * std::pow(t, 0.7f)); };  // t: 0 tail, 1 head
    std::vector<V> body;
    // The back follows a circle from 160 degrees at the tail to 35 at the head. The loop after it
    // returns along the belly, the same angles with the thickness taken off the radius.
    for (int i = 0; i <= 24; ++i) body.push_back(polar(centre, outer, 160.0f - 125.0f * static_cast<float>(i) / 24.0f));
    for (int i = 24; i >= 0; --i) {
        const float t = static_cast<float>(i) / 24.0f;
        body.push_back(polar(centre, outer - thickness(t), 160.0f - 125.0f * t));
    }
    p.polygon(body);
    p.polygon({polar(centre, outer - 0.04f, 40.0f), polar(centre, outer - 0.02f, 28.0f) + V(0.2f, -0.06f), polar(centre, outer - 0.14f, 38.0f)});  // beak
    // Fins are placed by angle and by distance from the back's circle, so they follow the body if
    // the centre or the radius changes. The base is sunk 0.02 into the body and the tip stands
    // 0.28 above it.
    p.polygon({polar(centre, outer - 0.02f, 100.0f), polar(centre, outer + 0.28f, 112.0f), polar(centre, outer - 0.02f, 122.0f)});  // dorsal fin
    p.polygon({polar(centre, outer - 0.28f, 80.0f), polar(centre, outer - 0.55f, 95.0f), polar(centre, outer - 0.3f, 98.0f)});  // flipper
    const V tail = polar(centre, outer - 0.03f, 160.0f);
    p.polygon({tail + V(0.08f, 0.04f), tail + V(-0.22f, 0.2f), tail + V(-0.08f, -0.04f), tail + V(-0.2f, -0.22f)});  // flukes
}

void whale(Pen& p) {
    p.ellipse({0.05f, -0.1f}, {0.7f, 0.42f});
    p.polygon({{-0.55f, 0.0f}, {-0.9f, 0.35f}, {-0.8f, 0.05f}, {-0.95f, -0.1f}});
    // The three strokes of the spout meet at (0.35, 0.6), where it splits in two.
    p.line({0.35f, 0.35f}, {0.35f, 0.6f}, W * 0.6f);
    p.line({0.35f, 0.6f}, {0.15f, 0.75f}, W * 0.6f);
    p.line({0.35f, 0.6f}, {0.55f, 0.75f}, W * 0.6f);
    p.cutting = true;
    p.circle({0.45f, 0.0f}, 0.06f);
    p.arc({0.25f, -0.1f}, 0.45f, 240.0f, 300.0f, 0.05f);
    p.cutting = false;
}

void butterfly(Pen& p) {
    for (float side : {-1.0f, 1.0f}) {
        // The tilt is multiplied by the side as well as the position; otherwise both wings would
        // lean the same way and not mirror each other.
        p.ellipse({side * 0.38f, 0.25f}, {0.36f, 0.4f}, side * 0.5f);
        p.ellipse({side * 0.3f, -0.35f}, {0.24f, 0.3f}, -side * 0.4f);
        p.line({side * 0.04f, 0.45f}, {side * 0.25f, 0.85f}, 0.06f);
    }
    p.cutting = true;
    // A strip 0.16 wide is cleared between the wings, so that the body, 0.1 wide, keeps a gap of
    // 0.03 on either side.
    p.line({0.0f, 0.6f}, {0.0f, -0.7f}, 0.16f);
    p.cutting = false;
    p.roundRect({0.0f, -0.05f}, {0.1f, 1.1f}, 0.05f);
}

void jellyfish(Pen& p) {
    std::vector<V> bell;
    for (int i = 0; i <= 20; ++i) bell.push_back(polar({0.0f, 0.0f}, 0.65f, 180.0f * static_cast<float>(i) / 20.0f));
    p.polygon(bell);
    for (int i = 0; i < 5; ++i) {
        const float x = -0.48f + 0.24f * static_cast<float>(i);
        std::vector<V> pts;
        // Adding i shifts the wave for each tentacle, so the five do not bend in step. Seven
        // points take each one from -0.05 down to -0.83.
        for (int k = 0; k <= 6; ++k) pts.push_back({x + 0.08f * std::sin(static_cast<float>(k) * 1.3f + static_cast<float>(i)), -0.05f - 0.13f * static_cast<float>(k)});
        p.polyline(pts, 0.08f);
    }
}

// The creature a little smaller and up-left, so the plus badge at the lower
// right cuts only a corner of it instead of its legs or face.
void spawnBadge(Pen& p, const Glyph& creature) {
    // Only the creature is drawn with the scaled pen. The badge uses p itself, so it has the same
    // size and place on each creature, with 0.16 of clear space beyond the ends of the plus.
    Pen smaller = p.scaled({-0.12f, 0.1f}, 0.84f);
    creature(smaller);
    p.cutting = true;
    p.circle({0.6f, -0.6f}, 0.38f);
    p.cutting = false;
    plusSign(p, {0.6f, -0.6f}, 0.22f, W * 0.9f);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. The keys are the glyph names that buttonImages() passes on, so renaming one here means
// changing it there too. Glyphs that need more than a pen are wrapped in lambdas that fix the
// other arguments.
const std::map<std::string, Glyph>& glyphs() {
    static const std::map<std::string, Glyph> table = {
        {"home", home},
        {"gear", gear},
        {"backpack", backpack},
        {"cross", cross},
        {"reset", resetArrow},
        {"bug", bug},
        {"bolt", bolt},
        {"bolt off", boltOff},
        {"goggles", goggles},
        {"plane", paperPlane},
        {"trash", trash},
        {"previous", [](Pen& p) { chevron(p, -1.0f); }},
        {"next", [](Pen& p) { chevron(p, 1.0f); }},
        {"brush", brush},
        {"camera", camera},
        {"camera 3d", camera3D},
        {"flip camera", flipCamera},
        {"cube", [](Pen& p) { cube(p, {0.0f, 0.1f}, 1.2f); }},
        {"sphere", sphereGlyph},
        {"star", [](Pen& p) { star(p, {0.0f, 0.05f}, 0.8f, 0.36f, false); }},
        {"star outline", [](Pen& p) { star(p, {0.0f, 0.05f}, 0.78f, 0.36f, true); }},
        {"sticker 3d", [](Pen& p) {
             cube(p, {0.0f, 0.1f}, 1.2f);
             star(p, {0.0f, -0.2f}, 0.3f, 0.13f, false);
         }},
        {"wand", wand},
        {"palette", palette},
        {"art supplies", artSupplies},
        {"cactus", cactus},
        {"place", place},
        {"scale", scaleArrows},
        {"rotate", rotateArrows},
        {"move", moveArrows},
        {"play", [](Pen& p) { p.polygon({{-0.35f, 0.6f}, {0.6f, 0.0f}, {-0.35f, -0.6f}}); }},
        {"pause", [](Pen& p) {
             p.roundRect({-0.28f, 0.0f}, {0.26f, 1.1f}, 0.06f);
             p.roundRect({0.28f, 0.0f}, {0.26f, 1.1f}, 0.06f);
         }},
        {"skip back", [](Pen& p) {
             p.polygon({{0.6f, 0.55f}, {-0.2f, 0.0f}, {0.6f, -0.55f}});
             p.roundRect({-0.4f, 0.0f}, {0.18f, 1.1f}, 0.05f);
         }},
        {"skip forward", [](Pen& p) {
             p.polygon({{-0.6f, 0.55f}, {0.2f, 0.0f}, {-0.6f, -0.55f}});
             p.roundRect({0.4f, 0.0f}, {0.18f, 1.1f}, 0.05f);
         }},
        {"ruler", ruler},
        {"stopwatch play", [](Pen& p) { stopwatch(p, false); }},
        {"stopwatch pause", [](Pen& p) { stopwatch(p, true); }},
        {"floppy", floppy},
        {"save", saveArrow},
        {"load", loadArrow},
        {"magnifier", magnifier},
        {"prediction", prediction},
        {"music", musicNote},
        {"speaker", [](Pen& p) { speaker(p, false); }},
        {"speaker muted", [](Pen& p) { speaker(p, true); }},
        {"plus", [](Pen& p) { plusSign(p, {0.0f, 0.0f}, 0.6f, W * 1.3f); }},
        {"minus", [](Pen& p) { minusSign(p, {0.0f, 0.0f}, 0.6f, W * 1.3f); }},
        {"timer plus", [](Pen& p) {
             // The arc covers 340 degrees, from 100 round to 80, and leaves a small opening at the
             // top of the dial.
             p.arc({0.0f, 0.0f}, 0.7f, 100.0f, 440.0f, W * 0.7f);
             plusSign(p, {0.0f, 0.0f}, 0.36f, W * 1.2f);
         }},
        {"timer minus", [](Pen& p) {
             p.arc({0.0f, 0.0f}, 0.7f, 100.0f, 440.0f, W * 0.7f);
             minusSign(p, {0.0f, 0.0f}, 0.36f, W * 1.2f);
         }},
        {"left hand", [](Pen& p) { handGlyph(p, -1.0f); }},
        {"right hand", [](Pen& p) { handGlyph(p, 1.0f); }},
        {"tools", tools},
        {"battery high", [](Pen& p) { battery(p, 1.0f, false); }},
        {"battery low", [](Pen& p) { battery(p, 0.25f, false); }},
        {"battery high safety", [](Pen& p) { battery(p, 1.0f, true); }},
        {"battery low safety", [](Pen& p) { battery(p, 0.25f, true); }},
        {"anchor", anchor},
        {"saucer", saucer},
        {"friend", friendGlyph},
        {"dog", dog},
        {"fish", fish},
        {"dolphin", dolphin},
        {"whale", whale},
        {"butterfly", butterfly},
        {"jellyfish", jellyfish},
        {"spawn dog", [](Pen& p) { spawnBadge(p, dog); }},
        {"spawn fish", [](Pen& p) { spawnBadge(p, fish); }},
        {"spawn dolphin", [](Pen& p) { spawnBadge(p, dolphin); }},
        {"spawn whale", [](Pen& p) { spawnBadge(p, whale); }},
        {"spawn butterfly", [](Pen& p) { spawnBadge(p, butterfly); }},
        {"spawn jellyfish", [](Pen& p) { spawnBadge(p, jellyfish); }},
        {"dot", [](Pen& p) { p.circle({0.0f, 0.0f}, 0.3f); }},
        {"none", [](Pen&) {}},
    };
    return table;
}

}  // namespace vantiro::content
