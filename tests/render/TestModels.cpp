/*
 * Builds test meshes in memory by rewriting index lists and the element ranges that cut them up.
 * One function unshares the vertices of a given mesh, so its output is larger but keeps the
 * element order and material indices. The other sorts a sphere's triangles into two ranges and
 * appends a ring of boxes as a third, leaving the sphere's vertices shared. Neither keeps state
 * between calls.
 */
#include "TestModels.h"

#include "platform/scene/PrimitiveMeshes.h"

#include <cmath>

namespace vantiro::testing {

TriangleMesh faceted(const TriangleMesh& mesh) {
    TriangleMesh out;
    for (const MeshElement& element : mesh.elements) {
        const auto first = static_cast<std::uint32_t>(out.indices.size());
        // Indices left over after the last whole triple are ignored.
        for (std::uint32_t i = element.firstIndex; i + 2 < element.firstIndex + element.indexCount; i += 3) {
            const Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]], c = mesh.positions[mesh.indices[i + 2]];
            const Vector3 cross = glm::cross(b - a, c - a);
            // Normalizing a zero cross product would divide by zero and put NaN in the normals.
            if (glm::length(cross) == 0.0f) continue;  // a sphere's pole rows hold triangles of no area
            for (const Vector3& p : {a, b, c}) {
                out.indices.push_back(static_cast<std::uint32_t>(out.positions.size()));
                out.positions.push_back(p);
                out.normals.push_back(glm::normalize(cross));
            }
        }
        // Pushed even when every triangle was skipped, with a count of 0, so element positions
        // still match the input's.
        out.elements.push_back({first, static_cast<std::uint32_t>(out.indices.size()) - first, element.materialIndex});
    }
    return out;
}

TriangleMesh ballWithLights() {
    const TriangleMesh sphere = makeSphereMesh(1.0f, 48, 24);
    TriangleMesh out;
    out.positions = sphere.positions;
    out.normals = sphere.normals;
    out.texcoords = sphere.texcoords;
    std::vector<std::uint32_t> below;
    for (std::size_t i = 0; i + 2 < sphere.indices.size(); i += 3) {
        // The sum has the sign of the centroid's height: corners at 0, 0 and -0.1 go below.
        const float y = sphere.positions[sphere.indices[i]].y + sphere.positions[sphere.indices[i + 1]].y + sphere.positions[sphere.indices[i + 2]].y;
        auto& into = y >= 0.0f ? out.indices : below;
        into.insert(into.end(), {sphere.indices[i], sphere.indices[i + 1], sphere.indices[i + 2]});
    }
    const auto aboveCount = static_cast<std::uint32_t>(out.indices.size());
    out.indices.insert(out.indices.end(), below.begin(), below.end());
    out.elements = {{0, aboveCount, 0}, {aboveCount, static_cast<std::uint32_t>(below.size()), 1}};
    TriangleMesh lights;
    for (int i = 0; i < 20; ++i) {
        TriangleMesh box = makeBoxMesh(0.08f, 0.08f, 0.08f, 0.0f);
        // Steps of 0.1 pi, so 20 boxes close the full circle.
        const float angle = 0.1f * 3.14159265f * static_cast<float>(i);
        for (auto& p : box.positions) p += Vector3(1.05f * std::cos(angle), 0.0f, 1.05f * std::sin(angle));
        box.elements.clear();
        lights.append(box);
    }
    const auto firstLight = static_cast<std::uint32_t>(out.indices.size());
    // Taken before the boxes' vertices are added, since their indices count from 0 and must be
    // shifted past the sphere's.
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    out.positions.insert(out.positions.end(), lights.positions.begin(), lights.positions.end());
    out.normals.insert(out.normals.end(), lights.normals.begin(), lights.normals.end());
    out.texcoords.insert(out.texcoords.end(), lights.texcoords.begin(), lights.texcoords.end());
    for (const auto index : lights.indices) out.indices.push_back(base + index);
    out.elements.push_back({firstLight, static_cast<std::uint32_t>(lights.indices.size()), 2});
    return out;
}

}  // namespace vantiro::testing
