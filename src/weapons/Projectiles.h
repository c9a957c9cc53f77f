// What leaves a weapon and what it can touch: the physics categories of
// bullets, their targets and the trajectory's dots, and the two kinds of
// node. Bullets fly without gravity and bounce off placed decorations;
// agents only hear of a bullet (a contact), they are never pushed by one.
#pragma once

#include "core/ControllerTypes.h"

#include <cstdint>

namespace vantiro {

namespace projectileCategory {
inline constexpr std::uint32_t agent = 1;  // every body made elsewhere keeps the default category
inline constexpr std::uint32_t bullet = 4;
inline constexpr std::uint32_t target = 8;  // placed decorations, made solid when a shot is fired
inline constexpr std::uint32_t trajectory = 16;
}  // namespace projectileCategory

// A sphere of radius 0.015 m with one new default material and a dynamic
// body shaped from it, not pulled by gravity.
NodePtr makeBullet();

// A cyan, constantly lit sphere of radius 0.01 m: a dynamic body that feels
// no gravity and pushes nothing, reporting what it touches but never another dot.
NodePtr makeTrajectoryDot();

// Gives a placed decoration a static body bullets bounce off (once; nodes
// that already have a body keep theirs). Agents pass through it.
void makeTarget(Node& decoration);

}  // namespace vantiro
