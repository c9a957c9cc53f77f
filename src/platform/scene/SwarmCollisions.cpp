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

void SwarmCollisions::resolve(std::vector<ContactBegin>& begun, const std::function<void(Member&)>& looseBoxChanged) {
    if (members_.empty()) return;
    readCenters();
    grid_.build(centers_, radii_, kContactBreakingDistance);
    grid_.findPairs(candidates_);
    separate(begun);
    moveNodesAndRenewLooseBoxes(looseBoxChanged);
}

void SwarmCollisions::push(const PhysicsBody& body, const Vector3& offset) {
    const Member& member = members_[body.swarmSlot_];
    centers_[body.swarmSlot_] += offset;
    if (Node* node = member.node) ParentSpace().move(*node, member.parent, offset);
}

void SwarmCollisions::readCenters() {
    const std::size_t count = members_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) prefetchNode(members_[i + kPrefetchAhead].node);
        const Member& member = members_[i];
        if (const Node* node = member.node) centers_[i] = Vector3(node->worldTransform() * Vector4(member.shapeCenter, 1.0f));
    }
}

void SwarmCollisions::separate(std::vector<ContactBegin>& begun) {
    isMoved_.assign(members_.size(), 0);
    movedFrom_.resize(members_.size());
    std::set<Pair> stillTouching;
    for (const SwarmGrid::Pair& candidate : candidates_) {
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
}

void SwarmCollisions::moveNodesAndRenewLooseBoxes(const std::function<void(Member&)>& looseBoxChanged) {
    // In the members' order, which is the order their nodes joined (and
    // mostly the order they lie in memory), not the order they were pushed.
    ParentSpace space;
    const std::size_t count = members_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count && isMoved_[i + kPrefetchAhead]) prefetchNode(members_[i + kPrefetchAhead].node);
        Member& member = members_[i];
        if (isMoved_[i] && member.node) space.move(*member.node, member.parent, centers_[i] - movedFrom_[i]);
        if (renewLooseBox(member, centers_[i])) looseBoxChanged(member);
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
