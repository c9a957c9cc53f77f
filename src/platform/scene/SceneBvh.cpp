#include "SceneBvh.h"

#include "Node.h"
#include "RayIntersect.h"

#include <algorithm>

namespace vantiro {
namespace {

constexpr int kLeafSize = 4;

BoundingBox worldBoundsOf(const Node& node) {
    return node.geometryBoundingBox().transformed(node.worldTransform());
}

}  // namespace

void SceneBvh::nodeRemoved(Node* node) {
    if (node->bvhLeaf_ < 0) return;
    Leaf& leaf = leaves_[static_cast<std::size_t>(node->bvhLeaf_)];
    leaf.node = nullptr;
    leaf.bounds = BoundingBox{};
    node->bvhLeaf_ = -1;
    refitNeeded_ = true;
}

void SceneBvh::clear() {
    for (auto& leaf : leaves_) {
        if (leaf.node) leaf.node->bvhLeaf_ = -1;
    }
    leaves_.clear();
    order_.clear();
    branches_.clear();
    moved_.clear();
    structureChanged_ = true;
    refitNeeded_ = false;
    refitAll_ = false;
}

void SceneBvh::prepare(const Node& root) {
    if (structureChanged_) {
        rebuild(root);
    } else if (refitNeeded_ || refitAll_ || !moved_.empty()) {
        refit();
    }
}

void SceneBvh::rebuild(const Node& root) {
    clear();
    structureChanged_ = false;
    ++rebuilds_;
    // Gather every geometry-bearing node under the root.
    std::vector<const Node*> stack{&root};
    while (!stack.empty()) {
        const Node* node = stack.back();
        stack.pop_back();
        if (node->geometry()) {
            auto* mutableNode = const_cast<Node*>(node);  // the tree stores back-links in the nodes it indexes
            mutableNode->bvhLeaf_ = static_cast<int>(leaves_.size());
            leaves_.push_back({mutableNode, worldBoundsOf(*node)});
        }
        for (const auto& child : node->childNodes()) stack.push_back(child.get());
    }
    order_.resize(leaves_.size());
    centroids_.resize(leaves_.size());
    for (std::size_t i = 0; i < leaves_.size(); ++i) {
        order_[i] = static_cast<int>(i);
        centroids_[i] = leaves_[i].bounds.center();
    }
    branches_.reserve(leaves_.size() / 2 + 1);
    if (!leaves_.empty()) buildRange(0, static_cast<int>(leaves_.size()));
}

// Splits at the median of the longest centroid axis. Parents precede their
// children in branches_, which lets refit run backwards in one pass.
int SceneBvh::buildRange(int first, int count) {
    const int index = static_cast<int>(branches_.size());
    branches_.emplace_back();
    BoundingBox bounds;
    BoundingBox centroidBounds;
    for (int i = first; i < first + count; ++i) {
        const int leaf = order_[static_cast<std::size_t>(i)];
        bounds.expand(leaves_[static_cast<std::size_t>(leaf)].bounds);
        centroidBounds.expand(centroids_[static_cast<std::size_t>(leaf)]);
    }
    branches_[static_cast<std::size_t>(index)].bounds = bounds;
    if (count <= kLeafSize) {
        branches_[static_cast<std::size_t>(index)].first = first;
        branches_[static_cast<std::size_t>(index)].count = count;
        return index;
    }
    const Vector3 extent = centroidBounds.size();
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    const int half = count / 2;
    auto begin = order_.begin() + first;
    std::nth_element(begin, begin + half, begin + count, [&](int a, int b) {
        return centroids_[static_cast<std::size_t>(a)][axis] < centroids_[static_cast<std::size_t>(b)][axis];
    });
    const int left = buildRange(first, half);
    const int right = buildRange(first + half, count - half);
    branches_[static_cast<std::size_t>(index)].left = left;
    branches_[static_cast<std::size_t>(index)].right = right;
    return index;
}

void SceneBvh::refit() {
    if (refitAll_) {
        for (auto& leaf : leaves_) {
            if (leaf.node) leaf.bounds = worldBoundsOf(*leaf.node);
        }
    } else {
        for (Node* node : moved_) {
            // Entries can be stale: the node may have left (leaf index reset) since it moved.
            if (node->bvhLeaf_ < 0) continue;
            Leaf& leaf = leaves_[static_cast<std::size_t>(node->bvhLeaf_)];
            if (leaf.node == node) leaf.bounds = worldBoundsOf(*node);
        }
    }
    moved_.clear();
    refitAll_ = false;
    refitNeeded_ = false;
    for (auto branch = branches_.rbegin(); branch != branches_.rend(); ++branch) {
        BoundingBox bounds;
        if (branch->left < 0) {
            for (int i = branch->first; i < branch->first + branch->count; ++i) {
                bounds.expand(leaves_[static_cast<std::size_t>(order_[static_cast<std::size_t>(i)])].bounds);
            }
        } else {
            bounds.expand(branches_[static_cast<std::size_t>(branch->left)].bounds);
            bounds.expand(branches_[static_cast<std::size_t>(branch->right)].bounds);
        }
        branch->bounds = bounds;
    }
}

void SceneBvh::traverse(const Ray& ray, float maxDistance, const std::function<float(Node&, float)>& visit) const {
    if (branches_.empty()) return;
    const Vector3 inverse = safeInverse(ray.direction);
    struct Entry {
        int branch;
        float enter;
    };
    std::vector<Entry> stack;
    stack.reserve(64);
    if (auto enter = intersectRayBox(ray.origin, inverse, branches_.front().bounds, maxDistance)) stack.push_back({0, *enter});
    while (!stack.empty()) {
        const Entry entry = stack.back();
        stack.pop_back();
        if (entry.enter > maxDistance) continue;
        const Branch& branch = branches_[static_cast<std::size_t>(entry.branch)];
        if (branch.left < 0) {
            for (int i = branch.first; i < branch.first + branch.count; ++i) {
                const Leaf& leaf = leaves_[static_cast<std::size_t>(order_[static_cast<std::size_t>(i)])];
                if (!leaf.node || !intersectRayBox(ray.origin, inverse, leaf.bounds, maxDistance)) continue;
                maxDistance = visit(*leaf.node, maxDistance);
                if (maxDistance < 0.0f) return;
            }
            continue;
        }
        const auto left = intersectRayBox(ray.origin, inverse, branches_[static_cast<std::size_t>(branch.left)].bounds, maxDistance);
        const auto right = intersectRayBox(ray.origin, inverse, branches_[static_cast<std::size_t>(branch.right)].bounds, maxDistance);
        // Push the farther child first so the nearer one is visited first.
        if (left && right) {
            if (*left <= *right) {
                stack.push_back({branch.right, *right});
                stack.push_back({branch.left, *left});
            } else {
                stack.push_back({branch.left, *left});
                stack.push_back({branch.right, *right});
            }
        } else if (left) {
            stack.push_back({branch.left, *left});
        } else if (right) {
            stack.push_back({branch.right, *right});
        }
    }
}

}  // namespace vantiro
