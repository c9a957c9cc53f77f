// The wand's trajectory frame (35 dots placed, their bodies moved and
// stepped) and a physics frame with 500 bullets in flight, in a full
// controller over the living room. Run from the build folder so the
// weapon's model is found.
#include "../support/ControllerSandbox.h"
#include "weapons/Weapons.h"

#include "platform/scene/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace vantiro {
namespace {

std::size_t nodesUnder(const Node& root) {
    std::size_t count = 0;
    root.enumerateChildNodes([&](const std::shared_ptr<Node>&, bool&) { ++count; });
    return count;
}

// One frame of the wand with the trajectory on: the centre hit, 35 dots
// placed, and the scene's update that moves their bodies and steps physics.
// The device sways so every frame moves every dot.
void BM_TrajectoryFrame(benchmark::State& state) {
    Sandbox box(microapps::Wand);
    Weapons(*box.vc).setTrajectoryEnabled(true);
    Scene& scene = box.platform->scene();
    double now = box.platform->runLoop().now();
    const NodePtr& camera = box.platform->cameraNode();
    std::size_t nodes = 0, bodies = 0;
    int frame = 0;
    for (auto _ : state) {
        camera->setEulerAngles(Vector3(0.0f, 0.2f * std::sin(0.05f * static_cast<float>(frame++)), 0.0f));
        Weapons(*box.vc).updateTrajectory();
        now += 1.0 / 60.0;
        scene.update(now);
        if (frame == 2) {
            nodes = nodesUnder(*scene.rootNode());
            bodies = scene.physicsWorld().bodyCount();
        } else if (frame > 2 && (nodesUnder(*scene.rootNode()) != nodes || scene.physicsWorld().bodyCount() != bodies)) {
            state.SkipWithError("the node or body count changed between frames");
            break;
        }
    }
    state.counters["dots"] = static_cast<double>(box.vc->weapons.trajectoryNodes.size());
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["bodies"] = static_cast<double>(bodies);
}
BENCHMARK(BM_TrajectoryFrame)->Unit(benchmark::kMillisecond);

// One scene update (physics stepped one frame) with 500 live bullets.
void BM_PhysicsStepWith500Bullets(benchmark::State& state) {
    Sandbox box(microapps::Home);
    Weapons weapons(*box.vc);
    weapons.equip(Weapons::makeWeapon(*box.vc, "Blaster", 500, 500, 0, 1.5, 0.25, weaponType::Gun),
                  weaponPosition::Right);
    const NodePtr& camera = box.platform->cameraNode();
    for (int shot = 0; shot < 500; ++shot) {
        // A fan of shots around the room, so the bullets do not share one path.
        camera->setEulerAngles(Vector3(0.3f * std::sin(0.7f * static_cast<float>(shot)), 0.0125f * static_cast<float>(shot), 0.0f));
        weapons.useWeaponInRightHand();
    }
    Scene& scene = box.platform->scene();
    double now = box.platform->runLoop().now();
    now += 1.0 / 60.0;
    scene.update(now);  // the bullets join the simulation
    for (auto _ : state) {
        now += 1.0 / 60.0;
        scene.update(now);
    }
    state.counters["bullets"] = static_cast<double>(box.vc->weapons.bullets.size());
    state.counters["bodies"] = static_cast<double>(scene.physicsWorld().bodyCount());
}
BENCHMARK(BM_PhysicsStepWith500Bullets)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantiro
