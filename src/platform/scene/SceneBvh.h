// Bounding-volume hierarchy over the world bounds of the hit-testable,
// geometry-bearing nodes of one scene. It changes in place: a node joining
// the scene is queued and inserted at the next query (descending towards the
// sibling that grows the tree's surface area least), a node leaving is
// unlinked at once, and moved leaves are refitted with only their ancestors.
// A bulk of joins (the first query of a new scene, or joins amounting to a
// quarter of the tree) rebuilds top-down instead, since one-by-one insertion
// builds worse trees than a median split of everything.
#pragma once

#include "BoundingBox.h"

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
        // Past one entry per leaf, refitting everything is cheaper than the list.
        if (refitAll_) return;
        if (moved_.size() > liveLeaves_) {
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

    std::size_t leafCount() const { return liveLeaves_; }
    std::size_t rebuildCount() const { return rebuilds_; }

private:
    enum class Kind : std::uint8_t { unused, leaf, branch };
    struct Entry {
        BoundingBox bounds;
        int parent = -1;
        int left = -1;   // branches only
        int right = -1;
        Node* node = nullptr;  // leaves only
        Kind kind = Kind::unused;
        bool linked = false;  // a leaf that is in the tree (not waiting to be inserted)
        bool stale = false;   // a branch whose bounds need recomputing
    };

    int allocate(Kind kind);
    void release(int index);
    struct BuildItem {
        BoundingBox bounds;
        Vector3 centroid;
        int leaf;
    };
    void rebuild();
    // Adds the surface area of the branches it makes to `branchArea`.
    int buildRange(std::vector<BuildItem>& items, std::size_t first, std::size_t count, int parent, float& branchArea);
    float treeCost(float branchArea) const;
    void insertLeaf(int leaf);
    void unlinkLeaf(int leaf);
    void refitAncestors(int index);
    void refitMoved();
    void refitAll();

    std::vector<Entry> entries_;  // leaves and branches, reused through free_
    std::vector<int> free_;
    std::vector<int> pending_;    // leaves waiting to be inserted; may hold released or reused indices
    std::vector<int> moved_;      // leaves to refit; may hold released or reused indices
    float builtCost_ = 0.0f;   // treeCost right after the last rebuild
    // Branches parents first, for refitting everything in one backward pass;
    // kept while the tree's shape stays the same (frames that only move nodes).
    std::vector<int> branchOrder_;
    bool branchOrderValid_ = false;
    int root_ = -1;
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
