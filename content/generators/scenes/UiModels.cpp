// Map: small shape helpers; the eight props of the launcher panel (clock,
// boombox, floppy disk, wrenches, friend figure, sticky note, clapperboard,
// ruler); the cursor, the palette tab board, the launcher panel, the face
// mask and the maker's logo; the catalogue of interface scene files.
#include "UiModels.h"

#include <cmath>
#include <numbers>

#include "Palette.h"
#include "SceneCatalogue.h"

namespace vantiro::content {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
using namespace palette;

Mesh boxAt(const glm::vec3& size, const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f)) {
    return transformed(box(size), trs(position, euler));
}

// A bar from a to b in the xy plane with the given width and depth.
Mesh barBetween(glm::vec2 a, glm::vec2 b, float width, float depth, float z = 0.0f) {
    // The bar is lengthened by `width`, half at each end, so strokes that share an end point
    // overlap and leave no notch at the corner. A stroke 0.2 long and 0.025 wide becomes a box
    // 0.225 long.
    const glm::vec2 d = b - a;
    const float angle = std::atan2(d.y, d.x);
    return boxAt({glm::length(d) + width, width, depth}, {(a + b) * 0.5f, z}, {0.0f, 0.0f, angle});
}

// Points of an arc (degrees) around a centre, inclusive.
void arc(std::vector<glm::vec2>& out, glm::vec2 centre, float radius, float fromDeg, float toDeg, int steps) {
    // Appends steps + 1 points and keeps what `out` already holds, so outlines can be chained from
    // several arcs. `steps` must not be 0, as it is the divisor.
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180.0f;
        out.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
}

Mesh star(float outer, float inner, float depth) {
    std::vector<glm::vec2> outline;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and moves 36 degrees at a time, switching between the outer and inner
        // radius, which gives five tips with one on top.
        const float a = kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return extrude(outline, depth);
}

// Returns a named node with its pivot at the dial's centre, so the hand can be turned without
// touching its mesh. The bar is shifted to leave a tail of 0.05 behind the pivot: the hour hand of
// 0.24 runs from -0.05 to 0.19.
SceneNode hand(const std::string& name, float length, float width, const Material& material, float depth,
               float angle) {
    SceneNode node(name);
    // The hand turns about its own x axis; x points into the dial (away from
    // the viewer) so a positive turn runs clockwise as seen from the front.
    node.add(material, boxAt({0.008f, length, width}, {0.0f, length * 0.5f - 0.05f, 0.0f}));
    node.translation = {0.0f, 0.0f, depth};
    // The right-hand factor applies first: the hand turns about its own x, then the fixed yaw
    // carries x to +z. Swapping the two would swing the hand out of the dial.
    node.rotation = glm::angleAxis(-kPi / 2.0f, glm::vec3(0, 1, 0)) * glm::angleAxis(angle, glm::vec3(1, 0, 0));
    return node;
}
}  // namespace

// Case, bells and feet are parts of the clock node, while the hands are named children, so
// fitted() keeps them as nodes that can still turn.
SceneNode clockModel(const std::string& name) {
    SceneNode clock(name);
    // Built with the dial up (+y), then tipped so the dial faces -z.
    const glm::mat4 tip = trs(glm::vec3(0.0f), {-kPi / 2.0f, 0.0f, 0.0f});
    clock.add(kUiAccent, transformed(lathe({{0.0f, -0.06f}, {0.42f, -0.06f}, {0.45f, -0.02f}, {0.45f, 0.03f},
                                            {0.42f, 0.05f}, {0.40f, 0.05f}, {0.40f, 0.035f}},
                                           32, false),
                                     tip));
    // The disc fills the opening left by the last point of the case profile (radius 0.40, height
    // 0.035). The rim in front of it reaches 0.05, so the dial lies recessed.
    clock.add(kUiWhite, transformed(translated(disc(0.40f, 32), {0.0f, 0.035f, 0.0f}), tip));
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * kPi / 6.0f;
        const bool quarter = i % 3 == 0;
        const float r = 0.33f;
        // The -a turn points each mark away from the centre. Its middle lies in the dial's plane,
        // so half of its 0.01 thickness shows and its front is at z = -0.04.
        clock.add(kUiDark, boxAt({quarter ? 0.03f : 0.015f, quarter ? 0.08f : 0.05f, 0.01f},
                                 {r * std::sin(a), r * std::cos(a), -0.035f}, {0.0f, 0.0f, -a}));
    }
    // The hub runs from z = -0.03 to -0.07, through all three hands. They are 0.008 thick and lie
    // at -0.045, -0.055 and -0.065, so they clear the marks and each other and can pass freely.
    clock.add(kUiDark, transformed(cylinder(0.03f, 0.04f, 12), trs({0.0f, 0.0f, -0.03f}, {-kPi / 2.0f, 0.0f, 0.0f})));
    // Alarm bells and feet.
    for (float side : {-1.0f, 1.0f}) {
        clock.add(kUiAccent, transformed(sphere(0.12f, 12, 6), trs({side * 0.3f, 0.38f, 0.0f}, {0, 0, -side * 0.5f})));
        clock.add(kUiDark, boxAt({0.05f, 0.14f, 0.05f}, {side * 0.28f, -0.48f, 0.0f}, {0, 0, side * 0.4f}));
    }
    clock.add(kSteel, boxAt({0.04f, 0.08f, 0.04f}, {0.0f, 0.48f, 0.0f}));
    // The hands show 10:10:30. The hour hand includes the ten minutes: 10.17 / 12 of a turn is 305
    // degrees; the minute hand stands at 60 and the second hand at 180.
    const float hours = (10.0f + 10.0f / 60.0f) / 12.0f * 2.0f * kPi;
    clock.children.push_back(hand("Hours Hand", 0.24f, 0.035f, kUiDark, -0.045f, hours));
    clock.children.push_back(hand("Minutes Hand", 0.34f, 0.025f, kUiDark, -0.055f, 10.0f / 60.0f * 2.0f * kPi));
    clock.children.push_back(hand("Seconds Hand", 0.38f, 0.01f, kUiRed, -0.065f, 0.5f * 2.0f * kPi));
    return clock;
}

// Modelled in its own units, about 8 wide. launchScreen() scales it down through fitted(), whereas
// the separate boombox scene keeps these dimensions.
SceneNode boomboxModel(const std::string& name) {
    SceneNode node(name);
    node.add(kUiWhite, box({8.0f, 4.2f, 2.4f}));
    node.add(kUiAccent, boxAt({8.2f, 0.4f, 2.5f}, {0.0f, -2.0f, 0.0f}));
    for (float side : {-1.0f, 1.0f}) {
        // Turns the lathe axis from +y to +z and places it on the front face, at half the body's
        // depth of 2.4.
        const glm::mat4 face = trs({side * 2.45f, -0.2f, 1.2f}, {kPi / 2.0f, 0.0f, 0.0f});
        node.add(kUiDark, transformed(lathe({{1.35f, 0.0f}, {1.35f, 0.08f}, {1.1f, 0.08f}, {0.45f, -0.25f}, {0.0f, -0.2f}}, 20, false), face));
        node.add(kSteel, transformed(lathe({{0.4f, -0.2f}, {0.3f, 0.0f}, {0.0f, 0.05f}}, 12, false), face));
    }
    node.add(glass("Cassette Window", {0.1f, 0.1f, 0.12f}, 0.8f), boxAt({2.0f, 1.1f, 0.1f}, {0.0f, 0.8f, 1.2f}));
    for (int i = 0; i < 5; ++i) {
        // Centred on x = 0 with the red button in the middle. The buttons start at y = 2.075,
        // slightly sunk into the body's top at 2.1, so no gap shows.
        node.add(i == 2 ? kUiRed : kUiDark, boxAt({0.3f, 0.25f, 0.3f}, {-0.8f + 0.4f * static_cast<float>(i), 2.2f, 0.7f}));
    }
    for (float side : {-1.0f, 1.0f}) node.add(kUiDark, boxAt({0.3f, 1.2f, 0.4f}, {side * 3.2f, 2.6f, 0.0f}));
    // The length of 6.7 equals the distance between the posts' outer edges (3.35 on each side), so
    // the bar ends flush with them.
    node.add(kUiDark, boxAt({6.7f, 0.35f, 0.45f}, {0.0f, 3.2f, 0.0f}));
    node.add(kSteel, transformed(cylinder(0.05f, 3.5f, 6), trs({3.6f, 2.0f, -0.8f}, {0.0f, 0.0f, -0.5f})));
    return node;
}

// The layers share one centre plane and differ in thickness: the window (0.43) stands out from the
// shutter (0.41), and the lines (0.4) from the label (0.38). Equal values would make their faces
// coincide and flicker.
SceneNode floppyDiskModel(const std::string& name) {
    SceneNode node(name);
    const std::vector<glm::vec2> outline = {{-4.5f, -4.5f}, {4.5f, -4.5f}, {4.5f, 3.9f}, {3.9f, 4.5f}, {-4.5f, 4.5f}};
    node.add(matte("Floppy Blue", {0.08f, 0.22f, 0.55f}, 0.5f), extrude(outline, 0.35f));
    node.add(kSteel, boxAt({4.4f, 3.0f, 0.41f}, {0.3f, 3.0f, 0.0f}));
    node.add(kUiDark, boxAt({1.0f, 2.0f, 0.43f}, {1.2f, 3.1f, 0.0f}));
    node.add(kUiWhite, boxAt({6.8f, 4.2f, 0.38f}, {0.0f, -1.9f, 0.0f}));
    for (int i = 0; i < 3; ++i) {
        node.add(kUiAccent, boxAt({5.6f, 0.18f, 0.4f}, {0.0f, -0.8f - 1.0f * static_cast<float>(i), 0.0f}));
    }
    return node;
}

SceneNode wrenchModel(const std::string& name, bool admin) {
    SceneNode node(name);
    // The outline is walked counterclockwise: lower edge of the handle, lower jaw, the notch,
    // upper jaw, then round the handle's end. Extra points must go in at the right place in that
    // walk or the outline crosses itself.
    std::vector<glm::vec2> outline = {{-6.0f, -0.6f}};
    const glm::vec2 head(4.5f, 0.0f);
    // At 198.4 degrees a circle of radius 1.9 is 0.6 below its centre, which is the handle's lower
    // edge, so the jaw meets the handle without a step. The upper arc ends at 161.6 for the same
    // reason.
    arc(outline, head, 1.9f, 198.4f, 340.0f, 10);
    outline.push_back({4.7f, -0.62f});
    outline.push_back({4.7f, 0.62f});
    arc(outline, head, 1.9f, 20.0f, 161.6f, 10);
    arc(outline, {-6.0f, 0.0f}, 0.6f, 90.0f, 270.0f, 6);
    // Applied to each part, so the grip and the star stay in place on the leaning wrench.
    // Positions below are therefore given along the untilted handle.
    const glm::mat4 tilt = trs(glm::vec3(0.0f), {0.0f, 0.0f, 0.5f});
    node.add(admin ? kGold : kSteel, transformed(extrude(outline, 0.6f), tilt));
    node.add(admin ? kUiRed : kUiAccent, transformed(boxAt({5.0f, 1.4f, 0.8f}, {-3.2f, 0.0f, 0.0f}), tilt));
    if (admin) {
        node.add(kUiGlow, transformed(translated(star(1.0f, 0.45f, 0.4f), {4.5f, 0.0f, 0.5f}), tilt));
    }
    return node;
}

SceneNode addFriendModel(const std::string& name) {
    SceneNode node(name);
    node.add(kUiWhite, lathe({{0.0f, 0.0f}, {55.0f, 0.0f}, {62.0f, 30.0f}, {58.0f, 85.0f}, {38.0f, 108.0f}, {0.0f, 114.0f}}, 16));
    node.add(kUiWhite, translated(sphere(30.0f, 14, 8), {0.0f, 150.0f, 0.0f}));
    // The two bars form a plus centred at the height of the head, far enough to the right (from x
    // = 53) to clear the head's radius of 30.
    node.add(kUiGlow, boxAt({64.0f, 18.0f, 18.0f}, {85.0f, 150.0f, 0.0f}));
    node.add(kUiGlow, boxAt({18.0f, 64.0f, 18.0f}, {85.0f, 150.0f, 0.0f}));
    return node;
}

SceneNode stickyNoteModel(const std::string& name) {
    SceneNode node(name);
    // The lower right corner is cut off between (2.6, -4) and (4, -2.6). The fold below is that
    // missing corner mirrored across the cut, which takes (4, -4) to (2.6, -2.6); moving the cut
    // means changing both outlines.
    const std::vector<glm::vec2> outline = {{-4.0f, -4.0f}, {2.6f, -4.0f}, {4.0f, -2.6f}, {4.0f, 4.0f}, {-4.0f, 4.0f}};
    node.add(matte("Note Yellow", {1.0f, 0.86f, 0.25f}, 0.7f), extrude(outline, 0.2f));
    // The peeled corner, folded toward the viewer.
    node.add(matte("Note Fold", {0.93f, 0.74f, 0.15f}, 0.7f),
             translated(extrude({{2.6f, -4.0f}, {4.0f, -2.6f}, {2.6f, -2.6f}}, 0.1f), {0.0f, 0.0f, 0.16f}));
    for (int i = 0; i < 4; ++i) {
        // The fourth line is shorter, like the end of a paragraph.
        node.add(matte("Note Ink", {0.15f, 0.25f, 0.55f}), boxAt({i == 3 ? 3.5f : 6.0f, 0.2f, 0.24f},
                                                                 {i == 3 ? -1.2f : -0.2f, 2.2f - 1.4f * static_cast<float>(i), 0.0f}));
    }
    node.add(glass("Tape", {0.95f, 0.95f, 0.9f}, 0.6f), boxAt({3.0f, 1.1f, 0.3f}, {0.0f, 4.0f, 0.05f}, {0, 0, 0.08f}));
    return node;
}

SceneNode clapperboardModel(const std::string& name) {
    SceneNode node(name);
    node.add(kUiDark, boxAt({240.0f, 170.0f, 12.0f}, {0.0f, -45.0f, 0.0f}));
    for (int i = 0; i < 3; ++i) {
        node.add(kUiWhite, boxAt({220.0f, 3.0f, 13.0f}, {0.0f, -10.0f - 40.0f * static_cast<float>(i), 0.0f}));
    }
    node.add(kUiWhite, boxAt({3.0f, 80.0f, 13.0f}, {40.0f, -70.0f, 0.0f}));
    // Striped sticks: the fixed one on the board, the clapper open above it.
    for (int stick = 0; stick < 2; ++stick) {
        // The clapper turns about its left end, not its middle: the rightmost transform moves that
        // end to the origin, the next one tilts it by 0.22 and sets it down at (-120, 78).
        const glm::mat4 place = stick == 0 ? trs({0.0f, 55.0f, 0.0f}) : trs({-120.0f, 78.0f, 0.0f}, {0.0f, 0.0f, 0.22f}) * trs({120.0f, 0.0f, 0.0f});
        for (int i = 0; i < 8; ++i) {
            // Eight blocks of 30 make up the board's width of 240, with the first centred at -105
            // so that the stick starts at -120.
            node.add(i % 2 == 0 ? kUiWhite : kUiDark, transformed(boxAt({30.0f, 28.0f, 12.0f}, {-105.0f + 30.0f * static_cast<float>(i), 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}), place));
        }
    }
    // The pin runs from z = -8 to 8 and so sticks out 2 on each side of the sticks, which are 12
    // deep.
    node.add(kSteel, transformed(cylinder(6.0f, 16.0f, 10), trs({-118.0f, 66.0f, -8.0f}, {kPi / 2.0f, 0.0f, 0.0f})));
    return node;
}

SceneNode rulerModel(const std::string& name) {
    SceneNode node(name);
    node.add(matte("Ruler Yellow", {0.98f, 0.78f, 0.18f}, 0.6f), box({20.0f, 3.0f, 0.3f}));
    for (int i = 0; i <= 38; ++i) {
        const float x = -9.5f + 0.5f * static_cast<float>(i);
        // Every tenth mark is longest and the other even ones are medium. Subtracting half the
        // length from 1.5 hangs all of them from the ruler's upper edge.
        const float len = i % 10 == 0 ? 1.4f : (i % 2 == 0 ? 0.9f : 0.5f);
        node.add(kUiDark, boxAt({0.08f, len, 0.32f}, {x, 1.5f - len * 0.5f, 0.0f}));
    }
    return node;
}

namespace {

SceneFile single(SceneNode node) { return SceneFile{{std::move(node)}}; }

SceneFile cursor() {
    SceneNode node("Cursor Node");
    node.add(kUiWhite, rotated(torus(0.05f, 0.006f, 24, 6), kPi / 2.0f, {1, 0, 0}));
    node.add(kUiGlow, sphere(0.012f, 10, 5));
    // Four arrowheads stand outside the ring: their bases are at 0.068, beyond the ring's outer
    // edge of 0.056. The -a turn aims each tip away from the centre.
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * kPi / 2.0f;
        node.add(kUiGlow, transformed(extrude({{-0.008f, 0.0f}, {0.008f, 0.0f}, {0.0f, 0.012f}}, 0.004f),
                                      trs({0.068f * std::sin(a), 0.068f * std::cos(a), 0.0f}, {0, 0, -a})));
    }
    return single(std::move(node));
}

// The origin is the tile's centre, so callers place icon parts relative to it, in front of the
// face at z = 0.005. The backing is 0.002 larger on every side and shows as a dark rim.
SceneNode tab(const std::string& name, glm::vec2 position, const Material& face) {
    SceneNode node(name);
    node.translation = {position, 0.0f};
    node.add(face, box({0.1f, 0.1f, 0.01f}));
    node.add(kUiDark, boxAt({0.104f, 0.104f, 0.006f}, {0.0f, 0.0f, -0.004f}));
    return node;
}

// Each tab is a separate named child, so a tap can tell them apart. Centres at 0.056 either way
// leave a gap of 0.008 between neighbouring backings.
SceneFile tabs() {
    SceneNode board("Tab Board");
    const Material tile = matte("Tab Face", {0.04f, 0.42f, 0.46f}, 0.5f);
    // Plants: a little saguaro.
    SceneNode plants = tab("Top Left", {-0.056f, 0.056f}, tile);
    plants.add(kCactusLight, translated(cylinder(0.01f, 0.06f, 8), {0.0f, -0.03f, 0.012f}));
    plants.add(kCactusLight, transformed(cylinder(0.007f, 0.025f, 8), trs({0.018f, -0.005f, 0.012f})));
    plants.add(kCactusLight, boxAt({0.02f, 0.01f, 0.01f}, {0.01f, -0.008f, 0.012f}));
    plants.add(kSoil, boxAt({0.05f, 0.008f, 0.012f}, {0.0f, -0.034f, 0.012f}));
    // Landscape: a rock under a hovering saucer.
    SceneNode landscape = tab("Top Right", {0.056f, 0.056f}, tile);
    landscape.add(kRock, transformed(sphere(0.022f, 7, 4), trs({0.0f, -0.025f, 0.012f}, glm::vec3(0.0f), {1.4f, 0.7f, 0.5f})));
    landscape.add(kHull, transformed(sphere(0.022f, 10, 4), trs({0.0f, 0.02f, 0.014f}, {0.3f, 0.0f, 0.0f}, {1.0f, 0.3f, 1.0f})));
    landscape.add(kDome, translated(sphere(0.009f, 8, 4), {0.0f, 0.027f, 0.014f}));
    // Items: a wooden crate.
    SceneNode items = tab("Bottom Left", {-0.056f, -0.056f}, tile);
    items.add(kWood, boxAt({0.05f, 0.05f, 0.012f}, {0.0f, 0.0f, 0.008f}));
    items.add(kWoodDark, boxAt({0.066f, 0.008f, 0.014f}, {0.0f, 0.0f, 0.009f}, {0, 0, kPi / 4.0f}));
    // Reset: a circular arrow.
    SceneNode reset = tab("Bottom Right", {0.056f, -0.056f}, tile);
    Mesh ring;
    // Ten overlapping blocks follow the circle from 0.6 to 5.1 radians. The open stretch that
    // remains is where the arrowhead goes, at about 0.43 radians.
    for (int i = 0; i < 10; ++i) {
        const float a = 0.6f + static_cast<float>(i) * 0.5f;
        ring.append(boxAt({0.012f, 0.024f, 0.008f}, {0.022f * std::cos(a), 0.022f * std::sin(a), 0.01f}, {0, 0, a}));
    }
    reset.add(kUiWhite, ring);
    reset.add(kUiWhite, transformed(extrude({{-0.012f, 0.0f}, {0.012f, 0.0f}, {0.0f, 0.016f}}, 0.008f),
                                    trs({0.026f, 0.012f, 0.01f}, {0, 0, 0.4f})));
    board.children = {plants, landscape, items, reset};
    return single(std::move(board));
}

SceneFile launchScreen() {
    SceneNode launcher("Launcher");
    const float radius = 0.85f;
    struct Icon {
        SceneNode model;
        // True for a model whose front is -z, like the clock; it gets an extra half turn below.
        bool facesBack;
    };
    std::vector<Icon> icons;
    icons.push_back({wrenchModel("Wrench", false), false});
    icons.push_back({addFriendModel("Add Friend"), false});
    icons.push_back({floppyDiskModel("Floppy Disk"), false});
    icons.push_back({rulerModel("Ruler"), false});
    icons.push_back({boomboxModel("Boombox"), false});
    icons.push_back({stickyNoteModel("Stickynote"), false});
    icons.push_back({clockModel("Clock"), true});
    icons.push_back({clapperboardModel("Clapperboard"), false});
    // Ring and pedestals go into a node of their own, so a tap on them does not count as a tap on
    // an icon.
    SceneNode base("Launcher Base");
    base.add(kUiGlow, torus(radius, 0.012f, 48, 4));
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // The spacing follows from the number of icons, so a new one spreads the others again.
        // Eight icons stand 45 degrees apart, the first at +z and the third at +x.
        const float a = static_cast<float>(i) * 2.0f * kPi / static_cast<float>(icons.size());
        // The models come in very different units (the clapperboard is 240 wide, the clock about
        // 1), so each is brought to 0.42 first. The result is centred with no transform of its
        // own, so the position and yaw set next do not disturb the fit.
        SceneNode icon = fitted(icons[i].model.name, icons[i].model, 0.42f);
        icon.translation = {radius * std::sin(a), 0.28f, radius * std::cos(a)};
        // A yaw of a turns +z to the direction the icon was moved in, so every icon faces outwards
        // from the ring.
        icon.rotation = glm::angleAxis(a + (icons[i].facesBack ? kPi : 0.0f), glm::vec3(0, 1, 0));
        launcher.children.push_back(std::move(icon));
        base.add(glass("Pedestal", {0.6f, 0.95f, 1.0f}, 0.5f),
                 translated(cylinder(0.12f, 0.02f, 16), {radius * std::sin(a), 0.0f, radius * std::cos(a)}));
    }
    launcher.children.push_back(std::move(base));
    return single(std::move(launcher));
}

SceneFile faceMask() {
    SceneNode mask("Face Mask");
    const Material lens = glass("Sunglass Lens", {0.05f, 0.05f, 0.08f}, 0.85f);
    for (float side : {-1.0f, 1.0f}) {
        std::vector<glm::vec2> outline;
        arc(outline, {0.0f, 0.0f}, 1.0f, 0.0f, 330.0f, 11);
        // The arc gives 12 points of a unit circle, which this squeezes into an ellipse around
        // each eye. It stops at 330 degrees because 360 would repeat the first point.
        for (glm::vec2& p : outline) p = {side * 0.038f + p.x * 0.03f, 0.03f + p.y * 0.022f};
        mask.add(lens, translated(extrude(outline, 0.004f), {0.0f, 0.0f, 0.075f}));
        mask.add(kUiAccent, boxAt({0.004f, 0.006f, 0.09f}, {side * 0.072f, 0.036f, 0.03f}));
    }
    mask.add(kUiAccent, boxAt({0.16f, 0.006f, 0.006f}, {0.0f, 0.052f, 0.076f}));
    // The lenses end 0.008 from the middle, so a bridge reaching 0.01 to each side overlaps both.
    mask.add(kUiAccent, boxAt({0.02f, 0.004f, 0.006f}, {0.0f, 0.036f, 0.077f}));
    mask.add(matte("Party Hat", {0.9f, 0.2f, 0.55f}, 0.6f), transformed(cone(0.045f, 0.11f, 12), trs({0.02f, 0.1f, 0.0f}, {0, 0, -0.25f})));
    // Placed at the hat's tip: a cone 0.11 high leaning by 0.25 from (0.02, 0.1) ends near (0.047,
    // 0.207). Moving or tilting the hat means working this out again.
    mask.add(kBlossomYellow, transformed(sphere(0.012f, 8, 4), trs({0.048f, 0.205f, 0.0f})));
    return single(std::move(mask));
}

// All strokes are appended to one mesh and so form a single gold part. The node itself carries the
// 1.2 shift along -z.
SceneFile makersLogo() {
    SceneNode logo("KRV Logo");
    logo.translation = {0.0f, 0.0f, -1.2f};
    const float w = 0.025f, d = 0.03f;
    Mesh letters;
    // K
    letters.append(barBetween({-0.2f, -0.1f}, {-0.2f, 0.1f}, w, d));
    letters.append(barBetween({-0.19f, 0.0f}, {-0.12f, 0.1f}, w, d));
    letters.append(barBetween({-0.19f, 0.0f}, {-0.12f, -0.1f}, w, d));
    // R
    letters.append(barBetween({-0.06f, -0.1f}, {-0.06f, 0.1f}, w, d));
    letters.append(barBetween({-0.06f, 0.1f}, {0.02f, 0.1f}, w, d));
    letters.append(barBetween({0.02f, 0.1f}, {0.02f, 0.0f}, w, d));
    letters.append(barBetween({-0.06f, 0.0f}, {0.02f, 0.0f}, w, d));
    letters.append(barBetween({-0.03f, 0.0f}, {0.03f, -0.1f}, w, d));
    // V
    letters.append(barBetween({0.09f, 0.1f}, {0.14f, -0.1f}, w, d));
    letters.append(barBetween({0.19f, 0.1f}, {0.14f, -0.1f}, w, d));
    logo.add(kGold, letters);
    logo.add(kUiGlow, rotated(torus(0.3f, 0.012f, 40, 5), kPi / 2.0f, {1, 0, 0}));
    // At z = -0.02 the disc lies just behind the letters, whose backs are at -0.015, and its
    // radius of 0.29 stays within the ring.
    logo.add(glass("Logo Backdrop", {0.05f, 0.3f, 0.35f}, 0.5f), translated(rotated(disc(0.29f, 40), kPi / 2.0f, {1, 0, 0}), {0.0f, 0.0f, -0.02f}));
    return single(std::move(logo));
}

}  // namespace

// Lists builders without running them. The props come from the same functions launchScreen() uses,
// but without fitted(), so these files keep each model's own units.
std::vector<SceneEntry> uiScenes() {
    return {
        {"art.scnassets/#UI/3D Cursor.scn", cursor},
        {"art.scnassets/#UI/3D Tabs.scn", tabs},
        {"art.scnassets/#UI/3D Launch Screen.scn", launchScreen},
        {"art.scnassets/#UI/Clock.scn", [] { return single(clockModel("Clock")); }},
        {"art.scnassets/#UI/Boombox.scn", [] { return single(boomboxModel("Boombox")); }},
        {"art.scnassets/#UI/Floppy Disk.scn", [] { return single(floppyDiskModel("Floppy Disk")); }},
        {"art.scnassets/#UI/Wrench.scn", [] { return single(wrenchModel("Wrench", false)); }},
        {"art.scnassets/#UI/Admin Wrench.scn", [] { return single(wrenchModel("Admin Wrench", true)); }},
        {"art.scnassets/#UI/Add Friend.scn", [] { return single(addFriendModel("Add Friend")); }},
        {"art.scnassets/#UI/Sticky Note.scn", [] { return single(stickyNoteModel("Sticky Note")); }},
        {"art.scnassets/#UI/Clapperboard.scn", [] { return single(clapperboardModel("Clapperboard")); }},
        {"art.scnassets/#UI/Ruler.scn", [] { return single(rulerModel("Ruler")); }},
        {"art.scnassets/#Faces/3D Face.scn", faceMask},
        {"art.scnassets/KRV.scn", makersLogo},
    };
}

}  // namespace vantiro::content
