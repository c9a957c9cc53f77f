/*
 * Builds the meshes for brush tips and stickers, and beside each maker a text key that spells out
 * the same arguments. GeometryMemo compares the keys to decide whether to call the maker again, so
 * an argument that changes the mesh or material has to appear in both functions of a pair.
 */
#include "art/ArtGeometry.h"

#include "platform/scene/Node.h"

#include <cstdio>

namespace vantiro {

namespace {

std::string hexOf(double value) {
    char text[32];
    // %a prints the exact binary value, so sizes that differ only in the last bit still get
    // different keys; the longest double takes 24 characters and fits.
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

}  // namespace

std::string brushTipDescription(bool sphere, double size, const Vector4& color, const std::string& style) {
    return std::string(sphere ? "sphere " : "box ") + hexOf(size) + ' ' + hexOf(color.r) + ' ' + hexOf(color.g) +
           ' ' + hexOf(color.b) + ' ' + hexOf(color.a) + ' ' + style;
}

std::shared_ptr<Geometry> makeBrushTipGeometry(bool sphere, double size, const Vector4& color,
                                               const std::string& style) {
    const auto radius = static_cast<float>(size);
    // Size 0.03 gives a sphere of radius 0.03 or a cube of edge 0.06, both equally wide.
    auto geometry = sphere ? Geometry::sphere(radius) : Geometry::box(2 * radius, 2 * radius, 2 * radius, 0.0f);
    Material& material = *geometry->firstMaterial();
    material.diffuse = MaterialContents(color);
    if (style == "Neon") {
        material.emission = MaterialContents(color);
    } else if (style == "Metallic") {
        material.lightingModel = LightingModel::physicallyBased;
        // Stored as given; the renderer clamps it to the physical range.
        material.metalness = 100.0f;
        material.roughness = 0.0f;
    }
    return geometry;
}

std::string stickerDescription(double edge, const std::string& image, LightingModel lighting, bool doubleSided) {
    return hexOf(edge) + ' ' + std::to_string(static_cast<int>(lighting)) + (doubleSided ? " 2 " : " 1 ") + image;
}

std::shared_ptr<Geometry> makeStickerGeometry(double edge, const std::string& image, LightingModel lighting,
                                              bool doubleSided) {
    const auto side = static_cast<float>(edge);
    auto geometry = Geometry::plane(side, side);
    Material& material = *geometry->firstMaterial();
    material.diffuse = MaterialContents(image);
    material.lightingModel = lighting;
    material.doubleSided = doubleSided;
    return geometry;
}

void reparentKeepingWorldTransform(const NodePtr& node, const NodePtr& parent) {
    // Read before the move, because the new parent changes what the node's local transform means
    // in the world.
    const Matrix4 world = node->worldTransform();
    parent->addChildNode(node);
    node->setWorldTransform(world);
}

}  // namespace vantiro
