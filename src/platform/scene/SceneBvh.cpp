#include "SceneBvh.h"

#include "Node.h"
#include "RayIntersect.h"

#include <algorithm>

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

}  // namespace

int SceneBvh::allocate(Kind kind) {
    int index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
        entries_[static_cast<std::size_t>(index)] = Entry{};
    } else {
        index = static_cast<int>(entries_.size());
        entries_.emplace_back();
    }
    entries_[static_cast<std::size_t>(index)].kind = kind;
    return index;
}

void SceneBvh::release(int index) {
    entries_[static_cast<std::size_t>(index)] = Entry{};
    free_.push_back(index);
}

void SceneBvh::nodeAdded(Node& node) {
    if (node.bvhLeaf_ >= 0) return;
    const int leaf = allocate(Kind::leaf);
    entries_[static_cast<std::size_t>(leaf)].node = &node;
    node.bvhLeaf_ = leaf;
    ++liveLeaves_;
    pending_.push_back(leaf);
    // Without queries in between, joins and leaves would grow the queue
    // without bound; drop the entries that no longer wait, and duplicates.
    if (pending_.size() > 2 * liveLeaves_ + 64) {
        std::erase_if(pending_, [&](int index) {
            Entry& entry = entries_[static_cast<std::size_t>(index)];
            if (entry.kind != Kind::leaf || entry.linked || entry.stale) return true;
            entry.stale = true;  // leaves never use the flag otherwise: "seen" for this pass
            return false;
        });
        for (int index : pending_) entries_[static_cast<std::size_t>(index)].stale = false;
    }
}

void SceneBvh::nodeRemoved(Node& node) {
    const int leaf = node.bvhLeaf_;
    if (leaf < 0) return;
    if (entries_[static_cast<std::size_t>(leaf)].linked) unlinkLeaf(leaf);
    release(leaf);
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
        Entry& entry = entries_[static_cast<std::size_t>(leaf)];
        if (entry.kind != Kind::leaf || entry.linked) continue;  // left again, or queued twice
        entry.bounds = worldBoundsOf(*entry.node);
        insertLeaf(leaf);
        ++insertsSinceRebuild_;
    }
    pending_.clear();
}

void SceneBvh::rebuild() {
    ++rebuilds_;
    std::vector<BuildItem> items;
    items.reserve(liveLeaves_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.kind == Kind::branch) {
            release(static_cast<int>(i));
        } else if (entry.kind == Kind::leaf) {
            entry.bounds = worldBoundsOf(*entry.node);
            entry.linked = true;
            items.push_back({entry.bounds, entry.bounds.center(), static_cast<int>(i)});
        }
    }
    float branchArea = 0.0f;
    root_ = items.empty() ? -1 : buildRange(items, 0, items.size(), -1, branchArea);
    builtCost_ = treeCost(branchArea);
    branchOrderValid_ = false;
    linkedLeaves_ = items.size();
    insertsSinceRebuild_ = 0;
    pending_.clear();
    moved_.clear();
    refitAll_ = false;
}

// Splits at the median of the longest centroid axis. The leaves' bounds and
// centres travel with them, so each level reads one contiguous run.
int SceneBvh::buildRange(std::vector<BuildItem>& items, std::size_t first, std::size_t count, int parent, float& branchArea) {
    if (count == 1) {
        entries_[static_cast<std::size_t>(items[first].leaf)].parent = parent;
        return items[first].leaf;
    }
    const int branch = allocate(Kind::branch);
    BoundingBox bounds;
    BoundingBox centroidBounds;
    for (std::size_t i = first; i < first + count; ++i) {
        bounds.expand(items[i].bounds);
        centroidBounds.expand(items[i].centroid);
    }
    branchArea += bounds.surfaceArea();
    const Vector3 extent = centroidBounds.size();
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    const std::size_t half = count / 2;
    const auto begin = items.begin() + static_cast<std::ptrdiff_t>(first);
    std::nth_element(begin, begin + static_cast<std::ptrdiff_t>(half), begin + static_cast<std::ptrdiff_t>(count),
                     [axis](const BuildItem& a, const BuildItem& b) { return a.centroid[axis] < b.centroid[axis]; });
    const int left = buildRange(items, first, half, branch, branchArea);
    const int right = buildRange(items, first + half, count - half, branch, branchArea);
    Entry& entry = entries_[static_cast<std::size_t>(branch)];
    entry.bounds = bounds;
    entry.parent = parent;
    entry.left = left;
    entry.right = right;
    return branch;
}

// The branches' surface area over the root's: what a ray pays, relative to
// the scene's size, so a scene that only spreads out keeps its figure.
float SceneBvh::treeCost(float branchArea) const {
    if (root_ < 0) return 0.0f;
    const float rootArea = entries_[static_cast<std::size_t>(root_)].bounds.surfaceArea();
    return rootArea > 0.0f ? branchArea / rootArea : 0.0f;
}

// Descends towards the sibling whose pairing with the new leaf adds the
// least surface area to the tree, counting the growth of every ancestor on
// the way down.
void SceneBvh::insertLeaf(int leaf) {
    branchOrderValid_ = false;
    Entry& inserted = entries_[static_cast<std::size_t>(leaf)];
    inserted.linked = true;
    ++linkedLeaves_;
    if (root_ < 0) {
        inserted.parent = -1;
        root_ = leaf;
        return;
    }
    const BoundingBox box = inserted.bounds;
    int sibling = root_;
    while (entries_[static_cast<std::size_t>(sibling)].kind == Kind::branch) {
        const Entry& here = entries_[static_cast<std::size_t>(sibling)];
        const float combined = unionOf(here.bounds, box).surfaceArea();
        const float pairHere = 2.0f * combined;
        const float inherited = 2.0f * (combined - here.bounds.surfaceArea());
        const auto descendCost = [&](int child) {
            const Entry& entry = entries_[static_cast<std::size_t>(child)];
            const float grown = unionOf(entry.bounds, box).surfaceArea();
            return (entry.kind == Kind::leaf ? grown : grown - entry.bounds.surfaceArea()) + inherited;
        };
        const float left = descendCost(here.left);
        const float right = descendCost(here.right);
        if (pairHere < left && pairHere < right) break;
        sibling = left < right ? here.left : here.right;
    }
    const int branch = allocate(Kind::branch);
    Entry& siblingEntry = entries_[static_cast<std::size_t>(sibling)];
    const int oldParent = siblingEntry.parent;
    Entry& joined = entries_[static_cast<std::size_t>(branch)];
    joined.parent = oldParent;
    joined.left = sibling;
    joined.right = leaf;
    joined.bounds = unionOf(siblingEntry.bounds, box);
    siblingEntry.parent = branch;
    entries_[static_cast<std::size_t>(leaf)].parent = branch;
    if (oldParent < 0) {
        root_ = branch;
    } else {
        Entry& parent = entries_[static_cast<std::size_t>(oldParent)];
        (parent.left == sibling ? parent.left : parent.right) = branch;
        refitAncestors(oldParent);
    }
}

void SceneBvh::unlinkLeaf(int leaf) {
    branchOrderValid_ = false;
    Entry& removed = entries_[static_cast<std::size_t>(leaf)];
    removed.linked = false;
    --linkedLeaves_;
    const int parent = removed.parent;
    removed.parent = -1;
    if (parent < 0) {
        root_ = -1;
        return;
    }
    const Entry& parentEntry = entries_[static_cast<std::size_t>(parent)];
    const int sibling = parentEntry.left == leaf ? parentEntry.right : parentEntry.left;
    const int grandparent = parentEntry.parent;
    entries_[static_cast<std::size_t>(sibling)].parent = grandparent;
    release(parent);
    if (grandparent < 0) {
        root_ = sibling;
        return;
    }
    Entry& above = entries_[static_cast<std::size_t>(grandparent)];
    (above.left == parent ? above.left : above.right) = sibling;
    refitAncestors(grandparent);
}

// Stops at the first ancestor whose bounds come out the same: the ones above
// it are unions of unchanged boxes.
void SceneBvh::refitAncestors(int index) {
    while (index >= 0) {
        Entry& entry = entries_[static_cast<std::size_t>(index)];
        const BoundingBox bounds = unionOf(entries_[static_cast<std::size_t>(entry.left)].bounds, entries_[static_cast<std::size_t>(entry.right)].bounds);
        if (bounds.min == entry.bounds.min && bounds.max == entry.bounds.max) return;
        entry.bounds = bounds;
        index = entry.parent;
    }
}

void SceneBvh::refitAll() {
    if (root_ < 0) return;
    if (!branchOrderValid_) {
        branchOrder_.clear();
        std::vector<int> stack{root_};
        while (!stack.empty()) {
            const int index = stack.back();
            stack.pop_back();
            const Entry& entry = entries_[static_cast<std::size_t>(index)];
            if (entry.kind != Kind::branch) continue;
            branchOrder_.push_back(index);
            stack.push_back(entry.right);
            stack.push_back(entry.left);
        }
        branchOrderValid_ = true;
    }
    // Leaves in slot order, which follows the order the nodes joined and so
    // mostly their order in memory; in tree order each would be a cache miss.
    for (Entry& entry : entries_) {
        if (entry.kind == Kind::leaf && entry.linked) entry.bounds = worldBoundsOf(*entry.node);
    }
    float branchArea = 0.0f;
    for (auto index = branchOrder_.rbegin(); index != branchOrder_.rend(); ++index) {
        Entry& branch = entries_[static_cast<std::size_t>(*index)];
        branch.bounds = unionOf(entries_[static_cast<std::size_t>(branch.left)].bounds, entries_[static_cast<std::size_t>(branch.right)].bounds);
        branchArea += branch.bounds.surfaceArea();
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
    if (refitAll_ || moved_.size() * 8 > linkedLeaves_) {
        refitAll();
        moved_.clear();
        refitAll_ = false;
        return;
    }
    for (const int leaf : moved_) {
        Entry& entry = entries_[static_cast<std::size_t>(leaf)];
        if (entry.kind != Kind::leaf || !entry.linked) continue;  // left, or not inserted yet
        entry.bounds = worldBoundsOf(*entry.node);
        for (int up = entry.parent; up >= 0 && !entries_[static_cast<std::size_t>(up)].stale;
             up = entries_[static_cast<std::size_t>(up)].parent) {
            entries_[static_cast<std::size_t>(up)].stale = true;
        }
    }
    moved_.clear();
    if (root_ < 0 || !entries_[static_cast<std::size_t>(root_)].stale) return;
    struct Step {
        int index;
        bool childrenDone;
    };
    std::vector<Step> stack{{root_, false}};
    while (!stack.empty()) {
        const Step step = stack.back();
        stack.pop_back();
        Entry& entry = entries_[static_cast<std::size_t>(step.index)];
        if (step.childrenDone) {
            entry.bounds = unionOf(entries_[static_cast<std::size_t>(entry.left)].bounds, entries_[static_cast<std::size_t>(entry.right)].bounds);
            entry.stale = false;
            continue;
        }
        stack.push_back({step.index, true});
        for (const int child : {entry.left, entry.right}) {
            if (entries_[static_cast<std::size_t>(child)].stale) stack.push_back({child, false});
        }
    }
}

void SceneBvh::traverse(const Ray& ray, float maxDistance, const std::function<float(Node&, float)>& visit) const {
    if (root_ < 0) return;
    const Vector3 inverse = safeInverse(ray.direction);
    struct Candidate {
        int index;
        float enter;
    };
    std::vector<Candidate> stack;
    stack.reserve(64);
    if (auto enter = intersectRayBox(ray.origin, inverse, entries_[static_cast<std::size_t>(root_)].bounds, maxDistance)) {
        stack.push_back({root_, *enter});
    }
    while (!stack.empty()) {
        const Candidate candidate = stack.back();
        stack.pop_back();
        if (candidate.enter > maxDistance) continue;
        const Entry& entry = entries_[static_cast<std::size_t>(candidate.index)];
        if (entry.kind == Kind::leaf) {
            maxDistance = visit(*entry.node, maxDistance);
            if (maxDistance < 0.0f) return;
            continue;
        }
        const auto left = intersectRayBox(ray.origin, inverse, entries_[static_cast<std::size_t>(entry.left)].bounds, maxDistance);
        const auto right = intersectRayBox(ray.origin, inverse, entries_[static_cast<std::size_t>(entry.right)].bounds, maxDistance);
        // Push the farther child first so the nearer one is visited first.
        if (left && right) {
            if (*left <= *right) {
                stack.push_back({entry.right, *right});
                stack.push_back({entry.left, *left});
            } else {
                stack.push_back({entry.left, *left});
                stack.push_back({entry.right, *right});
            }
        } else if (left) {
            stack.push_back({entry.left, *left});
        } else if (right) {
            stack.push_back({entry.right, *right});
        }
    }
}

}  // namespace vantiro
