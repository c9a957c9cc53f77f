// Map: slot lists -> adding, moving and removing stand-ins -> pairing after
// the broadphase pass (ordinary bodies that moved, renewed stand-ins, parted
// pairs).
#include "SwarmStandIns.h"

#include <algorithm>

namespace vantiro {
namespace {

// Bullet's broadphase numbers its proxies from 1 up; stand-ins take numbers
// far above, which tells their pairs apart without touching the objects.
constexpr int kFirstStandInId = 1 << 30;

constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);

// Lists of stand-ins that record their slots: O(1) in and out.
template <typename StandIn>
void list(std::vector<StandIn*>& entries, StandIn* standIn, std::size_t StandIn::*slotOf) {
    if (standIn->*slotOf != kNotListed) return;
    standIn->*slotOf = entries.size();
    entries.push_back(standIn);
}

template <typename StandIn>
void unlist(std::vector<StandIn*>& entries, StandIn* standIn, std::size_t StandIn::*slotOf) {
    const std::size_t slot = standIn->*slotOf;
    if (slot == kNotListed) return;
    StandIn* last = entries.back();
    entries[slot] = last;
    last->*slotOf = slot;
    entries.pop_back();
    standIn->*slotOf = kNotListed;
}

bool boxesOverlap(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return a.m_aabbMin.x() <= b.m_aabbMax.x() && b.m_aabbMin.x() <= a.m_aabbMax.x() &&
           a.m_aabbMin.y() <= b.m_aabbMax.y() && b.m_aabbMin.y() <= a.m_aabbMax.y() &&
           a.m_aabbMin.z() <= b.m_aabbMax.z() && b.m_aabbMin.z() <= a.m_aabbMax.z();
}

}  // namespace

// A btDbvtProxy, because Bullet's broadphase reads its pairs' proxies as its
// own when it sweeps the pair cache for parted pairs (`leaf->volume`).
struct SwarmStandIns::StandIn : btDbvtProxy {
    using btDbvtProxy::btDbvtProxy;
    std::size_t renewedSlot = kNotListed;
    std::size_t misplacedSlot = kNotListed;
};

SwarmStandIns::SwarmStandIns(btDbvtBroadphase& broadphase, btDispatcher& dispatcher)
    : broadphase_(broadphase), dispatcher_(dispatcher), nextUniqueId_(kFirstStandInId) {
    // A renewed box overlaps the one it replaces: it goes back in near where it
    // was, a few levels up from its old place, instead of down from the root.
    tree_.m_lkhd = 4;
}

SwarmStandIns::~SwarmStandIns() = default;

bool SwarmStandIns::isStandIn(const btBroadphaseProxy& proxy) { return proxy.m_uniqueId >= kFirstStandInId; }

btBroadphaseProxy* SwarmStandIns::add(btCollisionObject& object, const btVector3& looseMin, const btVector3& looseMax) {
    auto* standIn = new StandIn(looseMin, looseMax, &object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    standIn->m_uniqueId = nextUniqueId_++;
    standIn->stage = 0;
    standIn->leaf = tree_.insert(btDbvtVolume::FromMM(looseMin, looseMax), standIn);
    list(renewed_, standIn, &StandIn::renewedSlot);
    object.setBroadphaseHandle(standIn);
    return standIn;
}

void SwarmStandIns::remove(btBroadphaseProxy* proxy) {
    auto* standIn = static_cast<StandIn*>(proxy);
    btOverlappingPairCache* pairs = broadphase_.getOverlappingPairCache();
    pairs->cleanProxyFromPairs(standIn, &dispatcher_);
    pairs->removeOverlappingPairsContainingProxy(standIn, &dispatcher_);
    unlist(renewed_, standIn, &StandIn::renewedSlot);
    unlist(misplaced_, standIn, &StandIn::misplacedSlot);
    tree_.remove(standIn->leaf);
    static_cast<btCollisionObject*>(standIn->m_clientObject)->setBroadphaseHandle(nullptr);
    delete standIn;
}

void SwarmStandIns::setLooseBox(btBroadphaseProxy* proxy, const btVector3& looseMin, const btVector3& looseMax) {
    auto* standIn = static_cast<StandIn*>(proxy);
    standIn->m_aabbMin = looseMin;
    standIn->m_aabbMax = looseMax;
    // The leaf takes the box at once (Bullet's pair-cache sweep reads it);
    // its place in the tree waits until an ordinary body looks in the tree.
    standIn->leaf->volume = btDbvtVolume::FromMM(looseMin, looseMax);
    list(misplaced_, standIn, &StandIn::misplacedSlot);
    list(renewed_, standIn, &StandIn::renewedSlot);
}

void SwarmStandIns::placeMisplacedLeaves() {
    for (StandIn* standIn : misplaced_) {
        btDbvtVolume volume = standIn->leaf->volume;
        tree_.update(standIn->leaf, volume);
        standIn->misplacedSlot = kNotListed;
    }
    misplaced_.clear();
}

void SwarmStandIns::addPair(btBroadphaseProxy& standIn, btBroadphaseProxy& ordinary) {
    // The pair cache asks the world's pair filter first, and keeps a pair once.
    broadphase_.getOverlappingPairCache()->addOverlappingPair(&standIn, &ordinary);
}

void SwarmStandIns::pairOrdinary(btBroadphaseProxy& ordinary, btVector3& pairedMin, btVector3& pairedMax) {
    if (tree_.empty() || (ordinary.m_aabbMin == pairedMin && ordinary.m_aabbMax == pairedMax)) return;
    pairedMin = ordinary.m_aabbMin;
    pairedMax = ordinary.m_aabbMax;
    anyBoxChanged_ = true;
    placeMisplacedLeaves();
    struct Collector : btDbvt::ICollide {
        SwarmStandIns* self;
        btBroadphaseProxy* ordinary;
        void Process(const btDbvtNode* leaf) override { self->addPair(*static_cast<StandIn*>(leaf->data), *ordinary); }
    } collector;
    collector.self = this;
    collector.ordinary = &ordinary;
    tree_.collideTV(tree_.m_root, btDbvtVolume::FromMM(ordinary.m_aabbMin, ordinary.m_aabbMax), collector);
}

void SwarmStandIns::finishPairing() {
    if (!renewed_.empty()) {
        anyBoxChanged_ = true;
        struct Collector : btDbvt::ICollide {
            SwarmStandIns* self;
            StandIn* standIn;
            void Process(const btDbvtNode* leaf) override {
                // Bullet's leaves are wider than their boxes; a pair is kept only while the boxes meet.
                auto& ordinary = *static_cast<btBroadphaseProxy*>(leaf->data);
                if (boxesOverlap(*standIn, ordinary)) self->addPair(*standIn, ordinary);
            }
        } collector;
        collector.self = this;
        for (StandIn* standIn : renewed_) {
            standIn->renewedSlot = kNotListed;
            collector.standIn = standIn;
            for (btDbvt& set : broadphase_.m_sets) set.collideTV(set.m_root, standIn->leaf->volume, collector);
        }
        renewed_.clear();
    }
    if (anyBoxChanged_) dropPartedPairs();
    anyBoxChanged_ = false;
}

void SwarmStandIns::dropPartedPairs() {
    btOverlappingPairCache& cache = *broadphase_.getOverlappingPairCache();
    std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> parted;
    const btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        if (!isStandIn(*pair.m_pProxy0) && !isStandIn(*pair.m_pProxy1)) continue;
        if (!boxesOverlap(*pair.m_pProxy0, *pair.m_pProxy1)) parted.emplace_back(pair.m_pProxy0, pair.m_pProxy1);
    }
    for (const auto& [a, b] : parted) cache.removeOverlappingPair(a, b, &dispatcher_);
}

}  // namespace vantiro
