/*
 * Builds the visible parts of a measurement and reads a ruler colour back from a node.
 * makeLineNode fills the node it is given and returns it, while makeMeasurementLabel makes a new
 * one; neither adds its node to a scene.
 */
#include "tools/MeasurementNodes.h"

#include "platform/scene/FontCatalog.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/Node.h"

#include <array>
#include <cmath>
#include <utility>

namespace vantiro {

namespace {

std::shared_ptr<Material> colourMaterial(const LinearColor& colour) {
    auto material = Material::make();
    material->diffuse = MaterialContents(colour);
    return material;
}

}  // namespace

std::optional<std::string> rulerColourName(const Node& node) {
    const auto& geometry = node.geometry();
    if (!geometry || geometry->materials.empty() || !geometry->firstMaterial()) return std::nullopt;
    const LinearColor* colour = geometry->firstMaterial()->diffuse.color();
    if (!colour) return std::nullopt;
    static const std::array<std::pair<const char*, const LinearColor*>, 5> names = {{
        {"red", &rulerColour::red},
        {"blue", &rulerColour::blue},
        {"grey", &rulerColour::grey},
        {"white", &rulerColour::white},
        {"yellow", &rulerColour::yellow},
    }};
    for (const auto& [name, known] : names) {
        // The match is exact in all components, which works for materials painted with these same
        // constants; a slightly different shade gives no name.
        if (*colour == *known) return std::string(name);
    }
    return std::nullopt;
}

NodePtr makeLineNode(const Vector3& a, const Vector3& b, float radius, const LinearColor& colour, NodePtr node) {
    const Vector3 ab = b - a;
    const float length = std::sqrt(ab.x * ab.x + ab.y * ab.y + ab.z * ab.z);
    // Equal points would mean a division by zero below, so they leave here.
    if (length == 0.0f) {
        auto dot = Geometry::sphere(radius);
        dot->materials = {colourMaterial(rulerColour::yellow)};
        node->setGeometry(dot);
        node->setPosition(a);
        return node;
    }
    auto cylinder = Geometry::cylinder(radius, length);
    cylinder->materials = {colourMaterial(colour)};
    node->setGeometry(cylinder);

    // The half-turn about the bisector of +y and A->B takes the cylinder's
    // axis onto the line. Straight down the bisector vanishes; any
    // horizontal axis then gives the same line.
    const Vector3 direction = ab / length;
    // For a line along +x the bisector is (1, 1, 0), and the half-turn about it swaps +y with +x.
    Vector3 bisector = Vector3(0.0f, 1.0f, 0.0f) + direction;
    const float bisectorLength = glm::length(bisector);
    const Vector3 n = bisectorLength > 1e-6f ? bisector / bisectorLength : Vector3(1.0f, 0.0f, 0.0f);
    Matrix4 transform = 2.0f * glm::outerProduct(glm::vec4(n, 0.0f), glm::vec4(n, 0.0f)) - Matrix4(1.0f);
    // The subtraction above left -1 in the corner of the matrix, so the whole last column is
    // replaced: the midpoint, where the cylinder is centred, and a 1.
    transform[3] = glm::vec4((a + b) * 0.5f, 1.0f);
    node->setTransform(transform);
    return node;
}

NodePtr makeMeasurementLabel(const std::string& text, const Vector3& a, const Vector3& b) {
    TextParameters parameters;
    parameters.string = text;
    parameters.extrusionDepth = 0.01f;
    parameters.fontSize = 1.0f;
    parameters.fontName = std::string(FontCatalog::systemBoldFontName);
    parameters.flatness = 0.05f;
    parameters.chamferRadius = 3.0f;
    auto geometry = Geometry::text(std::move(parameters));
    geometry->materials = {colourMaterial(rulerColour::white)};
    auto label = Node::make(geometry);
    // For A at (0, 0, 0) and B at (2, 1, 0) the label goes to (1, 1, 0), level with the higher end
    // and not with the line's middle.
    label->setPosition({(a.x + b.x) / 2.0f, a.y > b.y ? a.y : b.y, (a.z + b.z) / 2.0f});
    label->setScale({0.05f, 0.05f, 0.05f});
    return label;
}

}  // namespace vantiro
