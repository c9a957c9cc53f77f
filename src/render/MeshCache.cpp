/*
 * Turns geometries into GPU buffers on demand and hands the same buffers to later requests.
 * meshFor() finds an entry, by shape where meshShapeOf() gives one and by address otherwise,
 * clears its meshes when the geometry behind it is gone, and fills the wanted detail level through
 * upload(). ensureLines() adds edge indices to a mesh that already exists, and sweep() erases dead
 * entries. Uploading needs a current GL context.
 */
#include "render/MeshCache.h"

#include "render/DrawList.h"
#include "render/MeshSimplifier.h"

#include "platform/scene/PrimitiveMeshes.h"

#include <algorithm>

#include <cstddef>

namespace vantiro {
namespace {

// upload() takes the stride and offsets from this struct, so members may be reordered, but their
// float counts must match the attribute pointers set there.
struct PackedVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 texcoord;
};

// Meshes without normals get smooth ones from their triangles.
std::vector<Vector3> normalsOf(const TriangleMesh& mesh) {
    if (mesh.normals.size() == mesh.positions.size()) return mesh.normals;
    std::vector<Vector3> normals(mesh.positions.size(), Vector3(0.0f));
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= normals.size() || b >= normals.size() || c >= normals.size()) continue;
        // Left unnormalised: the cross product's length is twice the triangle's area, so large
        // faces weigh more in the vertex normal.
        const Vector3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    // A vertex that no valid triangle uses, or whose faces cancel out, has a zero sum; it gets +Z
    // because normalising zero would give NaN.
    for (auto& n : normals) n = glm::length(n) > 0.0f ? glm::normalize(n) : Vector3(0.0f, 0.0f, 1.0f);
    return normals;
}

std::unique_ptr<GpuMesh> upload(const TriangleMesh& mesh) {
    auto gpu = std::make_unique<GpuMesh>();
    const auto normals = normalsOf(mesh);
    const bool hasTexcoords = mesh.texcoords.size() == mesh.positions.size();
    std::vector<PackedVertex> packed(mesh.positions.size());
    for (std::size_t i = 0; i < packed.size(); ++i) {
        packed[i] = {mesh.positions[i], normals[i], hasTexcoords ? mesh.texcoords[i] : Vector2(0.0f)};
    }
    // Indices past the vertex list would read outside the buffer: drop those triangles.
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const bool valid = mesh.indices[i] < packed.size() && mesh.indices[i + 1] < packed.size() && mesh.indices[i + 2] < packed.size();
        // A bad triangle becomes three zeros, which cover no area, rather than being removed: the
        // elements address this list by position, and a shorter list would shift every later
        // range.
        for (std::size_t k = 0; k < 3; ++k) indices.push_back(valid ? mesh.indices[i + k] : 0u);
    }
    gpu->elements = mesh.elements;
    if (gpu->elements.empty()) gpu->elements.push_back({0, static_cast<std::uint32_t>(indices.size()), 0});
    for (auto& element : gpu->elements) {
        const auto size = static_cast<std::uint32_t>(indices.size());
        // The start is clamped first so that the subtraction below cannot wrap. With 12 indices, a
        // range starting at 9 with count 6 ends up with count 3.
        element.firstIndex = std::min(element.firstIndex, size);
        element.indexCount = std::min(element.indexCount, size - element.firstIndex);
    }

    gpu->vertexArray = makeGlVertexArray();
    gpu->vertices = makeGlBuffer();
    gpu->indices = makeGlBuffer();
    glBindVertexArray(gpu->vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be bound at this point.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(attributePosition);
    glVertexAttribPointer(attributePosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(attributeNormal);
    glVertexAttribPointer(attributeNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(attributeTexcoord);
    glVertexAttribPointer(attributeTexcoord, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(PackedVertex, texcoord)));
    // Only the enable and the divisor are set here; a divisor of 1 advances these attributes once
    // per instance instead of once per vertex.
    for (GLuint column = 0; column < 5; ++column) {
        glEnableVertexAttribArray(attributeInstanceModel + column);
        glVertexAttribDivisor(attributeInstanceModel + column, 1);
    }
    glBindVertexArray(0);
    return gpu;
}

}  // namespace

// The geometry must not be null. The entry owns the returned mesh, so the reference holds until
// that entry is reset here or erased by sweep().
GpuMesh& MeshCache::meshFor(const std::shared_ptr<Geometry>& geometry, std::uint8_t detail) {
    const auto shape = meshShapeOf(*geometry);
    // A missing entry is created with an empty weak pointer, which counts as expired, so first use
    // and replacement take the same path.
    auto& entry = shape ? shapes_[*shape] : entries_[geometry.get()];
    if (shape) {
        // Any geometry of the shape will do while the one that made the entry lives.
        if (entry.geometry.expired()) {
            for (auto& mesh : entry.mesh) mesh.reset();
            entry.geometry = geometry;
        }
    } else {
        // A dead geometry's address may be reused by a new one: compare owners, not addresses.
        if (entry.geometry.owner_before(geometry) || geometry.owner_before(entry.geometry)) {
            for (auto& mesh : entry.mesh) mesh.reset();
        }
        entry.geometry = geometry;
    }
    const GeometryKind kind = geometry->kind();
    const bool levels = kind == GeometryKind::sphere || kind == GeometryKind::mesh;
    // Kinds without levels map to 0, so asking for different details does not upload the same mesh
    // twice.
    const std::size_t level = levels ? std::min<std::size_t>(detail, kDetailLevels - 1) : 0;
    auto& mesh = entry.mesh[level];
    if (!mesh) {
        if (level == 0) {
            mesh = upload(geometry->triangleMesh());
        } else if (kind == GeometryKind::mesh) {
            mesh = upload(simplifiedMesh(geometry->triangleMesh(), meshSimplificationError(static_cast<std::uint8_t>(level))));
        } else {
            // The full sphere has 48 x 24 quads; each coarser level halves both.
            const int segments = 48 >> level, rings = 24 >> level;
            mesh = upload(makeSphereMesh(geometry->dimensions().x, segments, rings));
        }
    }
    return *mesh;
}

// The edges index the geometry's full vertex list, so the mesh has to be its level 0 upload.
void MeshCache::ensureLines(GpuMesh& mesh, const Geometry& geometry) {
    if (mesh.lineIndices) return;
    const TriangleMesh& triangles = geometry.triangleMesh();
    const std::size_t count = triangles.positions.size();
    std::vector<std::uint32_t> lines;
    // Three corners become three edges of two indices each, so 6 triangle indices give up to 12
    // line indices; an edge shared by two triangles is listed twice.
    lines.reserve(triangles.indices.size() * 2);
    for (std::size_t i = 0; i + 2 < triangles.indices.size(); i += 3) {
        const std::uint32_t a = triangles.indices[i], b = triangles.indices[i + 1], c = triangles.indices[i + 2];
        if (a >= count || b >= count || c >= count) continue;
        for (const std::uint32_t index : {a, b, b, c, c, a}) lines.push_back(index);
    }
    mesh.lineIndices = makeGlBuffer();
    // With a vertex array still bound, the element buffer binding below would replace that array's
    // triangle indices.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.lineIndices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * sizeof(std::uint32_t)), lines.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    mesh.lineIndexCount = static_cast<GLsizei>(lines.size());
}

void MeshCache::sweep() {
    // Erasing an entry destroys its meshes at every level, so references from meshFor() to them
    // must not be used afterwards.
    std::erase_if(entries_, [](const auto& item) { return item.second.geometry.expired(); });
    std::erase_if(shapes_, [](const auto& item) { return item.second.geometry.expired(); });
}

}  // namespace vantiro
