// Map: the saucer builder and its ten styles; the sports hover car; the
// cardboard soldier; the catalogue of agent bodies (root node "LIVEAGENT",
// about 0.3 m across so the nametag 0.35 m up clears them) and of the saucer
// decorations (the same shapes at twice the size).
#include <cmath>
#include <numbers>

#include "Palette.h"
#include "SceneCatalogue.h"

namespace vantiro::content {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
using namespace palette;

// Each value adds one group of parts in saucer(). A style may list several, and they are
// independent, so their order only changes the order in which parts are added.
enum class Extra { None, Antenna, Legs, Ring, Fins, Spikes, Portholes, Halo };

// Filled by position in styleFor(), so reordering the fields would mix up every row there. Lengths
// are fractions of the saucer radius, which lets one style serve both sizes.
struct SaucerStyle {
    Material hull;
    Material trim;
    Material light;
    // Runs from the underside's centre to the top's centre. saucer() relies on that order:
    // front().y places the belly trim, back().y the antenna and halo.
    std::vector<glm::vec2> profile;  // (radius, y) in units of the saucer radius
    int lights;
    float domeRadius;  // fraction of the radius; 0 = no dome
    // Height of the dome's base, also a fraction of the radius; unused when there is no dome.
    float domeY;
    std::vector<Extra> extras;
};

Mesh boxAt(const glm::vec3& size, const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f)) {
    return transformed(box(size), trs(position, euler));
}

std::vector<glm::vec2> scaledProfile(const std::vector<glm::vec2>& profile, float r) {
    std::vector<glm::vec2> out;
    for (const glm::vec2& p : profile) out.push_back(p * r);
    return out;
}

// Builds everything into one node without children, in three stages: hull with lights and belly,
// then dome and pilot, then extras. Nearly all offsets are multiples of r, so doubling r doubles
// the shape; only a few millimetre gaps stay fixed.
SceneNode saucer(const std::string& name, const SaucerStyle& s, float r) {
    SceneNode node(name);
    node.add(s.hull, lathe(scaledProfile(s.profile, r), 24));
    // Find the rim (widest profile point) for the lights.
    glm::vec2 rim(0.0f);
    // The comparison is strict, so the lower of two equally wide points would win. The rim need
    // not be at radius 1: the pod profile is widest at 0.7, so its lights circle at 0.7 r, while
    // the bell's rim lies low at y = -0.12 r.
    for (const glm::vec2& p : s.profile) {
        if (p.x > rim.x) rim = p;
    }
    // Angle 0 is +z and grows towards +x, so with 8 lights number 2 sits at +x. With no lights the
    // loop body, and its division by the count, never runs.
    for (int i = 0; i < s.lights; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(s.lights);
        node.add(s.light, translated(sphere(r * 0.06f, 6, 3), {rim.x * r * std::sin(a), rim.y * r, rim.x * r * std::cos(a)}));
    }
    node.add(s.trim, lathe({{r * 0.3f, s.profile.front().y * r - 0.001f}, {r * 0.22f, s.profile.front().y * r - r * 0.08f}, {0.0f, s.profile.front().y * r - r * 0.09f}}, 16, false));
    node.add(s.light, translated(disc(r * 0.2f, 16), {0.0f, s.profile.front().y * r - r * 0.092f, 0.0f}));
    // A radius of 0 leaves out the pilot and collar together with the dome, as style 6 does.
    if (s.domeRadius > 0.0f) {
        const float d = s.domeRadius * r;
        const float y = s.domeY * r;
        std::vector<glm::vec2> dome;
        // A quarter circle in five steps, from the dome's edge (d, y) up to its top (0, y + d).
        for (int i = 0; i <= 5; ++i) {
            const float a = kPi / 2.0f * static_cast<float>(i) / 5.0f;
            dome.push_back({d * std::cos(a), y + d * std::sin(a)});
        }
        // cos(pi/2) in float is a tiny non-zero number; setting x to 0 puts the last point exactly
        // on the axis, so the dome closes in a point.
        dome.back().x = 0.0f;
        // A collar 8% wider than the dome, covering the seam with the hull. Its 8 mm height does
        // not scale with r.
        node.add(s.trim, lathe({{d * 1.08f, y - 0.004f}, {d * 1.08f, y + 0.004f}}, 20));
        node.add(kDome, lathe(dome, 20, false));
        // The pilot.
        node.add(kAlienGreen, transformed(sphere(d * 0.42f, 10, 6), trs({0.0f, y + d * 0.4f, 0.0f}, glm::vec3(0.0f), {1.0f, 1.15f, 1.0f})));
        // The eyes sit on the +z side, which makes that the pilot's front. Their centres lie just
        // inside the head (about 0.38 d from its centre, against a radius of 0.42 d), so flattened
        // lids of black show through the skin.
        for (float side : {-1.0f, 1.0f}) {
            node.add(kBlack, transformed(sphere(d * 0.13f, 6, 3), trs({side * d * 0.17f, y + d * 0.5f, d * 0.33f}, {0.0f, 0.0f, side * 0.5f}, {1.0f, 0.6f, 0.6f})));
        }
    }
    for (Extra e : s.extras) {
        switch (e) {
            case Extra::Antenna:
                // The mast starts at the hull's top, not the dome's, so its foot stands inside the
                // dome. In style 2 it runs from 0.17 r to 0.67 r and leaves the dome at 0.5 r.
                node.add(kSteel, translated(cylinder(r * 0.015f, r * 0.5f, 5), {0.0f, s.profile.back().y * r, 0.0f}));
                node.add(s.light, translated(sphere(r * 0.05f, 6, 3), {0.0f, s.profile.back().y * r + r * 0.5f, 0.0f}));
                break;
            case Extra::Legs:
                for (int i = 0; i < 3; ++i) {
                    const float a = 2.0f * kPi * static_cast<float>(i) / 3.0f;
                    const glm::vec3 foot(r * 0.75f * std::sin(a), -r * 0.55f, r * 0.75f * std::cos(a));
                    const glm::vec3 hip(r * 0.4f * std::sin(a), -r * 0.05f, r * 0.4f * std::cos(a));
                    const glm::vec3 mid = (foot + hip) * 0.5f;
                    // The leg is a cylinder along +y, first centred on the origin, then turned
                    // onto the hip-to-foot direction and moved to the midpoint. Here dir.y is
                    // about -0.82, a turn of some 145 degrees. The foot must stay further out than
                    // the hip: on a vertical leg the cross product below would be zero and could
                    // not be normalised.
                    const glm::vec3 dir = glm::normalize(foot - hip);
                    const float tiltAngle = std::acos(glm::clamp(dir.y, -1.0f, 1.0f));
                    Mesh leg = translated(cylinder(r * 0.03f, glm::length(foot - hip), 6), {0.0f, -glm::length(foot - hip) * 0.5f, 0.0f});
                    leg = rotated(leg, tiltAngle, glm::normalize(glm::cross(glm::vec3(0, 1, 0), dir)));
                    node.add(kSteel, translated(leg, mid));
                    node.add(s.trim, translated(cylinder(r * 0.09f, r * 0.03f, 8), foot - glm::vec3(0.0f, r * 0.015f, 0.0f)));
                }
                break;
            case Extra::Ring:
                node.add(s.trim, translated(torus(r * 1.2f, r * 0.05f, 32, 5), {0.0f, 0.0f, 0.0f}));
                // Struts 0.3 r long centred at radius r reach from 0.85 r to 1.15 r, exactly the
                // inner edge of the ring's tube (1.2 r - 0.05 r). The yaw is negative because a
                // positive turn about y carries +x towards -z, while the positions advance towards
                // +z.
                for (int i = 0; i < 4; ++i) {
                    node.add(s.trim, boxAt({r * 0.3f, r * 0.03f, r * 0.05f}, {r * 1.0f * std::cos(kPi / 2.0f * static_cast<float>(i)), 0.0f, r * 1.0f * std::sin(kPi / 2.0f * static_cast<float>(i))}, {0.0f, -kPi / 2.0f * static_cast<float>(i), 0.0f}));
                }
                break;
            case Extra::Fins:
                for (int i = 0; i < 3; ++i) {
                    // Adding pi puts the first fin at the back (-z). The yaw of a - pi/2 below
                    // then turns the outline's +x to point away from the centre, so a fin reaches
                    // out to 1.35 r.
                    const float a = 2.0f * kPi * static_cast<float>(i) / 3.0f + kPi;
                    Mesh fin = extrude({{0.0f, 0.0f}, {r * 0.55f, -r * 0.05f}, {r * 0.6f, r * 0.35f}, {r * 0.2f, r * 0.2f}}, r * 0.04f);
                    fin = transformed(fin, trs({r * 0.75f * std::sin(a), 0.0f, r * 0.75f * std::cos(a)}, {0.0f, a - kPi / 2.0f, 0.0f}));
                    node.add(s.trim, fin);
                }
                break;
            case Extra::Spikes:
                for (int i = 0; i < 8; ++i) {
                    // The half step sets the spikes between lights when there are 8 of each, as in
                    // style 8: lights at 0 and 45 degrees, a spike at 22.5.
                    const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / 8.0f;
                    // The cone is laid from +y to +z first, so the yaw by a then aims it outwards.
                    Mesh spike = rotated(cone(r * 0.06f, r * 0.3f, 6), kPi / 2.0f, {1, 0, 0});
                    node.add(s.trim, transformed(spike, trs({rim.x * r * 0.95f * std::sin(a), rim.y * r, rim.x * r * 0.95f * std::cos(a)}, {0.0f, a, 0.0f})));
                }
                break;
            case Extra::Portholes:
                // Radius and height are fixed numbers matched to the bell profile, which is about
                // 0.64 r wide at y = 0.35 r. On another profile the portholes could float or
                // vanish inside the hull.
                for (int i = 0; i < 6; ++i) {
                    const float a = 2.0f * kPi * static_cast<float>(i) / 6.0f;
                    node.add(s.light, transformed(rotated(cylinder(r * 0.08f, r * 0.02f, 8), kPi / 2.0f, {1, 0, 0}),
                                                  trs({r * 0.62f * std::sin(a), r * 0.35f, r * 0.62f * std::cos(a)}, {-0.35f, a, 0.0f})));
                }
                break;
            case Extra::Halo:
                // In style 10 this height is 0.6 r, level with the dome's top, and the halo's 0.45
                // r radius clears the 0.3 r dome.
                node.add(s.light, translated(torus(r * 0.45f, r * 0.025f, 24, 4), {0.0f, s.profile.back().y * r + r * 0.25f, 0.0f}));
                break;
            case Extra::None:
                break;
        }
    }
    return node;
}

// Rows follow the field order of SaucerStyle: hull, trim, light, profile, light count, dome
// radius, dome height, extras. Any number outside 1 to 9 gets the blue pod, which is how
// saucerScenes() obtains style 10.
SaucerStyle styleFor(int number) {
    // Every profile starts and ends at radius 0, so the turned hull is closed, and its heights
    // rise from first point to last as saucer() expects.
    const std::vector<glm::vec2> classic = {{0.0f, -0.22f}, {0.45f, -0.2f}, {1.0f, 0.0f}, {0.6f, 0.15f}, {0.0f, 0.17f}};
    const std::vector<glm::vec2> flat = {{0.0f, -0.1f}, {0.7f, -0.08f}, {1.0f, 0.0f}, {0.7f, 0.08f}, {0.0f, 0.1f}};
    const std::vector<glm::vec2> bell = {{0.0f, -0.15f}, {1.0f, -0.12f}, {0.95f, 0.0f}, {0.7f, 0.3f}, {0.45f, 0.5f}, {0.0f, 0.55f}};
    const std::vector<glm::vec2> doubleDeck = {{0.0f, -0.3f}, {0.5f, -0.28f}, {0.9f, -0.12f}, {0.55f, -0.05f}, {1.0f, 0.08f}, {0.55f, 0.22f}, {0.0f, 0.25f}};
    const std::vector<glm::vec2> top = {{0.0f, -0.45f}, {0.3f, -0.3f}, {1.0f, 0.0f}, {0.8f, 0.12f}, {0.25f, 0.2f}, {0.0f, 0.22f}};
    const std::vector<glm::vec2> pod = {{0.0f, -0.55f}, {0.45f, -0.45f}, {0.65f, -0.2f}, {0.7f, 0.05f}, {0.6f, 0.3f}, {0.0f, 0.35f}};
    const std::vector<glm::vec2> lens = {{0.0f, -0.18f}, {0.8f, -0.1f}, {1.0f, 0.0f}, {0.8f, 0.1f}, {0.0f, 0.18f}};
    switch (number) {
        case 1: return {kHull, kUiDark, glow("Light Cyan", {0.2f, 0.95f, 1.0f}), classic, 10, 0.42f, 0.12f, {}};
        case 2: return {metal("Hull Red", {0.75f, 0.12f, 0.1f}, 0.35f), kSteel, glow("Light Yellow", {1.0f, 0.85f, 0.2f}), classic, 8, 0.38f, 0.12f, {Extra::Antenna}};
        case 3: return {metal("Hull Graphite", {0.18f, 0.19f, 0.22f}, 0.4f), matte("Trim Orange", {1.0f, 0.45f, 0.05f}, 0.4f), glow("Light Orange", {1.0f, 0.5f, 0.1f}), lens, 12, 0.35f, 0.1f, {Extra::Ring, Extra::Legs}};
        case 4: return {metal("Hull Green", {0.2f, 0.6f, 0.3f}, 0.35f), kSteel, glow("Light Pink", {1.0f, 0.3f, 0.7f}), doubleDeck, 10, 0.36f, 0.2f, {}};
        case 5: return {kGold, kUiDark, glow("Light Blue", {0.3f, 0.5f, 1.0f}), flat, 14, 0.3f, 0.07f, {Extra::Fins}};
        case 6: return {metal("Hull Purple", {0.45f, 0.2f, 0.7f}, 0.35f), kSteel, glow("Light Violet", {0.8f, 0.5f, 1.0f}), bell, 8, 0.0f, 0.0f, {Extra::Portholes, Extra::Legs}};
        case 7: return {metal("Hull White", {0.9f, 0.92f, 0.95f}, 0.25f), kUiAccent, glow("Light Teal", {0.1f, 1.0f, 0.8f}), lens, 8, 0.4f, 0.15f, {Extra::Ring}};
        case 8: return {metal("Hull Orange", {0.95f, 0.5f, 0.1f}, 0.35f), kUiDark, glow("Light Red", {1.0f, 0.15f, 0.1f}), top, 8, 0.3f, 0.18f, {Extra::Spikes}};
        case 9: return {metal("Hull Black", {0.06f, 0.06f, 0.08f}, 0.3f), kSteel, glow("Light White", {1.0f, 1.0f, 1.0f}), flat, 3, 0.25f, 0.08f, {Extra::Fins, Extra::Antenna}};
        default: return {metal("Hull Blue", {0.15f, 0.35f, 0.8f}, 0.3f), kSteel, glow("Light Lime", {0.6f, 1.0f, 0.2f}), pod, 6, 0.3f, 0.3f, {Extra::Halo, Extra::Legs}};
    }
}

// The hull is turned upright and then tipped so that +y becomes the nose at +z. Scaling happens
// before the tip, so its three factors mean width, length and height; the hull comes out about
// 0.54 by 1.05 by 0.29 times `size`.
SceneNode sportsModel(const std::string& name, float size) {
    SceneNode node(name);
    const float s = size;
    const Material paint = metal("Sports Red", {0.85f, 0.06f, 0.06f}, 0.25f);
    // A long teardrop hull along z (nose at +z).
    node.add(paint, transformed(lathe({{0.0f, -0.5f}, {0.3f, -0.4f}, {0.45f, -0.1f}, {0.42f, 0.25f}, {0.25f, 0.45f}, {0.0f, 0.55f}}, 16),
                                trs(glm::vec3(0.0f), {kPi / 2.0f, 0.0f, 0.0f}, {s * 0.6f, s, s * 0.32f})));
    // The sphere has diameter 1, so the scale factors are the canopy's full width, height and
    // length.
    node.add(kDome, transformed(sphere(0.5f, 14, 6), trs({0.0f, s * 0.1f, s * 0.05f}, glm::vec3(0.0f), {s * 0.32f, s * 0.18f, s * 0.45f})));
    for (float side : {-1.0f, 1.0f}) {
        node.add(kUiDark, transformed(extrude({{0.0f, 0.0f}, {0.6f, -0.1f}, {0.7f, 0.2f}, {0.1f, 0.25f}}, 0.05f),
                                      trs({side * s * 0.22f, -s * 0.02f, -s * 0.2f}, {0.0f, side * kPi / 2.0f, 0.0f}, glm::vec3(s * 0.5f))));
        node.add(kSteel, transformed(cylinder(s * 0.07f, s * 0.2f, 10), trs({side * s * 0.18f, -s * 0.04f, -s * 0.45f}, {kPi / 2.0f, 0.0f, 0.0f})));
        // Set 0.001 s behind the pipe's end, since two surfaces in the same plane would flicker.
        node.add(glow("Thruster", {0.3f, 0.7f, 1.0f}, 1.5f), transformed(disc(s * 0.06f, 10), trs({side * s * 0.18f, -s * 0.04f, -s * 0.451f}, {-kPi / 2.0f, 0.0f, 0.0f})));
        node.add(glow("Headlight", {1.0f, 0.95f, 0.8f}), translated(sphere(s * 0.03f, 6, 3), {side * s * 0.1f, 0.0f, s * 0.52f}));
    }
    // The strut added next ends at y = 0.16 s, the middle of this wing, so the two overlap without
    // a gap.
    node.add(kUiDark, boxAt({s * 0.7f, s * 0.02f, s * 0.12f}, {0.0f, s * 0.16f, -s * 0.42f}));
    node.add(kUiDark, boxAt({s * 0.02f, s * 0.12f, s * 0.1f}, {0.0f, s * 0.1f, -s * 0.4f}));
    return node;
}

// Flat pieces in the xy plane with fixed sizes in metres. `grabbed` changes only the limb angles
// and the node's height.
SceneNode cardboardSoldier(const std::string& name, bool grabbed) {
    SceneNode node(name);
    const Material card = matte("Cardboard", {0.72f, 0.55f, 0.35f}, 0.95f);
    const Material ink = matte("Marker Ink", {0.1f, 0.1f, 0.12f}, 0.9f);
    // Ink pieces are 1.2 t deep, which leaves them 0.6 mm proud of the card on front and back, so
    // the face shows from both sides.
    const float t = 0.006f;
    node.add(card, boxAt({0.09f, 0.11f, t}, {0.0f, 0.03f, 0.0f}));
    node.add(card, boxAt({0.07f, 0.07f, t}, {0.0f, 0.13f, 0.0f}));
    node.add(ink, boxAt({0.012f, 0.012f, t * 1.2f}, {-0.015f, 0.14f, 0.0f}));
    node.add(ink, boxAt({0.012f, 0.012f, t * 1.2f}, {0.015f, 0.14f, 0.0f}));
    node.add(ink, boxAt({0.03f, 0.006f, t * 1.2f}, {0.0f, 0.115f, 0.0f}));
    node.add(matte("Helmet Green", {0.25f, 0.35f, 0.18f}), boxAt({0.085f, 0.025f, t * 2.0f}, {0.0f, 0.175f, 0.0f}));
    for (float side : {-1.0f, 1.0f}) {
        // Each limb's box hangs below its own origin, so it swings from the shoulder or hip. An
        // angle of 0.25 holds the arms slightly out; 2.5 (about 143 degrees) throws them up and
        // outwards.
        const float armAngle = grabbed ? side * 2.5f : side * 0.25f;
        node.add(card, transformed(boxAt({0.025f, 0.09f, t}, {0.0f, -0.045f, 0.0f}), trs({side * 0.055f, 0.075f, 0.0f}, {0.0f, 0.0f, armAngle})));
        // This turn is about x, so opposite signs put one leg forward and one back: a stride of
        // about 20 degrees each way, or nearly straight when grabbed.
        const float legAngle = grabbed ? side * 0.1f : side * 0.35f;
        node.add(card, transformed(boxAt({0.03f, 0.1f, t}, {0.0f, -0.05f, 0.0f}), trs({side * 0.025f, -0.02f, 0.0f}, {legAngle, 0.0f, 0.0f})));
    }
    node.translation = {0.0f, grabbed ? -0.05f : -0.03f, 0.0f};
    return node;
}

SceneFile single(SceneNode node) { return SceneFile{{std::move(node)}}; }

}  // namespace

std::vector<SceneEntry> saucerScenes() {
    std::vector<SceneEntry> out;
    for (int i = 1; i <= 10; ++i) {
        const std::string id = "UFO" + std::to_string(i);
        // Nothing is built here; the lambda runs when its entry is built. It copies `i` because
        // the loop variable is gone by then.
        out.push_back({"art.scnassets/#Agents/" + id + ".scn", [i] { return single(saucer("LIVEAGENT", styleFor(i), 0.15f)); }});
        out.push_back({"art.scnassets/#Decor/" + id + ".scn", [i, id] { return single(saucer(id, styleFor(i), 0.3f)); }});
    }
    out.push_back({"art.scnassets/#Agents/S4 Sports Model.scn", [] { return single(sportsModel("LIVEAGENT", 0.3f)); }});
    out.push_back({"art.scnassets/#Decor/S4 Sports Model.scn", [] { return single(sportsModel("S4 Sports Model", 0.6f)); }});
    // Both poses use the same root name as the saucers' agent files.
    out.push_back({"art.scnassets/#Agents/Cardboard Soldier - Walk.scn", [] { return single(cardboardSoldier("LIVEAGENT", false)); }});
    out.push_back({"art.scnassets/#Agents/Cardboard Soldier - Grabbed.scn", [] { return single(cardboardSoldier("LIVEAGENT", true)); }});
    return out;
}

}  // namespace vantiro::content
