// A bounding-volume hierarchy over one triangle mesh, so a ray meets a mesh
// of thousands of triangles (a sphere is 2,304) after a few dozen box tests
// instead of testing every triangle. Built once per geometry and shared by
// every node that shows it.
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
    struct Branch {
        BoundingBox bounds;
        std::uint32_t first = 0;  // leaves: the first of `count` entries of order_; branches: the right child
        std::uint32_t count = 0;  // 0 for a branch, whose left child follows it
    };
    std::uint32_t build(const TriangleMesh& mesh, std::vector<Vector3>& centroids, std::uint32_t first, std::uint32_t count);

    std::vector<Branch> branches_;
    std::vector<std::uint32_t> order_;  // triangle indices, grouped by leaf
};

}  // namespace vantiro
