// A node's physical presence. Dynamic bodies are moved by the simulation and
// their nodes follow; static and kinematic bodies follow their nodes.
// Bit masks: a body collides with bodies whose category shares a bit with
// its collisionBitMask; a contact is reported when either body's
// contactTestBitMask shares a bit with the other's category.
#pragma once

#include "platform/foundation/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vantiro {

class Geometry;
class Node;
class PhysicsWorld;
struct BulletBody;

class PhysicsShape {
public:
    enum class Kind { box, sphere };

    static std::shared_ptr<PhysicsShape> box(Vector3 size, Vector3 center = Vector3(0.0f));
    static std::shared_ptr<PhysicsShape> sphere(float radius, Vector3 center = Vector3(0.0f));
    // A sphere for sphere geometry, else the box of its bounds.
    static std::shared_ptr<PhysicsShape> fromGeometry(const Geometry& geometry);
    // The box of the node's subtree bounds, in the node's space.
    static std::shared_ptr<PhysicsShape> fromNode(const Node& node);

    Kind kind() const { return kind_; }
    Vector3 size() const { return size_; }  // box: full extents; sphere: diameter on every axis
    Vector3 center() const { return center_; }

    PhysicsShape(Kind kind, Vector3 size, Vector3 center) : kind_(kind), size_(size), center_(center) {}

private:
    Kind kind_;
    Vector3 size_;
    Vector3 center_;
};

enum class PhysicsBodyType { Dynamic, Static, Kinematic };

class PhysicsBody {
public:
    // Without a shape the body takes its node's subtree bounds when it joins the world.
    static std::shared_ptr<PhysicsBody> make(PhysicsBodyType type, std::shared_ptr<PhysicsShape> shape = nullptr);
    PhysicsBody(PhysicsBodyType type, std::shared_ptr<PhysicsShape> shape);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    // Same settings, no node, not in any world.
    std::shared_ptr<PhysicsBody> copy() const;

    PhysicsBodyType type() const { return type_; }
    const std::shared_ptr<PhysicsShape>& shape() const { return shape_; }
    Node* node() const { return node_; }
    // From being added to a scene's world (it enters the simulation at the next step) until removed.
    bool isInWorld() const { return world_ != nullptr; }
    // In the simulation as one of the swarm (see PhysicsWorld.h): moved by its
    // node, colliding with the swarm through SwarmCollisions.
    bool inSwarm() const { return swarmSlot_ != static_cast<std::size_t>(-1); }

    // Settings are read when the body joins a world; change them before that.
    float mass = 1.0f;  // dynamic bodies only
    bool affectedByGravity = true;
    float friction = 0.5f;
    float restitution = 0.5f;
    std::uint32_t categoryBitMask = 1;
    std::uint32_t collisionBitMask = 0xFFFFFFFFu;
    std::uint32_t contactTestBitMask = 0;

    // A force acts during the next update; an impulse changes velocity at once.
    void applyForce(const Vector3& force, bool impulse);
    Vector3 velocity() const;
    void setVelocity(const Vector3& velocity);

private:
    friend class PhysicsWorld;
    friend class Node;
    friend class SwarmCollisions;

    PhysicsBodyType type_;
    std::shared_ptr<PhysicsShape> shape_;
    Node* node_ = nullptr;
    std::unique_ptr<BulletBody> bullet_;  // while in the simulation
    PhysicsWorld* world_ = nullptr;
    std::size_t worldSlot_ = 0;    // index in the world's body list
    std::size_t waitingSlot_ = 0;  // index in the world's waiting list, while waiting
    // In the simulation, a body is either simulated by Bullet (and listed
    // there) or one of the swarm (SwarmCollisions), never both.
    std::size_t simulatedSlot_ = 0;
    std::size_t swarmSlot_ = static_cast<std::size_t>(-1);
    Vector3 pendingForce_{0.0f};
    Vector3 pendingImpulse_{0.0f};
    Vector3 pendingVelocity_{0.0f};
    bool hasPendingVelocity_ = false;
};

}  // namespace vantiro
