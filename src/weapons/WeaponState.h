// The weapons' state: the bag (which nothing fills), what each hand holds,
// and the nodes of the lasers and the trajectory preview.
#pragma once

#include "core/ControllerTypes.h"
#include "core/FieldTable.h"

#include <memory>
#include <vector>

namespace vantiro {

// Defined with the weapons themselves; the controller only holds them.
struct Weapon;
class Timer;

// A bullet in flight and when it left the muzzle (run-loop seconds).
struct LiveBullet {
    NodePtr node;
    double firedAt = 0.0;
};

struct WeaponState {
    std::vector<std::shared_ptr<Weapon>> weaponsBag;
    std::shared_ptr<Weapon> weaponInLeftHand, weaponInRightHand;
    std::vector<NodePtr> laserNodes, trajectoryNodes;
    bool trajectoryEnabled = false;
    NodePtr trajectoryIntersection = Node::make();
    // Bullets still flying, and the timer that retires them (runs only while there are some).
    std::vector<LiveBullet> bullets;
    std::shared_ptr<Timer> bulletTimer;

    static constexpr auto fields() {
        using S = WeaponState;
        return std::tuple{VANTIRO_FIELD(S, weaponsBag),      VANTIRO_FIELD(S, weaponInLeftHand),
                          VANTIRO_FIELD(S, weaponInRightHand), VANTIRO_FIELD(S, laserNodes),
                          VANTIRO_FIELD(S, trajectoryNodes), VANTIRO_FIELD(S, trajectoryEnabled),
                          VANTIRO_FIELD(S, trajectoryIntersection), VANTIRO_FIELD(S, bullets)};
    }
};

}  // namespace vantiro
