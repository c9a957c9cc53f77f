// The desert plants of the decoration books, standing on y = 0, in metres.
// Variants of one species share a builder with a different seed and size.
#include "Plants.h"

#include "Palette.h"
#include "SceneCatalogue.h"
#include "Shapes.h"

namespace vantiro::content {

namespace {
using namespace palette;
using namespace shapes;

SceneFile single(SceneNode node) { return SceneFile{{std::move(node)}}; }
}  // namespace

// Three rings of leaves, each steeper and shorter than the one outside it: before jitter, tilt
// goes 0.95, 0.65, 0.35 and length 0.8, 0.65, 0.5 times the size. All leaves draw from one
// generator, so an added or removed draw changes the leaves after it.
SceneNode agave(const std::string& name, std::uint64_t seed, int leaves, float size) {
    SceneNode n(name);
    Rng rng(seed);
    for (int ring = 0; ring < 3; ++ring) {
        for (int i = 0; i < leaves; ++i) {
            // The half step sets the middle ring's leaves between the outer ones. With 7 leaves
            // they are 51.4 degrees apart and ring 1 is turned by 25.7; ring 2 is turned by a full
            // step and lines up with ring 0 again, apart from the jitter.
            const float yaw = 2.0f * kPi * (static_cast<float>(i) + 0.5f * static_cast<float>(ring)) / static_cast<float>(leaves) + rng.rangef(-0.1f, 0.1f);
            const float tilt = 0.95f - 0.3f * static_cast<float>(ring) + rng.rangef(-0.1f, 0.1f);
            const float len = size * (0.8f - 0.15f * static_cast<float>(ring)) * rng.rangef(0.85f, 1.1f);
            n.add(kAgaveBlue, blade(len, len * 0.28f, len * 0.06f, tilt, yaw));
            // The bead is lifted to the leaf's length first, then tilted and turned about the
            // origin. Turning before tilting would have no effect on a point on the y axis, and
            // the beads would all lean the same way.
            n.add(kBlossomRed, translated(rotated(rotated(translated(sphere(len * 0.015f, 4, 2), {0.0f, len, 0.0f}), tilt, {1, 0, 0}), yaw, {0, 1, 0}), glm::vec3(0.0f)));
        }
    }
    n.add(kSoil, disc(size * 0.35f, 12));
    return n;
}

SceneNode barrelCactus(const std::string& name) {
    SceneNode n(name);
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= 6; ++i) {
        const float a = -0.2f + 1.6f * static_cast<float>(i) / 6.0f;
        profile.push_back({0.2f * std::cos(a) + 0.02f, 0.16f + 0.2f * std::sin(a)});
    }
    // The first point becomes a narrower foot on the ground, and a zero radius at the end closes
    // the crown in a point. The points must keep rising, or lathe() would turn that band inside
    // out.
    profile.front() = {0.15f, 0.0f};
    profile.back().x = 0.0f;
    n.add(kCactusGreen, ribbed(lathe(profile, 24), 12, 0.018f));
    for (int i = 0; i < 5; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / 5.0f;
        // The profile ends at a height of about 0.357, so blossoms centred at 0.36 sit in the
        // crown, 72 degrees apart.
        n.add(kBlossomYellow, translated(sphere(0.03f, 6, 3), {0.06f * std::sin(a), 0.36f, 0.06f * std::cos(a)}));
    }
    return n;
}

SceneNode pricklyPear(const std::string& name) {
    SceneNode n(name);
    Rng rng(5);
    // The position is the pad's centre, not its base; yaw and roll are in radians and size scales
    // the whole pad.
    struct Pad {
        glm::vec3 at;
        float yaw, roll, size;
    };
    // Each pad's base sinks a little into the top of the pad it grows from,
    // so the plant reads as one body rather than pads floating apart.
    const Pad pads[] = {{{0.0f, 0.15f, 0.0f}, 0.0f, 0.0f, 1.0f}, {{0.1f, 0.33f, 0.0f}, 0.3f, -0.5f, 0.8f}, {{-0.09f, 0.325f, 0.0f}, -0.4f, 0.5f, 0.75f},
                        {{0.163f, 0.465f, 0.0f}, 0.1f, -0.3f, 0.6f}, {{-0.162f, 0.444f, 0.0f}, 0.2f, 0.6f, 0.55f}};
    for (const Pad& p : pads) {
        // At size 1 the pad reaches 0.108 sideways, 0.144 up and 0.03 in depth from its centre.
        // The first one, centred at 0.15, therefore starts 0.006 above the ground. Scaling comes
        // before the rotation, so the thin side turns with the pad.
        n.add(kCactusLight, transformed(sphere(0.12f, 10, 6), trs(p.at, {0.0f, p.yaw, p.roll}, glm::vec3(0.9f, 1.2f, 0.25f) * p.size)));
        // Rolling +y about z gives (-sin, cos), so the blossom follows the leaning top; 0.14 is
        // just short of the pad's half height of 0.144.
        n.add(kBlossomPink, translated(sphere(0.025f, 6, 3), p.at + glm::vec3(-std::sin(p.roll) * 0.13f * p.size, std::cos(p.roll) * 0.14f * p.size, 0.0f)));
    }
    (void)rng;
    return n;
}

SceneNode fencePost() {
    SceneNode n("FencePost");
    const glm::vec3 stems[] = {{0.0f, 0.0f, 0.0f}, {0.12f, 0.0f, 0.05f}, {-0.1f, 0.0f, 0.08f}, {0.04f, 0.0f, -0.12f}, {-0.08f, 0.0f, -0.08f}};
    const float heights[] = {1.3f, 1.0f, 1.15f, 0.8f, 0.95f};
    // Stems and heights are paired by index, so both arrays and the loop bound must change
    // together.
    for (int i = 0; i < 5; ++i) n.add(kCactusGreen, translated(ribbed(column(0.06f, heights[i], 10), 5, 0.01f), stems[i]));
    return n;
}

SceneNode ladySlipper(const std::string& name, const Material& petal) {
    SceneNode n(name);
    n.add(matte("Pot Terracotta", {0.72f, 0.36f, 0.2f}), frustum(0.08f, 0.11f, 0.12f, 12));
    n.add(kSoil, translated(disc(0.105f, 12), {0.0f, 0.118f, 0.0f}));
    for (int i = 0; i < 4; ++i) n.add(kYuccaGreen, translated(blade(0.2f, 0.07f, 0.01f, 1.2f, static_cast<float>(i) * kPi / 2.0f + 0.3f), {0.0f, 0.12f, 0.0f}));
    n.add(kYuccaGreen, rod({0.0f, 0.12f, 0.0f}, {0.03f, 0.38f, 0.02f}, 0.006f));
    // The pouch and the petals are placed relative to this point, about a centimetre beyond the
    // stem's end in x and z. Moving the flower means moving the end of the rod above as well.
    const glm::vec3 flower(0.04f, 0.38f, 0.03f);
    n.add(petal, transformed(sphere(0.035f, 10, 6), trs(flower + glm::vec3(0.0f, -0.03f, 0.02f), glm::vec3(0.0f), {1.0f, 1.0f, 1.2f})));
    // A step of 2.1 radians is close to a third of a turn, 2.094.
    for (int i = 0; i < 3; ++i) n.add(kBlossomYellow, translated(blade(0.06f, 0.025f, 0.004f, 1.3f, static_cast<float>(i) * 2.1f), flower));
    return n;
}

SceneNode ocotillo(const std::string& name, std::uint64_t seed, int stems) {
    SceneNode n(name);
    Rng rng(seed);
    for (int i = 0; i < stems; ++i) {
        const float yaw = rng.rangef(0.0f, 2.0f * kPi);
        const float tilt = rng.rangef(0.05f, 0.35f);
        const float len = rng.rangef(1.3f, 2.0f);
        // Tilt is measured from the vertical and yaw 0 leans towards +z. With a tilt of 0.35 and a
        // length of 2 the tip is 1.88 high and 0.69 out. The leaves are fractions of this vector,
        // from 15 to 77 percent of the way, so they stay on the stem.
        const glm::vec3 tip(std::sin(yaw) * std::sin(tilt) * len, std::cos(tilt) * len, std::cos(yaw) * std::sin(tilt) * len);
        n.add(kBark, rod({0.0f, 0.0f, 0.0f}, tip, 0.018f, 5));
        // Small leaves along the stem and a red flower at its tip.
        for (int k = 1; k < 6; ++k) n.add(kCactusLight, translated(scaled(sphere(0.03f, 4, 2), {1.0f, 0.4f, 1.0f}), tip * (static_cast<float>(k) / 6.5f)));
        n.add(kBlossomRed, translated(cone(0.03f, 0.14f, 6), tip));
    }
    return n;
}

SceneNode paloVerde(const std::string& name, std::uint64_t seed, float size) {
    SceneNode n(name);
    Rng rng(seed);
    const Material trunk = matte("Palo Verde Bark", {0.5f, 0.62f, 0.3f});
    const glm::vec3 fork(0.0f, 0.7f * size, 0.0f);
    n.add(trunk, rod({0.0f, 0.0f, 0.0f}, fork, 0.06f * size, 7));
    for (int b = 0; b < 4; ++b) {
        const float yaw = static_cast<float>(b) * kPi / 2.0f + rng.rangef(-0.3f, 0.3f);
        // (0.6, 0.8) has length 1, so the branch is as long as the size times the last draw,
        // whatever its yaw.
        const glm::vec3 end = fork + glm::vec3(std::sin(yaw) * 0.6f, 0.8f, std::cos(yaw) * 0.6f) * size * rng.rangef(0.8f, 1.1f);
        n.add(trunk, rod(fork, end, 0.035f * size, 6));
        for (int c = 0; c < 3; ++c) {
            const glm::vec3 at = end + glm::vec3(rng.rangef(-0.25f, 0.25f), rng.rangef(-0.05f, 0.2f), rng.rangef(-0.25f, 0.25f)) * size;
            // b * 3 + c runs from 0 to 11 and gives each of the twelve crowns its own seed; a
            // different number of crowns per branch needs a different factor. The first crown of a
            // branch is the yellow one.
            n.add(c == 0 ? kBlossomYellow : kPaloGreen, translated(lumpy(0.3f * size, 7, 4, 0.25f, seed + static_cast<std::uint64_t>(b * 3 + c)), at));
        }
    }
    return n;
}

SceneNode saguaro(const std::string& name, std::uint64_t seed, float height, int arms) {
    SceneNode n(name);
    Rng rng(seed);
    // Keeps the proportions of a 1.8 m plant with a radius of 0.12; at 2.3 m the radius is about
    // 0.153.
    const float r = 0.12f * height / 1.8f;
    n.add(kCactusGreen, ribbed(column(r, height, 14), 10, r * 0.12f));
    for (int a = 0; a < arms; ++a) {
        // Steps of 2.4 radians, about 137.5 degrees, keep successive arms from growing on the same
        // side.
        const float yaw = static_cast<float>(a) * 2.4f + rng.rangef(-0.3f, 0.3f);
        const glm::vec3 out(std::sin(yaw), 0.0f, std::cos(yaw));
        const float y = height * rng.rangef(0.35f, 0.55f);
        const float reach = r * rng.rangef(2.3f, 3.0f);
        // Even the largest draws keep an arm below the trunk's top: 0.55 + 0.4 of the height, plus
        // an arm radius of about 0.047, makes 0.997.
        const float rise = height * rng.rangef(0.25f, 0.4f);
        const float ar = r * 0.7f;
        // Starts half a radius inside the trunk, so no gap shows where the arm leaves it.
        n.add(kCactusGreen, rod(out * (r * 0.5f) + glm::vec3(0.0f, y, 0.0f), out * reach + glm::vec3(0.0f, y + ar, 0.0f), ar, 10));
        // Has the rod's radius and sits on its end, rounding the elbow where the upright part
        // begins.
        n.add(kCactusGreen, translated(sphere(ar, 10, 5), out * reach + glm::vec3(0.0f, y + ar, 0.0f)));
        n.add(kCactusGreen, translated(ribbed(column(ar, rise, 10), 8, ar * 0.12f), out * reach + glm::vec3(0.0f, y + ar, 0.0f)));
    }
    n.add(kSpine, translated(sphere(r * 0.3f, 6, 3), {0.0f, height, 0.0f}));
    return n;
}

SceneNode desertSpoon() {
    SceneNode n("Toothless-Desert-Spoon");
    Rng rng(77);
    for (int i = 0; i < 90; ++i) {
        const float yaw = rng.rangef(0.0f, 2.0f * kPi);
        const float tilt = rng.rangef(0.1f, 1.5f);
        n.add(kAgaveBlue, translated(blade(rng.rangef(0.45f, 0.6f), 0.05f, 0.008f, tilt, yaw), {0.0f, 0.12f, 0.0f}));
    }
    // Reaches 0.14, just above the point at 0.12 from which the leaves spread, and so covers it.
    n.add(kBark, cylinder(0.08f, 0.14f, 8));
    n.add(kWood, rod({0.0f, 0.2f, 0.0f}, {0.05f, 1.6f, 0.02f}, 0.02f));
    // Stretched to a half height of 0.24, the bloom spans 1.21 to 1.69 and hides the stalk's end
    // at 1.6.
    n.add(kSpine, translated(scaled(sphere(0.06f, 8, 5), {1.0f, 4.0f, 1.0f}), {0.05f, 1.45f, 0.02f}));
    return n;
}

SceneNode totemPole(const std::string& name, std::uint64_t seed, int columns) {
    SceneNode n(name);
    Rng rng(seed);
    const Material skin = matte("Totem Green", {0.3f, 0.5f, 0.22f});
    for (int c = 0; c < columns; ++c) {
        // The first column stands at the origin without a position draw, so a pole of one column
        // is centred.
        const glm::vec3 at = c == 0 ? glm::vec3(0.0f) : glm::vec3(rng.rangef(-0.18f, 0.18f), 0.0f, rng.rangef(-0.18f, 0.18f));
        const float h = rng.rangef(0.7f, 1.3f);
        // The offset depends on the point and the seed alone, so corners shared by triangles stay
        // together, and the columns of one plant carry the same pattern.
        Mesh knobs = deformed(column(0.09f, h, 12), [seed](const glm::vec3& p) {
            const float r = std::sqrt(p.x * p.x + p.z * p.z);
            // Points on the axis have no outward direction, and dividing by r would fail there.
            if (r < 1e-5f) return glm::vec3(0.0f);
            // The factor 5 must stay a whole number: the angle jumps by a full turn at the back,
            // and only then does the sine match on both sides. The p.y * 9 term twists the knobs
            // with height.
            const float bump = 0.025f * std::sin(p.y * 28.0f + static_cast<float>(seed)) * std::sin(std::atan2(p.x, p.z) * 5.0f + p.y * 9.0f);
            return glm::vec3(p.x / r * bump, 0.0f, p.z / r * bump);
        });
        n.add(skin, translated(knobs, at));
    }
    return n;
}

// With one head the leaves sit on the trunk; with more, branches carry them. At least one head is
// needed when flower is set, because the stalk grows from the first top.
SceneNode yucca(const std::string& name, std::uint64_t seed, int heads, bool flower) {
    SceneNode n(name);
    Rng rng(seed);
    const float trunkHeight = heads == 1 ? 0.6f : 1.0f;
    n.add(kBark, frustum(0.09f, 0.07f, trunkHeight, 8));
    std::vector<glm::vec3> tops;
    if (heads == 1) {
        tops.push_back({0.0f, trunkHeight, 0.0f});
    } else {
        for (int h = 0; h < heads; ++h) {
            const float yaw = static_cast<float>(h) * 2.0f * kPi / static_cast<float>(heads) + 0.4f;
            const glm::vec3 top(std::sin(yaw) * 0.35f, trunkHeight + rng.rangef(0.3f, 0.6f), std::cos(yaw) * 0.35f);
            // Starts at 80 percent of the trunk's height, inside the wood, so the joint is hidden.
            n.add(kBark, rod({0.0f, trunkHeight * 0.8f, 0.0f}, top, 0.05f, 6));
            tops.push_back(top);
        }
    }
    for (const glm::vec3& top : tops) {
        for (int i = 0; i < 26; ++i) {
            const float yaw = rng.rangef(0.0f, 2.0f * kPi);
            const float tilt = rng.rangef(0.0f, 1.9f);
            n.add(kYuccaGreen, translated(blade(rng.rangef(0.35f, 0.5f), 0.05f, 0.008f, tilt, yaw), top));
        }
        n.add(kBark, translated(sphere(0.08f, 6, 3), top));
    }
    if (flower) {
        const glm::vec3 base = tops.front();
        n.add(kYuccaGreen, rod(base, base + glm::vec3(0.0f, 0.9f, 0.0f), 0.015f));
        for (int i = 0; i < 14; ++i) {
            const float a = static_cast<float>(i) * 2.3f;
            // Fourteen blossoms wind up the stalk from 0.45 to 0.84, which leaves its end at 0.9
            // bare.
            n.add(kUiWhite, translated(sphere(0.035f, 6, 3), base + glm::vec3(std::sin(a) * 0.07f, 0.45f + 0.03f * static_cast<float>(i), std::cos(a) * 0.07f)));
        }
    }
    return n;
}

// Each entry pairs a logical name with a function, so a plant is built only when that function is
// called. The node names repeat the file names without their extension; keep them in step when
// renaming.
std::vector<SceneEntry> plantScenes() {
    const std::string p = "art.scnassets/#Plants/";
    return {
        {p + "Agave-1.scn", [] { return single(agave("Agave-1", 1, 7, 0.6f)); }},
        {p + "Agave-2.scn", [] { return single(agave("Agave-2", 2, 9, 0.8f)); }},
        {p + "Agave-3.scn", [] { return single(agave("Agave-3", 3, 6, 0.45f)); }},
        {p + "Cactus-1.scn", [] { return single(barrelCactus("Cactus-1")); }},
        {p + "Cactus-2.scn", [] { return single(pricklyPear("Cactus-2")); }},
        {p + "FencePost.scn", [] { return single(fencePost()); }},
        {p + "Lady_Slipper-1.scn", [] { return single(ladySlipper("Lady_Slipper-1", kBlossomPink)); }},
        {p + "Lady_Slipper-2.scn", [] { return single(ladySlipper("Lady_Slipper-2", matte("Slipper Burgundy", {0.55f, 0.1f, 0.2f}))); }},
        {p + "Ocotillo-1.scn", [] { return single(ocotillo("Ocotillo-1", 21, 9)); }},
        {p + "Ocotillo-2.scn", [] { return single(ocotillo("Ocotillo-2", 22, 14)); }},
        {p + "PaloVerde-1.scn", [] { return single(paloVerde("PaloVerde-1", 31, 1.0f)); }},
        {p + "PaloVerde-2.scn", [] { return single(paloVerde("PaloVerde-2", 32, 1.3f)); }},
        {p + "Saguaro-1.scn", [] { return single(saguaro("Saguaro-1", 41, 1.8f, 2)); }},
        {p + "Saguaro-2.scn", [] { return single(saguaro("Saguaro-2", 42, 2.3f, 3)); }},
        {p + "Toothless-Desert-Spoon.scn", [] { return single(desertSpoon()); }},
        {p + "Totem-Pole-1.scn", [] { return single(totemPole("Totem-Pole-1", 51, 1)); }},
        {p + "Totem-Pole-2.scn", [] { return single(totemPole("Totem-Pole-2", 52, 4)); }},
        {p + "Yucca1.scn", [] { return single(yucca("Yucca1", 61, 1, false)); }},
        {p + "Yucca2.scn", [] { return single(yucca("Yucca2", 62, 3, false)); }},
        {p + "Yucca3.scn", [] { return single(yucca("Yucca3", 63, 1, true)); }},
    };
}

}  // namespace vantiro::content
