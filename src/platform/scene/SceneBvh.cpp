#include "SceneBvh.h"

#include "Node.h"
#include "RayFourBoxes.h"
#include "RayIntersect.h"

#include "platform/foundation/Prefetch.h"

#include <algorithm>
#include <limits>

namespace vantiro {
namespace {

// Small trees are rebuilt rarely on account of inserts: a rebuild of a few
// hundred leaves costs less than tracking how far they have degraded.
constexpr std::size_t kMinInsertsBeforeRebuild = 256;
constexpr float kRebuildAtCostRatio = 2.0f;
constexpr std::size_t kMinLeavesToRebuildForQuality = 4096;

BoundingBox worldBoundsOf(const Node& node) {
    return node.geometryBoundingBox().transformed(node.worldTransform());
}

BoundingBox unionOf(BoundingBox a, const BoundingBox& b) {
    a.expand(b);
    return a;
}

bool sameBounds(const BoundingBox& a, const BoundingBox& b) { return a.min == b.min && a.max == b.max; }

// How a build shares `count` leaves (more than four) among a branch's
// children. A subtree of 3k + 1 leaves can fill every branch it has (k of
// them), so three children get a size of that kind near a quarter and
// the last the rest: only the branches on the rest's way down can have
// places left over, and the tree needs about a third of a branch per leaf
// (splitting at the median and each half again leaves bottom branches with
// two leaves of four, for over half a branch per leaf). A size of zero
// means the branch has three children.
struct ChildSizes {
    std::size_t full;  // each of the first three
    std::size_t rest;
};

ChildSizes childSizesOf(std::size_t count) {
    std::size_t full = (count / 4 + 1) / 3 * 3 + 1;
    while (3 * full > count) full -= 3;
    return {full, count - 3 * full};
}

// What a build of `count` leaves makes, so it can be reserved exactly.
std::size_t branchesToBuild(std::size_t count) {
    if (count <= 1) return 0;
    if (count <= 4) return 1;
    const ChildSizes sizes = childSizesOf(count);
    return 1 + 3 * branchesToBuild(sizes.full) + branchesToBuild(sizes.rest);
}

// Starts loading what a hit test reads of the node (the node, and the shared
// count in front of it that its result takes a reference through).
void prefetchNode(const Node& node) {
    constexpr std::size_t kSharedCount = 2 * sizeof(long);
    prefetchRange(reinterpret_cast<const char*>(&node) - kSharedCount, kSharedCount + sizeof(Node));
}

}  // namespace

void SceneBvh::place(Child child, Slot slot, const BoundingBox& bounds) {
    boundsAt(slot) = bounds;
    if (slot.parent < 0) {
        root_ = child;
        hasRoot_ = true;
    } else {
        branches_[static_cast<std::size_t>(slot.parent)].child[slot.side] = child;
    }
    const auto link = [&](auto& entry) {
        entry.parent = slot.parent;
        entry.side = slot.side;
    };
    if (isLeaf(child)) {
        link(leaves_[static_cast<std::size_t>(leafOf(child))]);
    } else {
        link(branches_[static_cast<std::size_t>(child)]);
    }
}

int SceneBvh::allocateBranch() {
    int index;
    if (!freeBranches_.empty()) {
        index = freeBranches_.back();
        freeBranches_.pop_back();
        branches_[static_cast<std::size_t>(index)] = Branch{};
    } else {
        index = static_cast<int>(branches_.size());
        branches_.emplace_back();
    }
    return index;
}

void SceneBvh::releaseBranch(int index) {
    branches_[static_cast<std::size_t>(index)] = Branch{};
    freeBranches_.push_back(index);
}

void SceneBvh::nodeAdded(Node& node) {
    if (node.bvhLeaf_ >= 0) return;
    int leaf;
    if (!freeLeaves_.empty()) {
        leaf = freeLeaves_.back();
        freeLeaves_.pop_back();
    } else {
        leaf = static_cast<int>(leaves_.size());
        leaves_.emplace_back();
    }
    Leaf joined;
    joined.node = &node;
    leaves_[static_cast<std::size_t>(leaf)] = joined;
    node.bvhLeaf_ = leaf;
    ++liveLeaves_;
    pending_.push_back(leaf);
    // Without queries in between, joins and leaves would grow the queue
    // without bound; drop the entries that no longer wait, and duplicates.
    if (pending_.size() > 2 * liveLeaves_ + 64) {
        std::erase_if(pending_, [&](int index) {
            Leaf& entry = leaves_[static_cast<std::size_t>(index)];
            if (!entry.node || entry.linked || entry.seen) return true;
            entry.seen = true;
            return false;
        });
        for (int index : pending_) leaves_[static_cast<std::size_t>(index)].seen = false;
    }
}

void SceneBvh::nodeRemoved(Node& node) {
    const int leaf = node.bvhLeaf_;
    if (leaf < 0) return;
    if (leaves_[static_cast<std::size_t>(leaf)].linked) unlinkLeaf(leaf);
    leaves_[static_cast<std::size_t>(leaf)] = Leaf{};
    freeLeaves_.push_back(leaf);
    node.bvhLeaf_ = -1;
    --liveLeaves_;
}

void SceneBvh::prepare() {
    queriedSinceRefit_ = true;
    const bool bulk = pending_.size() * 4 > linkedLeaves_ ||
                      insertsSinceRebuild_ + pending_.size() > std::max(linkedLeaves_, kMinInsertsBeforeRebuild);
    if (!pending_.empty() && bulk) {
        rebuild();
        return;
    }
    // Refit first, so inserts choose their siblings by current bounds.
    if (refitAll_ || !moved_.empty()) refitMoved();
    for (const int leaf : pending_) {
        const Leaf& entry = leaves_[static_cast<std::size_t>(leaf)];
        if (!entry.node || entry.linked) continue;  // left again, or queued twice
        insertLeaf(leaf, worldBoundsOf(*entry.node));
        ++insertsSinceRebuild_;
    }
    pending_.clear();
}

// Every branch is made anew, in the order a ray walks them.
void SceneBvh::rebuild() {
    ++rebuilds_;
    std::vector<BuildItem> items;
    items.reserve(liveLeaves_);
    for (std::size_t i = 0; i < leaves_.size(); ++i) {
        Leaf& leaf = leaves_[i];
        if (!leaf.node) continue;
        leaf.linked = true;
        const BoundingBox bounds = worldBoundsOf(*leaf.node);
        items.push_back({bounds, bounds.center(), static_cast<int>(i)});
    }
    // Room for what the build makes and a few inserts after it; an array
    // much larger than that (the tree shrank) is given back.
    const std::size_t built = branchesToBuild(items.size());
    const std::size_t wanted = built + built / 16 + 16;
    if (branches_.capacity() < built || branches_.capacity() > 2 * wanted) {
        decltype(branches_) resized;
        resized.reserve(wanted);
        branches_.swap(resized);
    }
    branches_.clear();
    freeBranches_.clear();
    hasRoot_ = false;
    rootBounds_ = {};
    float branchArea = 0.0f;
    if (!items.empty()) buildRange(items, 0, items.size(), Slot{}, branchArea);
    builtCost_ = treeCost(branchArea);
    branchesInBuildOrder_ = true;
    branchOrder_ = {};
    branchOrderValid_ = false;
    linkedLeaves_ = items.size();
    insertsSinceRebuild_ = 0;
    // A bulk of joins leaves a queue as long as the scene; the next joins
    // come a few at a time.
    pending_ = {};
    moved_.clear();
    refitAll_ = false;
}

void SceneBvh::splitAt(std::vector<BuildItem>& items, std::size_t first, std::size_t count, std::size_t lowerCount) {
    BoundingBox centroidBounds;
    for (std::size_t i = first; i < first + count; ++i) centroidBounds.expand(items[i].centroid);
    const Vector3 extent = centroidBounds.size();
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    const auto begin = items.begin() + static_cast<std::ptrdiff_t>(first);
    std::nth_element(begin, begin + static_cast<std::ptrdiff_t>(lowerCount), begin + static_cast<std::ptrdiff_t>(count),
                     [axis](const BuildItem& a, const BuildItem& b) { return a.centroid[axis] < b.centroid[axis]; });
}

// Splits on the longest centroid axis after the first two children's
// leaves, then each side on its own axis between its two children (see
// childSizesOf). The leaves' bounds and centres travel with them, so each
// level reads one contiguous run. A branch is made before its children, so
// its first child follows it.
void SceneBvh::buildRange(std::vector<BuildItem>& items, std::size_t first, std::size_t count, Slot slot, float& branchArea) {
    if (count == 1) {
        place(asChild(items[first].leaf), slot, items[first].bounds);
        return;
    }
    const int branch = allocateBranch();
    BoundingBox bounds;
    for (std::size_t i = first; i < first + count; ++i) bounds.expand(items[i].bounds);
    branchArea += bounds.surfaceArea();
    place(branch, slot, bounds);
    std::size_t groupCount[kWidth];
    int groups = 0;
    if (count <= static_cast<std::size_t>(kWidth)) {
        for (std::size_t i = 0; i < count; ++i) groupCount[groups++] = 1;
    } else {
        const ChildSizes sizes = childSizesOf(count);
        splitAt(items, first, count, 2 * sizes.full);
        splitAt(items, first, 2 * sizes.full, sizes.full);
        splitAt(items, first + 2 * sizes.full, count - 2 * sizes.full, sizes.full);
        groupCount[groups++] = sizes.full;
        groupCount[groups++] = sizes.full;
        groupCount[groups++] = sizes.full;
        if (sizes.rest > 0) groupCount[groups++] = sizes.rest;
    }
    branches_[static_cast<std::size_t>(branch)].count = static_cast<std::uint8_t>(groups);
    std::size_t groupFirst = first;
    for (int group = 0; group < groups; ++group) {
        buildRange(items, groupFirst, groupCount[group], Slot{branch, static_cast<std::uint8_t>(group)}, branchArea);
        groupFirst += groupCount[group];
    }
}

// The branches' surface area over the root's: what a ray pays, relative to
// the scene's size, so a scene that only spreads out keeps its figure.
float SceneBvh::treeCost(float branchArea) const {
    if (!hasRoot_) return 0.0f;
    const float rootArea = rootBounds_.surfaceArea();
    return rootArea > 0.0f ? branchArea / rootArea : 0.0f;
}

// Descends towards the sibling whose pairing with the new leaf adds the
// least surface area to the tree, counting the growth of every ancestor on
// the way down. A branch on that way with a free place takes the leaf as
// one more child: no new branch, and no new level for the rays to wait on.
void SceneBvh::insertLeaf(int leaf, const BoundingBox& box) {
    branchesInBuildOrder_ = false;
    branchOrderValid_ = false;
    leaves_[static_cast<std::size_t>(leaf)].linked = true;
    ++linkedLeaves_;
    if (!hasRoot_) {
        place(asChild(leaf), Slot{}, box);
        return;
    }
    Child sibling = root_;
    BoundingBox siblingBounds = rootBounds_;
    while (!isLeaf(sibling)) {
        Branch& here = branches_[static_cast<std::size_t>(sibling)];
        if (here.count < kWidth) {
            const Slot adopted{sibling, here.count};
            ++here.count;
            place(asChild(leaf), adopted, box);
            refitAncestors(sibling);
            return;
        }
        const float combined = unionOf(siblingBounds, box).surfaceArea();
        const float pairHere = 2.0f * combined;
        const float inherited = 2.0f * (combined - siblingBounds.surfaceArea());
        const auto descendCost = [&](int side) {
            const BoundingBox& bounds = boundsOf(here, side);
            const float grown = unionOf(bounds, box).surfaceArea();
            return (isLeaf(here.child[side]) ? grown : grown - bounds.surfaceArea()) + inherited;
        };
        int best = 0;
        float bestCost = descendCost(0);
        for (int side = 1; side < here.count; ++side) {
            const float cost = descendCost(side);
            if (cost < bestCost) {
                best = side;
                bestCost = cost;
            }
        }
        if (pairHere < bestCost) break;
        siblingBounds = boundsOf(here, best);
        sibling = here.child[best];
    }
    const Slot oldSlot = slotOf(sibling);
    const int branch = allocateBranch();
    branches_[static_cast<std::size_t>(branch)].count = 2;
    place(branch, oldSlot, unionOf(siblingBounds, box));
    place(sibling, Slot{branch, 0}, siblingBounds);
    place(asChild(leaf), Slot{branch, 1}, box);
    if (oldSlot.parent >= 0) refitAncestors(oldSlot.parent);
}

void SceneBvh::unlinkLeaf(int leaf) {
    branchesInBuildOrder_ = false;
    branchOrderValid_ = false;
    Leaf& removed = leaves_[static_cast<std::size_t>(leaf)];
    removed.linked = false;
    --linkedLeaves_;
    const Slot slot = slotOf(removed);
    removed.parent = -1;
    if (slot.parent < 0) {
        hasRoot_ = false;
        rootBounds_ = {};
        return;
    }
    Branch& parent = branches_[static_cast<std::size_t>(slot.parent)];
    if (parent.count > 2) {
        // The last child takes the freed place, so the used ones stay in front.
        const int last = parent.count - 1;
        if (slot.side != last) place(parent.child[last], slot, boundsOf(parent, last));
        boundsOf(parent, last) = {};
        parent.child[last] = 0;
        --parent.count;
        refitAncestors(slot.parent);
        return;
    }
    const int other = 1 - slot.side;
    const Child sibling = parent.child[other];
    const BoundingBox siblingBounds = boundsOf(parent, other);
    const Slot parentSlot = slotOf(parent);
    releaseBranch(slot.parent);
    place(sibling, parentSlot, siblingBounds);
    if (parentSlot.parent >= 0) refitAncestors(parentSlot.parent);
}

// Stops at the first ancestor whose bounds come out the same: the ones above
// it are unions of unchanged boxes.
void SceneBvh::refitAncestors(int branch) {
    while (branch >= 0) {
        const Branch& entry = branches_[static_cast<std::size_t>(branch)];
        const BoundingBox bounds = boundsOfChildren(entry);
        BoundingBox& held = boundsAt(slotOf(entry));
        if (sameBounds(bounds, held)) return;
        held = bounds;
        branch = entry.parent;
    }
}

void SceneBvh::refitAll() {
    if (!hasRoot_) return;
    if (!branchesInBuildOrder_ && !branchOrderValid_) {
        branchOrder_.clear();
        if (!isLeaf(root_)) {
            std::vector<int> stack{root_};
            while (!stack.empty()) {
                const int index = stack.back();
                stack.pop_back();
                branchOrder_.push_back(index);
                const Branch& entry = branches_[static_cast<std::size_t>(index)];
                for (int side = entry.count - 1; side >= 0; --side) {
                    if (!isLeaf(entry.child[side])) stack.push_back(entry.child[side]);
                }
            }
        }
        branchOrderValid_ = true;
    }
    // Leaves in slot order, which follows the order the nodes joined and so
    // mostly their order in memory; in tree order each would be a cache miss.
    // Even so a node is a few lines of its own, and the box it goes to is
    // anywhere in the branches: both are asked for some leaves ahead, so
    // the loop waits on several at once rather than on each in turn.
    constexpr std::size_t kLoadAhead = 8;
    for (std::size_t i = 0; i < leaves_.size(); ++i) {
        if (i + kLoadAhead < leaves_.size()) {
            const Leaf& ahead = leaves_[i + kLoadAhead];
            if (ahead.node && ahead.linked) {
                prefetchRange(ahead.node, sizeof(Node));
                prefetch(&boundsAt(slotOf(ahead)));
            }
        }
        const Leaf& leaf = leaves_[i];
        if (leaf.node && leaf.linked) boundsAt(slotOf(leaf)) = worldBoundsOf(*leaf.node);
    }
    float branchArea = 0.0f;
    const auto refitBranch = [&](const Branch& branch) {
        const BoundingBox bounds = boundsOfChildren(branch);
        boundsAt(slotOf(branch)) = bounds;
        branchArea += bounds.surfaceArea();
    };
    if (branchesInBuildOrder_) {
        for (auto branch = branches_.rbegin(); branch != branches_.rend(); ++branch) refitBranch(*branch);
    } else {
        for (auto index = branchOrder_.rbegin(); index != branchOrder_.rend(); ++index) refitBranch(branches_[static_cast<std::size_t>(*index)]);
    }
    // Refitting keeps the tree's shape while its leaves wander off from their
    // neighbours: once the branches have grown to twice what a fresh build
    // gave, a large tree is rebuilt (a ray then pays in proportion to the
    // overlap; a small tree's rays stay cheap either way).
    if (linkedLeaves_ >= kMinLeavesToRebuildForQuality && builtCost_ > 0.0f && treeCost(branchArea) > kRebuildAtCostRatio * builtCost_) {
        rebuild();
    }
}

// Marks the branches above each moved leaf stale (stopping at one already
// stale, whose ancestors are too), then recomputes only those, children
// before parents. When a good part of the leaves moved, the walks up from
// each (a cache miss per step) cost more than refitting everything in order.
void SceneBvh::refitMoved() {
    if (refitAll_ || moved_.size() * kRefitAllAtMovedShare > linkedLeaves_) {
        refitAll();
        moved_.clear();
        refitAll_ = false;
        return;
    }
    for (const int index : moved_) {
        const Leaf& leaf = leaves_[static_cast<std::size_t>(index)];
        if (!leaf.node || !leaf.linked) continue;  // left, or not inserted yet
        boundsAt(slotOf(leaf)) = worldBoundsOf(*leaf.node);
        for (int up = leaf.parent; up >= 0 && !branches_[static_cast<std::size_t>(up)].stale;
             up = branches_[static_cast<std::size_t>(up)].parent) {
            branches_[static_cast<std::size_t>(up)].stale = true;
        }
    }
    moved_.clear();
    if (!hasRoot_ || isLeaf(root_) || !branches_[static_cast<std::size_t>(root_)].stale) return;
    struct Step {
        int index;
        bool childrenDone;
    };
    std::vector<Step> stack{{root_, false}};
    while (!stack.empty()) {
        const Step step = stack.back();
        stack.pop_back();
        Branch& entry = branches_[static_cast<std::size_t>(step.index)];
        if (step.childrenDone) {
            boundsAt(slotOf(entry)) = boundsOfChildren(entry);
            entry.stale = false;
            continue;
        }
        stack.push_back({step.index, true});
        for (int side = 0; side < entry.count; ++side) {
            const Child child = entry.child[side];
            if (!isLeaf(child) && branches_[static_cast<std::size_t>(child)].stale) stack.push_back({child, false});
        }
    }
}

void SceneBvh::traverse(const Ray& ray, float maxDistance, const std::function<float(Node&, float)>& visit) const {
    if (!hasRoot_) return;
    const Vector3 inverse = safeInverse(ray.direction);
    struct Candidate {
        Child child;
        float enter;
    };
    const RayLanes lanes(ray.origin, inverse);
    std::vector<Candidate> stack;
    stack.reserve(64);
    if (auto enter = intersectRayBox(ray.origin, inverse, rootBounds_, maxDistance)) stack.push_back({root_, *enter});
    while (!stack.empty()) {
        const Candidate candidate = stack.back();
        stack.pop_back();
        if (candidate.enter > maxDistance) continue;
        if (isLeaf(candidate.child)) {
            maxDistance = visit(*leaves_[static_cast<std::size_t>(leafOf(candidate.child))].node, maxDistance);
            if (maxDistance < 0.0f) return;
            continue;
        }
        const Branch& branch = branches_[static_cast<std::size_t>(candidate.child)];
        float enter[kWidth];
        const int metSides = meetFourBoxes(lanes, branch.firstBounds, branch.lastBounds, maxDistance, enter) & ((1 << branch.count) - 1);
        Candidate met[kWidth];
        int metCount = 0;
        for (int side = 0; side < branch.count; ++side) {
            if (!(metSides & (1 << side))) continue;
            // Farthest first, so the nearest is pushed last and visited first.
            int at = metCount++;
            for (; at > 0 && met[at - 1].enter < enter[side]; --at) met[at] = met[at - 1];
            met[at] = {branch.child[side], enter[side]};
        }
        // Each push starts loading what its visit will read: after a frame
        // that walked every node the tree is out of cache, and a miss per
        // level one after the other is what a ray would otherwise cost.
        for (int i = 0; i < metCount; ++i) {
            const Child child = met[i].child;
            if (isLeaf(child)) {
                prefetch(&leaves_[static_cast<std::size_t>(leafOf(child))]);
            } else {
                // Both lines: its children's boxes span the pair.
                prefetchRange(&branches_[static_cast<std::size_t>(child)], sizeof(Branch));
            }
            stack.push_back(met[i]);
        }
    }
}

void SceneBvh::visitAllMet(const Ray& ray, const std::function<void(Node&)>& visit) const {
    if (!hasRoot_) return;
    constexpr float kUnbounded = std::numeric_limits<float>::max();
    const Vector3 inverse = safeInverse(ray.direction);
    if (!intersectRayBox(ray.origin, inverse, rootBounds_, kUnbounded)) return;
    const RayLanes lanes(ray.origin, inverse);
    // Branches in the order they were met, read from the front while met
    // children join at the back: a branch is loaded when it joins and read
    // only after the branches met before it, which gives its load time.
    std::vector<int> branches;
    std::vector<int> leaves;
    branches.reserve(256);
    leaves.reserve(16);
    const auto meet = [&](Child child) {
        if (isLeaf(child)) {
            prefetch(&leaves_[static_cast<std::size_t>(leafOf(child))]);
            leaves.push_back(leafOf(child));
        } else {
            // Both lines: its children's boxes span the pair.
            prefetchRange(&branches_[static_cast<std::size_t>(child)], sizeof(Branch));
            branches.push_back(child);
        }
    };
    meet(root_);
    for (std::size_t next = 0; next < branches.size(); ++next) {
        const Branch& branch = branches_[static_cast<std::size_t>(branches[next])];
        float enter[kWidth];
        const int metSides = meetFourBoxes(lanes, branch.firstBounds, branch.lastBounds, kUnbounded, enter) & ((1 << branch.count) - 1);
        for (int side = 0; side < branch.count; ++side) {
            if (metSides & (1 << side)) meet(branch.child[side]);
        }
    }
    // All the nodes are loaded together before the first visit waits for its own.
    for (const int leaf : leaves) prefetchNode(*leaves_[static_cast<std::size_t>(leaf)].node);
    for (const int leaf : leaves) visit(*leaves_[static_cast<std::size_t>(leaf)].node);
}

}  // namespace vantiro
