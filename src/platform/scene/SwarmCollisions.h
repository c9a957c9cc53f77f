// Collisions among swarm bodies: dynamic, gravity-free bodies with a sphere
// or a small box, moved only by their nodes (actions, or by hand). Bullet
// would integrate, pair, solve and island every one of them each step; here
// each is a sphere in a uniform hash grid rebuilt every step, and two that
// overlap are pushed apart along the line between their centres, in
// proportion to their inverse masses. Their nodes take the push.
//
// Bullet still holds each swarm body as a kinematic stand-in (SwarmStandIns),
// for what touches it from outside the swarm (bullets, static and kinematic
// bodies); its broadphase box is a loose one kept here, renewed only when the
// body leaves it, so a step does not update tens of thousands of proxies.
#pragma once

#include "platform/foundation/Math.h"

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace vantiro {

class Node;
class PhysicsBody;

class SwarmCollisions {
public:
    struct Member {
        PhysicsBody* body = nullptr;
        // The body's node. A body leaves the world whenever it loses its node
        // or its node leaves the scene, so this holds while it is a member
        // (and saves reaching the node through the body every step).
        Node* node = nullptr;
        Vector3 shapeCenter{0.0f};  // in the node's space
        float radius = 0.0f;       // of the sphere that stands for it among the swarm
        float outerRadius = 0.0f;  // of the sphere around its whole shape (a box's corners)
        float inverseMass = 1.0f;
        // The body's masks, read when it joins (as Bullet reads them).
        std::uint32_t category = 0;
        std::uint32_t collidesWith = 0;
        std::uint32_t testsContactWith = 0;
        Vector3 center{0.0f};       // in the world, as of the last resolve
        Vector3 looseMin{0.0f};     // the broadphase box of its stand-in
        Vector3 looseMax{0.0f};
        void* broadphaseProxy = nullptr;
    };
    using Pair = std::pair<PhysicsBody*, PhysicsBody*>;
    struct ContactBegin {
        Pair pair;
        Vector3 point;
    };

    // How far past its sphere a member's broadphase box reaches.
    static constexpr float kLooseMargin = 0.5f;
    // Bullet keeps a contact until the surfaces are this far apart; so do we.
    static constexpr float kContactBreakingDistance = 0.02f;

    // O(1); the body records its slot. The member starts with a loose box
    // around its node's place.
    Member& add(PhysicsBody& body, const Vector3& shapeCenter, float radius, float outerRadius, float mass);
    void remove(PhysicsBody& body);
    std::size_t size() const { return members_.size(); }
    const Member& member(const PhysicsBody& body) const;
    Member& member(const PhysicsBody& body);

    // Reads every member's centre from its node, pushes overlapping members
    // that collide apart (moving their nodes), appends pairs that began
    // touching and want a report to `begun`, and calls `looseBoxChanged`
    // for each member whose broadphase box had to be renewed.
    void resolve(std::vector<ContactBegin>& begun, const std::function<void(Member&)>& looseBoxChanged);

    // Moves one member and its node (a push from outside the swarm).
    void push(Member& member, const Vector3& offset);

private:
    struct Candidate {
        std::uint32_t a, b;
    };
    // What the candidate search reads of a member, in the grid's order, so
    // that a bucket's members lie side by side.
    struct Sphere {
        Vector3 center;
        float radius;
    };
    void readCenters();
    void buildGrid();
    void findCandidates();
    void separate(std::vector<ContactBegin>& begun);
    void renewLooseBoxes(const std::function<void(Member&)>& looseBoxChanged);
    // True when the member had left its loose box and was given a new one.
    static bool renewLooseBox(Member& member);

    std::vector<Member> members_;
    // The grid, rebuilt each step: members sorted by hashed cell.
    float cellSize_ = 1.0f;
    float largestRadius_ = 0.0f;
    std::vector<std::uint32_t> bucketOfMember_;
    std::vector<std::uint32_t> bucketStart_;
    std::vector<std::uint32_t> sortedMembers_;
    std::vector<std::uint32_t> bucketFill_;
    std::vector<Sphere> sortedSpheres_;
    glm::ivec3 occupiedLow_{0};  // the cells that hold members lie between these
    glm::ivec3 occupiedHigh_{0};
    // Candidate pairs, found in the grid's order, then put in the order of
    // their lower member (each member's own pairs keep the order they were
    // found in), which is the order the push-apart takes them in.
    std::vector<Candidate> found_;
    std::vector<std::uint32_t> candidateStart_;
    std::vector<Candidate> candidates_;
    std::vector<Vector3> movedFrom_;  // by member, for those pushed
    std::vector<std::uint8_t> isMoved_;
    std::set<Pair> touching_;  // pairs that want reports and touch
};

}  // namespace vantiro
