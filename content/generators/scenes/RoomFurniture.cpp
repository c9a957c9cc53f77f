// The furniture of the simulated rooms (content/rooms/*.json "props"): the
// living room's coffee table, sofa, shelf, potted plant, rug and window; the
// office's desk, chair and monitor; the garden's table, bench, cacti and
// rocks. Each model stands on y = 0 at its real size in metres, front along
// +z; the room file turns it and fits it into its box.
//
// Materials are named after the camera pass's procedural patterns ("wood",
// "fabric", ...): the simulated session reads the name as the part's pattern
// and the base colour as its colour. A model whose top is a detectable plane
// (tables, desks, the bench) has one flat board as its highest part, covering
// its whole footprint.
#include "Palette.h"
#include "SceneCatalogue.h"
#include "Shapes.h"

namespace vantiro::content {

namespace {
using namespace palette;
using namespace shapes;

Material pattern(const std::string& name, glm::vec3 rgb) { return matte(name, rgb); }

const Material kWalnut = pattern("wood", {0.30f, 0.18f, 0.10f});
const Material kOak = pattern("wood", {0.62f, 0.45f, 0.28f});
const Material kSofaFabric = pattern("fabric", {0.22f, 0.32f, 0.45f});
const Material kCushion = pattern("fabric", {0.22f, 0.32f, 0.45f});
const Material kBooks = pattern("books", {0.45f, 0.16f, 0.10f});
const Material kTerracotta = pattern("terracotta", {0.62f, 0.28f, 0.15f});
const Material kPotSoil = pattern("soil", {0.20f, 0.13f, 0.08f});
const Material kLeaf = pattern("leaves", {0.16f, 0.42f, 0.14f});
const Material kRug = pattern("rug", {0.55f, 0.12f, 0.10f});
const Material kFrame = pattern("paint", {0.92f, 0.92f, 0.90f});
const Material kDaylight = pattern("daylight", {0.80f, 0.90f, 1.00f});
const Material kDeskTop = pattern("wood", {0.69f, 0.54f, 0.37f});
const Material kMetal = pattern("metal", {0.55f, 0.57f, 0.60f});
const Material kDarkPlastic = pattern("plastic", {0.06f, 0.06f, 0.07f});
const Material kScreen = pattern("screen", {0.10f, 0.11f, 0.13f});
const Material kChairFabric = pattern("fabric", {0.10f, 0.10f, 0.12f});
const Material kTeak = pattern("slats", {0.60f, 0.45f, 0.30f});
const Material kCactus = pattern("cactus", {0.34f, 0.52f, 0.30f});  // sage, lighter than the hedge behind it
const Material kStone = pattern("stone", {0.50f, 0.47f, 0.43f});

SceneFile single(SceneNode node) { return SceneFile{{std::move(node)}}; }

// Four square legs under a board of `size`, inset by `inset`; the board's top
// is the model's top.
void legsAndBoard(SceneNode& n, const Material& material, const glm::vec3& size, float board, float leg, float inset) {
    n.add(material, boxAt({size.x, board, size.z}, {0.0f, size.y - board * 0.5f, 0.0f}));
    const float legHeight = size.y - board;
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sz : {-1.0f, 1.0f}) {
            const glm::vec3 at(sx * (size.x * 0.5f - inset - leg * 0.5f), legHeight * 0.5f, sz * (size.z * 0.5f - inset - leg * 0.5f));
            n.add(material, boxAt({leg, legHeight, leg}, at));
        }
    }
}

SceneNode coffeeTable() {
    SceneNode n("Coffee Table");
    const glm::vec3 size(1.0f, 0.4f, 0.6f);
    legsAndBoard(n, kWalnut, size, 0.04f, 0.05f, 0.04f);
    // An apron under the board and a low shelf between the legs.
    n.add(kWalnut, boxAt({size.x - 0.1f, 0.06f, size.z - 0.1f}, {0.0f, size.y - 0.07f, 0.0f}));
    n.add(kWalnut, boxAt({size.x - 0.16f, 0.02f, size.z - 0.16f}, {0.0f, 0.1f, 0.0f}));
    return n;
}

SceneNode sofa() {
    SceneNode n("Sofa");
    const float width = 2.0f, depth = 0.9f;
    n.add(kSofaFabric, boxAt({width, 0.25f, depth}, {0.0f, 0.22f, 0.0f}));                      // base
    n.add(kSofaFabric, boxAt({width, 0.55f, 0.2f}, {0.0f, 0.62f, -depth * 0.5f + 0.1f}));       // back
    for (const float side : {-1.0f, 1.0f}) {
        n.add(kSofaFabric, boxAt({0.18f, 0.32f, depth}, {side * (width * 0.5f - 0.09f), 0.5f, 0.0f}));  // arms
    }
    for (int i = 0; i < 3; ++i) {  // seat and back cushions
        const float x = (static_cast<float>(i) - 1.0f) * 0.54f;
        n.add(kCushion, boxAt({0.52f, 0.12f, 0.66f}, {x, 0.405f, 0.1f}));
        n.add(kCushion, transformed(box({0.5f, 0.42f, 0.12f}), trs({x, 0.68f, -depth * 0.5f + 0.27f}, {-0.18f, 0.0f, 0.0f})));
    }
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sz : {-1.0f, 1.0f}) n.add(kOak, boxAt({0.06f, 0.1f, 0.06f}, {sx * (width * 0.5f - 0.08f), 0.05f, sz * (depth * 0.5f - 0.08f)}));
    }
    return n;
}

SceneNode shelf() {
    SceneNode n("Shelf");
    const glm::vec3 size(0.9f, 1.8f, 0.35f);
    const float board = 0.025f;
    for (const float side : {-1.0f, 1.0f}) n.add(kOak, boxAt({board, size.y, size.z}, {side * (size.x - board) * 0.5f, size.y * 0.5f, 0.0f}));
    n.add(kOak, boxAt({size.x, size.y, 0.01f}, {0.0f, size.y * 0.5f, -size.z * 0.5f + 0.005f}));  // back panel
    const int shelves = 5;
    for (int i = 0; i < shelves; ++i) {
        const float y = 0.05f + static_cast<float>(i) * (size.y - 0.05f - board) / static_cast<float>(shelves - 1);
        n.add(kOak, boxAt({size.x - 2.0f * board, board, size.z - 0.01f}, {0.0f, y + board * 0.5f, 0.005f}));
        // A row of books on every shelf but the top, leaning less than the next.
        if (i < shelves - 1) n.add(kBooks, boxAt({size.x - 0.12f, 0.3f, 0.24f}, {-0.02f, y + board + 0.15f, -0.02f}));
    }
    return n;
}

SceneNode pottedPlant() {
    SceneNode n("Potted Plant");
    n.add(kTerracotta, frustum(0.16f, 0.2f, 0.32f, 16));
    n.add(kTerracotta, translated(cylinder(0.215f, 0.04f, 16), {0.0f, 0.3f, 0.0f}));  // the rim
    n.add(kPotSoil, translated(disc(0.19f, 16), {0.0f, 0.335f, 0.0f}));
    Rng rng(23);
    for (int i = 0; i < 14; ++i) {
        const float yaw = static_cast<float>(i) * 2.39996f;  // golden angle: leaves spread evenly
        const float tilt = 0.25f + 0.6f * static_cast<float>(i % 4) / 3.0f;
        n.add(kLeaf, translated(blade(rng.rangef(0.4f, 0.58f), 0.14f, 0.015f, tilt, yaw), {0.0f, 0.33f, 0.0f}));
    }
    return n;
}

SceneNode rug() {
    SceneNode n("Rug");
    n.add(kRug, boxAt({2.0f, 0.008f, 1.4f}, {0.0f, 0.004f, 0.0f}));
    return n;
}

// A window seen from inside: frame, sill and four panes of daylight; front +z.
SceneNode window() {
    SceneNode n("Window");
    const float w = 1.4f, h = 1.4f, frame = 0.07f;
    n.add(kDaylight, boxAt({w - frame, h - frame, 0.01f}, {0.0f, h * 0.5f, 0.0f}));
    n.add(kFrame, boxAt({w, frame, 0.06f}, {0.0f, frame * 0.5f, 0.02f}));
    n.add(kFrame, boxAt({w, frame, 0.06f}, {0.0f, h - frame * 0.5f, 0.02f}));
    n.add(kFrame, boxAt({frame, h, 0.06f}, {-(w - frame) * 0.5f, h * 0.5f, 0.02f}));
    n.add(kFrame, boxAt({frame, h, 0.06f}, {(w - frame) * 0.5f, h * 0.5f, 0.02f}));
    n.add(kFrame, boxAt({0.04f, h, 0.04f}, {0.0f, h * 0.5f, 0.02f}));      // mullion
    n.add(kFrame, boxAt({w, 0.04f, 0.04f}, {0.0f, h * 0.55f, 0.02f}));     // transom
    n.add(kFrame, boxAt({w + 0.1f, 0.03f, 0.14f}, {0.0f, -0.015f, 0.07f}));  // sill
    return n;
}

SceneNode desk() {
    SceneNode n("Desk");
    const glm::vec3 size(1.6f, 0.75f, 0.7f);
    n.add(kDeskTop, boxAt({size.x, 0.03f, size.z}, {0.0f, size.y - 0.015f, 0.0f}));
    // Two metal frames (a leg pair each side) and a modesty panel.
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * (size.x * 0.5f - 0.06f);
        for (const float sz : {-1.0f, 1.0f}) n.add(kMetal, boxAt({0.04f, size.y - 0.03f, 0.04f}, {x, (size.y - 0.03f) * 0.5f, sz * (size.z * 0.5f - 0.05f)}));
        n.add(kMetal, boxAt({0.04f, 0.04f, size.z - 0.1f}, {x, 0.02f, 0.0f}));
        n.add(kMetal, boxAt({0.04f, 0.04f, size.z - 0.1f}, {x, size.y - 0.05f, 0.0f}));
    }
    n.add(kDeskTop, boxAt({size.x - 0.2f, 0.35f, 0.015f}, {0.0f, size.y - 0.25f, -size.z * 0.5f + 0.06f}));
    // A drawer unit under the right end.
    n.add(kDeskTop, boxAt({0.4f, 0.5f, 0.55f}, {size.x * 0.5f - 0.32f, 0.45f, 0.0f}));
    return n;
}

SceneNode officeChair() {
    SceneNode n("Office Chair");
    n.add(kChairFabric, boxAt({0.48f, 0.08f, 0.46f}, {0.0f, 0.48f, 0.0f}));                                     // seat
    n.add(kChairFabric, transformed(box({0.46f, 0.5f, 0.06f}), trs({0.0f, 0.78f, -0.22f}, {-0.12f, 0.0f, 0.0f})));  // back
    n.add(kMetal, translated(cylinder(0.03f, 0.4f, 8), {0.0f, 0.06f, 0.0f}));                                    // gas lift
    for (int i = 0; i < 5; ++i) {  // the star base and its castors
        const float a = static_cast<float>(i) * 2.0f * kPi / 5.0f;
        const glm::vec3 foot(0.3f * std::sin(a), 0.06f, 0.3f * std::cos(a));
        n.add(kDarkPlastic, rod({0.0f, 0.08f, 0.0f}, foot, 0.02f));
        n.add(kDarkPlastic, translated(sphere(0.03f, 6, 3), foot - glm::vec3(0.0f, 0.03f, 0.0f)));
    }
    for (const float side : {-1.0f, 1.0f}) {  // armrests
        n.add(kDarkPlastic, boxAt({0.03f, 0.2f, 0.03f}, {side * 0.25f, 0.6f, 0.0f}));
        n.add(kDarkPlastic, boxAt({0.06f, 0.03f, 0.28f}, {side * 0.25f, 0.7f, 0.02f}));
    }
    return n;
}

// A flat panel on a foot; as deep as the panel, so it fits the room's old box.
SceneNode monitor() {
    SceneNode n("Monitor");
    n.add(kDarkPlastic, boxAt({0.6f, 0.34f, 0.02f}, {0.0f, 0.23f, 0.0f}));
    n.add(kScreen, boxAt({0.56f, 0.3f, 0.004f}, {0.0f, 0.23f, 0.011f}));
    n.add(kDarkPlastic, boxAt({0.06f, 0.1f, 0.02f}, {0.0f, 0.05f, -0.005f}));
    n.add(kDarkPlastic, boxAt({0.24f, 0.015f, 0.05f}, {0.0f, 0.0075f, 0.0f}));
    return n;
}

SceneNode gardenTable() {
    SceneNode n("Garden Table");
    legsAndBoard(n, kTeak, {1.2f, 0.7f, 0.8f}, 0.035f, 0.06f, 0.05f);
    return n;
}

SceneNode bench() {
    SceneNode n("Bench");
    const glm::vec3 size(1.4f, 0.45f, 0.4f);
    n.add(kTeak, boxAt({size.x, 0.04f, size.z}, {0.0f, size.y - 0.02f, 0.0f}));
    for (const float side : {-1.0f, 1.0f}) {
        n.add(kStone, boxAt({0.12f, size.y - 0.04f, size.z - 0.04f}, {side * (size.x * 0.5f - 0.2f), (size.y - 0.04f) * 0.5f, 0.0f}));
    }
    return n;
}

// A columnar cactus with `arms` raised arms, ribbed.
SceneNode cactus(const std::string& name, float height, int arms, std::uint64_t seed) {
    SceneNode n(name);
    Rng rng(seed);
    const float r = 0.09f * height;
    n.add(kCactus, ribbed(lathe({{0.0f, 0.0f}, {r, 0.0f}, {r, height * 0.85f}, {r * 0.7f, height * 0.96f}, {0.0f, height}}, 14), 9, r * 0.12f));
    for (int a = 0; a < arms; ++a) {
        // Arms to the sides, so the front shows the cactus's outline.
        const float yaw = kPi * 0.5f + static_cast<float>(a) * kPi + rng.rangef(-0.25f, 0.25f);
        const glm::vec3 out(std::sin(yaw), 0.0f, std::cos(yaw));
        const float y = height * rng.rangef(0.3f, 0.5f);
        const float reach = r * 2.2f;
        const float ar = r * 0.65f;
        const glm::vec3 elbow = out * reach + glm::vec3(0.0f, y + ar, 0.0f);
        n.add(kCactus, rod(out * (r * 0.5f) + glm::vec3(0.0f, y, 0.0f), elbow, ar, 10));
        n.add(kCactus, translated(sphere(ar, 10, 5), elbow));
        n.add(kCactus, translated(ribbed(lathe({{ar, 0.0f}, {ar, height * 0.3f}, {ar * 0.6f, height * 0.34f}, {0.0f, height * 0.35f}}, 10), 7, ar * 0.12f), elbow));
    }
    return n;
}

SceneNode barrelCactus() {
    SceneNode n("Barrel Cactus");
    n.add(kCactus, ribbed(lathe({{0.0f, 0.0f}, {0.2f, 0.0f}, {0.25f, 0.15f}, {0.22f, 0.32f}, {0.1f, 0.4f}, {0.0f, 0.41f}}, 20), 14, 0.02f));
    return n;
}

SceneNode rocks() {
    SceneNode n("Rocks");
    n.add(kStone, transformed(lumpy(0.35f, 10, 6, 0.18f, 41), trs({0.0f, 0.2f, 0.0f}, glm::vec3(0.0f), {1.3f, 0.6f, 1.0f})));
    n.add(kStone, transformed(lumpy(0.2f, 8, 5, 0.2f, 42), trs({0.5f, 0.12f, 0.25f}, glm::vec3(0.0f), {1.0f, 0.65f, 1.1f})));
    n.add(kStone, transformed(lumpy(0.14f, 7, 4, 0.2f, 43), trs({-0.45f, 0.08f, 0.3f}, glm::vec3(0.0f), {1.1f, 0.6f, 0.9f})));
    return n;
}

}  // namespace

std::vector<SceneEntry> roomFurnitureScenes() {
    return {
        {"rooms/props/coffee-table", [] { return single(coffeeTable()); }},
        {"rooms/props/sofa", [] { return single(sofa()); }},
        {"rooms/props/shelf", [] { return single(shelf()); }},
        {"rooms/props/potted-plant", [] { return single(pottedPlant()); }},
        {"rooms/props/rug", [] { return single(rug()); }},
        {"rooms/props/window", [] { return single(window()); }},
        {"rooms/props/desk", [] { return single(desk()); }},
        {"rooms/props/office-chair", [] { return single(officeChair()); }},
        {"rooms/props/monitor", [] { return single(monitor()); }},
        {"rooms/props/garden-table", [] { return single(gardenTable()); }},
        {"rooms/props/bench", [] { return single(bench()); }},
        {"rooms/props/tall-cactus", [] { return single(cactus("Tall Cactus", 1.6f, 2, 7)); }},
        {"rooms/props/small-cactus", [] { return single(cactus("Small Cactus", 0.8f, 1, 9)); }},
        {"rooms/props/barrel-cactus", [] { return single(barrelCactus()); }},
        {"rooms/props/rocks", [] { return single(rocks()); }},
    };
}

}  // namespace vantiro::content
