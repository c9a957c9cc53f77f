// Map: membership -> one resolve (centres from nodes, grid, candidate pairs,
// push-apart with contact begins, loose broadphase boxes).
#include "SwarmCollisions.h"

#include "Node.h"
#include "PhysicsBody.h"
#include "PhysicsMasks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantiro {
namespace {

constexpr std::size_t kNotInSwarm = static_cast<std::size_t>(-1);

// Neighbouring cells go to neighbouring buckets: along x to the next one,
// along z to one 1031 further, along y further still. A grid that visits
// its members bucket by bucket then finds the buckets around a cell, and
// the members in them, among those it has just looked at, instead of all
// over memory. Cells that share a bucket lie far apart (1031 cells along
// x for a neighbour along z), and only cost a few distance tests.
std::uint32_t hashCell(int x, int y, int z) {
    return static_cast<std::uint32_t>(x) + static_cast<std::uint32_t>(z) * 1031u + static_cast<std::uint32_t>(y) * 271'393u;
}

int cellOf(float coordinate, float inverseCellSize) { return static_cast<int>(std::floor(coordinate * inverseCellSize)); }

}  // namespace

SwarmCollisions::Member& SwarmCollisions::add(PhysicsBody& body, const Vector3& shapeCenter, float radius, float outerRadius, float mass) {
    Member member;
    member.body = &body;
    member.node = body.node();
    member.shapeCenter = shapeCenter;
    member.radius = radius;
    member.outerRadius = outerRadius;
    member.inverseMass = 1.0f / std::max(mass, 1e-4f);
    member.category = body.categoryBitMask;
    member.collidesWith = body.collisionBitMask;
    member.testsContactWith = body.contactTestBitMask;
    if (const Node* node = member.node) member.center = Vector3(node->worldTransform() * Vector4(shapeCenter, 1.0f));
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
    if (Node* node = member.node) node->setWorldPosition(node->worldPosition() + offset);
}

void SwarmCollisions::readCenters() {
    for (Member& member : members_) {
        if (const Node* node = member.node) member.center = Vector3(node->worldTransform() * Vector4(member.shapeCenter, 1.0f));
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
    occupiedLow_ = glm::ivec3(std::numeric_limits<int>::max());
    occupiedHigh_ = glm::ivec3(std::numeric_limits<int>::min());
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const Vector3& c = members_[i].center;
        const glm::ivec3 cell(cellOf(c.x, inverse), cellOf(c.y, inverse), cellOf(c.z, inverse));
        occupiedLow_ = glm::min(occupiedLow_, cell);
        occupiedHigh_ = glm::max(occupiedHigh_, cell);
        const std::uint32_t bucket = hashCell(cell.x, cell.y, cell.z) & mask;
        bucketOfMember_[i] = bucket;
        ++bucketStart_[bucket + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    sortedMembers_.resize(members_.size());
    // Filled from each bucket's end, so members keep their order inside a bucket.
    bucketFill_.assign(bucketStart_.begin() + 1, bucketStart_.end());
    for (std::size_t i = members_.size(); i-- > 0;) sortedMembers_[--bucketFill_[bucketOfMember_[i]]] = static_cast<std::uint32_t>(i);
    sortedSpheres_.resize(members_.size());
    for (std::size_t s = 0; s < members_.size(); ++s) {
        const Member& member = members_[sortedMembers_[s]];
        sortedSpheres_[s] = {member.center, member.radius};
    }
}

void SwarmCollisions::findCandidates() {
    // Members are visited in the grid's order: the members of one cell look
    // at the same few buckets one after another, which are then in the cache.
    found_.clear();
    candidateStart_.assign(members_.size() + 1, 0);
    const float inverse = 1.0f / cellSize_;
    const std::uint32_t mask = static_cast<std::uint32_t>(bucketStart_.size() - 2);
    for (std::size_t s = 0; s < sortedSpheres_.size(); ++s) {
        const std::uint32_t i = sortedMembers_[s];
        const Sphere a = sortedSpheres_[s];
        const float reach = a.radius + largestRadius_ + kContactBreakingDistance;
        // Cells no member is in are left out: a swarm on one level (a crowd on
        // a floor) looks at one layer of cells, not two.
        const auto range = [&](int axis, float centre, int& low, int& high) {
            low = cellOf(centre - reach, inverse);
            high = std::min({low + 1, cellOf(centre + reach, inverse), occupiedHigh_[axis]});
            low = std::max(low, occupiedLow_[axis]);
        };
        int x0, x1, y0, y1, z0, z1;
        range(0, a.center.x, x0, x1);
        range(1, a.center.y, y0, y1);
        range(2, a.center.z, z0, z1);
        std::uint32_t visited[8];
        int visitedCount = 0;
        for (int x = x0; x <= x1; ++x) {
            for (int y = y0; y <= y1; ++y) {
                for (int z = z0; z <= z1; ++z) {
                    const std::uint32_t bucket = hashCell(x, y, z) & mask;
                    // Two cells of the block may share a bucket; look at it once.
                    if (std::find(visited, visited + visitedCount, bucket) != visited + visitedCount) continue;
                    visited[visitedCount++] = bucket;
                    for (std::uint32_t t = bucketStart_[bucket]; t < bucketStart_[bucket + 1]; ++t) {
                        const std::uint32_t j = sortedMembers_[t];
                        if (j <= i) continue;  // each pair once, from its lower member
                        const Sphere& b = sortedSpheres_[t];
                        const float within = a.radius + b.radius + kContactBreakingDistance;
                        const Vector3 d = b.center - a.center;
                        if (glm::dot(d, d) < within * within) {
                            found_.push_back({i, j});
                            ++candidateStart_[i + 1];
                        }
                    }
                }
            }
        }
    }
    for (std::size_t i = 0; i < members_.size(); ++i) candidateStart_[i + 1] += candidateStart_[i];
    candidates_.resize(found_.size());
    for (const Candidate& candidate : found_) candidates_[candidateStart_[candidate.a]++] = candidate;
}

void SwarmCollisions::separate(std::vector<ContactBegin>& begun) {
    isMoved_.assign(members_.size(), 0);
    movedFrom_.resize(members_.size());
    std::set<Pair> stillTouching;
    for (const Candidate& candidate : candidates_) {
        Member& a = members_[candidate.a];
        Member& b = members_[candidate.b];
        const bool collides = masksCollide(a.category, a.collidesWith, b.category, b.collidesWith);
        const bool reports = masksReportContact(a.category, a.testsContactWith, b.category, b.testsContactWith);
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
            movedFrom_[index] = members_[index].center;
        }
        a.center -= normal * (overlap * share);
        b.center += normal * (overlap * (1.0f - share));
    }
    touching_ = std::move(stillTouching);
    // In the members' order, which is the order their nodes joined (and
    // mostly the order they lie in memory), not the order they were pushed.
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (!isMoved_[i]) continue;
        const Member& member = members_[i];
        if (Node* node = member.node) node->setWorldPosition(node->worldPosition() + (member.center - movedFrom_[i]));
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
