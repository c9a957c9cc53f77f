// The non-living decorations: barrels, drums, the energy limiter, dishes,
// rocks, the raygun, a crate, a wheelbarrow, a vacuum and the alien. Floor
// props stand on y = 0; sizes are in metres.
#include "Palette.h"
#include "SceneCatalogue.h"
#include "Shapes.h"

namespace vantiro::content {

namespace {
using namespace palette;
using namespace shapes;

// Wraps one finished node as a complete scene file. Each row of propScenes goes through it, so a
// prop is always a file holding exactly one top node.
SceneFile single(SceneNode node) { return SceneFile{{std::move(node)}}; }

SceneNode energyBarrel() {
    SceneNode n("Energy Barrel");
    // Lathe points are {radius, height}. The profile starts and ends at radius 0, which closes the
    // bottom and the lid, and it bulges from 0.26 to 0.28 halfway up.
    n.add(matte("Barrel Yellow", {0.95f, 0.7f, 0.08f}, 0.5f), lathe({{0.0f, 0.0f}, {0.26f, 0.0f}, {0.28f, 0.3f}, {0.26f, 0.6f}, {0.0f, 0.6f}}, 16));
    // At both heights the wall radius is 0.268, so a 0.012 thick tube at 0.275 straddles it, half
    // sunk and half showing. Change the profile and the hoops must follow.
    for (float y : {0.12f, 0.48f}) n.add(kUiDark, translated(torus(0.275f, 0.012f, 16, 4), {0.0f, y, 0.0f}));
    // The band covers heights 0.26 to 0.34, around the widest point. Its radius must stay above
    // 0.28 there or the barrel wall hides it.
    n.add(glow("Energy Green", {0.3f, 1.0f, 0.3f}, 1.5f), translated(cylinder(0.282f, 0.08f, 16), {0.0f, 0.26f, 0.0f}));
    n.add(kUiDark, translated(cylinder(0.05f, 0.02f, 8), {0.12f, 0.6f, 0.05f}));
    return n;
}

SceneNode steelDrum() {
    SceneNode n("Steel Drum");
    n.add(metal("Drum Blue", {0.12f, 0.3f, 0.6f}, 0.45f), cylinder(0.29f, 0.88f, 18));
    // Hoops are 0.28 apart, and the end ones are inset by 0.02 so that their tubes stay within the
    // drum's height of 0 to 0.88.
    for (float y : {0.02f, 0.3f, 0.58f, 0.86f}) n.add(kSteel, translated(torus(0.293f, 0.012f, 18, 4), {0.0f, y, 0.0f}));
    n.add(kSteel, translated(cylinder(0.04f, 0.015f, 8), {-0.15f, 0.88f, 0.0f}));
    return n;
}

SceneNode energyLimiter() {
    SceneNode n("Energy Limiter");
    n.add(kUiDark, translated(box({0.36f, 0.1f, 0.36f}), {0.0f, 0.05f, 0.0f}));
    n.add(kSteel, translated(cylinder(0.06f, 0.3f, 10), {0.0f, 0.1f, 0.0f}));
    // A step of 0.045 against a tube 0.03 thick leaves 0.015 between rings; the last one sits at
    // 0.365, below the column's top at 0.4.
    for (int i = 0; i < 6; ++i) n.add(kGold, translated(torus(0.085f, 0.015f, 14, 4), {0.0f, 0.14f + 0.045f * static_cast<float>(i), 0.0f}));
    n.add(glow("Limiter Glow", {0.5f, 0.8f, 1.0f}, 1.6f), translated(sphere(0.07f, 12, 6), {0.0f, 0.45f, 0.0f}));
    for (int i = 0; i < 4; ++i) {
        // The quarter-turn steps start at 45 degrees, which points the struts at the corners of
        // the square base. They lean inwards from radius 0.15 to 0.05 and end inside the glowing
        // sphere, so their tips don't show.
        const float a = kPi / 2.0f * static_cast<float>(i) + kPi / 4.0f;
        n.add(kUiAccent, rod({0.15f * std::sin(a), 0.1f, 0.15f * std::cos(a)}, {0.05f * std::sin(a), 0.42f, 0.05f * std::cos(a)}, 0.01f));
    }
    return n;
}

// The small dish stands on a post; the large one on a braced tripod, so the
// two read as different props and not one model at two sizes.
SceneNode dish(const std::string& name, float size, bool tripod) {
    SceneNode n(name);
    // Every length below is multiplied by this, so the proportions hold at any size; only the
    // segment counts stay fixed.
    const float s = size;
    if (tripod) {
        const glm::vec3 top(0.0f, 0.66f * s, 0.0f);
        std::vector<glm::vec3> feet;
        for (int i = 0; i < 3; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / 3.0f + kPi / 6.0f;
            feet.push_back({0.3f * s * std::sin(a), 0.0f, 0.3f * s * std::cos(a)});
            n.add(kSteel, rod(feet.back(), top, 0.018f * s));
            n.add(kUiDark, translated(cylinder(0.045f * s, 0.03f * s, 8), feet.back()));
        }
        // A second loop, because each brace needs two feet and all three must exist first. The
        // remainder wraps the last brace back to foot 0. Both ends lie 45% of the way up their
        // legs, at 0.297 * s, which keeps the braces level.
        for (int i = 0; i < 3; ++i) n.add(kSteel, rod(glm::mix(feet[i], top, 0.45f), glm::mix(feet[(i + 1) % 3], top, 0.45f), 0.01f * s));
    } else {
        n.add(kUiDark, translated(cylinder(0.25f * s, 0.08f * s, 12), glm::vec3(0.0f)));
        n.add(kSteel, translated(cylinder(0.05f * s, 0.55f * s, 8), {0.0f, 0.08f * s, 0.0f}));
    }
    // Bowl, feed rod and receiver are modelled upright around the bowl's centre and share this
    // transform, so they tilt as one. Changing the angle here keeps the receiver on the bowl's
    // axis.
    const glm::mat4 aim = trs({0.0f, 0.65f * s, 0.0f}, {-0.7f, 0.0f, 0.0f});
    Material white = kUiWhite;
    // The bowl's profile ends at its rim and never returns to the axis, so it is a thin sheet seen
    // from both sides. The flag goes on a copy to leave the palette's white unchanged.
    white.doubleSided = true;
    n.add(white, transformed(lathe({{0.0f, 0.0f}, {0.15f * s, 0.01f * s}, {0.3f * s, 0.05f * s}, {0.42f * s, 0.12f * s}}, 20, false), aim));
    n.add(kSteel, transformed(rod({0.0f, 0.0f, 0.0f}, {0.0f, 0.38f * s, 0.0f}, 0.012f * s), aim));
    n.add(kUiRed, transformed(translated(sphere(0.035f * s, 8, 4), {0.0f, 0.38f * s, 0.0f}), aim));
    return n;
}

SceneNode rock(const std::string& name, std::uint64_t seed, glm::vec3 stretch) {
    SceneNode n(name);
    // Stretching comes before flattening; the other way round, the flat base would move with
    // stretch.y and no longer match the lift below.
    Mesh m = scaled(lumpy(0.5f, 9, 6, 0.22f, seed), stretch);
    // Flatten the bottom so it sits on the floor.
    m = deformed(m, [](const glm::vec3& p) { return glm::vec3(0.0f, p.y < -0.05f ? -0.05f - p.y : 0.0f, 0.0f); });
    // The lift equals the cut level, which puts the flat base on y = 0; change both together. The
    // seed's parity also picks the colour, so seed 12 gives kRock and 11 and 13 give kRockDark.
    n.add(seed % 2 == 0 ? kRock : kRockDark, translated(m, {0.0f, 0.05f, 0.0f}));
    return n;
}

SceneNode raygun() {
    SceneNode n("Raygun");
    const Material body = metal("Raygun Red", {0.8f, 0.15f, 0.12f}, 0.3f);
    const glm::mat4 along = trs({0.0f, 0.06f, 0.0f}, {0.0f, 0.0f, -kPi / 2.0f});  // barrel along +x, lying down
    // Heights in this profile become positions along x once turned: the rear is at -0.12 and the
    // muzzle at 0.19. Rings and tip use the same local axis and so need the same transform.
    n.add(body, transformed(lathe({{0.0f, -0.12f}, {0.05f, -0.1f}, {0.055f, 0.0f}, {0.03f, 0.08f}, {0.02f, 0.18f}, {0.0f, 0.19f}}, 14), along));
    for (int i = 0; i < 3; ++i) n.add(kGold, transformed(translated(torus(0.04f, 0.008f, 14, 4), {0.0f, 0.09f + 0.03f * static_cast<float>(i), 0.0f}), along));
    n.add(glow("Raygun Tip", {0.3f, 1.0f, 0.6f}, 1.5f), transformed(translated(sphere(0.022f, 8, 4), {0.0f, 0.2f, 0.0f}), along));
    n.add(kUiDark, boxAt({0.04f, 0.1f, 0.03f}, {-0.06f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.3f}));
    // The tilt changes sign with the side, making the two fins mirror images.
    for (float side : {-1.0f, 1.0f}) n.add(kGold, boxAt({0.06f, 0.005f, 0.05f}, {-0.1f, 0.06f, side * 0.05f}, {side * 0.5f, 0.0f, 0.0f}));
    return n;
}

SceneNode crate() {
    SceneNode n("Wooden Crate");
    const float s = 0.5f;
    n.add(kWood, translated(box({s * 0.96f, s * 0.96f, s * 0.96f}), {0.0f, s * 0.5f, 0.0f}));
    // Frame edges.
    for (float a : {-1.0f, 1.0f}) {
        for (float b : {-1.0f, 1.0f}) {
            n.add(kWoodDark, boxAt({0.05f, s, 0.05f}, {a * s * 0.475f, s * 0.5f, b * s * 0.475f}));
            n.add(kWoodDark, boxAt({s, 0.05f, 0.05f}, {0.0f, s * 0.5f + a * s * 0.475f, b * s * 0.475f}));
            n.add(kWoodDark, boxAt({0.05f, 0.05f, s}, {a * s * 0.475f, s * 0.5f + b * s * 0.475f, 0.0f}));
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        // The braces reach 0.26 from the centre, between the core's face at 0.24 and the frame's
        // at 0.2625. Keeping the three apart avoids coplanar faces that would flicker.
        n.add(kWoodDark, boxAt({0.66f, 0.05f, 0.03f}, {0.0f, s * 0.5f, side * s * 0.49f}, {0.0f, 0.0f, kPi / 4.0f}));
        n.add(kWoodDark, boxAt({0.03f, 0.05f, 0.66f}, {side * s * 0.49f, s * 0.5f, 0.0f}, {kPi / 4.0f, 0.0f, 0.0f}));
    }
    return n;
}

SceneNode wheelbarrow() {
    SceneNode n("Wheelbarrow");
    const Material paint = matte("Barrow Green", {0.15f, 0.5f, 0.25f}, 0.5f);
    // Four segments turn the lathe into a square funnel. The radii reach to its corners, so before
    // scaling a rim radius of 0.42 gives sides of about 0.59.
    Mesh tray = lathe({{0.0f, 0.0f}, {0.25f, 0.0f}, {0.42f, 0.25f}}, 4, false);
    tray = transformed(tray, trs({0.1f, 0.42f, 0.0f}, {0.0f, kPi / 4.0f, 0.0f}, {1.5f, 1.0f, 1.0f}));
    Material trayPaint = paint;
    trayPaint.doubleSided = true;
    n.add(trayPaint, tray);
    // The torus lies flat until the quarter turn about x stands it up with its axle along z. The
    // centre height 0.2 is ring plus tube radius, 0.16 + 0.04, so the tyre just touches the floor.
    n.add(kUiDark, transformed(torus(0.16f, 0.04f, 16, 5), trs({0.62f, 0.2f, 0.0f}, {kPi / 2.0f, 0.0f, 0.0f})));
    n.add(kSteel, rod({0.62f, 0.2f, -0.06f}, {0.62f, 0.2f, 0.06f}, 0.03f));
    for (float side : {-1.0f, 1.0f}) {
        n.add(kWoodDark, rod({0.62f, 0.2f, side * 0.08f}, {-0.75f, 0.6f, side * 0.25f}, 0.022f));
        // The leg's top lies on the handle, which passes x = -0.25 at a height of about 0.45; move
        // the handle and this point must move too.
        n.add(kSteel, rod({-0.25f, 0.45f, side * 0.18f}, {-0.3f, 0.0f, side * 0.2f}, 0.015f));
        n.add(kUiDark, translated(cylinder(0.03f, 0.12f, 8), {-0.8f, 0.58f, side * 0.26f}));
    }
    return n;
}

SceneNode vacuum() {
    SceneNode n("Vacuum");
    n.add(kUiDark, translated(box({0.34f, 0.08f, 0.24f}), {0.0f, 0.05f, 0.05f}));
    // This box starts at 0.08, one centimetre below the top of the base, so no gap shows between
    // them.
    n.add(kUiRed, translated(box({0.3f, 0.06f, 0.2f}), {0.0f, 0.11f, 0.05f}));
    n.add(kUiRed, translated(column(0.1f, 0.55f, 12), {0.0f, 0.12f, -0.05f}));
    n.add(matte("Bag Grey", {0.6f, 0.62f, 0.65f}), transformed(column(0.085f, 0.4f, 12), trs({0.0f, 0.45f, -0.02f})));
    n.add(kSteel, rod({0.0f, 0.6f, -0.05f}, {0.0f, 1.1f, -0.08f}, 0.015f));
    n.add(kUiDark, boxAt({0.16f, 0.04f, 0.04f}, {0.0f, 1.1f, -0.08f}));
    n.add(kUiDark, transformed(torus(0.05f, 0.015f, 10, 4), trs({0.0f, 0.35f, -0.17f}, {kPi / 2.0f, 0.0f, 0.0f})));
    return n;
}

SceneNode alien() {
    SceneNode n("Alien");
    n.add(kAlienGreen, lathe({{0.0f, 0.0f}, {0.06f, 0.0f}, {0.08f, 0.08f}, {0.07f, 0.22f}, {0.04f, 0.27f}, {0.0f, 0.28f}}, 12));
    // The stretched head reaches down to about 0.24 and overlaps the body's top at 0.28, which
    // joins the two without a neck.
    n.add(kAlienGreen, transformed(sphere(0.12f, 14, 8), trs({0.0f, 0.38f, 0.0f}, glm::vec3(0.0f), {1.0f, 1.15f, 0.95f})));
    for (float side : {-1.0f, 1.0f}) {
        // The turns about y and z flip with the side so that the eyes mirror each other; they sit
        // towards +z, the alien's front.
        n.add(kBlack, transformed(sphere(0.045f, 10, 5), trs({side * 0.05f, 0.39f, 0.09f}, {0.0f, side * 0.3f, side * 0.5f}, {1.0f, 0.55f, 0.5f})));
        n.add(kAlienGreen, rod({side * 0.07f, 0.21f, 0.0f}, {side * 0.16f, 0.08f, 0.04f}, 0.02f));
        n.add(kAlienGreen, rod({side * 0.03f, 0.48f, 0.0f}, {side * 0.08f, 0.6f, 0.0f}, 0.008f));
        // Centred on the end of the antenna rod above; the two positions must stay equal.
        n.add(glow("Antenna Glow", {0.9f, 1.0f, 0.3f}), translated(sphere(0.02f, 6, 3), {side * 0.08f, 0.6f, 0.0f}));
    }
    return n;
}

}  // namespace

// Pairs each scene path with a function that builds it. Nothing is modelled until an entry's
// function is called, and the functions capture nothing, so entries can be built in any order.
std::vector<SceneEntry> propScenes() {
    return {
        {"art.scnassets/#Decor/Energy Barrel.scn", [] { return single(energyBarrel()); }},
        {"art.scnassets/#Decor/Alien.scn", [] { return single(alien()); }},
        {"art.scnassets/#Decor/Steel Drum.scn", [] { return single(steelDrum()); }},
        {"art.scnassets/#Decor/Energy Limiter.scn", [] { return single(energyLimiter()); }},
        {"art.scnassets/#Decor/Satellite Dish.scn", [] { return single(dish("Satellite Dish", 0.6f, false)); }},
        {"art.scnassets/#Decor/Large Dish.scn", [] { return single(dish("Large Dish", 1.8f, true)); }},
        {"art.scnassets/#Decor/Landscape Rock Huge 1.scn", [] { return single(rock("Landscape Rock Huge 1", 11, {1.6f, 0.9f, 1.2f})); }},
        {"art.scnassets/#Decor/Landscape Rock Huge 2.scn", [] { return single(rock("Landscape Rock Huge 2", 12, {1.2f, 1.3f, 1.1f})); }},
        {"art.scnassets/#Decor/Landscape Rock Huge 3.scn", [] { return single(rock("Landscape Rock Huge 3", 13, {2.0f, 0.7f, 1.4f})); }},
        {"art.scnassets/#Decor/Raygun.scn", [] { return single(raygun()); }},
        {"art.scnassets/#Decor/Wooden Crate.scn", [] { return single(crate()); }},
        {"art.scnassets/#Decor/Wheelbarrow.scn", [] { return single(wheelbarrow()); }},
        {"art.scnassets/#Decor/Vacuum.scn", [] { return single(vacuum()); }},
    };
}

}  // namespace vantiro::content
