// How two bodies' bit masks decide what happens between them, shared by the
// Bullet side of the world and the swarm's own collisions.
#pragma once

#include "PhysicsBody.h"

namespace vantiro {

inline bool bodiesCollide(const PhysicsBody& a, const PhysicsBody& b) {
    return (a.categoryBitMask & b.collisionBitMask) != 0 && (b.categoryBitMask & a.collisionBitMask) != 0;
}

inline bool bodiesReportContact(const PhysicsBody& a, const PhysicsBody& b) {
    return (a.categoryBitMask & b.contactTestBitMask) != 0 || (b.categoryBitMask & a.contactTestBitMask) != 0;
}

}  // namespace vantiro
