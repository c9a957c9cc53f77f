// Indexed triangles in a geometry's own space: what the renderer uploads and
// what the hit test intersects. Attributes are parallel arrays; normals and
// texcoords are either empty or one per position.
#pragma once

#include "BoundingBox.h"

#include <cstdint>
#include <vector>

namespace vantiro {

// A run of indices drawn with one material: materials[materialIndex % count].
struct MeshElement {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t materialIndex = 0;
};

struct TriangleMesh {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> texcoords;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<MeshElement> elements;   // empty: all indices use the first material

    std::size_t triangleCount() const { return indices.size() / 3; }

    BoundingBox bounds() const {
        BoundingBox box;
        for (const auto& p : positions) box.expand(p);
        return box;
    }

    // Appends `other`, offsetting its indices and elements.
    void append(const TriangleMesh& other) {
        const auto base = static_cast<std::uint32_t>(positions.size());
        const auto indexBase = static_cast<std::uint32_t>(indices.size());
        for (auto element : other.elements) {
            element.firstIndex += indexBase;
            elements.push_back(element);
        }
        positions.insert(positions.end(), other.positions.begin(), other.positions.end());
        normals.insert(normals.end(), other.normals.begin(), other.normals.end());
        texcoords.insert(texcoords.end(), other.texcoords.begin(), other.texcoords.end());
        for (auto index : other.indices) indices.push_back(base + index);
    }
};

}  // namespace vantiro
