// GPU buffers per geometry, made on first use and shared by every node that
// shows the geometry. A primitive's mesh follows from its kind and size, so
// separate geometries of one shape (a brush's tips) share one entry too.
// The cache holds geometries weakly: an entry whose geometry died is dropped
// by sweep() (and never confused with a new geometry that happens to reuse
// the address); a shared primitive entry lives while the geometry that made
// it does, and is made again from another one after that.
#pragma once

#include "render/GlProgram.h"
#include "render/ShapeDescription.h"

#include "platform/scene/Geometry.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vantiro {

struct GpuMesh {
    GlVertexArray vertexArray;
    GlBuffer vertices;  // position, normal, texcoord interleaved
    GlBuffer indices;
    std::vector<MeshElement> elements;  // never empty
    // Triangle edges for the wireframe overlay, made on first request.
    GlBuffer lineIndices;
    GLsizei lineIndexCount = 0;
};

class MeshCache {
public:
    // The mesh for the geometry, uploading it when it is new. The vertex
    // array has the per-vertex attributes bound; instance attributes are
    // pointed at the instance buffer per draw.
    // `detail` above 0 asks a sphere for a coarser tessellation and a model
    // (a mesh geometry) for a simplified copy (other kinds always get their
    // own mesh).
    GpuMesh& meshFor(const std::shared_ptr<Geometry>& geometry, std::uint8_t detail = 0);
    // Edges for the wireframe, built on first request.
    void ensureLines(GpuMesh& mesh, const Geometry& geometry);
    // Drops the entries of geometries that no longer exist.
    void sweep();
    std::size_t size() const { return entries_.size() + shapes_.size(); }

private:
    static constexpr std::size_t kDetailLevels = 4;  // spheres use three, models four
    struct Entry {
        std::weak_ptr<Geometry> geometry;
        std::unique_ptr<GpuMesh> mesh[kDetailLevels];
    };
    std::unordered_map<const Geometry*, Entry> entries_;
    std::unordered_map<MeshShape, Entry, MeshShapeHash> shapes_;
};

}  // namespace vantiro
