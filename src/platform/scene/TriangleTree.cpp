#include "TriangleTree.h"

#include "RayIntersect.h"

#include <algorithm>

namespace vantiro {
namespace {

constexpr std::uint32_t kTrianglesPerLeaf = 4;

Vector3 corner(const TriangleMesh& mesh, std::uint32_t triangle, int k) {
    return mesh.positions[mesh.indices[3 * static_cast<std::size_t>(triangle) + static_cast<std::size_t>(k)]];
}

}  // namespace

TriangleTree::TriangleTree(const TriangleMesh& mesh) {
    const auto triangles = static_cast<std::uint32_t>(mesh.triangleCount());
    if (triangles == 0) return;
    order_.resize(triangles);
    std::vector<Vector3> centroids(triangles);
    for (std::uint32_t i = 0; i < triangles; ++i) {
        order_[i] = i;
        centroids[i] = (corner(mesh, i, 0) + corner(mesh, i, 1) + corner(mesh, i, 2)) / 3.0f;
    }
    branches_.reserve(2 * static_cast<std::size_t>(triangles / kTrianglesPerLeaf + 1));
    build(mesh, centroids, 0, triangles);
}

// Depth-first, left child right after its parent; splits at the median of
// the longest centroid axis.
std::uint32_t TriangleTree::build(const TriangleMesh& mesh, std::vector<Vector3>& centroids, std::uint32_t first, std::uint32_t count) {
    const auto index = static_cast<std::uint32_t>(branches_.size());
    branches_.emplace_back();
    BoundingBox bounds;
    BoundingBox centroidBounds;
    for (std::uint32_t i = first; i < first + count; ++i) {
        for (int k = 0; k < 3; ++k) bounds.expand(corner(mesh, order_[i], k));
        centroidBounds.expand(centroids[order_[i]]);
    }
    branches_[index].bounds = bounds;
    if (count <= kTrianglesPerLeaf) {
        branches_[index].first = first;
        branches_[index].count = count;
        return index;
    }
    const Vector3 extent = centroidBounds.size();
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    const std::uint32_t half = count / 2;
    const auto begin = order_.begin() + first;
    std::nth_element(begin, begin + half, begin + count, [&](std::uint32_t a, std::uint32_t b) { return centroids[a][axis] < centroids[b][axis]; });
    build(mesh, centroids, first, half);
    const std::uint32_t right = build(mesh, centroids, first + half, count - half);
    branches_[index].first = right;
    return index;
}

std::optional<TriangleTree::Hit> TriangleTree::nearest(const TriangleMesh& mesh, const Vector3& origin, const Vector3& direction,
                                                       float maxT) const {
    if (branches_.empty()) return std::nullopt;
    const Vector3 inverse = safeInverse(direction);
    std::optional<Hit> best;
    // A box is skipped only when it starts beyond the best hit: one that
    // starts exactly there may hold a triangle of the same distance that
    // comes first in the mesh.
    const auto limit = [&] { return best ? best->t : maxT; };
    std::uint32_t stack[64];
    int size = 0;
    stack[size++] = 0;
    while (size > 0) {
        const Branch& branch = branches_[stack[--size]];
        if (!intersectRayBox(origin, inverse, branch.bounds, limit())) continue;
        if (branch.count > 0) {
            for (std::uint32_t i = branch.first; i < branch.first + branch.count; ++i) {
                const std::uint32_t triangle = order_[i];
                const auto t = intersectRayTriangle(origin, direction, corner(mesh, triangle, 0), corner(mesh, triangle, 1), corner(mesh, triangle, 2));
                if (!t || *t > maxT) continue;
                if (!best || *t < best->t || (*t == best->t && triangle < best->triangle)) best = Hit{*t, triangle};
            }
            continue;
        }
        const auto self = static_cast<std::uint32_t>(&branch - branches_.data());
        if (size + 2 > 64) continue;  // deeper than a median split of 2^32 triangles goes: cannot happen
        stack[size++] = branch.first;
        stack[size++] = self + 1;
    }
    return best;
}

}  // namespace vantiro
