// The weapon model: a small blaster held in front of the camera, its barrel
// along -z (where the device looks), with an empty "MUZZLE" node at the
// barrel's open end where bullets start. Sizes in metres.
#include "Palette.h"
#include "SceneCatalogue.h"
#include "Shapes.h"

namespace vantiro::content {

namespace {
using namespace palette;
using namespace shapes;

constexpr float kBarrelEnd = -0.16f;

SceneNode blaster() {
    SceneNode n("Blaster");
    const Material body = matte("Blaster Body", {0.16f, 0.18f, 0.22f}, 0.5f);
    const Material accent = glow("Blaster Coil", {0.2f, 0.9f, 1.0f}, 1.2f);
    n.add(body, boxAt({0.035f, 0.045f, 0.14f}, {0.0f, 0.0f, -0.03f}));
    n.add(body, boxAt({0.03f, 0.075f, 0.035f}, {0.0f, -0.05f, 0.02f}, {-0.3f, 0.0f, 0.0f}));
    n.add(kSteel, rod({0.0f, 0.008f, -0.09f}, {0.0f, 0.008f, kBarrelEnd}, 0.011f, 12));
    for (int i = 0; i < 3; ++i) {
        n.add(accent, translated(rotated(torus(0.014f, 0.003f, 16, 4), 1.5708f, {1.0f, 0.0f, 0.0f}),
                                 {0.0f, 0.008f, -0.1f - 0.02f * static_cast<float>(i)}));
    }
    n.add(kUiRed, boxAt({0.006f, 0.012f, 0.02f}, {0.0f, -0.03f, 0.0f}));
    n.addChild(SceneNode("MUZZLE")).at({0.0f, 0.008f, kBarrelEnd - 0.005f});
    return n;
}

}  // namespace

std::vector<SceneEntry> weaponScenes() {
    return {
        {"art.scnassets/#Weapons/Blaster.scn", [] { return SceneFile{{blaster()}}; }},
    };
}

}  // namespace vantiro::content
