// The scene's rigid-body simulation (Bullet). The scene steps it in fixed
// substeps during update(now) and keeps bodies and nodes in step; contact
// begins are gathered during the step and reported after it, once per
// touching pair until the pair separates.
//
// A body added to the world waits until the next step to enter the
// simulation, so it starts from wherever its node has been placed by then
// (nodes are usually added first and positioned after), with the node's
// scale at that time baked into its shape.
//
// Dynamic, gravity-free bodies with a sphere or a small box and no velocity
// of their own (agents that actions move) join as swarm bodies: they collide
// with each other through SwarmCollisions, not Bullet's dynamics, and are
// kinematic in Bullet for everything else. A force, an impulse or a velocity
// given to one makes it an ordinary dynamic body from then on.
#pragma once

#include "SwarmThreading.h"
#include "platform/foundation/Math.h"

#include <functional>
#include <memory>
#include <vector>

namespace vantiro {

class Node;
class PhysicsBody;
class Scene;

struct PhysicsContact {
    std::shared_ptr<Node> nodeA;
    std::shared_ptr<Node> nodeB;
    Vector3 contactPoint{0.0f};
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity() const;
    void setGravity(const Vector3& gravity);
    void setContactBeginHandler(std::function<void(const PhysicsContact&)> handler) { onContactBegin_ = std::move(handler); }

    double fixedTimeStep = 1.0 / 60.0;
    int maxSubSteps = 8;
    SwarmThreading swarmThreading;

    // Bodies in the world, those waiting for the next step included.
    std::size_t bodyCount() const { return bodies_.size(); }

    struct Impl;  // Bullet objects; defined in PhysicsWorld.cpp

private:
    friend class Scene;
    friend class PhysicsBody;

    // Both O(1) on this side: bodies know their slots in the lists below.
    void addBody(Node& node);
    void removeBody(PhysicsBody& body);
    void joinWaitingBodies();
    void join(PhysicsBody& body, bool mayJoinSwarm = true);
    void leaveSwarm(PhysicsBody& body);
    void pushSwarmOutOfObstacles();
    void step(double now);
    void syncToBodies();
    void syncFromBodies();
    void reportContacts();

    std::unique_ptr<Impl> impl_;
    std::vector<PhysicsBody*> bodies_;   // every body in the world, in no particular order
    std::vector<PhysicsBody*> waiting_;  // added, not yet in the simulation
    std::vector<PhysicsBody*> simulated_;  // in the simulation and not of the swarm
    std::function<void(const PhysicsContact&)> onContactBegin_;
    double lastTime_ = -1.0;
    bool started_ = false;
};

}  // namespace vantiro
