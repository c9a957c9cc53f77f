// Map: membership -> one resolve (centres from nodes, grid, candidate pairs,
// push-apart with contact begins, loose broadphase boxes).
#include "SwarmCollisions.h"

#include "Node.h"
#include "PhysicsBody.h"
#include "PhysicsMasks.h"

#include <algorithm>
#include <cmath>

namespace vantiro {
namespace {

constexpr std::size_t kNotInSwarm = static_cast<std::size_t>(-1);

// Mixed well in the low bits, which pick the bucket: neighbouring cells
// must not crowd into the same few buckets.
std::uint32_t hashCell(int x, int y, int z) {
    std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) * 0x9E3779B97F4A7C15ull ^
                        static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) * 0xC2B2AE3D27D4EB4Full ^
                        static_cast<std::uint64_t>(static_cast<std::uint32_t>(z)) * 0x165667B19E3779F9ull;
    key ^= key >> 31;
    key *= 0xBF58476D1CE4E5B9ull;
    key ^= key >> 29;
    return static_cast<std::uint32_t>(key);
}

int cellOf(float coordinate, float inverseCellSize) { return static_cast<int>(std::floor(coordinate * inverseCellSize)); }

}  // namespace

SwarmCollisions::Member& SwarmCollisions::add(PhysicsBody& body, const Vector3& shapeCenter, float radius, float outerRadius, float mass) {
    Member member;
    member.body = &body;
    member.shapeCenter = shapeCenter;
    member.radius = radius;
    member.outerRadius = outerRadius;
    member.inverseMass = 1.0f / std::max(mass, 1e-4f);
    if (const Node* node = body.node()) member.center = Vector3(node->worldTransform() * Vector4(shapeCenter, 1.0f));
    member.looseMin = Vector3(1.0f);  // empty: any place is outside it
    member.looseMax = Vector3(-1.0f);
    renewLooseBox(member);
    body.swarmSlot_ = members_.size();
    members_.push_back(member);
    return members_.back();
}

void SwarmCollisions::remove(PhysicsBody& body) {
    const std::size_t slot = body.swarmSlot_;
    if (slot == kNotInSwarm || slot >= members_.size() || members_[slot].body != &body) return;
    if (slot + 1 != members_.size()) {
        members_[slot] = members_.back();
        members_[slot].body->swarmSlot_ = slot;
    }
    members_.pop_back();
    body.swarmSlot_ = kNotInSwarm;
    std::erase_if(touching_, [&](const Pair& p) { return p.first == &body || p.second == &body; });
}

const SwarmCollisions::Member& SwarmCollisions::member(const PhysicsBody& body) const { return members_[body.swarmSlot_]; }
SwarmCollisions::Member& SwarmCollisions::member(const PhysicsBody& body) { return members_[body.swarmSlot_]; }

void SwarmCollisions::resolve(std::vector<ContactBegin>& begun, const std::function<void(Member&)>& looseBoxChanged) {
    if (members_.empty()) return;
    readCenters();
    buildGrid();
    findCandidates();
    separate(begun);
    renewLooseBoxes(looseBoxChanged);
}

void SwarmCollisions::push(Member& member, const Vector3& offset) {
    member.center += offset;
    if (Node* node = member.body->node()) node->setWorldPosition(node->worldPosition() + offset);
}

void SwarmCollisions::readCenters() {
    for (Member& member : members_) {
        if (const Node* node = member.body->node()) member.center = Vector3(node->worldTransform() * Vector4(member.shapeCenter, 1.0f));
    }
}

void SwarmCollisions::buildGrid() {
    // A member looks for neighbours within its radius, the largest radius
    // and the contact breaking distance; cells twice that wide (and a little
    // more, for rounding) put every neighbour in the 2x2x2 block of cells
    // around it. Twice as wide again, a member's reach stays inside its own
    // cell along an axis half of the time, so most look at fewer than eight.
    largestRadius_ = 0.0f;
    for (const Member& member : members_) largestRadius_ = std::max(largestRadius_, member.radius);
    cellSize_ = 4.04f * (2.0f * largestRadius_ + kContactBreakingDistance);
    const float inverse = 1.0f / cellSize_;

    std::size_t buckets = 1;
    while (buckets < 2 * members_.size()) buckets *= 2;
    const std::uint32_t mask = static_cast<std::uint32_t>(buckets - 1);
    bucketStart_.assign(buckets + 1, 0);
    bucketOfMember_.resize(members_.size());
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const Vector3& c = members_[i].center;
        const std::uint32_t bucket = hashCell(cellOf(c.x, inverse), cellOf(c.y, inverse), cellOf(c.z, inverse)) & mask;
        bucketOfMember_[i] = bucket;
        ++bucketStart_[bucket + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    sortedMembers_.resize(members_.size());
    // Filled from each bucket's end, so members keep their order inside a bucket.
    bucketFill_.assign(bucketStart_.begin() + 1, bucketStart_.end());
    for (std::size_t i = members_.size(); i-- > 0;) sortedMembers_[--bucketFill_[bucketOfMember_[i]]] = static_cast<std::uint32_t>(i);
}

void SwarmCollisions::findCandidates() {
    candidates_.clear();
    const float inverse = 1.0f / cellSize_;
    const std::uint32_t mask = static_cast<std::uint32_t>(bucketStart_.size() - 2);
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const Member& a = members_[i];
        const float reach = a.radius + largestRadius_ + kContactBreakingDistance;
        const int x0 = cellOf(a.center.x - reach, inverse), x1 = std::min(x0 + 1, cellOf(a.center.x + reach, inverse));
        const int y0 = cellOf(a.center.y - reach, inverse), y1 = std::min(y0 + 1, cellOf(a.center.y + reach, inverse));
        const int z0 = cellOf(a.center.z - reach, inverse), z1 = std::min(z0 + 1, cellOf(a.center.z + reach, inverse));
        std::uint32_t visited[8];
        int visitedCount = 0;
        for (int x = x0; x <= x1; ++x) {
            for (int y = y0; y <= y1; ++y) {
                for (int z = z0; z <= z1; ++z) {
                    const std::uint32_t bucket = hashCell(x, y, z) & mask;
                    // Two cells of the block may share a bucket; look at it once.
                    if (std::find(visited, visited + visitedCount, bucket) != visited + visitedCount) continue;
                    visited[visitedCount++] = bucket;
                    for (std::uint32_t s = bucketStart_[bucket]; s < bucketStart_[bucket + 1]; ++s) {
                        const std::uint32_t j = sortedMembers_[s];
                        if (j <= i) continue;  // each pair once, from its lower member
                        const Member& b = members_[j];
                        const float within = a.radius + b.radius + kContactBreakingDistance;
                        const Vector3 d = b.center - a.center;
                        if (glm::dot(d, d) < within * within) candidates_.push_back({static_cast<std::uint32_t>(i), j});
                    }
                }
            }
        }
    }
}

void SwarmCollisions::separate(std::vector<ContactBegin>& begun) {
    isMoved_.assign(members_.size(), 0);
    moved_.clear();
    std::vector<Vector3> before;
    std::set<Pair> stillTouching;
    for (const Candidate& candidate : candidates_) {
        Member& a = members_[candidate.a];
        Member& b = members_[candidate.b];
        const bool collides = bodiesCollide(*a.body, *b.body);
        const bool reports = bodiesReportContact(*a.body, *b.body);
        if (!collides && !reports) continue;
        const Vector3 d = b.center - a.center;
        const float distance = glm::length(d);
        const float overlap = a.radius + b.radius - distance;
        if (reports) {
            const Pair pair = a.body < b.body ? Pair(a.body, b.body) : Pair(b.body, a.body);
            if (touching_.count(pair)) {
                stillTouching.insert(pair);
            } else if (overlap > 0.0f) {
                stillTouching.insert(pair);
                const Vector3 towardB = distance > 1e-6f ? d / distance : Vector3(1, 0, 0);
                begun.push_back({pair, a.center + towardB * (a.radius - 0.5f * overlap)});
            }
        }
        if (!collides || overlap <= 0.0f) continue;
        // Centres that coincide part along x, the same way every run.
        const Vector3 normal = distance > 1e-6f ? d / distance : Vector3(1, 0, 0);
        const float share = a.inverseMass / (a.inverseMass + b.inverseMass);
        for (const std::uint32_t index : {candidate.a, candidate.b}) {
            if (isMoved_[index]) continue;
            isMoved_[index] = 1;
            moved_.push_back(index);
            before.push_back(members_[index].center);
        }
        a.center -= normal * (overlap * share);
        b.center += normal * (overlap * (1.0f - share));
    }
    touching_ = std::move(stillTouching);
    for (std::size_t k = 0; k < moved_.size(); ++k) {
        Member& member = members_[moved_[k]];
        if (Node* node = member.body->node()) node->setWorldPosition(node->worldPosition() + (member.center - before[k]));
    }
}

bool SwarmCollisions::renewLooseBox(Member& member) {
    const Vector3 low = member.center - Vector3(member.outerRadius);
    const Vector3 high = member.center + Vector3(member.outerRadius);
    if (glm::all(glm::greaterThanEqual(low, member.looseMin)) && glm::all(glm::lessThanEqual(high, member.looseMax))) return false;
    member.looseMin = low - Vector3(kLooseMargin);
    member.looseMax = high + Vector3(kLooseMargin);
    return true;
}

void SwarmCollisions::renewLooseBoxes(const std::function<void(Member&)>& looseBoxChanged) {
    for (Member& member : members_) {
        if (renewLooseBox(member)) looseBoxChanged(member);
    }
}

}  // namespace vantiro
