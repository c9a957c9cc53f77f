// Bounding-volume hierarchy over the world bounds of the hit-testable,
// geometry-bearing nodes of one scene. It changes in place: a node joining
// the scene is queued and inserted at the next query (descending towards the
// sibling that grows the tree's surface area least), a node leaving is
// unlinked at once, and moved leaves are refitted with only their ancestors.
// A bulk of joins (the first query of a new scene, or joins amounting to a
// quarter of the tree) rebuilds top-down instead, since one-by-one insertion
// builds worse trees than a median split of everything.
//
// Layout: a ray's cost after a frame that touched every node is cache
// misses, one wait per level it descends, so a branch has up to four
// children (half the levels of a binary tree) and is one aligned pair of
// cache lines holding all its children's bounds (deciding where to go next
// reads nothing else). Branches are laid out depth first by a rebuild, and a
// leaf's bounds live in its parent: a ray reaches a node only once its own
// box has been met. The branch array lives in huge pages, so the walk's
// misses do not also wait for page walks.
#pragma once

#include "BoundingBox.h"
#include "HugePageAllocator.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace vantiro {

class Node;
struct Ray;

class SceneBvh {
public:
    // The node has geometry, is hit-testable and is in the scene.
    void nodeAdded(Node& node);
    void nodeRemoved(Node& node);
    void noteMoved(int leaf) {
        // Past this many entries refitMoved refits everything anyway, so the
        // list stops growing there (it would otherwise hold an entry per leaf
        // after every frame that moves them all).
        if (refitAll_) return;
        if (moved_.size() * kRefitAllAtMovedShare > liveLeaves_) {
            refitAll_ = true;
            moved_.clear();
            return;
        }
        moved_.push_back(leaf);
    }

    // Inserts, refits or rebuilds as needed so that queries see the current scene.
    void prepare();
    // Only the refit of moved leaves: the scene runs it at the end of each
    // update, while the moved nodes are still in cache, so that a query
    // after a frame that moved everything finds the tree ready. Only while
    // the tree is in use: a scene nobody queried since the last update (most
    // frames of most scenes) leaves the refit to the next query.
    void refitMovedLeaves() {
        if (!queriedSinceRefit_) return;
        queriedSinceRefit_ = false;
        if (refitAll_ || !moved_.empty()) refitMoved();
    }

    // Visits leaf nodes whose bounds the ray meets within [0, maxDistance],
    // roughly nearest first. `visit` returns the new maxDistance (shrink it
    // to prune) or a negative value to stop.
    void traverse(const Ray& ray, float maxDistance, const std::function<float(Node&, float maxDistance)>& visit) const;
    // Visits every leaf node whose bounds the ray meets, in no set order, for
    // callers that keep every hit. Walks the tree breadth first, loading each
    // branch when its parent finds it met: a ray through a tree that is out
    // of cache then waits about one miss per level instead of one per branch.
    void visitAllMet(const Ray& ray, const std::function<void(Node&)>& visit) const;

    std::size_t leafCount() const { return liveLeaves_; }
    std::size_t rebuildCount() const { return rebuilds_; }

private:
    // A child is a branch index (>= 0) or a leaf index l stored as ~l (< 0).
    using Child = int;
    static bool isLeaf(Child child) { return child < 0; }
    static int leafOf(Child child) { return ~child; }
    static Child asChild(int leaf) { return ~leaf; }

    static constexpr int kWidth = 4;
    // One moved leaf in this many, or more, and the refit goes over every leaf.
    static constexpr std::size_t kRefitAllAtMovedShare = 8;

    // Where a subtree's bounds are kept: in its parent branch, on one side,
    // or for the root (parent -1) in rootBounds_.
    struct Slot {
        int parent = -1;
        std::uint8_t side = 0;
    };

    struct Leaf {
        Node* node = nullptr;  // null while the index is free
        int parent = -1;       // its slot
        std::uint8_t side = 0;
        bool linked = false;  // in the tree (not waiting to be inserted)
        bool seen = false;    // scratch for pruning the pending list
    };
    static_assert(sizeof(Leaf) == 16);

    // Two cache lines that the hardware fetches as a pair. Only the first
    // `count` children are in use; a branch always has at least two. No
    // box straddles the two lines, so the refit's write of a moved leaf's
    // box touches one line.
    struct alignas(128) Branch {
        BoundingBox firstBounds[2];
        Child child[kWidth] = {0, 0, 0, 0};
        BoundingBox lastBounds[2];
        int parent = -1;  // its slot
        std::uint8_t side = 0;
        std::uint8_t count = 0;
        bool stale = false;  // its bounds need recomputing from its children
    };
    static_assert(sizeof(Branch) == 128 && offsetof(Branch, lastBounds) == 64);
    // The line is chosen by selecting its array, not by a jump: the refit
    // writes each leaf's box through this, and which side a leaf sits on is
    // as good as random, so a jump would be mispredicted about every other
    // leaf, each time throwing away the node loads already under way.
    static BoundingBox& boundsOf(Branch& branch, int side) { return (side < 2 ? branch.firstBounds : branch.lastBounds)[side & 1]; }
    static const BoundingBox& boundsOf(const Branch& branch, int side) {
        return (side < 2 ? branch.firstBounds : branch.lastBounds)[side & 1];
    }
    // Places past `count` hold empty boxes, which are neutral to min and max
    // as they are to expand: all four are joined whatever the count, without
    // a loop whose length varies from branch to branch.
    static BoundingBox boundsOfChildren(const Branch& branch) {
        return {glm::min(glm::min(branch.firstBounds[0].min, branch.firstBounds[1].min),
                         glm::min(branch.lastBounds[0].min, branch.lastBounds[1].min)),
                glm::max(glm::max(branch.firstBounds[0].max, branch.firstBounds[1].max),
                         glm::max(branch.lastBounds[0].max, branch.lastBounds[1].max))};
    }

    BoundingBox& boundsAt(Slot slot) { return slot.parent < 0 ? rootBounds_ : boundsOf(branches_[static_cast<std::size_t>(slot.parent)], slot.side); }
    template <typename Entry>
    static Slot slotOf(const Entry& entry) { return {entry.parent, entry.side}; }
    Slot slotOf(Child child) const {
        return isLeaf(child) ? slotOf(leaves_[static_cast<std::size_t>(leafOf(child))]) : slotOf(branches_[static_cast<std::size_t>(child)]);
    }
    // Puts `child` with `bounds` into `slot`, linking both ways.
    void place(Child child, Slot slot, const BoundingBox& bounds);

    int allocateBranch();
    void releaseBranch(int index);
    struct BuildItem {
        BoundingBox bounds;
        Vector3 centroid;
        int leaf;
    };
    void rebuild();
    // Orders items [first, first + count) on the longest centroid axis so
    // that the first `lowerCount` come first.
    static void splitAt(std::vector<BuildItem>& items, std::size_t first, std::size_t count, std::size_t lowerCount);
    // Adds the surface area of the branches it makes to `branchArea`.
    void buildRange(std::vector<BuildItem>& items, std::size_t first, std::size_t count, Slot slot, float& branchArea);
    float treeCost(float branchArea) const;
    void insertLeaf(int leaf, const BoundingBox& box);
    void unlinkLeaf(int leaf);
    void refitAncestors(int branch);
    void refitMoved();
    void refitAll();

    std::vector<Leaf> leaves_;       // indexed by Node::bvhLeaf_, reused through freeLeaves_
    std::vector<int> freeLeaves_;
    std::vector<Branch, HugePageAllocator<Branch>> branches_;   // reused through freeBranches_; depth first after a rebuild
    std::vector<int> freeBranches_;
    std::vector<int> pending_;    // leaves waiting to be inserted; may hold released or reused indices
    std::vector<int> moved_;      // leaves to refit; may hold released or reused indices
    float builtCost_ = 0.0f;   // treeCost right after the last rebuild
    // Branches parents first, for refitting everything in one backward pass;
    // kept while the tree's shape stays the same (frames that only move nodes).
    // Until the first insert or removal after a rebuild the branch array
    // itself is in that order, with none free, and the list is not made.
    std::vector<int> branchOrder_;
    bool branchOrderValid_ = false;
    bool branchesInBuildOrder_ = false;
    Child root_ = 0;
    bool hasRoot_ = false;
    BoundingBox rootBounds_;
    std::size_t liveLeaves_ = 0;
    std::size_t linkedLeaves_ = 0;
    // Incremental inserts since the last rebuild; past the tree's size the
    // tree is rebuilt, so a long run of single inserts cannot degrade it.
    std::size_t insertsSinceRebuild_ = 0;
    bool refitAll_ = false;
    bool queriedSinceRefit_ = false;
    std::size_t rebuilds_ = 0;
};

}  // namespace vantiro
