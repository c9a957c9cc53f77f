// Shapes a node can show: plane, box, sphere, cylinder, extruded 3D text and
// triangle meshes from scene files. A geometry's shape is fixed once made
// (so its triangle mesh is built once and shared by every node and clone
// that shows it); only its material list may change.
#pragma once

#include "BoundingBox.h"
#include "Material.h"
#include "TriangleMesh.h"
#include "TriangleTree.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vantiro {

class FontCatalog;

enum class GeometryKind { plane, box, sphere, cylinder, text, mesh };

// Parameters of extruded text. Sizes are in scene units: a fontSize of 1 makes
// the font's em one unit tall (capitals about 0.7); flatness is the largest
// distance, in the same units, between a glyph's curve and the straight
// segments that replace it. The defaults are the platform's: a 36-unit font
// (callers scale the node down) and flatness 0.6. The chamfer radius is
// kept but edges are not rounded: callers use radii far below a glyph's size.
struct TextParameters {
    std::string string;
    float extrusionDepth = 1.0f;
    float chamferRadius = 0.0f;
    std::string fontName;  // empty: the default font
    float fontSize = 36.0f;
    float flatness = 0.6f;
};

class Geometry {
public:
    static std::shared_ptr<Geometry> plane(float width, float height);
    static std::shared_ptr<Geometry> box(float width, float height, float length, float chamferRadius = 0.0f);
    static std::shared_ptr<Geometry> sphere(float radius);
    static std::shared_ptr<Geometry> cylinder(float radius, float height);
    // Text set in the font the catalog finds for parameters.fontName.
    static std::shared_ptr<Geometry> text(TextParameters parameters, const FontCatalog& fonts);
    // Text with the catalog of the environment's content roots.
    static std::shared_ptr<Geometry> text(TextParameters parameters);
    static std::shared_ptr<Geometry> mesh(TriangleMesh triangles);

    GeometryKind kind() const { return kind_; }

    // Dimensions as made: plane (width, height, 0), box (width, height, length),
    // sphere (radius, radius, radius), cylinder (radius, height, radius);
    // zero for text and meshes (their size is the bounding box).
    Vector3 dimensions() const { return dimensions_; }
    float chamferRadius() const { return chamferRadius_; }
    const TextParameters* textParameters() const { return kind_ == GeometryKind::text ? &text_ : nullptr; }

    // Built on first use, then cached; safe to call from several threads.
    const TriangleMesh& triangleMesh() const;
    // The mesh's triangles sorted into a tree for ray tests; built on first use, then cached.
    const TriangleTree& triangleTree() const;
    const BoundingBox& boundingBox() const;

    std::vector<std::shared_ptr<Material>> materials;
    // The first material; a geometry always has at least one.
    const std::shared_ptr<Material>& firstMaterial() const { return materials.front(); }

    explicit Geometry(GeometryKind kind);

private:
    void build() const;

    GeometryKind kind_;
    Vector3 dimensions_{0.0f};
    float chamferRadius_ = 0.0f;
    TextParameters text_;
    std::string fontFile_;  // resolved when the text geometry is made

    mutable std::once_flag built_;
    mutable TriangleMesh mesh_;
    mutable BoundingBox bounds_;
    mutable std::once_flag treeBuilt_;
    mutable TriangleTree tree_;
};

}  // namespace vantiro
