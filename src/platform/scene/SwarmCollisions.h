// Collisions among swarm bodies: dynamic, gravity-free bodies with a sphere
// or a small box, moved only by their nodes (actions, or by hand). Bullet
// would integrate, pair, solve and island every one of them each step; here
// each is a sphere in a grid rebuilt every step (SwarmGrid), and two that
// overlap are pushed apart along the line between their centres, in
// proportion to their inverse masses. Their nodes take the push.
//
// Bullet still holds each swarm body as a kinematic stand-in (SwarmStandIns),
// for what touches it from outside the swarm (bullets, static and kinematic
// bodies); its broadphase box is a loose one kept here, renewed only when the
// body leaves it, so a step does not update tens of thousands of proxies.
#pragma once

#include "SwarmGrid.h"
#include "SwarmThreading.h"
#include "SwarmWorker.h"
#include "platform/foundation/Math.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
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
        // The body's node and the node's parent. A body leaves the world
        // whenever it loses its node or its node leaves the scene (which a
        // node does on its way to another parent), so these hold while it is
        // a member (and save reaching the node through the body every step).
        Node* node = nullptr;
        const Node* parent = nullptr;
        Vector3 shapeCenter{0.0f};  // in the node's space
        float outerRadius = 0.0f;   // of the sphere around its whole shape (a box's corners)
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
    // for each member whose broadphase box had to be renewed. A split step
    // does the push-apart, the reports and the loose boxes on the worker (in
    // the same order), while this thread moves the nodes.
    void resolve(std::vector<ContactBegin>& begun, const std::function<void(Member&)>& looseBoxChanged,
                 const SwarmThreading& threading = {});

    // Moves one member and its node (a push from outside the swarm).
    void push(const PhysicsBody& body, const Vector3& offset);

private:
    // What the push-apart reads of a member besides its centre, packed.
    struct Response {
        float inverseMass = 1.0f;
        // The body's masks, read when it joins (as Bullet reads them).
        std::uint32_t category = 0;
        std::uint32_t collidesWith = 0;
        std::uint32_t testsContactWith = 0;
    };
    void readCenters(SwarmWorker* worker);
    void separateAndMoveNodes(std::vector<ContactBegin>& begun, const std::function<void(Member&)>& looseBoxChanged, SwarmWorker* worker);
    // Pushes overlapping members apart, telling `settled` how many members
    // from the first on have their final centres as it goes.
    void separate(std::vector<ContactBegin>& begun, std::atomic<std::size_t>& settled);
    // Moves the pushed members' nodes, each once `settled` has passed it.
    void moveNodes(const std::atomic<std::size_t>& settled);
    void renewLooseBoxes(const std::function<void(Member&)>& looseBoxChanged);
    // True when the member had left its loose box and was given a new one.
    static bool renewLooseBox(Member& member, const Vector3& center);

    // By member: the records, and what each step reads of every member.
    std::vector<Member> members_;
    std::vector<Vector3> centers_;  // in the world, as of the last resolve
    std::vector<float> radii_;      // of the spheres that stand for them among the swarm
    std::vector<Response> responses_;

    HalfVector<std::uint32_t> uncached_[2];  // members whose nodes' world matrices wait to be computed
    SwarmGrid grid_;
    std::unique_ptr<SwarmWorker> worker_;  // started the first time a step splits
    std::vector<SwarmGrid::Pair> candidates_;  // the order the push-apart takes them in
    std::vector<Vector3> movedFrom_;           // by member, for those pushed
    std::vector<std::uint8_t> isMoved_;
    std::set<Pair> touching_;  // pairs that want reports and touch
};

}  // namespace vantiro
