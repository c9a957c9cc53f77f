// What makes two geometries look the same on screen, so nodes that show
// equal but separate geometries (a brush's tips, each made new) still draw
// as one instanced batch: a primitive's kind and size, and its one
// material's attributes when they are plain colours and numbers. Text,
// meshes, several materials or image contents are not described; those
// batch by the geometry they share.
#pragma once

#include "platform/scene/Geometry.h"

#include <cstddef>
#include <optional>

namespace vantiro {

struct ShapeDescription {
    GeometryKind kind = GeometryKind::sphere;
    Vector3 dimensions{0.0f};
    float chamferRadius = 0.0f;
    LinearColor diffuse{1.0f};
    LinearColor specular{0.0f};
    LinearColor emission{0.0f};
    LightingModel lightingModel = LightingModel::blinn;
    float metalness = 0.0f;
    float roughness = 0.0f;
    float transparency = 1.0f;
    bool doubleSided = false;

    bool operator==(const ShapeDescription&) const = default;
};

std::optional<ShapeDescription> describeShape(const Geometry& geometry);

struct ShapeDescriptionHash {
    std::size_t operator()(const ShapeDescription& shape) const;
};

// The part of a description that decides the mesh: kind, size, chamfer.
struct MeshShape {
    GeometryKind kind = GeometryKind::sphere;
    Vector3 dimensions{0.0f};
    float chamferRadius = 0.0f;
    bool operator==(const MeshShape&) const = default;
};
// Primitives only (their mesh follows from kind and size); none for text and meshes.
std::optional<MeshShape> meshShapeOf(const Geometry& geometry);

// A geometry's own bounds; for a primitive straight from its size, so a
// geometry drawn only as an impostor or a shared batch never builds a mesh of its own.
BoundingBox localBoundsOf(const Geometry& geometry);

struct MeshShapeHash {
    std::size_t operator()(const MeshShape& shape) const;
};

}  // namespace vantiro
