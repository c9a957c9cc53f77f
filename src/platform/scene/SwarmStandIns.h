// The swarm's stand-ins on Bullet's side: one kinematic collision object per
// swarm body, so that bullets, static and kinematic bodies still meet it
// through Bullet's narrowphase, solver and contact reports. They are kept
// out of Bullet's world lists and out of its broadphase: with tens of
// thousands of them, every per-object pass of a step and every tree query
// among their overlapping loose boxes cost more than the swarm itself.
//
// Their loose boxes sit in a tree of their own that is never collided with
// itself (the swarm meets itself in SwarmCollisions). Only an ordinary body
// whose box changed looks in that tree, so a renewed box takes its new place
// there only when one does: a crowd with nothing moving among it (or only
// bodies that never move) costs no tree updates at all. After each broadphase
// pass the pairs with ordinary bodies are brought up to date from both
// sides: a stand-in whose box was renewed is looked up among the ordinary
// bodies, an ordinary body whose box changed among the stand-ins, and pairs
// whose boxes parted are dropped. The pairs live in Bullet's own pair cache,
// next to the ordinary ones.
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <vector>

namespace vantiro {

class SwarmStandIns {
public:
    SwarmStandIns(btDbvtBroadphase& broadphase, btDispatcher& dispatcher);
    ~SwarmStandIns();
    SwarmStandIns(const SwarmStandIns&) = delete;
    SwarmStandIns& operator=(const SwarmStandIns&) = delete;

    // The object's broadphase handle becomes the stand-in's proxy; it is paired
    // with the ordinary bodies it overlaps at the next broadphase pass.
    btBroadphaseProxy* add(btCollisionObject& object, const btVector3& looseMin, const btVector3& looseMax);
    // Drops the stand-in's pairs and its proxy.
    void remove(btBroadphaseProxy* proxy);
    void setLooseBox(btBroadphaseProxy* proxy, const btVector3& looseMin, const btVector3& looseMax);
    bool empty() const { return tree_.empty(); }
    static bool isStandIn(const btBroadphaseProxy& proxy);

    // After Bullet's broadphase pass: pairs an ordinary body whose box has
    // changed since it was last looked up here (`pairedMin`/`pairedMax`, kept by
    // the caller) with the stand-ins it overlaps.
    void pairOrdinary(btBroadphaseProxy& ordinary, btVector3& pairedMin, btVector3& pairedMax);
    // Then: pairs renewed stand-ins with the ordinary bodies they overlap, and,
    // when any box changed, drops the stand-ins' pairs whose boxes parted.
    void finishPairing();

private:
    struct StandIn;

    void addPair(btBroadphaseProxy& standIn, btBroadphaseProxy& ordinary);
    void dropPartedPairs();
    // Moves the leaves of renewed boxes to their places in the tree.
    void placeMisplacedLeaves();

    btDbvtBroadphase& broadphase_;
    btDispatcher& dispatcher_;
    btDbvt tree_;
    std::vector<StandIn*> renewed_;    // boxes new or renewed since the last pass
    std::vector<StandIn*> misplaced_;  // leaves whose box changed since their place in the tree was found
    bool anyBoxChanged_ = false;
    int nextUniqueId_;
};

}  // namespace vantiro
