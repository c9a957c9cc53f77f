/*
 * Turns a node and what it shows into JSON. describeNode gathers the node's own values and hands
 * its geometry and that geometry's first material to describeGeometry and describeMaterial, which
 * passes its diffuse and emission on to describeContents. Floats go through shortestDecimal before
 * they are stored. A node without geometry or material still gets both keys, holding null, so a
 * reader need not test for them first.
 */
#include "NodeDescription.h"

#include "Node.h"

#include "platform/foundation/ShortestFloat.h"

namespace vantiro {

const char* geometryKindName(GeometryKind kind) {
    switch (kind) {
        case GeometryKind::plane: return "plane";
        case GeometryKind::box: return "box";
        case GeometryKind::sphere: return "sphere";
        case GeometryKind::cylinder: return "cylinder";
        case GeometryKind::text: return "text";
        case GeometryKind::mesh: return "mesh";
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a new kind; a value outside the enum ends up here.
    return "mesh";
}

namespace {

using json = nlohmann::json;

const char* lightingModelName(LightingModel model) {
    switch (model) {
        case LightingModel::constant: return "constant";
        case LightingModel::lambert: return "lambert";
        case LightingModel::blinn: return "blinn";
        case LightingModel::phong: return "phong";
        case LightingModel::physicallyBased: return "physicallyBased";
    }
    return "blinn";
}

}  // namespace

json describeVector(const Vector3& v) {
    return json::array({shortestDecimal(v.x), shortestDecimal(v.y), shortestDecimal(v.z)});
}

json describeContents(const MaterialContents& contents) {
    if (const auto* color = contents.color()) {
        return json::array({shortestDecimal(color->r), shortestDecimal(color->g), shortestDecimal(color->b),
                            shortestDecimal(color->a)});
    }
    if (const auto* name = contents.assetName()) return *name;
    if (const auto* image = contents.image()) {
        return "<image " + std::to_string(image->width) + "x" + std::to_string(image->height) + ">";
    }
    // Contents that hold no colour, name or image become JSON null.
    return nullptr;
}

json describeMaterial(const Material& material) {
    return {{"diffuse", describeContents(material.diffuse)},
            {"emission", describeContents(material.emission)},
            {"lightingModel", lightingModelName(material.lightingModel)},
            {"metalness", shortestDecimal(material.metalness)}};
}

json describeGeometry(const Geometry& geometry) {
    json out = {{"kind", geometryKindName(geometry.kind())}};
    // What x, y and z mean depends on the kind: a sphere keeps its radius in x, a cylinder its
    // radius in x and its height in y.
    const Vector3 size = geometry.dimensions();
    switch (geometry.kind()) {
        case GeometryKind::plane:
            out["width"] = shortestDecimal(size.x);
            out["height"] = shortestDecimal(size.y);
            break;
        case GeometryKind::box:
            out["width"] = shortestDecimal(size.x);
            out["height"] = shortestDecimal(size.y);
            out["length"] = shortestDecimal(size.z);
            out["chamferRadius"] = shortestDecimal(geometry.chamferRadius());
            break;
        case GeometryKind::sphere: out["radius"] = shortestDecimal(size.x); break;
        case GeometryKind::cylinder:
            out["radius"] = shortestDecimal(size.x);
            out["height"] = shortestDecimal(size.y);
            break;
        case GeometryKind::text:
            // Text geometry without parameters is described by its kind alone.
            if (const auto* text = geometry.textParameters()) {
                out["text"] = text->string;
                out["extrusionDepth"] = shortestDecimal(text->extrusionDepth);
                out["fontSize"] = shortestDecimal(text->fontSize);
            }
            break;
        case GeometryKind::mesh: break;
    }
    return out;
}

json describeNode(const Node& node) {
    // Each inner pair starts with a string, which is what makes nlohmann::json build an object
    // from these braces and not an array of arrays.
    json out = {{"name", node.name()},
                {"attached", node.parent() != nullptr},
                {"position", describeVector(node.position())},
                {"worldPosition", describeVector(node.worldPosition())},
                {"eulerAngles", describeVector(node.eulerAngles())},
                {"scale", describeVector(node.scale())},
                {"hidden", node.isHidden()},
                {"opacity", shortestDecimal(node.opacity())},
                {"categoryBitMask", node.categoryBitMask()},
                {"children", node.childNodes().size()}};
    const auto& geometry = node.geometry();
    out["geometry"] = geometry ? describeGeometry(*geometry) : json(nullptr);
    // Checked from left to right, so an empty material list or a null first material gives null
    // and is not dereferenced.
    out["material"] = geometry && !geometry->materials.empty() && geometry->firstMaterial()
                          ? describeMaterial(*geometry->firstMaterial())
                          : json(nullptr);
    return out;
}

}  // namespace vantiro
