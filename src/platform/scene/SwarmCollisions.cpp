// Map: moving a node in its parent's space -> membership -> one resolve
// (centres from nodes, candidate pairs from the grid, push-apart with
// contact begins, moved nodes and loose broadphase boxes).
#include "SwarmCollisions.h"

#include "Node.h"
#include "PhysicsBody.h"
#include "PhysicsMasks.h"
#include "platform/foundation/Prefetch.h"

#include <algorithm>

namespace vantiro {
namespace {

constexpr std::size_t kNotInSwarm = static_cast<std::size_t>(-1);

// Takes slot `slot` out of a list by moving the last entry into its place,
// as the members are.
template <typename T>
void removeSlot(std::vector<T>& list, std::size_t slot) {
    list[slot] = list.back();
    list.pop_back();
}

// The parent's inverse for nodes moved one after another: members under one
// parent (the scene's root, mostly) share it. Moving a node through it gives
// what Node::setWorldPosition(worldPosition() + offset) gives, to the bit.
class ParentSpace {
public:
    void move(Node& node, const Node* parent, const Vector3& offset) {
        if (!parent) {
            node.setPosition(node.position() + offset);
            return;
        }
        const Matrix4& world = parent->worldTransform();
        if (parent != parent_ || world != world_) {
            parent_ = parent;
            world_ = world;
            inverse_ = glm::inverse(world);
        }
        const Vector3 position = Vector3(world * Vector4(node.position(), 1.0f)) + offset;
        node.setPosition(Vector3(inverse_ * Vector4(position, 1.0f)));
    }

private:
    const Node* parent_ = nullptr;
    Matrix4 world_{0.0f};
    Matrix4 inverse_{0.0f};
};

// A node's transform, flags and links lie in its first few cache lines (see
// Node's hot members); a pass over many nodes asks for them some members
// ahead, so that their fetches overlap instead of following one another.
constexpr std::size_t kPrefetchAhead = 16;

void prefetchNode(const Node* node) {
    if (!node) return;
    prefetchRange(node, 4 * 64);
}

}  // namespace

SwarmCollisions::Member& SwarmCollisions::add(PhysicsBody& body, const Vector3& shapeCenter, float radius, float outerRadius, float mass) {
    Member member;
    member.body = &body;
    member.node = body.node();
    member.parent = member.node ? member.node->parent().get() : nullptr;
    member.shapeCenter = shapeCenter;
    member.outerRadius = outerRadius;
    Vector3 center(0.0f);
    if (const Node* node = member.node) center = Vector3(node->worldTransform() * Vector4(shapeCenter, 1.0f));
    member.looseMin = Vector3(1.0f);  // empty: any place is outside it
    member.looseMax = Vector3(-1.0f);
    renewLooseBox(member, center);
    body.swarmSlot_ = members_.size();
    members_.push_back(member);
    centers_.push_back(center);
    radii_.push_back(radius);
    responses_.push_back({1.0f / std::max(mass, 1e-4f), body.categoryBitMask, body.collisionBitMask, body.contactTestBitMask});
    return members_.back();
}

void SwarmCollisions::remove(PhysicsBody& body) {
    const std::size_t slot = body.swarmSlot_;
    if (slot == kNotInSwarm || slot >= members_.size() || members_[slot].body != &body) return;
    if (slot + 1 != members_.size()) members_.back().body->swarmSlot_ = slot;
    removeSlot(members_, slot);
    removeSlot(centers_, slot);
    removeSlot(radii_, slot);
    removeSlot(responses_, slot);
    body.swarmSlot_ = kNotInSwarm;
    std::erase_if(touching_, [&](const Pair& p) { return p.first == &body || p.second == &body; });
}

const SwarmCollisions::Member& SwarmCollisions::member(const PhysicsBody& body) const { return members_[body.swarmSlot_]; }
SwarmCollisions::Member& SwarmCollisions::member(const PhysicsBody& body) { return members_[body.swarmSlot_]; }

void SwarmCollisions::resolve(std::vector<ContactBegin>& begun, const std::function<void(Member&)>& looseBoxChanged,
                              const SwarmThreading& threading) {
    if (members_.empty()) return;
    SwarmWorker* worker = nullptr;
    if (threading.secondThread && members_.size() >= threading.fewestMembersToSplit) {
        if (!worker_) worker_ = std::make_unique<SwarmWorker>();
        worker = worker_.get();
    }
    readCenters(worker);
    grid_.build(centers_, radii_, kContactBreakingDistance, worker);
    grid_.findPairs(candidates_, worker);
    separateAndMoveNodes(begun, looseBoxChanged, worker);
}

void SwarmCollisions::push(const PhysicsBody& body, const Vector3& offset) {
    const Member& member = members_[body.swarmSlot_];
    centers_[body.swarmSlot_] += offset;
    if (Node* node = member.node) ParentSpace().move(*node, member.parent, offset);
}

void SwarmCollisions::readCenters(SwarmWorker* worker) {
    // A cached world matrix is a plain read, which both halves make at once;
    // one that has to be computed first (a node turned or scaled, or under a
    // parent that changed) is left to this thread, the graph's owner, after.
    const auto centerOf = [](const Member& member) { return Vector3(member.node->worldTransform() * Vector4(member.shapeCenter, 1.0f)); };
    splitInHalves(worker, members_.size(), [&](int half, std::size_t begin, std::size_t end) {
        std::vector<std::uint32_t>& uncached = uncached_[half].items;
        uncached.clear();
        for (std::size_t i = begin; i < end; ++i) {
            if (i + kPrefetchAhead < end) prefetchNode(members_[i + kPrefetchAhead].node);
            const Member& member = members_[i];
            if (!member.node) continue;
            if (member.node->worldTransformIsCached()) centers_[i] = centerOf(member);
            else uncached.push_back(static_cast<std::uint32_t>(i));
        }
    });
    for (const HalfVector<std::uint32_t>& half : uncached_) {
        for (const std::uint32_t i : half.items) centers_[i] = centerOf(members_[i]);
    }
}

void SwarmCollisions::separateAndMoveNodes(std::vector<ContactBegin>& begun, const std::function<void(Member&)>& looseBoxChanged,
                                           SwarmWorker* worker) {
    isMoved_.assign(members_.size(), 0);
    movedFrom_.resize(members_.size());
    // The push-apart and the loose boxes touch no node, and the nodes' pass
    // nothing else: split, the worker pushes apart while this thread moves
    // the nodes of the members it is done with.
    std::atomic<std::size_t> settled{0};
    const auto separateThenRenewLooseBoxes = [&] {
        separate(begun, settled);
        renewLooseBoxes(looseBoxChanged);
    };
    if (worker) {
        worker->split([&](int half) { half == 0 ? moveNodes(settled) : separateThenRenewLooseBoxes(); });
    } else {
        separateThenRenewLooseBoxes();
        moveNodes(settled);
    }
}

void SwarmCollisions::separate(std::vector<ContactBegin>& begun, std::atomic<std::size_t>& settled) {
    // Pairs come by lower member, and the higher one is always above it: once
    // the pairs reach member L, no later pair moves a member below L, whose
    // centre is then final. Told every so many members, not every pair.
    constexpr std::uint32_t kSettleEvery = 64;
    std::uint32_t toldSettled = 0;
    std::set<Pair> stillTouching;
    for (const SwarmGrid::Pair& candidate : candidates_) {
        if (candidate.low >= toldSettled + kSettleEvery) {
            toldSettled = candidate.low;
            settled.store(toldSettled, std::memory_order_release);
        }
        const Response& a = responses_[candidate.low];
        const Response& b = responses_[candidate.high];
        const bool collides = masksCollide(a.category, a.collidesWith, b.category, b.collidesWith);
        const bool reports = masksReportContact(a.category, a.testsContactWith, b.category, b.testsContactWith);
        if (!collides && !reports) continue;
        Vector3& centerA = centers_[candidate.low];
        Vector3& centerB = centers_[candidate.high];
        const float radiusA = radii_[candidate.low];
        const Vector3 d = centerB - centerA;
        const float distance = glm::length(d);
        const float overlap = radiusA + radii_[candidate.high] - distance;
        if (reports) {
            PhysicsBody* bodyA = members_[candidate.low].body;
            PhysicsBody* bodyB = members_[candidate.high].body;
            const Pair pair = bodyA < bodyB ? Pair(bodyA, bodyB) : Pair(bodyB, bodyA);
            if (touching_.count(pair)) {
                stillTouching.insert(pair);
            } else if (overlap > 0.0f) {
                stillTouching.insert(pair);
                const Vector3 towardB = distance > 1e-6f ? d / distance : Vector3(1, 0, 0);
                begun.push_back({pair, centerA + towardB * (radiusA - 0.5f * overlap)});
            }
        }
        if (!collides || overlap <= 0.0f) continue;
        // Centres that coincide part along x, the same way every run.
        const Vector3 normal = distance > 1e-6f ? d / distance : Vector3(1, 0, 0);
        const float share = a.inverseMass / (a.inverseMass + b.inverseMass);
        for (const std::uint32_t index : {candidate.low, candidate.high}) {
            if (isMoved_[index]) continue;
            isMoved_[index] = 1;
            movedFrom_[index] = centers_[index];
        }
        centerA -= normal * (overlap * share);
        centerB += normal * (overlap * (1.0f - share));
    }
    touching_ = std::move(stillTouching);
    settled.store(members_.size(), std::memory_order_release);
}

void SwarmCollisions::moveNodes(const std::atomic<std::size_t>& settled) {
    // In the members' order, which is the order their nodes joined (and
    // mostly the order they lie in memory), not the order they were pushed.
    const std::size_t count = members_.size();
    ParentSpace space;
    std::size_t below = 0;  // members whose centres are final
    for (std::size_t i = 0; i < count; ++i) {
        for (int look = 0; i >= below; ++look) {
            below = settled.load(std::memory_order_acquire);
            if (i >= below) waitBetweenLooks(look);
        }
        if (i + kPrefetchAhead < below && isMoved_[i + kPrefetchAhead]) prefetchNode(members_[i + kPrefetchAhead].node);
        const Member& member = members_[i];
        if (isMoved_[i] && member.node) space.move(*member.node, member.parent, centers_[i] - movedFrom_[i]);
    }
}

void SwarmCollisions::renewLooseBoxes(const std::function<void(Member&)>& looseBoxChanged) {
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (renewLooseBox(members_[i], centers_[i])) looseBoxChanged(members_[i]);
    }
}

bool SwarmCollisions::renewLooseBox(Member& member, const Vector3& center) {
    const Vector3 low = center - Vector3(member.outerRadius);
    const Vector3 high = center + Vector3(member.outerRadius);
    if (glm::all(glm::greaterThanEqual(low, member.looseMin)) && glm::all(glm::lessThanEqual(high, member.looseMax))) return false;
    member.looseMin = low - Vector3(kLooseMargin);
    member.looseMax = high + Vector3(kLooseMargin);
    return true;
}

}  // namespace vantiro
