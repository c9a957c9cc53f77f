#include "TriangleTree.h"

#include "RayIntersect.h"

#include <algorithm>

namespace vantiro {
namespace {

constexpr std::uint32_t kTrianglesPerLeaf = 4;

std::uint32_t cornerIndex(const TriangleMesh& mesh, std::uint32_t triangle, int k) {
    return mesh.indices[3 * static_cast<std::size_t>(triangle) + static_cast<std::size_t>(k)];
}

Vector3 corner(const TriangleMesh& mesh, std::uint32_t triangle, int k) { return mesh.positions[cornerIndex(mesh, triangle, k)]; }

}  // namespace

static_assert(kTrianglesPerLeaf < (1u << 3), "a leaf's count must fit its bits");

TriangleTree::TriangleTree(const TriangleMesh& mesh) {
    const auto triangles = static_cast<std::uint32_t>(mesh.triangleCount());
    if (triangles == 0) return;
    std::vector<std::uint32_t> order(triangles);
    std::vector<Vector3> centroids(triangles);
    for (std::uint32_t i = 0; i < triangles; ++i) {
        order[i] = i;
        centroids[i] = (corner(mesh, i, 0) + corner(mesh, i, 1) + corner(mesh, i, 2)) / 3.0f;
    }
    branches_.reserve(static_cast<std::size_t>(triangles / kTrianglesPerLeaf + 1));
    root_ = build(mesh, order, centroids, 0, triangles, bounds_);
    triangles_.reserve(triangles);
    for (const std::uint32_t triangle : order) {
        triangles_.push_back({{cornerIndex(mesh, triangle, 0), cornerIndex(mesh, triangle, 1), cornerIndex(mesh, triangle, 2)}, triangle});
    }
}

// Splits at the median of the longest centroid axis; a branch is made
// before its children, so its left child follows it. Returns the range's
// child and sets `bounds` to its box.
TriangleTree::Child TriangleTree::build(const TriangleMesh& mesh, std::vector<std::uint32_t>& order, const std::vector<Vector3>& centroids,
                                        std::uint32_t first, std::uint32_t count, BoundingBox& bounds) {
    bounds = {};
    BoundingBox centroidBounds;
    for (std::uint32_t i = first; i < first + count; ++i) {
        for (int k = 0; k < 3; ++k) bounds.expand(corner(mesh, order[i], k));
        centroidBounds.expand(centroids[order[i]]);
    }
    if (count <= kTrianglesPerLeaf) return kLeafFlag | first << kCountBits | count;
    const auto index = static_cast<std::uint32_t>(branches_.size());
    branches_.emplace_back();
    const Vector3 extent = centroidBounds.size();
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    const std::uint32_t half = count / 2;
    const auto begin = order.begin() + first;
    std::nth_element(begin, begin + half, begin + count, [&](std::uint32_t a, std::uint32_t b) { return centroids[a][axis] < centroids[b][axis]; });
    BoundingBox left;
    BoundingBox right;
    const Child leftChild = build(mesh, order, centroids, first, half, left);
    const Child rightChild = build(mesh, order, centroids, first + half, count - half, right);
    branches_[index].childBounds[0] = left;
    branches_[index].childBounds[1] = right;
    branches_[index].child[0] = leftChild;
    branches_[index].child[1] = rightChild;
    return index;
}

void TriangleTree::testLeaf(const TriangleMesh& mesh, Child leaf, const Vector3& origin, const Vector3& direction, float maxT,
                            std::optional<Hit>& best) const {
    const std::uint32_t first = (leaf & ~kLeafFlag) >> kCountBits;
    const std::uint32_t count = leaf & ((1u << kCountBits) - 1);
    for (std::uint32_t i = first; i < first + count; ++i) {
        const LeafTriangle& entry = triangles_[i];
        const auto t = intersectRayTriangle(origin, direction, mesh.positions[entry.corner[0]], mesh.positions[entry.corner[1]],
                                            mesh.positions[entry.corner[2]]);
        if (!t || *t > maxT) continue;
        if (!best || *t < best->t || (*t == best->t && entry.triangle < best->triangle)) best = Hit{*t, entry.triangle};
    }
}

std::optional<TriangleTree::Hit> TriangleTree::nearest(const TriangleMesh& mesh, const Vector3& origin, const Vector3& direction,
                                                       float maxT) const {
    if (triangles_.empty()) return std::nullopt;
    const Vector3 inverse = safeInverse(direction);
    std::optional<Hit> best;
    // A box is skipped only when it starts beyond the best hit: one that
    // starts exactly there may hold a triangle of the same distance that
    // comes first in the mesh.
    const auto limit = [&] { return best ? best->t : maxT; };
    struct Candidate {
        Child child;
        float enter;
    };
    Candidate stack[64];
    int size = 0;
    if (const auto enter = intersectRayBox(origin, inverse, bounds_, maxT)) stack[size++] = {root_, *enter};
    const auto push = [&](Child child, float enter) {
        if (isLeaf(child)) {
            __builtin_prefetch(&triangles_[(child & ~kLeafFlag) >> kCountBits]);
        } else {
            __builtin_prefetch(&branches_[child]);
        }
        stack[size++] = {child, enter};
    };
    while (size > 0) {
        const Candidate candidate = stack[--size];
        if (candidate.enter > limit()) continue;
        if (isLeaf(candidate.child)) {
            testLeaf(mesh, candidate.child, origin, direction, maxT, best);
            continue;
        }
        const Branch& branch = branches_[candidate.child];
        const auto left = intersectRayBox(origin, inverse, branch.childBounds[0], limit());
        const auto right = intersectRayBox(origin, inverse, branch.childBounds[1], limit());
        if (size + 2 > 64) continue;  // deeper than a median split of 2^32 triangles goes: cannot happen
        // The farther child first, so the nearer one is walked first.
        if (left && right) {
            const bool leftFirst = *left <= *right;
            push(branch.child[leftFirst ? 1 : 0], leftFirst ? *right : *left);
            push(branch.child[leftFirst ? 0 : 1], leftFirst ? *left : *right);
        } else if (left) {
            push(branch.child[0], *left);
        } else if (right) {
            push(branch.child[1], *right);
        }
    }
    return best;
}

}  // namespace vantiro
