// The eleven virtual worlds: each a whole landscape around the viewer (who
// stands at the origin with the floor 1.5 m below the eyes), a sky dome, a
// node "VRFloor" (the ground, which also carries the soundscape) and several
// "walkPoint" markers, all direct children of the world so a walk can move
// the world by a marker's position.
// Map: building blocks (floor, sky, stars, markers, placing models); the
// worlds one by one; the table.
#include <functional>

#include "Palette.h"
#include "Plants.h"
#include "SceneCatalogue.h"
#include "Shapes.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vantiro::content {

namespace {
using namespace palette;
using namespace shapes;

// Eyes are at y = 0, so this is the drop to the ground. Heights made through ground() follow it,
// while suns, planets, clouds and floating islands use heights counted from the eyes and stay put
// if it changes.
constexpr float kFloorY = -1.5f;
// Big scenery has to fit inside this radius to stay in front of the dome: the widest ground disc,
// the sunset sea, stops at 85 m and the stars sit at 88 m.
constexpr float kSkyRadius = 90.0f;

// `lift` counts upwards from the floor, so a box of height h, whose origin is its middle, needs h
// / 2 to stand on the ground.
glm::vec3 ground(float x, float z, float lift = 0.0f) { return {x, kFloorY + lift, z}; }

// A flat disc in rings, so no triangle spans from under the viewer to the
// horizon (long thin triangles clip and light badly).
Mesh groundDisc(float radius, int segments) {
    // The points run from rim to centre, the same order as the flat top in mesa(), which makes the
    // disc face up. Reversing them would turn it to face down.
    std::vector<glm::vec2> profile;
    // Each ring has half the radius of the one before, so the rings get finer towards the viewer.
    // A radius of 80 gives 80, 40, 20, 10, 5, 2.5 and 1.25, and then the centre point closes the
    // disc.
    for (float r = radius; r > 1.0f; r *= 0.5f) profile.push_back({r, 0.0f});
    profile.push_back({0.0f, 0.0f});
    return lathe(profile, segments, false);
}

// The floor height is baked into the mesh and the node's own translation is left alone. Worlds
// that need another kind of ground build their own node and must give it the same name.
SceneNode floorNode(const Material& material, float radius) {
    SceneNode floor("VRFloor");
    floor.add(material, translated(groundDisc(radius, 40), {0.0f, kFloorY, 0.0f}));
    return floor;
}

// A dome of colour bands from the horizon (first colour) to the zenith
// (last), glowing so it reads the same in any light. The colours are given
// as they should look on screen (sRGB) and stored linear, as glTF wants:
// stored as given, a mid blue would show washed out to a pastel. Between two
// given colours lie three bands of blended colour, so the dome reads as a
// gradient rather than as stripes.
SceneNode skyNode(const std::vector<glm::vec3>& given) {
    // With n given colours this ends up holding 3(n - 1) + 1 bands: four colours make ten bands of
    // 9 degrees each, three make seven of about 13 degrees.
    std::vector<glm::vec3> colours;
    for (std::size_t i = 0; i < given.size(); ++i) {
        // The last colour has no successor to blend towards, so it gets a single band. This also
        // keeps given[i + 1] below from reading past the end.
        const int steps = i + 1 < given.size() ? 3 : 1;
        for (int k = 0; k < steps; ++k) {
            // The blend is taken at one third and two thirds between the screen colours, before
            // the conversion to linear, so the steps are even in the values as given.
            const glm::vec3 c = k == 0 ? given[i] : glm::mix(given[i], given[i + 1], static_cast<float>(k) / 3.0f);
            // A screen value of 0.5 is stored as about 0.22, while 0 and 1 stay as they are.
            colours.push_back(glm::pow(c, glm::vec3(2.2f)));
        }
    }
    SceneNode sky("Sky");
    const int bands = static_cast<int>(colours.size());
    for (int b = 0; b < bands; ++b) {
        // The lowest band starts 0.35 rad (20 degrees) below the horizon, about 31 m under the
        // eyes. The floor discs stop short of the dome, and without this skirt a gap would show
        // beyond their edge.
        const float a0 = (b == 0 ? -0.35f : 0.0f) + kPi / 2.0f * static_cast<float>(b) / static_cast<float>(bands);
        const float a1 = kPi / 2.0f * static_cast<float>(b + 1) / static_cast<float>(bands);
        std::vector<glm::vec2> profile;
        for (int i = 0; i <= 3; ++i) {
            const float a = a0 + (a1 - a0) * static_cast<float>(i) / 3.0f;
            profile.push_back({kSkyRadius * std::cos(a), kSkyRadius * std::sin(a)});
        }
        // The cosine of a rounded quarter turn is not exactly zero, so the top point is set onto
        // the axis by hand to close the dome at the zenith.
        if (b == bands - 1) profile.back().x = 0.0f;
        // The palette:: prefix is needed because the local node `sky` hides the function of that
        // name. The dome is seen from within, so its faces are flipped to point inwards.
        sky.add(palette::sky("Sky " + std::to_string(b), colours[static_cast<std::size_t>(b)]), flipped(lathe(profile, 32, false)));
    }
    return sky;
}

// Takes its own seed instead of the world's generator, so changing the number of stars leaves the
// rest of the scenery as it was. `lowestElevation` is in radians and may be negative: the space
// world passes -1.4 to get stars below the deck too.
Mesh stars(std::uint64_t seed, int count, float lowestElevation) {
    Rng rng(seed);
    Mesh m;
    for (int i = 0; i < count; ++i) {
        const float yaw = rng.rangef(0.0f, 2.0f * kPi);
        // Drawing the sine of the elevation evenly, not the angle itself, spreads the stars evenly
        // over the sphere. Even angles would crowd them around the zenith.
        const float el = std::asin(rng.rangef(std::sin(lowestElevation), 1.0f));
        // Two metres inside the dome, so that the sky bands don't cover the stars.
        const glm::vec3 at = (kSkyRadius - 2.0f) * glm::vec3(std::cos(el) * std::sin(yaw), std::sin(el), std::cos(el) * std::cos(yaw));
        m.append(transformed(box(glm::vec3(rng.rangef(0.15f, 0.4f))), trs(at, {rng.rangef(0, 3), rng.rangef(0, 3), 0.0f})));
    }
    return m;
}

// The position goes into the node's translation and the parts are modelled around the marker's own
// origin. Baking it into the meshes, as floorNode() does, would leave a walk with no marker
// position to read.
SceneNode walkPoint(const glm::vec3& at) {
    SceneNode marker("walkPoint");
    marker.translation = at;
    marker.add(glow("Walk Marker", {0.3f, 0.95f, 1.0f}, 1.2f), torus(0.35f, 0.04f, 24, 4));
    marker.add(glass("Walk Marker Fill", {0.3f, 0.95f, 1.0f}, 0.35f), translated(disc(0.33f, 24), {0.0f, 0.01f, 0.0f}));
    marker.add(glow("Walk Marker", {0.3f, 0.95f, 1.0f}, 1.2f), translated(cone(0.08f, 0.2f, 6), {0.0f, 0.6f, 0.0f}));
    return marker;
}

// Copies every part of `model` into `into`, placed at `at`, turned and sized.
void place(SceneNode& into, const SceneNode& model, const glm::vec3& at, float yaw = 0.0f, float size = 1.0f) {
    // The lambda calls itself for the children, which it can do through a named std::function but
    // not through a plain `auto` variable.
    std::function<void(const SceneNode&, const glm::mat4&)> visit = [&](const SceneNode& node, const glm::mat4& parent) {
        // Read from the right: scale, then turn, then move, and then the parent's transform.
        // Another order would make a node's offset grow or swing with its own size and turn.
        const glm::mat4 world = parent * glm::translate(glm::mat4(1.0f), node.translation) * glm::mat4_cast(node.rotation) *
                                glm::scale(glm::mat4(1.0f), node.scale);
        // The geometry is baked into the space of `into`, so node names and the hierarchy of the
        // model are dropped. That is why the plant models can have throwaway names such as "s".
        // `into` must be a different node from `model`, since its parts grow during the walk.
        for (const MeshPart& part : node.parts) into.add(part.material, transformed(part.mesh, world));
        for (const SceneNode& child : node.children) visit(child, world);
    };
    // The placement acts as the parent of the model's root, so a transform the root already
    // carries still applies inside it.
    visit(model, trs(at, {0.0f, yaw, 0.0f}, glm::vec3(size)));
}

// Positions spread around the viewer between two distances, away from the
// walking area in front.
std::vector<glm::vec3> around(Rng& rng, int count, float nearest, float farthest) {
    // The list is complete before a caller's loop body runs, so draws made in the body come after
    // all positions. A changed count therefore shifts everything the world draws from that
    // generator afterwards.
    std::vector<glm::vec3> out;
    for (int i = 0; i < count; ++i) {
        // The angle covers the full circle, so `nearest` alone sets how close scenery may come.
        // Positions are not checked against each other and may overlap.
        const float yaw = rng.rangef(0.0f, 2.0f * kPi);
        // Drawing the squared distance evenly gives the same density near and far. Between 3 and
        // 25 m the middle draw is 317, which is 17.8 m and not 14, because the outer rings have
        // more area.
        const float d = std::sqrt(rng.rangef(nearest * nearest, farthest * farthest));
        out.push_back(ground(d * std::sin(yaw), d * std::cos(yaw)));
    }
    return out;
}

// Gathers one world: the builders add geometry to `scenery` and markers to `file` as they go, and
// finish() puts the roots together at the end.
struct WorldBuilder {
    SceneFile file;
    SceneNode scenery{"Scenery"};

    void walkPoints(const std::vector<glm::vec2>& xz, float lift = 0.02f) {
        // The second coordinate of each pair is the world's z, not a height. The small lift keeps
        // the marker from lying in the same plane as the ground.
        for (const glm::vec2& p : xz) file.roots.push_back(walkPoint(ground(p.x, p.y, lift)));
    }
    // Call this once, as the last step, because it moves `scenery` out of the builder. Inserting
    // the sky first and the floor after it, both at the front, gives the order floor, sky,
    // markers, scenery.
    SceneFile finish(SceneNode floor, SceneNode sky) {
        file.roots.insert(file.roots.begin(), std::move(sky));
        file.roots.insert(file.roots.begin(), std::move(floor));
        file.roots.push_back(std::move(scenery));
        return file;
    }
};

// Pairs of x and z, with negative z ahead of the viewer: three points in front, one on each side
// and one behind, all within 9 m. Worlds with obstacles or streets there pass their own list.
const std::vector<glm::vec2> kDefaultWalk = {{0.0f, -4.0f}, {3.5f, -7.0f}, {-4.0f, -8.0f}, {6.0f, 1.0f}, {-6.0f, 2.0f}, {0.0f, 6.0f}};

// The foot is 1.3 times as wide as the top, and the nine-sided outline is then pushed about
// sideways. The offset has no vertical part, so the top stays flat and the foot stays on the
// ground.
Mesh mesa(float radius, float height, std::uint64_t seed) {
    Mesh m = lathe({{radius * 1.3f, 0.0f}, {radius * 1.1f, height * 0.3f}, {radius, height}, {0.0f, height}}, 9);
    return deformed(m, [seed, radius](const glm::vec3& p) {
        // Hashing the position rounded to 10 cm gives vertices that share a place the same offset,
        // so faces that meet there don't tear apart. Points at x = 3.03 and 3.04 both round to 30.
        const glm::ivec3 q = glm::ivec3(glm::round(p * 10.0f));
        // Swapping x and z in the second hash gives the z offset a value of its own. With a hash
        // from 0 to 1 the shift is at most 0.15 of the radius either way, 1.5 m for a radius of
        // 10.
        return glm::vec3(static_cast<float>(hashUnit(q.x, 0, q.z, seed)) - 0.5f, 0.0f, static_cast<float>(hashUnit(q.z, 1, q.x, seed)) - 0.5f) * radius * 0.3f;
    });
}

SceneFile desertDream() {
    WorldBuilder w;
    Rng rng(201);
    const Material sand = matte("Sand", {0.86f, 0.68f, 0.45f});
    const Material redRock = matte("Red Rock", {0.72f, 0.38f, 0.22f}, 0.95f);
    for (int i = 0; i < 7; ++i) {
        // Steps of 0.9 rad with at most 0.4 of jitter keep the mesas in order around the viewer.
        // The last lies at 5.8 rad at most, short of the full turn of 6.28 where the first one
        // begins.
        const float yaw = static_cast<float>(i) * 0.9f + rng.rangef(0.0f, 0.4f);
        const float d = rng.rangef(40.0f, 60.0f);
        w.scenery.add(redRock, translated(mesa(rng.rangef(5.0f, 10.0f), rng.rangef(6.0f, 14.0f), 300 + static_cast<std::uint64_t>(i)), ground(d * std::sin(yaw), d * std::cos(yaw))));
    }
    // Dunes: long low mounds of sand.
    for (const glm::vec3& at : around(rng, 10, 15.0f, 35.0f)) {
        // The stretched ball is centred on the ground, so its lower half is buried and the y scale
        // is the height of the dune, 0.8 to 1.8 m.
        w.scenery.add(sand, translated(scaled(sphere(1.0f, 10, 4), {rng.rangef(6.0f, 10.0f), rng.rangef(0.8f, 1.8f), rng.rangef(3.0f, 5.0f)}), at));
    }
    // Three plants are built once and then reused with a random turn and size, which gives variety
    // without making a new model for each position.
    const SceneNode saguaros[] = {saguaro("s", 71, 2.2f, 2), saguaro("s", 72, 2.8f, 3), saguaro("s", 73, 1.6f, 1)};
    for (const glm::vec3& at : around(rng, 14, 5.0f, 30.0f)) place(w.scenery, saguaros[rng.below(3)], at, rng.rangef(0.0f, 6.0f), rng.rangef(0.9f, 1.4f));
    const SceneNode small[] = {agave("a", 81, 7, 0.6f), barrelCactus("b"), ocotillo("o", 82, 10)};
    for (const glm::vec3& at : around(rng, 18, 3.0f, 25.0f)) place(w.scenery, small[rng.below(3)], at, rng.rangef(0.0f, 6.0f));
    for (const glm::vec3& at : around(rng, 12, 4.0f, 30.0f)) w.scenery.add(kRock, translated(lumpy(rng.rangef(0.3f, 1.0f), 7, 4, 0.25f, rng.next()), at));
    // About 81 m away with a radius of 5 m, so the whole ball stays in front of the 90 m dome.
    w.scenery.add(glow("Desert Sun", {1.0f, 0.95f, 0.7f}, 1.5f), translated(sphere(5.0f, 16, 8), {30.0f, 45.0f, -60.0f}));
    w.walkPoints(kDefaultWalk);
    return w.finish(floorNode(sand, 80.0f), skyNode({{0.95f, 0.85f, 0.7f}, {0.65f, 0.8f, 0.95f}, {0.35f, 0.6f, 0.92f}, {0.2f, 0.45f, 0.85f}}));
}

SceneFile moonDream() {
    WorldBuilder w;
    Rng rng(202);
    const Material dust = matte("Moon Dust", {0.55f, 0.55f, 0.57f}, 0.95f);
    const Material darkDust = matte("Moon Rock", {0.35f, 0.35f, 0.37f}, 0.95f);
    for (const glm::vec3& at : around(rng, 16, 6.0f, 50.0f)) {
        const float r = rng.rangef(1.5f, 6.0f);
        // The squashed ring is half sunk in the ground and forms the crater's rim: for r = 4 the
        // tube is 1 m thick in radius and, at half height, rises 0.5 m.
        w.scenery.add(dust, translated(scaled(torus(r, r * 0.25f, 20, 5), {1.0f, 0.5f, 1.0f}), at));
        // Raised by 2 cm so that the dark crater floor does not flicker against the ground in the
        // same plane.
        w.scenery.add(darkDust, translated(disc(r, 16), at + glm::vec3(0.0f, 0.02f, 0.0f)));
    }
    for (const glm::vec3& at : around(rng, 20, 3.0f, 40.0f)) w.scenery.add(darkDust, translated(lumpy(rng.rangef(0.2f, 0.9f), 7, 4, 0.3f, rng.next()), at));
    // The home planet hangs in the black sky.
    w.scenery.add(matte("Earth Sea", {0.15f, 0.35f, 0.85f}, 0.6f), translated(sphere(9.0f, 24, 12), {-25.0f, 35.0f, -60.0f}));
    // The land ball is smaller than the sea ball but set off about 4.6 m from its centre, towards
    // the viewer, so part of it breaks through the surface as a continent.
    w.scenery.add(matte("Earth Land", {0.25f, 0.6f, 0.25f}), translated(lumpy(6.0f, 10, 6, 0.3f, 9), {-24.0f, 37.0f, -56.0f}));
    w.scenery.add(matte("Earth Cloud", {0.95f, 0.95f, 0.95f}), translated(scaled(sphere(4.0f, 10, 5), {1.6f, 0.4f, 1.0f}), {-29.0f, 40.0f, -54.0f}));
    w.scenery.add(glow("Star", {1.0f, 1.0f, 1.0f}, 2.0f), stars(5, 500, 0.05f));
    // A small lander.
    SceneNode lander("Lander");
    // The lander is modelled with its feet at y = 0, so placing it at ground level makes it stand
    // on the surface.
    lander.add(kGold, translated(box({1.4f, 0.8f, 1.4f}), {0.0f, 1.0f, 0.0f}));
    lander.add(kSteel, translated(frustum(0.6f, 0.4f, 0.7f, 8), {0.0f, 1.4f, 0.0f}));
    for (int i = 0; i < 4; ++i) {
        // Starting at 45 degrees sends the legs out at the corners of the square body. They begin
        // inside it, which hides the joints.
        const float a = kPi / 4.0f + kPi / 2.0f * static_cast<float>(i);
        lander.add(kSteel, rod({std::sin(a) * 0.6f, 0.9f, std::cos(a) * 0.6f}, {std::sin(a) * 1.3f, 0.0f, std::cos(a) * 1.3f}, 0.05f));
    }
    place(w.scenery, lander, ground(8.0f, -12.0f), 0.4f);
    w.walkPoints(kDefaultWalk);
    return w.finish(floorNode(dust, 80.0f), skyNode({{0.02f, 0.02f, 0.03f}, {0.0f, 0.0f, 0.01f}, {0.0f, 0.0f, 0.0f}}));
}

SceneFile articDream() {
    WorldBuilder w;
    Rng rng(203);
    const Material snow = matte("Snow", {0.93f, 0.96f, 1.0f}, 0.7f);
    const Material ice = matte("Ice", {0.6f, 0.85f, 0.95f}, 0.2f);
    for (const glm::vec3& at : around(rng, 12, 20.0f, 55.0f)) {
        w.scenery.add(rng.below(2) == 0 ? ice : snow, translated(scaled(lumpy(1.0f, 8, 5, 0.35f, rng.next()), {rng.rangef(3.0f, 8.0f), rng.rangef(3.0f, 9.0f), rng.rangef(3.0f, 7.0f)}), at));
    }
    // A top radius of zero turns the frustum into a pointed spike.
    for (const glm::vec3& at : around(rng, 16, 4.0f, 30.0f)) w.scenery.add(ice, translated(frustum(rng.rangef(0.3f, 0.8f), 0.0f, rng.rangef(1.0f, 3.0f), 5), at));
    for (const glm::vec3& at : around(rng, 14, 4.0f, 30.0f)) w.scenery.add(snow, translated(scaled(sphere(1.0f, 10, 4), {rng.rangef(1.5f, 3.0f), rng.rangef(0.4f, 0.9f), rng.rangef(1.5f, 3.0f)}), at));
    // An igloo and a snowman.
    const glm::vec3 igloo = ground(-7.0f, -9.0f);
    w.scenery.add(snow, translated(lathe({{2.2f, 0.0f}, {2.0f, 0.9f}, {1.5f, 1.6f}, {0.8f, 2.0f}, {0.0f, 2.15f}}, 14), igloo));
    // The quarter turn about x tips the small dome so that its axis points along +z. It starts 1.6
    // m from the igloo's centre, inside the wall, and ends at 2.6 m, outside it, making an
    // entrance.
    w.scenery.add(snow, translated(rotated(lathe({{0.8f, 0.0f}, {0.75f, 0.6f}, {0.4f, 0.95f}, {0.0f, 1.0f}}, 10), kPi / 2.0f, {1, 0, 0}), igloo + glm::vec3(0.0f, 0.0f, 1.6f)));
    const glm::vec3 snowman = ground(4.0f, -6.0f);
    // The balls overlap so that no gap shows between them: this one reaches up to 1.15 m, the
    // middle one spans 0.98 to 1.82 m and the head starts at 1.72 m.
    w.scenery.add(snow, translated(sphere(0.6f, 12, 6), snowman + glm::vec3(0.0f, 0.55f, 0.0f)));
    w.scenery.add(snow, translated(sphere(0.42f, 12, 6), snowman + glm::vec3(0.0f, 1.4f, 0.0f)));
    w.scenery.add(snow, translated(sphere(0.28f, 10, 5), snowman + glm::vec3(0.0f, 2.0f, 0.0f)));
    // The base of the nose lies 0.25 m from the head's centre, just inside its 0.28 m radius, so
    // it looks attached.
    w.scenery.add(kUiWarm, translated(rotated(cone(0.05f, 0.3f, 6), kPi / 2.0f, {1, 0, 0}), snowman + glm::vec3(0.0f, 2.0f, 0.25f)));
    w.walkPoints(kDefaultWalk);
    return w.finish(floorNode(snow, 80.0f), skyNode({{0.72f, 0.84f, 0.95f}, {0.5f, 0.7f, 0.92f}, {0.3f, 0.55f, 0.88f}}));
}

// Offsets and ball sizes both grow with `size`, so the shape keeps its proportions. The caller's
// generator is advanced, which makes each cloud different.
Mesh cloud(Rng& rng, float size) {
    Mesh m;
    for (int i = 0; i < 5; ++i) m.append(translated(sphere(size * rng.rangef(0.5f, 0.9f), 10, 5), {size * rng.rangef(-1.2f, 1.2f), size * rng.rangef(-0.2f, 0.3f), size * rng.rangef(-0.5f, 0.5f)}));
    return m;
}

Mesh island(float radius, std::uint64_t seed) {
    Mesh m = flipped(lathe({{0.0f, -radius * 1.2f}, {radius * 0.5f, -radius * 0.7f}, {radius, -0.2f}, {radius, 0.0f}}, 12, false));
    m = flipped(m);
    return deformed(m, [seed, radius](const glm::vec3& p) {
        const glm::ivec3 q = glm::ivec3(glm::round(p * 10.0f));
        // Points at the top rim (y = 0) are left alone so that the edge still meets the flat grass
        // disc laid at the same height. Those below move up or down by an amount hashed from their
        // rounded position, so shared corners stay together.
        return p.y < -0.1f ? glm::vec3(0.0f, (static_cast<float>(hashUnit(q.x, q.y, q.z, seed)) - 0.5f) * radius * 0.3f, 0.0f) : glm::vec3(0.0f);
    });
}

SceneFile skyDream() {
    WorldBuilder w;
    Rng rng(204);
    const Material grass = matte("Sky Grass", {0.35f, 0.7f, 0.3f});
    const Material earth = matte("Island Earth", {0.5f, 0.38f, 0.25f});
    const Material white = matte("Cloud", {1.0f, 1.0f, 1.0f}, 0.9f);
    // The island the viewer stands on is the floor; more float around.
    SceneNode floor("VRFloor");
    // Grass and earth use the same radius and level, so their edges meet. Both belong to the floor
    // node, and the island drops 16.8 m below it at its lowest profile point, before roughening.
    floor.add(grass, translated(groundDisc(14.0f, 24), {0.0f, kFloorY, 0.0f}));
    floor.add(earth, translated(island(14.0f, 1), {0.0f, kFloorY, 0.0f}));
    for (int i = 0; i < 6; ++i) {
        const float yaw = static_cast<float>(i) * 1.05f + rng.rangef(0.0f, 0.3f);
        const float d = rng.rangef(25.0f, 50.0f);
        // The height is counted from the eyes, so islands float both above and below the viewer.
        const glm::vec3 at(d * std::sin(yaw), rng.rangef(-10.0f, 8.0f), d * std::cos(yaw));
        const float r = rng.rangef(3.0f, 7.0f);
        w.scenery.add(grass, translated(disc(r, 12), at));
        w.scenery.add(earth, translated(island(r, rng.next()), at));
        place(w.scenery, paloVerde("t", rng.next(), rng.rangef(1.5f, 2.5f)), at);
    }
    for (int i = 0; i < 22; ++i) {
        const float yaw = rng.rangef(0.0f, 2.0f * kPi);
        const float d = rng.rangef(18.0f, 70.0f);
        w.scenery.add(white, translated(cloud(rng, rng.rangef(2.0f, 5.0f)), {d * std::sin(yaw), rng.rangef(-25.0f, 20.0f), d * std::cos(yaw)}));
    }
    for (const glm::vec3& at : around(rng, 6, 5.0f, 11.0f)) place(w.scenery, paloVerde("t", rng.next(), 1.6f), at, rng.rangef(0.0f, 6.0f));
    // All points lie within about 7.2 m of the centre, well inside the 14 m island, so a walk does
    // not lead over the edge.
    w.walkPoints({{0.0f, -4.0f}, {4.0f, -6.0f}, {-5.0f, -5.0f}, {6.0f, 2.0f}, {-6.0f, 3.0f}, {0.0f, 7.0f}});
    return w.finish(std::move(floor), skyNode({{0.8f, 0.9f, 1.0f}, {0.55f, 0.78f, 1.0f}, {0.35f, 0.62f, 0.98f}, {0.22f, 0.5f, 0.95f}}));
}

// The trunk stands at the node's origin and the leaf lumps are scattered around its top, so the
// result can be placed directly at a ground position.
SceneNode jungleTree(Rng& rng, float height) {
    SceneNode t("t");
    t.add(kBark, frustum(0.35f, 0.2f, height, 7));
    const Material leaf = matte("Jungle Leaf", {0.12f, 0.45f, 0.15f});
    const Material leafLight = matte("Jungle Leaf Light", {0.25f, 0.6f, 0.2f});
    for (int i = 0; i < 5; ++i) {
        t.add(i % 2 == 0 ? leaf : leafLight, translated(scaled(lumpy(1.0f, 8, 5, 0.3f, rng.next()), {rng.rangef(2.0f, 3.5f), rng.rangef(1.0f, 1.8f), rng.rangef(2.0f, 3.5f)}),
                                                      {rng.rangef(-1.5f, 1.5f), height + rng.rangef(-0.8f, 1.0f), rng.rangef(-1.5f, 1.5f)}));
    }
    return t;
}

SceneFile jungleDream() {
    WorldBuilder w;
    Rng rng(205);
    const Material floor = matte("Jungle Floor", {0.2f, 0.35f, 0.12f});
    const Material fern = matte("Fern", {0.2f, 0.55f, 0.2f});
    for (const glm::vec3& at : around(rng, 26, 7.0f, 45.0f)) place(w.scenery, jungleTree(rng, rng.rangef(8.0f, 15.0f)), at, rng.rangef(0.0f, 6.0f));
    for (const glm::vec3& at : around(rng, 30, 3.0f, 25.0f)) {
        // Seven blades share one foot, and the last value runs through a full turn, so they fan
        // out in random directions.
        for (int i = 0; i < 7; ++i) w.scenery.add(fern, translated(blade(rng.rangef(0.8f, 1.5f), 0.35f, 0.03f, rng.rangef(0.7f, 1.2f), rng.rangef(0.0f, 6.3f)), at));
    }
    const Material flowers[] = {kBlossomRed, kBlossomPink, kBlossomYellow};
    for (const glm::vec3& at : around(rng, 30, 2.5f, 20.0f)) w.scenery.add(flowers[rng.below(3)], translated(sphere(0.12f, 6, 3), at + glm::vec3(0.0f, 0.3f, 0.0f)));
    // Hanging vines between the trees.
    for (const glm::vec3& at : around(rng, 20, 6.0f, 25.0f)) w.scenery.add(fern, rod(at + glm::vec3(0.0f, 12.0f, 0.0f), at + glm::vec3(0.0f, rng.rangef(3.0f, 7.0f), 0.0f), 0.05f, 4));
    w.walkPoints(kDefaultWalk);
    return w.finish(floorNode(floor, 80.0f), skyNode({{0.75f, 0.9f, 0.75f}, {0.5f, 0.78f, 0.85f}, {0.35f, 0.65f, 0.9f}}));
}

SceneFile purpleDream() {
    WorldBuilder w;
    Rng rng(206);
    const Material ground1 = matte("Alien Ground", {0.32f, 0.16f, 0.42f});
    const Material crystals[] = {glow("Crystal Pink", {1.0f, 0.35f, 0.85f}, 0.8f), glow("Crystal Cyan", {0.3f, 0.95f, 1.0f}, 0.8f), glow("Crystal Violet", {0.65f, 0.45f, 1.0f}, 0.8f)};
    for (const glm::vec3& at : around(rng, 22, 4.0f, 40.0f)) {
        const Material& m = crystals[rng.below(3)];
        for (int k = 0; k < 3; ++k) {
            const float h = rng.rangef(1.0f, 5.0f);
            // Thickness follows height (0.09 h, so 0.45 m at 5 m), and the sides run straight up
            // to 80 percent before closing to a point. Three crystals with a common foot and tilts
            // up to 20 degrees make a cluster.
            w.scenery.add(m, transformed(lathe({{0.3f * h * 0.3f, 0.0f}, {0.3f * h * 0.3f, h * 0.8f}, {0.0f, h}}, 6), trs(at, {rng.rangef(-0.35f, 0.35f), rng.rangef(0.0f, 6.0f), rng.rangef(-0.35f, 0.35f)})));
        }
    }
    const Material stem = matte("Mushroom Stem", {0.9f, 0.85f, 0.95f});
    const Material cap = matte("Mushroom Cap", {0.2f, 0.75f, 0.6f});
    for (const glm::vec3& at : around(rng, 10, 8.0f, 35.0f)) {
        const float h = rng.rangef(2.0f, 6.0f);
        w.scenery.add(stem, translated(frustum(0.35f * h * 0.2f, 0.2f * h * 0.2f, h, 8), at));
        // The cap sits at the top of the stem and is half as wide in radius as the stem is high,
        // up to 3 m. The nearest distance of 8 m leaves at least 5 m between a cap's edge and the
        // origin.
        w.scenery.add(cap, translated(lathe({{h * 0.5f, 0.0f}, {h * 0.4f, h * 0.2f}, {0.0f, h * 0.3f}}, 12), at + glm::vec3(0.0f, h, 0.0f)));
    }
    w.scenery.add(glow("Moon Pink", {1.0f, 0.7f, 0.9f}, 1.2f), translated(sphere(6.0f, 16, 8), {40.0f, 40.0f, -45.0f}));
    w.scenery.add(glow("Moon Teal", {0.6f, 1.0f, 0.9f}, 1.2f), translated(sphere(3.0f, 12, 6), {-30.0f, 50.0f, -50.0f}));
    w.scenery.add(glow("Star", {1.0f, 1.0f, 1.0f}, 2.0f), stars(6, 250, 0.3f));
    w.walkPoints(kDefaultWalk);
    return w.finish(floorNode(ground1, 80.0f), skyNode({{0.55f, 0.25f, 0.55f}, {0.35f, 0.12f, 0.45f}, {0.15f, 0.05f, 0.3f}}));
}

SceneFile cityDream() {
    WorldBuilder w;
    Rng rng(207);
    const Material asphalt = matte("Asphalt", {0.18f, 0.18f, 0.2f}, 0.9f);
    const Material stripe = matte("Road Stripe", {0.95f, 0.85f, 0.3f});
    const Material walls[] = {matte("Wall Grey", {0.5f, 0.52f, 0.56f}), matte("Wall Brick", {0.55f, 0.28f, 0.2f}), matte("Wall Blue", {0.25f, 0.32f, 0.45f}), matte("Wall Sand", {0.7f, 0.62f, 0.5f})};
    const Material windows = glow("Window", {1.0f, 0.85f, 0.5f}, 0.9f);
    // Blocks on a grid, leaving crossing streets through the viewer.
    for (int gx = -4; gx <= 4; ++gx) {
        for (int gz = -4; gz <= 4; ++gz) {
            // Leaving out the middle row and column opens two streets that cross at the viewer.
            // The nearest buildings are centred 12 m off and at most 9 m wide, so their walls stay
            // 7.5 m or more from a street's centre line.
            if (gx == 0 || gz == 0) continue;
            const glm::vec3 at = ground(static_cast<float>(gx) * 12.0f, static_cast<float>(gz) * 12.0f);
            const float h = rng.rangef(6.0f, 30.0f);
            const glm::vec3 size(rng.rangef(6.0f, 9.0f), h, rng.rangef(6.0f, 9.0f));
            w.scenery.add(walls[rng.below(4)], translated(box(size), at + glm::vec3(0.0f, h * 0.5f, 0.0f)));
            // One row of windows for each 3 m, ending below the roof: a 10 m building gets rows at
            // 2, 5 and 8 m, a 6 m one just the row at 2 m.
            for (float y = 2.0f; y < h - 1.0f; y += 3.0f) {
                // Each box runs right through the building and sticks out 2.5 cm on two opposite
                // walls. The next line does the same for the other pair.
                w.scenery.add(windows, translated(box({size.x + 0.05f, 0.8f, size.z * 0.7f}), at + glm::vec3(0.0f, y, 0.0f)));
                w.scenery.add(windows, translated(box({size.x * 0.7f, 0.8f, size.z + 0.05f}), at + glm::vec3(0.0f, y, 0.0f)));
            }
        }
    }
    // Starting at -50 in steps of 4 puts the innermost stripes at -2 and 2, which leaves the
    // middle of the crossing bare.
    for (float d = -50.0f; d <= 50.0f; d += 4.0f) {
        w.scenery.add(stripe, translated(box({0.2f, 0.02f, 1.8f}), ground(0.0f, d, 0.01f)));
        w.scenery.add(stripe, translated(box({1.8f, 0.02f, 0.2f}), ground(d, 0.0f, 0.01f)));
    }
    for (float d = -42.0f; d <= 42.0f; d += 12.0f) {
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 pole = ground(side * 4.5f, d + 6.0f);
            w.scenery.add(kSteel, rod(pole, pole + glm::vec3(0.0f, 5.0f, 0.0f), 0.08f));
            w.scenery.add(glow("Street Light", {1.0f, 0.95f, 0.75f}, 1.5f), translated(sphere(0.3f, 8, 4), pole + glm::vec3(0.0f, 5.2f, 0.0f)));
        }
    }
    w.scenery.add(glow("Star", {1.0f, 1.0f, 1.0f}, 2.0f), stars(7, 150, 0.4f));
    // One coordinate of each point is zero, so they all lie on the centre lines of the streets and
    // away from the buildings.
    w.walkPoints({{0.0f, -5.0f}, {0.0f, -12.0f}, {0.0f, 8.0f}, {6.0f, 0.0f}, {-6.0f, 0.0f}, {-14.0f, 0.0f}});
    return w.finish(floorNode(asphalt, 80.0f), skyNode({{0.35f, 0.3f, 0.45f}, {0.12f, 0.14f, 0.3f}, {0.04f, 0.05f, 0.15f}}));
}

SceneFile gardenDream() {
    WorldBuilder w;
    Rng rng(208);
    const Material lawn = matte("Lawn", {0.3f, 0.62f, 0.25f});
    const Material hedge = matte("Hedge", {0.15f, 0.4f, 0.15f});
    const Material stone = matte("Path Stone", {0.75f, 0.72f, 0.65f});
    // A ring of hedges with gaps, paths and flower beds.
    for (int i = 0; i < 12; ++i) {
        // Skips 0, 90, 180 and 270 degrees, where the two stone paths pass through, and leaves
        // eight hedges.
        if (i % 3 == 0) continue;
        const float a = static_cast<float>(i) * kPi / 6.0f;
        w.scenery.add(hedge, transformed(box({5.5f, 1.4f, 1.0f}), trs(ground(14.0f * std::sin(a), 14.0f * std::cos(a), 0.7f), {0.0f, a + kPi / 2.0f, 0.0f})));
    }
    for (float d = -20.0f; d <= 20.0f; d += 1.2f) {
        // Both rows of stones cross at the origin, so the ones at -0.8 and 0.4 are left out to
        // avoid a pile under the viewer.
        if (std::fabs(d) < 1.0f) continue;
        w.scenery.add(stone, translated(cylinder(0.45f, 0.05f, 7), ground(d, rng.rangef(-0.1f, 0.1f))));
        w.scenery.add(stone, translated(cylinder(0.45f, 0.05f, 7), ground(rng.rangef(-0.1f, 0.1f), d)));
    }
    const Material flowers[] = {kBlossomRed, kBlossomPink, kBlossomYellow, matte("Blossom Violet", {0.6f, 0.4f, 0.9f}), kUiWhite};
    for (int bed = 0; bed < 8; ++bed) {
        // The extra 22.5 degrees put the beds between the paths: the closest bed centres are about
        // 2.7 m from a path's line, which leaves 1 m beyond the 1.6 m soil.
        const float a = static_cast<float>(bed) * kPi / 4.0f + kPi / 8.0f;
        const glm::vec3 c = ground(7.0f * std::sin(a), 7.0f * std::cos(a));
        w.scenery.add(kSoil, translated(cylinder(1.6f, 0.15f, 12), c));
        const Material& f = flowers[bed % 5];
        for (int k = 0; k < 16; ++k) {
            const glm::vec3 p = c + glm::vec3(rng.rangef(-1.2f, 1.2f), 0.0f, rng.rangef(-1.2f, 1.2f));
            w.scenery.add(kYuccaGreen, rod(p, p + glm::vec3(0.0f, 0.35f, 0.0f), 0.02f, 4));
            w.scenery.add(f, translated(sphere(0.1f, 6, 3), p + glm::vec3(0.0f, 0.4f, 0.0f)));
        }
    }
    // A fountain in the middle ahead.
    const glm::vec3 f = ground(0.0f, -5.0f);
    // The profile climbs the outside, crosses the rim at 0.5 m and drops inside to a bottom at 0.2
    // m, so the basin is hollow. The water disc fits the inner radius and lies between the two
    // heights.
    w.scenery.add(stone, translated(lathe({{1.6f, 0.0f}, {1.6f, 0.5f}, {1.4f, 0.5f}, {1.4f, 0.2f}, {0.0f, 0.2f}}, 20), f));
    w.scenery.add(glass("Water", {0.3f, 0.6f, 0.9f}, 0.7f), translated(disc(1.4f, 20), f + glm::vec3(0.0f, 0.4f, 0.0f)));
    w.scenery.add(stone, translated(lathe({{0.2f, 0.0f}, {0.15f, 1.2f}, {0.6f, 1.3f}, {0.0f, 1.4f}}, 12), f));
    for (const glm::vec3& at : around(rng, 16, 18.0f, 45.0f)) {
        w.scenery.add(kBark, translated(cylinder(0.25f, 2.5f, 6), at));
        w.scenery.add(hedge, translated(lumpy(rng.rangef(1.8f, 2.8f), 8, 5, 0.2f, rng.next()), at + glm::vec3(0.0f, 3.5f, 0.0f)));
    }
    // The usual first point, (0, -4), would fall inside the fountain, which is centred at (0, -5)
    // with a radius of 1.6 m. This list starts to the side of it instead.
    w.walkPoints({{2.5f, -4.0f}, {0.0f, -10.0f}, {-7.0f, 0.0f}, {7.0f, 0.0f}, {0.0f, 8.0f}, {-3.0f, 6.0f}});
    return w.finish(floorNode(lawn, 80.0f), skyNode({{0.78f, 0.87f, 0.95f}, {0.55f, 0.76f, 0.96f}, {0.35f, 0.6f, 0.93f}}));
}

SceneFile spaceDream() {
    WorldBuilder w;
    Rng rng(209);
    // The floor is a station deck floating in space.
    SceneNode floor("VRFloor");
    // The cylinder rises from its base, so lowering it by its own thickness brings the top of the
    // deck to floor height.
    floor.add(metal("Deck", {0.35f, 0.38f, 0.42f}, 0.5f), translated(cylinder(16.0f, 0.4f, 32), {0.0f, kFloorY - 0.4f, 0.0f}));
    floor.add(glow("Deck Edge", {0.2f, 0.9f, 1.0f}, 1.2f), translated(torus(16.0f, 0.12f, 48, 4), {0.0f, kFloorY, 0.0f}));
    for (int i = 0; i < 8; ++i) {
        // Each bar passes through the centre and shows on both sides, so eight bars over half a
        // turn make sixteen spokes. Raising them by half their thickness rests them on the deck.
        floor.add(glow("Deck Line", {0.2f, 0.9f, 1.0f}, 0.8f), transformed(box({0.08f, 0.02f, 14.0f}), trs({0.0f, kFloorY + 0.01f, 0.0f}, {0.0f, static_cast<float>(i) * kPi / 8.0f, 0.0f})));
    }
    w.scenery.add(glow("Star", {1.0f, 1.0f, 1.0f}, 2.0f), stars(9, 900, -1.4f));
    w.scenery.add(matte("Gas Giant", {0.85f, 0.55f, 0.3f}), translated(sphere(18.0f, 28, 14), {-40.0f, 20.0f, -55.0f}));
    Material ringMat = matte("Planet Ring", {0.9f, 0.8f, 0.6f});
    ringMat.doubleSided = true;
    // The ring shares the planet's centre, and its inner edge of 25 m clears the planet's 18 m
    // radius. Flattening to a tenth comes before the tilt, so the ring is thinned along its own
    // axis.
    w.scenery.add(ringMat, transformed(scaled(torus(28.0f, 3.0f, 40, 4), {1.0f, 0.1f, 1.0f}), trs({-40.0f, 20.0f, -55.0f}, {0.3f, 0.0f, 0.2f})));
    w.scenery.add(matte("Ice Planet", {0.6f, 0.8f, 0.95f}), translated(sphere(6.0f, 16, 8), {45.0f, -10.0f, -40.0f}));
    for (int i = 0; i < 40; ++i) {
        const float yaw = rng.rangef(0.0f, 2.0f * kPi);
        // The rocks start at 22 m, which keeps even the larger ones clear of the 16 m deck.
        const float d = rng.rangef(22.0f, 70.0f);
        w.scenery.add(kRockDark, translated(lumpy(rng.rangef(0.4f, 2.5f), 7, 4, 0.35f, rng.next()), {d * std::sin(yaw), rng.rangef(-20.0f, 20.0f), d * std::cos(yaw)}));
    }
    w.walkPoints({{0.0f, -4.0f}, {5.0f, -8.0f}, {-6.0f, -7.0f}, {9.0f, 2.0f}, {-9.0f, 3.0f}, {0.0f, 10.0f}});
    return w.finish(std::move(floor), skyNode({{0.02f, 0.0f, 0.05f}, {0.0f, 0.0f, 0.02f}, {0.0f, 0.0f, 0.0f}}));
}

SceneFile farmDream() {
    WorldBuilder w;
    Rng rng(210);
    const Material grass = matte("Pasture", {0.4f, 0.65f, 0.25f});
    const Material field = matte("Ploughed Field", {0.45f, 0.3f, 0.18f});
    const Material crop = matte("Crop", {0.75f, 0.7f, 0.2f});
    for (int row = 0; row < 14; ++row) {
        // The fourteen rows run from x = 8 to x = 23.6. Beds 1 m wide at a spacing of 1.2 m leave
        // narrow furrows between them.
        const float x = 8.0f + 1.2f * static_cast<float>(row);
        w.scenery.add(field, translated(box({1.0f, 0.2f, 30.0f}), ground(x, -10.0f, 0.05f)));
        w.scenery.add(crop, translated(box({0.5f, 0.6f, 29.0f}), ground(x, -10.0f, 0.4f)));
    }
    // The barn: walls, a pitched roof, white trim; a silo beside it.
    const glm::vec3 barn = ground(-12.0f, -16.0f);
    const Material red = matte("Barn Red", {0.7f, 0.12f, 0.1f});
    w.scenery.add(red, translated(box({8.0f, 5.0f, 10.0f}), barn + glm::vec3(0.0f, 2.5f, 0.0f)));
    // The gable's base is 8.8 m wide on walls 8 m apart, so the roof hangs over by 0.4 m on each
    // side.
    w.scenery.add(kUiDark, transformed(extrude({{-4.4f, 0.0f}, {4.4f, 0.0f}, {0.0f, 3.5f}}, 10.6f), trs(barn + glm::vec3(0.0f, 5.0f, 0.0f))));
    w.scenery.add(kUiWhite, translated(box({3.0f, 3.5f, 0.1f}), barn + glm::vec3(0.0f, 1.75f, 5.02f)));
    // This door stands 4 cm in front of the white panel and is smaller, so the panel shows around
    // it as a frame.
    w.scenery.add(red, translated(box({2.6f, 3.1f, 0.12f}), barn + glm::vec3(0.0f, 1.6f, 5.05f)));
    w.scenery.add(kSteel, translated(cylinder(2.0f, 9.0f, 14), barn + glm::vec3(7.0f, 0.0f, -2.0f)));
    w.scenery.add(kSteel, translated(lathe({{2.0f, 0.0f}, {1.4f, 1.2f}, {0.0f, 1.8f}}, 14), barn + glm::vec3(7.0f, 9.0f, -2.0f)));
    // Fences around the yard.
    for (float d = -20.0f; d <= 20.0f; d += 2.5f) {
        // One loop sets the posts for three sides, and the long boxes below are their rails. The
        // side towards the crops has no fence.
        for (const glm::vec3& post : {ground(d, 20.0f), ground(-20.0f, d), ground(d, -30.0f)}) w.scenery.add(kWood, translated(box({0.15f, 1.2f, 0.15f}), post + glm::vec3(0.0f, 0.6f, 0.0f)));
    }
    w.scenery.add(kWood, translated(box({40.0f, 0.12f, 0.08f}), ground(0.0f, 20.0f, 0.9f)));
    w.scenery.add(kWood, translated(box({0.08f, 0.12f, 40.0f}), ground(-20.0f, 0.0f, 0.9f)));
    w.scenery.add(kWood, translated(box({40.0f, 0.12f, 0.08f}), ground(0.0f, -30.0f, 0.9f)));
    const Material hay = matte("Hay", {0.9f, 0.78f, 0.35f});
    // The right-hand transform acts first and centres the bale on its own origin. It is then laid
    // on its side, turned at random and lifted by its 0.7 m radius, so it rests on the grass.
    for (const glm::vec3& at : around(rng, 8, 6.0f, 16.0f)) w.scenery.add(hay, transformed(cylinder(0.7f, 1.2f, 10), trs(at + glm::vec3(0.0f, 0.7f, 0.0f), {kPi / 2.0f, rng.rangef(0.0f, 3.0f), 0.0f}, glm::vec3(1.0f)) * trs({0.0f, -0.6f, 0.0f})));
    for (const glm::vec3& at : around(rng, 14, 30.0f, 60.0f)) {
        w.scenery.add(kBark, translated(cylinder(0.3f, 3.0f, 6), at));
        w.scenery.add(matte("Farm Tree", {0.2f, 0.5f, 0.2f}), translated(lumpy(rng.rangef(2.0f, 3.5f), 8, 5, 0.2f, rng.next()), at + glm::vec3(0.0f, 4.5f, 0.0f)));
    }
    w.walkPoints({{0.0f, -4.0f}, {-6.0f, -9.0f}, {5.0f, -3.0f}, {-8.0f, 4.0f}, {3.0f, 8.0f}, {-2.0f, 14.0f}});
    return w.finish(floorNode(grass, 80.0f), skyNode({{0.88f, 0.88f, 0.82f}, {0.62f, 0.78f, 0.94f}, {0.4f, 0.62f, 0.92f}}));
}

SceneFile sunsetDream() {
    WorldBuilder w;
    Rng rng(211);
    const Material sand = matte("Beach Sand", {0.93f, 0.8f, 0.6f});
    // The beach is the floor; the sea surrounds it a little lower.
    SceneNode floor("VRFloor");
    floor.add(sand, translated(groundDisc(22.0f, 32), {0.0f, kFloorY, 0.0f}));
    // The sea also runs under the beach, 15 cm lower, so the sand hides it and the two surfaces do
    // not flicker. It belongs to the scenery, which leaves the floor node with just the beach.
    w.scenery.add(matte("Sea", {0.15f, 0.3f, 0.55f}, 0.2f), translated(groundDisc(85.0f, 40), {0.0f, kFloorY - 0.15f, 0.0f}));
    // The centre is 2 m above eye level and the radius 9 m, so the sea cuts off the bottom and the
    // sun seems to be setting. Its far side reaches 89 m, just inside the dome.
    w.scenery.add(glow("Sunset Sun", {1.0f, 0.55f, 0.2f}, 1.5f), translated(sphere(9.0f, 20, 10), {0.0f, 2.0f, -80.0f}));
    // Lies between the sea and the beach in height. It runs from z = -80 to z = -20, so its near
    // end slips under the sand, which ends at 22 m.
    w.scenery.add(glow("Sun Glitter", {1.0f, 0.6f, 0.3f}, 1.0f), translated(box({4.0f, 0.02f, 60.0f}), {0.0f, kFloorY - 0.1f, -50.0f}));
    const Material frond = matte("Palm Frond", {0.2f, 0.45f, 0.15f});
    const Material trunk = matte("Palm Trunk", {0.5f, 0.38f, 0.25f});
    for (const glm::vec3& at : around(rng, 12, 6.0f, 19.0f)) {
        const float lean = rng.rangef(0.1f, 0.35f);
        const float yaw = rng.rangef(0.0f, 6.3f);
        // The lean moves the crown 0.6 to 2.1 m sideways from the foot. With feet at most 19 m
        // out, the crown's centre stays above the 22 m beach.
        const glm::vec3 top = at + glm::vec3(std::sin(yaw) * lean * 6.0f, rng.rangef(5.0f, 8.0f), std::cos(yaw) * lean * 6.0f);
        w.scenery.add(trunk, rod(at, top, 0.22f, 6));
        // Seven fronds at steps of 0.9 rad add up to 6.3, almost exactly one full turn.
        for (int f = 0; f < 7; ++f) w.scenery.add(frond, translated(blade(2.8f, 0.8f, 0.05f, 1.9f, static_cast<float>(f) * 0.9f), top));
        w.scenery.add(kBark, translated(sphere(0.35f, 6, 3), top));
    }
    for (int i = 0; i < 12; ++i) {
        const float yaw = rng.rangef(0.0f, 2.0f * kPi);
        const float d = rng.rangef(40.0f, 75.0f);
        w.scenery.add(glow("Sunset Cloud", {1.0f, 0.55f, 0.55f}, 0.6f), translated(scaled(cloud(rng, 3.0f), {2.0f, 0.4f, 1.0f}), {d * std::sin(yaw), rng.rangef(10.0f, 25.0f), d * std::cos(yaw)}));
    }
    w.walkPoints(kDefaultWalk);
    return w.finish(std::move(floor), skyNode({{1.0f, 0.6f, 0.3f}, {0.95f, 0.45f, 0.4f}, {0.6f, 0.3f, 0.5f}, {0.25f, 0.15f, 0.4f}}));
}

}  // namespace

// The table names the builder functions without calling them, so listing the worlds does not build
// them. Each builder starts from its own fixed seed and shares no generator with the others, so
// changing one world leaves the rest as they are.
std::vector<SceneEntry> worldScenes() {
    const std::string v = "art.scnassets/#VR/";
    return {
        {v + "Desert Dream.scn", desertDream}, {v + "Moon Dream.scn", moonDream},   {v + "Artic Dream.scn", articDream},
        {v + "Sky Dream.scn", skyDream},       {v + "Jungle Dream.scn", jungleDream}, {v + "Purple Dream.scn", purpleDream},
        {v + "City Dream.scn", cityDream},     {v + "Garden Dream.scn", gardenDream}, {v + "Space Dream.scn", spaceDream},
        {v + "Farm Dream.scn", farmDream},     {v + "Sunset Dream.scn", sunsetDream},
    };
}

}  // namespace vantiro::content
