// Map: Bullet objects per body (BulletBody) -> PhysicsShape/PhysicsBody
// methods -> world setup -> adding, joining and removing bodies -> stepping,
// syncing and contact detection.
#include "PhysicsWorld.h"

#include "Geometry.h"
#include "Node.h"
#include "PhysicsBody.h"
#include "PhysicsMasks.h"
#include "Scene.h"
#include "SwarmCollisions.h"
#include "SwarmStandIns.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <set>

namespace vantiro {
namespace {

// Takes the body at `slot` out of a list whose members record their slot in it, by
// moving the last member into its place.
void removeFromSlotList(std::vector<PhysicsBody*>& list, std::size_t slot, std::size_t PhysicsBody::*slotOf) {
    PhysicsBody* last = list.back();
    list[slot] = last;
    last->*slotOf = slot;
    list.pop_back();
}

btVector3 toBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

btTransform bodyFrameOf(const Node& node) {
    const Vector3 position = node.worldPosition();
    const Quaternion rotation = node.worldOrientation();
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), toBullet(position));
}

Vector3 worldScaleOf(const Node& node) {
    const Matrix4& world = node.worldTransform();
    return {glm::length(Vector3(world[0])), glm::length(Vector3(world[1])), glm::length(Vector3(world[2]))};
}

}  // namespace

// The Bullet side of one body; removes itself from its world (or, for a
// swarm body, from the stand-ins) when dropped.
struct BulletBody {
    std::unique_ptr<btCollisionShape> primitive;
    std::unique_ptr<btCompoundShape> compound;  // when the shape is off the node's origin
    std::unique_ptr<btRigidBody> body;
    btDiscreteDynamicsWorld* world = nullptr;
    SwarmStandIns* standIns = nullptr;
    // An ordinary body's broadphase box when it was last paired with the
    // swarm's stand-ins; empty until then.
    btVector3 pairedWithSwarmMin{1, 1, 1};
    btVector3 pairedWithSwarmMax{-1, -1, -1};
    Matrix4 lastSynced{0.0f};  // node world transform after the last sync
    // The body's frame when it last agreed with its node (joined, moved by
    // hand or written back): a step that leaves it there has nothing to
    // give the node, which then keeps its transform and its clean subtree.
    btTransform agreedFrame = btTransform::getIdentity();

    ~BulletBody() {
        if (standIns && body) standIns->remove(body->getBroadphaseHandle());
        else if (world && body) world->removeRigidBody(body.get());
    }
};

// ---------------------------------------------------------------- shapes and bodies

std::shared_ptr<PhysicsShape> PhysicsShape::box(Vector3 size, Vector3 center) {
    return std::make_shared<PhysicsShape>(Kind::box, glm::abs(size), center);
}

std::shared_ptr<PhysicsShape> PhysicsShape::sphere(float radius, Vector3 center) {
    return std::make_shared<PhysicsShape>(Kind::sphere, Vector3(2.0f * std::abs(radius)), center);
}

std::shared_ptr<PhysicsShape> PhysicsShape::fromGeometry(const Geometry& geometry) {
    if (geometry.kind() == GeometryKind::sphere) return sphere(geometry.dimensions().x);
    const BoundingBox& bounds = geometry.boundingBox();
    return box(bounds.size(), bounds.center());
}

std::shared_ptr<PhysicsShape> PhysicsShape::fromNode(const Node& node) {
    if (node.geometry() && node.childNodes().empty()) return fromGeometry(*node.geometry());
    const BoundingBox bounds = node.boundingBox();
    return box(bounds.size(), bounds.center());
}

std::shared_ptr<PhysicsBody> PhysicsBody::make(PhysicsBodyType type, std::shared_ptr<PhysicsShape> shape) {
    return std::make_shared<PhysicsBody>(type, std::move(shape));
}

PhysicsBody::PhysicsBody(PhysicsBodyType type, std::shared_ptr<PhysicsShape> shape)
    : mass(type == PhysicsBodyType::Dynamic ? 1.0f : 0.0f), type_(type), shape_(std::move(shape)) {}

PhysicsBody::~PhysicsBody() = default;

std::shared_ptr<PhysicsBody> PhysicsBody::copy() const {
    auto body = make(type_, shape_);
    body->mass = mass;
    body->affectedByGravity = affectedByGravity;
    body->friction = friction;
    body->restitution = restitution;
    body->categoryBitMask = categoryBitMask;
    body->collisionBitMask = collisionBitMask;
    body->contactTestBitMask = contactTestBitMask;
    return body;
}

void PhysicsBody::applyForce(const Vector3& force, bool impulse) {
    if (inSwarm()) world_->leaveSwarm(*this);
    if (impulse && bullet_) {
        bullet_->body->activate(true);
        bullet_->body->applyCentralImpulse(toBullet(force));
    } else if (impulse) {
        pendingImpulse_ += force;
    } else {
        pendingForce_ += force;
    }
}

Vector3 PhysicsBody::velocity() const {
    return bullet_ ? fromBullet(bullet_->body->getLinearVelocity()) : pendingVelocity_;
}

void PhysicsBody::setVelocity(const Vector3& velocity) {
    if (inSwarm()) world_->leaveSwarm(*this);
    if (bullet_) {
        bullet_->body->activate(true);
        bullet_->body->setLinearVelocity(toBullet(velocity));
    } else {
        pendingVelocity_ = velocity;
        hasPendingVelocity_ = true;
    }
}

// ---------------------------------------------------------------- world

namespace {

const PhysicsBody* bodyOf(const btCollisionObject* object) {
    return object ? static_cast<const PhysicsBody*>(object->getUserPointer()) : nullptr;
}

// Two bodies are paired when they collide or when either one reports
// contacts with the other's category, so a body that only tests for
// contacts still hears of what it touches. Two swarm bodies are never
// paired here: SwarmCollisions handles them.
struct MaskedPairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const PhysicsBody* a = bodyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const PhysicsBody* b = bodyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        if (!a || !b) {
            return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                   (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
        }
        if (a->inSwarm() && b->inSwarm()) return false;
        return bodiesCollide(*a, *b) || bodiesReportContact(*a, *b);
    }
};

// ... and push each other only when they collide.
class MaskedDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsResponse(const btCollisionObject* body0, const btCollisionObject* body1) override {
        if (!btCollisionDispatcher::needsResponse(body0, body1)) return false;
        const PhysicsBody* a = bodyOf(body0);
        const PhysicsBody* b = bodyOf(body1);
        return !a || !b || bodiesCollide(*a, *b);
    }
};

// Bullet holds a swarm body's frame only for the pairs it is in with
// bodies outside the swarm, so the frame is brought up to date when such a
// pair is about to be tested, not for every body every step.
void swarmAwareNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    for (btBroadphaseProxy* proxy : {pair.m_pProxy0, pair.m_pProxy1}) {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const PhysicsBody* body = bodyOf(object);
        if (!body || !body->inSwarm() || !body->node()) continue;
        const btTransform frame = bodyFrameOf(*body->node());
        object->setWorldTransform(frame);
        object->setInterpolationWorldTransform(frame);
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

struct PhysicsWorld::Impl {
    // Bullet's world, with the swarm's stand-ins paired after its own
    // broadphase pass. Swarm bodies are not in its lists, so its per-object
    // passes never see them; of those passes, the broadphase boxes and the
    // kinematic velocities go by our list of the bodies it simulates.
    class World final : public btDiscreteDynamicsWorld {
    public:
        World(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
              btCollisionConfiguration* configuration, const std::vector<PhysicsBody*>& simulated, SwarmStandIns& standIns)
            : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), simulated_(simulated), standIns_(standIns) {}

        void computeOverlappingPairs() override {
            btDiscreteDynamicsWorld::computeOverlappingPairs();
            if (standIns_.empty()) return;
            for (PhysicsBody* body : simulated_) {
                BulletBody& bullet = *body->bullet_;
                standIns_.pairOrdinary(*bullet.body->getBroadphaseHandle(), bullet.pairedWithSwarmMin, bullet.pairedWithSwarmMax);
            }
            standIns_.finishPairing();
        }

        void updateAabbs() override {
            for (PhysicsBody* body : simulated_) {
                btRigidBody* object = body->bullet_->body.get();
                if (getForceUpdateAllAabbs() || object->isActive()) updateSingleAabb(object);
            }
        }

        void saveKinematicState(btScalar timeStep) override {
            for (PhysicsBody* body : simulated_) {
                btRigidBody* object = body->bullet_->body.get();
                if (object->getActivationState() != ISLAND_SLEEPING && object->isKinematicObject()) object->saveKinematicState(timeStep);
            }
        }

    private:
        const std::vector<PhysicsBody*>& simulated_;
        SwarmStandIns& standIns_;
    };

    explicit Impl(const std::vector<PhysicsBody*>& simulated) : world(&dispatcher, &broadphase, &solver, &configuration, simulated, standIns) {}

    MaskedPairFilter pairFilter;  // first, so it outlives the world that calls it
    btDefaultCollisionConfiguration configuration;
    MaskedDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SwarmStandIns standIns{broadphase, dispatcher};
    World world;
    SwarmCollisions swarm;

    using Pair = SwarmCollisions::Pair;
    std::set<Pair> touching;  // pairs in contact after the last substep
    using Begun = SwarmCollisions::ContactBegin;
    std::vector<Begun> begun;  // new pairs since the last report
};

namespace {

// Called by Bullet after every substep, so short touches inside one update are
// seen too. A pair begins touching when a contact point penetrates or the
// solver pushed on it (Bullet resolves approaching contacts before they
// penetrate); it stays touching while its manifold keeps any point, so a
// resting contact does not flicker into repeated begins.
void afterSubstep(btDynamicsWorld* world, btScalar /*timeStep*/) {
    auto& impl = *static_cast<PhysicsWorld::Impl*>(world->getWorldUserInfo());
    std::set<PhysicsWorld::Impl::Pair> now;
    btDispatcher* dispatcher = world->getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        auto* a = static_cast<PhysicsBody*>(manifold->getBody0()->getUserPointer());
        auto* b = static_cast<PhysicsBody*>(manifold->getBody1()->getUserPointer());
        if (!a || !b) continue;
        if (!bodiesReportContact(*a, *b)) continue;
        const auto pair = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
        if (impl.touching.count(pair)) {
            now.insert(pair);
            continue;
        }
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() <= 0.0f || point.getAppliedImpulse() > 0.0f) {
                now.insert(pair);
                impl.begun.push_back({pair, fromBullet(point.getPositionWorldOnA())});
                break;
            }
        }
    }
    impl.touching = std::move(now);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& /*scene*/) : impl_(std::make_unique<Impl>(simulated_)) {
    impl_->world.setGravity(btVector3(0.0f, -9.8f, 0.0f));
    impl_->world.setInternalTickCallback(&afterSubstep, impl_.get());
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->pairFilter);
    impl_->dispatcher.setNearCallback(&swarmAwareNearCallback);
}

PhysicsWorld::~PhysicsWorld() {
    for (PhysicsBody* body : bodies_) {
        body->bullet_.reset();
        body->world_ = nullptr;
        body->swarmSlot_ = static_cast<std::size_t>(-1);
    }
}

Vector3 PhysicsWorld::gravity() const { return fromBullet(impl_->world.getGravity()); }

void PhysicsWorld::setGravity(const Vector3& gravity) {
    impl_->world.setGravity(toBullet(gravity));
    for (PhysicsBody* body : bodies_) {
        if (body->affectedByGravity && body->bullet_) body->bullet_->body->setGravity(toBullet(gravity));
    }
}

void PhysicsWorld::addBody(Node& node) {
    PhysicsBody* body = node.physicsBody().get();
    if (!body || body->world_) return;
    body->world_ = this;
    body->worldSlot_ = bodies_.size();
    bodies_.push_back(body);
    body->waitingSlot_ = waiting_.size();
    waiting_.push_back(body);
}

void PhysicsWorld::joinWaitingBodies() {
    // A body without a node has nowhere to start from; it waits on.
    std::size_t kept = 0;
    for (PhysicsBody* body : waiting_) {
        if (body->node_) {
            join(*body);
        } else {
            body->waitingSlot_ = kept;
            waiting_[kept++] = body;
        }
    }
    waiting_.resize(kept);
}

namespace {

// Swarm members stand for a sphere among themselves; a box only qualifies
// while that sphere is a fair stand-in (no side more than twice another),
// and nothing large, which would widen the swarm's grid for all.
constexpr float kLargestSwarmBody = 1.0f;

bool joinsSwarm(const PhysicsBody& body, bool hasOwnMotion, PhysicsShape::Kind kind, const Vector3& size) {
    if (body.type() != PhysicsBodyType::Dynamic || body.affectedByGravity || hasOwnMotion) return false;
    const float longest = std::max({size.x, size.y, size.z});
    const float shortest = std::min({size.x, size.y, size.z});
    if (longest > kLargestSwarmBody) return false;
    return kind == PhysicsShape::Kind::sphere || longest <= 2.0f * shortest;
}

}  // namespace

void PhysicsWorld::join(PhysicsBody& joining, bool mayJoinSwarm) {
    PhysicsBody* body = &joining;
    const Node& node = *body->node_;
    const auto shape = body->shape_ ? body->shape_ : PhysicsShape::fromNode(node);
    const Vector3 scale = worldScaleOf(node);
    // The body's frame is the node's world position and orientation; scale and
    // pivot are baked into the collision shape.
    const Vector3 size = glm::max(shape->size() * scale, Vector3(0.002f));
    const Vector3 center = scale * Vector3(glm::inverse(node.pivot()) * Vector4(shape->center(), 1.0f));

    auto bullet = std::make_unique<BulletBody>();
    if (shape->kind() == PhysicsShape::Kind::sphere) bullet->primitive = std::make_unique<btSphereShape>(0.5f * std::max({size.x, size.y, size.z}));
    else bullet->primitive = std::make_unique<btBoxShape>(toBullet(size * 0.5f));
    btCollisionShape* collision = bullet->primitive.get();
    if (glm::length(center) > 1e-6f) {
        bullet->compound = std::make_unique<btCompoundShape>();
        btTransform offset;
        offset.setIdentity();
        offset.setOrigin(toBullet(center));
        bullet->compound->addChildShape(offset, bullet->primitive.get());
        collision = bullet->compound.get();
    }
    const bool hasOwnMotion = body->pendingForce_ != Vector3(0.0f) || body->pendingImpulse_ != Vector3(0.0f) || body->hasPendingVelocity_;
    const bool swarm = mayJoinSwarm && joinsSwarm(*body, hasOwnMotion, shape->kind(), size);
    const bool dynamic = body->type_ == PhysicsBodyType::Dynamic && !swarm;
    const btScalar mass = dynamic ? std::max(body->mass, 1e-4f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) collision->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, collision, inertia);
    info.m_startWorldTransform = bodyFrameOf(node);
    info.m_friction = body->friction;
    info.m_restitution = body->restitution;
    bullet->body = std::make_unique<btRigidBody>(info);
    bullet->agreedFrame = info.m_startWorldTransform;
    bullet->body->setUserPointer(body);
    if (body->type_ == PhysicsBodyType::Kinematic || swarm) {
        bullet->body->setCollisionFlags(bullet->body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        bullet->body->setActivationState(DISABLE_DEACTIVATION);
    }
    if (!body->affectedByGravity) bullet->body->setFlags(bullet->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (swarm) {
        const bool sphere = shape->kind() == PhysicsShape::Kind::sphere;
        const float radius = 0.5f * std::max({size.x, size.y, size.z});
        SwarmCollisions::Member& member =
            impl_->swarm.add(*body, shape->center(), radius, sphere ? radius : 0.5f * glm::length(size), body->mass);
        member.broadphaseProxy = impl_->standIns.add(*bullet->body, toBullet(member.looseMin), toBullet(member.looseMax));
        bullet->standIns = &impl_->standIns;
    } else {
        impl_->world.addRigidBody(bullet->body.get(), static_cast<int>(body->categoryBitMask), static_cast<int>(body->collisionBitMask));
        bullet->world = &impl_->world;
    }
    if (!body->affectedByGravity) bullet->body->setGravity(btVector3(0, 0, 0));
    bullet->lastSynced = node.worldTransform();
    if (dynamic) {
        if (body->hasPendingVelocity_) bullet->body->setLinearVelocity(toBullet(body->pendingVelocity_));
        if (body->pendingImpulse_ != Vector3(0.0f)) bullet->body->applyCentralImpulse(toBullet(body->pendingImpulse_));
    }
    body->pendingImpulse_ = Vector3(0.0f);
    body->hasPendingVelocity_ = false;
    body->bullet_ = std::move(bullet);
    if (!swarm) {
        body->simulatedSlot_ = simulated_.size();
        simulated_.push_back(body);
    }
}

void PhysicsWorld::leaveSwarm(PhysicsBody& body) {
    impl_->swarm.remove(body);
    body.bullet_.reset();
    if (body.node_) {
        join(body, /*mayJoinSwarm=*/false);
    } else {
        // Nowhere to start from without a node: back to waiting, as when added.
        body.waitingSlot_ = waiting_.size();
        waiting_.push_back(&body);
    }
}

void PhysicsWorld::removeBody(PhysicsBody& body) {
    if (body.world_ != this) return;
    removeFromSlotList(bodies_, body.worldSlot_, &PhysicsBody::worldSlot_);
    if (!body.bullet_) removeFromSlotList(waiting_, body.waitingSlot_, &PhysicsBody::waitingSlot_);
    else if (body.inSwarm()) impl_->swarm.remove(body);
    else removeFromSlotList(simulated_, body.simulatedSlot_, &PhysicsBody::simulatedSlot_);
    body.world_ = nullptr;
    body.bullet_.reset();
    // Only bodies that touch something have entries here.
    std::erase_if(impl_->touching, [&](const Impl::Pair& p) { return p.first == &body || p.second == &body; });
    std::erase_if(impl_->begun, [&](const Impl::Begun& b) { return b.pair.first == &body || b.pair.second == &body; });
}

void PhysicsWorld::syncToBodies() {
    for (PhysicsBody* body : simulated_) {
        Node* node = body->node_;
        if (!node) continue;
        BulletBody& bullet = *body->bullet_;
        const Matrix4& world = node->worldTransform();
        // Static and kinematic bodies follow their nodes; a dynamic body follows only when its node was moved by hand.
        if (body->type_ != PhysicsBodyType::Dynamic || world != bullet.lastSynced) {
            if (world != bullet.lastSynced || body->type_ == PhysicsBodyType::Kinematic) {
                bullet.agreedFrame = bodyFrameOf(*node);
                bullet.body->setWorldTransform(bullet.agreedFrame);
                bullet.body->activate(true);
                bullet.lastSynced = world;
            }
        }
        if (body->pendingForce_ != Vector3(0.0f)) {
            bullet.body->activate(true);
            bullet.body->applyCentralForce(toBullet(body->pendingForce_));
            body->pendingForce_ = Vector3(0.0f);
        }
    }
}

void PhysicsWorld::syncFromBodies() {
    for (PhysicsBody* body : simulated_) {
        Node* node = body->node_;
        if (!node || body->type_ != PhysicsBodyType::Dynamic) continue;
        BulletBody& bullet = *body->bullet_;
        if (!bullet.body->isActive()) continue;
        const btTransform& frame = bullet.body->getWorldTransform();
        if (frame == bullet.agreedFrame) continue;
        bullet.agreedFrame = frame;
        const btQuaternion rotation = frame.getRotation();
        node->setWorldPosition(fromBullet(frame.getOrigin()));
        node->setWorldOrientation(Quaternion(rotation.w(), rotation.x(), rotation.y(), rotation.z()));
        bullet.lastSynced = node->worldTransform();
    }
}

void PhysicsWorld::step(double now) {
    if (!started_) {
        started_ = true;
        lastTime_ = now;
    }
    const double elapsed = std::max(0.0, now - lastTime_);
    lastTime_ = now;
    joinWaitingBodies();
    syncToBodies();
    if (elapsed > 0.0) {
        SwarmStandIns& standIns = impl_->standIns;
        impl_->swarm.resolve(impl_->begun, [&](SwarmCollisions::Member& member) {
            standIns.setLooseBox(static_cast<btBroadphaseProxy*>(member.broadphaseProxy), toBullet(member.looseMin), toBullet(member.looseMax));
        }, swarmThreading);
        impl_->world.stepSimulation(static_cast<btScalar>(elapsed), maxSubSteps, static_cast<btScalar>(fixedTimeStep));
        pushSwarmOutOfObstacles();
    }
    syncFromBodies();
    reportContacts();
}

// Bullet treats a swarm body as kinematic, so nothing pushes it; a static or
// kinematic body it collides with would let it pass. After the step it is
// moved out of the deepest penetration with each, as a dynamic body would
// have been. (Dynamic bodies it meets are pushed by Bullet, as by a
// kinematic one.)
void PhysicsWorld::pushSwarmOutOfObstacles() {
    btDispatcher* dispatcher = impl_->world.getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        const btCollisionObject* objectA = manifold->getBody0();
        const btCollisionObject* objectB = manifold->getBody1();
        const PhysicsBody* a = bodyOf(objectA);
        const PhysicsBody* b = bodyOf(objectB);
        if (!a || !b || a->inSwarm() == b->inSwarm()) continue;
        const bool swarmIsA = a->inSwarm();
        const btCollisionObject* obstacle = swarmIsA ? objectB : objectA;
        if (!obstacle->isStaticOrKinematicObject() || !bodiesCollide(*a, *b)) continue;
        float deepest = 0.0f;
        btVector3 normalOnB(0, 0, 0);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() < deepest) {
                deepest = point.getDistance();
                normalOnB = point.m_normalWorldOnB;
            }
        }
        if (deepest >= 0.0f) continue;
        // The normal points from B towards A.
        const Vector3 out = fromBullet(normalOnB) * (-deepest) * (swarmIsA ? 1.0f : -1.0f);
        impl_->swarm.push(swarmIsA ? *a : *b, out);
    }
}

void PhysicsWorld::reportContacts() {
    if (impl_->begun.empty()) return;
    // Resolve to nodes first: the handler may remove nodes and with them bodies.
    std::vector<PhysicsContact> contacts;
    for (const auto& begun : impl_->begun) {
        Node* a = begun.pair.first->node_;
        Node* b = begun.pair.second->node_;
        if (!a || !b) continue;
        contacts.push_back({a->shared_from_this(), b->shared_from_this(), begun.point});
    }
    impl_->begun.clear();
    if (!onContactBegin_) return;
    for (const auto& contact : contacts) onContactBegin_(contact);
}

}  // namespace vantiro
