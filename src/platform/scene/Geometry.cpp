/*
 * Makes shapes from a few numbers, a text description or a ready mesh, and puts off the costly
 * part. The factories only store clamped parameters; the first call for triangles, bounds or the
 * tree generates the mesh, and later calls return the stored result. The const getters share this
 * cache through once-flags, so a parameter changed after the first build would have no effect on
 * the mesh.
 */
#include "Geometry.h"

#include "FontCatalog.h"
#include "PrimitiveMeshes.h"
#include "TextMesh.h"

#include <algorithm>

namespace vantiro {

Geometry::Geometry(GeometryKind kind) : kind_(kind) { materials.push_back(Material::make()); }

std::shared_ptr<Geometry> Geometry::plane(float width, float height) {
    auto geometry = std::make_shared<Geometry>(GeometryKind::plane);
    geometry->dimensions_ = Vector3(std::max(width, 0.0f), std::max(height, 0.0f), 0.0f);
    return geometry;
}

std::shared_ptr<Geometry> Geometry::box(float width, float height, float length, float chamferRadius) {
    auto geometry = std::make_shared<Geometry>(GeometryKind::box);
    // Clamped per component: box(-1, 2, 3, 0) stores (0, 2, 3).
    geometry->dimensions_ = glm::max(Vector3(width, height, length), Vector3(0.0f));
    geometry->chamferRadius_ = std::max(chamferRadius, 0.0f);
    return geometry;
}

std::shared_ptr<Geometry> Geometry::sphere(float radius) {
    auto geometry = std::make_shared<Geometry>(GeometryKind::sphere);
    geometry->dimensions_ = Vector3(std::max(radius, 0.0f));
    return geometry;
}

std::shared_ptr<Geometry> Geometry::cylinder(float radius, float height) {
    auto geometry = std::make_shared<Geometry>(GeometryKind::cylinder);
    // Height sits in y: cylinder(2, 5) stores (2, 5, 2), and build() reads back only x and y.
    geometry->dimensions_ = Vector3(std::max(radius, 0.0f), std::max(height, 0.0f), std::max(radius, 0.0f));
    return geometry;
}

std::shared_ptr<Geometry> Geometry::text(TextParameters parameters, const FontCatalog& fonts) {
    auto geometry = std::make_shared<Geometry>(GeometryKind::text);
    // The font is resolved now, so the catalog is not needed when the mesh is built later. This
    // and the chamfer must be read before parameters is moved from below.
    if (auto file = fonts.fontFile(parameters.fontName)) geometry->fontFile_ = file->string();
    geometry->chamferRadius_ = std::max(parameters.chamferRadius, 0.0f);
    geometry->text_ = std::move(parameters);
    return geometry;
}

std::shared_ptr<Geometry> Geometry::text(TextParameters parameters) {
    return text(std::move(parameters), FontCatalog::shared());
}

std::shared_ptr<Geometry> Geometry::mesh(TriangleMesh triangles) {
    auto geometry = std::make_shared<Geometry>(GeometryKind::mesh);
    geometry->mesh_ = std::move(triangles);
    return geometry;
}

void Geometry::build() const {
    std::call_once(built_, [this] {
        switch (kind_) {
            case GeometryKind::plane: mesh_ = makePlaneMesh(dimensions_.x, dimensions_.y); break;
            case GeometryKind::box: mesh_ = makeBoxMesh(dimensions_.x, dimensions_.y, dimensions_.z, chamferRadius_); break;
            case GeometryKind::sphere: mesh_ = makeSphereMesh(dimensions_.x); break;
            case GeometryKind::cylinder: mesh_ = makeCylinderMesh(dimensions_.x, dimensions_.y); break;
            case GeometryKind::text:
                // With no font file found, mesh_ stays as default-constructed.
                if (!fontFile_.empty()) mesh_ = makeTextMesh(text_, fontFile_);
                break;
            case GeometryKind::mesh: break;  // given at construction
        }
        // Runs for a given mesh too, whose bounds are otherwise never computed.
        bounds_ = mesh_.bounds();
    });
}

const TriangleMesh& Geometry::triangleMesh() const {
    build();
    return mesh_;
}

const TriangleTree& Geometry::triangleTree() const {
    // Needs its own flag: triangleMesh() enters build(), and re-entering the same call_once from
    // inside it would deadlock.
    std::call_once(treeBuilt_, [this] { tree_ = TriangleTree(triangleMesh()); });
    return tree_;
}

const BoundingBox& Geometry::boundingBox() const {
    build();
    return bounds_;
}

}  // namespace vantiro
