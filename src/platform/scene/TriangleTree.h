// A bounding-volume hierarchy over one triangle mesh, so a ray meets a mesh
// of thousands of triangles (a sphere is 2,304) after a few dozen box tests
// instead of testing every triangle. Built once per geometry and shared by
// every node that shows it.
//
// Layout: a shared mesh is mostly out of cache when a ray comes after a
// frame that walked every node, and a walk down the tree waits for one load
// per level. So a branch has four children, whose bounds it holds itself
// (two cache lines: choosing where to go reads nothing else, and the tree
// is half as deep as a binary one); met children are walked nearest first
// and a box that starts beyond the best hit is never loaded.
#pragma once

#include "TriangleMesh.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vantiro {

class TriangleTree {
public:
    TriangleTree() = default;
    explicit TriangleTree(const TriangleMesh& mesh);

    struct Hit {
        float t = 0.0f;
        std::uint32_t triangle = 0;  // index of the triangle in the mesh (its first index / 3)
    };
    // The nearest triangle the ray meets within [0, maxT]; of several at the
    // same distance, the one that comes first in the mesh.
    std::optional<Hit> nearest(const TriangleMesh& mesh, const Vector3& origin, const Vector3& direction, float maxT) const;

private:
    // A child is a branch index, or a leaf: kLeafFlag | first << kCountBits | count,
    // `count` entries of triangles_ from `first`.
    using Child = std::uint32_t;
    static constexpr Child kLeafFlag = 1u << 31;
    static constexpr int kCountBits = 3;
    static bool isLeaf(Child child) { return (child & kLeafFlag) != 0; }

    static constexpr int kWidth = 4;
    // Two cache lines.
    struct alignas(64) Branch {
        BoundingBox childBounds[kWidth];
        Child child[kWidth] = {};
        std::uint8_t childCount = 0;
    };
    static_assert(sizeof(Branch) == 128);

    // A triangle's corners as indices into the mesh's positions, so a leaf's
    // triangles lead to their corners in one step rather than through the
    // mesh's index list.
    struct LeafTriangle {
        std::uint32_t corner[3] = {0, 0, 0};
        std::uint32_t triangle = 0;  // index in the mesh
    };

    Child build(const TriangleMesh& mesh, std::vector<std::uint32_t>& order, const std::vector<Vector3>& centroids, std::uint32_t first,
                std::uint32_t count, BoundingBox& bounds);
    void testLeaf(const TriangleMesh& mesh, Child leaf, const Vector3& origin, const Vector3& direction, float maxT, std::optional<Hit>& best) const;

    std::vector<Branch> branches_;  // depth first, a branch's left child right after it
    std::vector<LeafTriangle> triangles_;  // grouped by leaf
    BoundingBox bounds_;
    Child root_ = 0;
};

}  // namespace vantiro
