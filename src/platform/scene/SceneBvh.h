// Bounding-volume hierarchy over the world bounds of the geometry-bearing
// nodes of one scene, for hit tests. It is brought up to date lazily, just
// before a query: rebuilt when nodes with geometry joined the scene or got
// new geometry, refitted when nodes only moved or left.
#pragma once

#include "BoundingBox.h"

#include <functional>
#include <vector>

namespace vantiro {

class Node;
struct Ray;

class SceneBvh {
public:
    void markStructureChanged() { structureChanged_ = true; }
    void noteMoved(Node* node) {
        // Past one entry per leaf a full refit is cheaper than the list.
        if (refitAll_) return;
        if (moved_.size() > leaves_.size()) {
            refitAll_ = true;
            moved_.clear();
            return;
        }
        moved_.push_back(node);
    }
    void nodeRemoved(Node* node);
    void clear();

    // Rebuilds or refits as needed so that queries see the current scene.
    void prepare(const Node& root);

    // Visits leaf nodes whose bounds the ray meets within [0, maxDistance],
    // roughly nearest first. `visit` returns the new maxDistance (shrink it
    // to prune) or a negative value to stop.
    void traverse(const Ray& ray, float maxDistance, const std::function<float(Node&, float maxDistance)>& visit) const;

    std::size_t leafCount() const { return leaves_.size(); }
    std::size_t rebuildCount() const { return rebuilds_; }

private:
    struct Leaf {
        Node* node = nullptr;
        BoundingBox bounds;
    };
    struct Branch {
        BoundingBox bounds;
        int left = -1;       // -1 for a leaf range
        int right = -1;
        int first = 0;       // range in order_ when a leaf range
        int count = 0;
    };

    void rebuild(const Node& root);
    void refit();
    int buildRange(int first, int count);

    std::vector<Leaf> leaves_;
    std::vector<int> order_;     // leaf indices, grouped by branch
    std::vector<Branch> branches_;
    std::vector<Node*> moved_;
    std::vector<Vector3> centroids_;  // scratch for building
    bool structureChanged_ = true;
    bool refitNeeded_ = false;
    bool refitAll_ = false;
    std::size_t rebuilds_ = 0;
};

}  // namespace vantiro
