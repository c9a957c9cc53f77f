#include "TriangleTree.h"

#include "RayIntersect.h"

#include "platform/foundation/Prefetch.h"

#include <algorithm>

namespace vantiro {
namespace {

constexpr std::uint32_t kTrianglesPerLeaf = 4;

std::uint32_t cornerIndex(const TriangleMesh& mesh, std::uint32_t triangle, int k) {
    return mesh.indices[3 * static_cast<std::size_t>(triangle) + static_cast<std::size_t>(k)];
}

Vector3 corner(const TriangleMesh& mesh, std::uint32_t triangle, int k) { return mesh.positions[cornerIndex(mesh, triangle, k)]; }

}  // namespace

TriangleTree::TriangleTree(const TriangleMesh& mesh) {
    static_assert(kTrianglesPerLeaf < (1u << kCountBits), "a leaf's count must fit its bits");
    const auto triangles = static_cast<std::uint32_t>(mesh.triangleCount());
    if (triangles == 0) return;
    std::vector<std::uint32_t> order(triangles);
    std::vector<Vector3> centroids(triangles);
    for (std::uint32_t i = 0; i < triangles; ++i) {
        order[i] = i;
        centroids[i] = (corner(mesh, i, 0) + corner(mesh, i, 1) + corner(mesh, i, 2)) / 3.0f;
    }
    branches_.reserve(static_cast<std::size_t>(triangles / kTrianglesPerLeaf / 3 + 1));
    root_ = build(mesh, order, centroids, 0, triangles, bounds_);
    triangles_.reserve(triangles);
    for (const std::uint32_t triangle : order) {
        triangles_.push_back({{cornerIndex(mesh, triangle, 0), cornerIndex(mesh, triangle, 1), cornerIndex(mesh, triangle, 2)}, triangle});
    }
}

// A range of more than a leaf's worth becomes a branch over up to four
// parts, made by splitting the largest part at the median of its longest
// centroid axis until there are four (or none is larger than a leaf). A
// branch is made before its children, so its first child follows it.
// Returns the range's child and sets `bounds` to its box.
TriangleTree::Child TriangleTree::build(const TriangleMesh& mesh, std::vector<std::uint32_t>& order, const std::vector<Vector3>& centroids,
                                        std::uint32_t first, std::uint32_t count, BoundingBox& bounds) {
    bounds = {};
    for (std::uint32_t i = first; i < first + count; ++i) {
        for (int k = 0; k < 3; ++k) bounds.expand(corner(mesh, order[i], k));
    }
    if (count <= kTrianglesPerLeaf) return kLeafFlag | first << kCountBits | count;
    struct Part {
        std::uint32_t first;
        std::uint32_t count;
    };
    Part parts[kWidth] = {{first, count}};
    int partCount = 1;
    while (partCount < kWidth) {
        int largest = 0;
        for (int p = 1; p < partCount; ++p) {
            if (parts[p].count > parts[largest].count) largest = p;
        }
        const Part part = parts[largest];
        if (part.count <= kTrianglesPerLeaf) break;
        BoundingBox centroidBounds;
        for (std::uint32_t i = part.first; i < part.first + part.count; ++i) centroidBounds.expand(centroids[order[i]]);
        const Vector3 extent = centroidBounds.size();
        const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
        const std::uint32_t half = part.count / 2;
        const auto begin = order.begin() + part.first;
        std::nth_element(begin, begin + half, begin + part.count,
                         [&](std::uint32_t a, std::uint32_t b) { return centroids[a][axis] < centroids[b][axis]; });
        // The halves keep the parts in mesh-range order.
        for (int p = partCount; p > largest + 1; --p) parts[p] = parts[p - 1];
        parts[largest] = {part.first, half};
        parts[largest + 1] = {part.first + half, part.count - half};
        ++partCount;
    }
    const auto index = static_cast<std::uint32_t>(branches_.size());
    branches_.emplace_back();
    for (int p = 0; p < partCount; ++p) {
        BoundingBox partBounds;
        const Child child = build(mesh, order, centroids, parts[p].first, parts[p].count, partBounds);
        branches_[index].childBounds[p] = partBounds;
        branches_[index].child[p] = child;
    }
    branches_[index].childCount = static_cast<std::uint8_t>(partCount);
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
            const std::uint32_t first = (child & ~kLeafFlag) >> kCountBits;
            prefetch(&triangles_[first]);
            prefetch(&triangles_[first + (child & ((1u << kCountBits) - 1)) - 1]);
        } else {
            const char* line = reinterpret_cast<const char*>(&branches_[child]);
            prefetch(line);
            prefetch(line + 64);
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
        Candidate met[kWidth];
        int metCount = 0;
        for (int k = 0; k < branch.childCount; ++k) {
            const auto enter = intersectRayBox(origin, inverse, branch.childBounds[k], limit());
            if (!enter) continue;
            // Kept farthest first, so the nearest is pushed last and walked first.
            int at = metCount++;
            for (; at > 0 && met[at - 1].enter < *enter; --at) met[at] = met[at - 1];
            met[at] = {branch.child[k], *enter};
        }
        if (size + metCount > 64) continue;  // deeper than a median split of 2^32 triangles goes: cannot happen
        for (int k = 0; k < metCount; ++k) push(met[k].child, met[k].enter);
    }
    return best;
}

}  // namespace vantiro
