// How two bodies' bit masks decide what happens between them, shared by the
// Bullet side of the world and the swarm's own collisions.
#pragma once

#include "PhysicsBody.h"

#include <cstdint>

namespace vantiro {

inline bool masksCollide(std::uint32_t categoryA, std::uint32_t collisionA, std::uint32_t categoryB, std::uint32_t collisionB) {
    return (categoryA & collisionB) != 0 && (categoryB & collisionA) != 0;
}

inline bool masksReportContact(std::uint32_t categoryA, std::uint32_t contactTestA, std::uint32_t categoryB,
                               std::uint32_t contactTestB) {
    return (categoryA & contactTestB) != 0 || (categoryB & contactTestA) != 0;
}

inline bool bodiesCollide(const PhysicsBody& a, const PhysicsBody& b) {
    return masksCollide(a.categoryBitMask, a.collisionBitMask, b.categoryBitMask, b.collisionBitMask);
}

inline bool bodiesReportContact(const PhysicsBody& a, const PhysicsBody& b) {
    return masksReportContact(a.categoryBitMask, a.contactTestBitMask, b.categoryBitMask, b.contactTestBitMask);
}

}  // namespace vantiro
