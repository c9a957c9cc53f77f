// Map: writing (transform, geometry, materials) | reading, which checks every
// field it takes and fails whole rather than build half a node.
#include "platform/scene/NodeArchive.h"

#include "platform/scene/Geometry.h"
#include "platform/scene/NodeDescription.h"

#include <cmath>
#include <stdexcept>

namespace vantiro {

using json = nlohmann::json;

namespace {

// A malformed archive: caught at the top, so one bad field fails the whole read.
struct BadArchive : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Going through std::vector<float> makes the result a JSON array even for a single value, so a
// sphere's size is written as a one-element list, the form numbers(..., 1) expects on reading.
json floats(std::initializer_list<float> values) { return json(std::vector<float>(values)); }

// Tries color, then asset name, and takes whatever is left to be an image. Image data stays out of
// the JSON: the pointer is appended to `images` and its position is written, so with two images
// already listed the next one gets index 2. Nothing is deduplicated, so an image used by two
// material slots is listed twice. The list must reach the reader in the same order.
json archiveContents(const MaterialContents& contents, std::vector<std::shared_ptr<const Image>>& images) {
    if (const auto* color = contents.color()) return {{"color", floats({color->r, color->g, color->b, color->a})}};
    if (const auto* asset = contents.assetName()) return {{"asset", *asset}};
    const auto& image = std::get<std::shared_ptr<const Image>>(contents.value);
    images.push_back(image);
    return {{"image", images.size() - 1}};
}

// The meaning and length of "size" depend on the kind, and NodeUnarchiver::geometry checks the
// same lengths: 2 for a plane, 4 for a box (the last is the chamfer radius), 1 for a sphere, 2 for
// a cylinder. Change both sides together.
json archiveGeometry(const Geometry& geometry, std::vector<std::shared_ptr<const Image>>& images) {
    const Vector3 size = geometry.dimensions();
    json out = {{"kind", geometryKindName(geometry.kind())}};
    switch (geometry.kind()) {
        case GeometryKind::plane: out["size"] = floats({size.x, size.y}); break;
        case GeometryKind::box: out["size"] = floats({size.x, size.y, size.z, geometry.chamferRadius()}); break;
        case GeometryKind::sphere: out["size"] = floats({size.x}); break;
        case GeometryKind::cylinder: out["size"] = floats({size.x, size.y}); break;
        case GeometryKind::text: {
            const TextParameters& text = *geometry.textParameters();
            out["text"] = {{"string", text.string},        {"extrusionDepth", text.extrusionDepth},
                           {"chamferRadius", text.chamferRadius}, {"fontName", text.fontName},
                           {"fontSize", text.fontSize},    {"flatness", text.flatness}};
            break;
        }
        // This becomes a JSON null, which the reader turns into a node without geometry; the
        // node's transform and children are still archived.
        case GeometryKind::mesh: return nullptr;  // only scene files make meshes
    }
    json materials = json::array();
    for (const auto& material : geometry.materials) {
        if (!material) continue;
        // The lighting model is stored as its enumerator's integer value, so reordering the enum
        // changes what existing archives mean.
        materials.push_back({{"name", material->name},
                             {"diffuse", archiveContents(material->diffuse, images)},
                             {"specular", archiveContents(material->specular, images)},
                             {"emission", archiveContents(material->emission, images)},
                             {"lightingModel", static_cast<int>(material->lightingModel)},
                             {"metalness", material->metalness},
                             {"roughness", material->roughness},
                             {"transparency", material->transparency},
                             {"doubleSided", material->doubleSided}});
    }
    out["materials"] = std::move(materials);
    return out;
}

// The finite check comes after the conversion to float because a valid JSON number can be too
// large for one: 1e39 turns into infinity here and is refused.
float number(const json& value) {
    if (!value.is_number()) throw BadArchive("a number was expected");
    const auto v = value.get<float>();
    if (!std::isfinite(v)) throw BadArchive("a number is not finite");
    return v;
}

std::vector<float> numbers(const json& value, std::size_t count) {
    if (!value.is_array() || value.size() != count) throw BadArchive("a list of " + std::to_string(count) + " numbers was expected");
    std::vector<float> out;
    for (const auto& v : value) out.push_back(number(v));
    return out;
}

}  // namespace

// Walks the subtree depth-first, a node's own geometry before its children, and that order decides
// the image indices. Pivot, constraints, physics body, actions and audio players are not written.
json archiveNode(const Node& node, std::vector<std::shared_ptr<const Image>>& images) {
    const Quaternion q = node.orientation();
    const Vector3 p = node.position();
    const Vector3 s = node.scale();
    json out = {{"name", node.name()},
                {"position", floats({p.x, p.y, p.z})},
                {"orientation", floats({q.x, q.y, q.z, q.w})},
                {"scale", floats({s.x, s.y, s.z})},
                {"hidden", node.isHidden()},
                {"opacity", node.opacity()},
                {"categoryBitMask", node.categoryBitMask()},
                {"hitTestable", node.isHitTestable()},
                {"renderingOrder", node.renderingOrder()}};
    // A tree cloned from a scene file is stored by name plus the root's own fields. Its geometry
    // and children are not written, so changes made below the root do not survive a round trip.
    if (!node.sourceScene().empty()) {
        out["scene"] = node.sourceScene();
        return out;
    }
    if (node.geometry()) out["geometry"] = archiveGeometry(*node.geometry(), images);
    json children = json::array();
    for (const auto& child : node.childNodes()) children.push_back(archiveNode(*child, images));
    out["children"] = std::move(children);
    return out;
}

// Catches std::exception and not just BadArchive, because the JSON library's own exceptions for
// missing keys and wrong types must also end in a null result with the message in error_. Each
// call clears the previous error.
std::shared_ptr<Node> NodeUnarchiver::unarchive(const json& archived) {
    error_.clear();
    try {
        return build(archived);
    } catch (const std::exception& failure) {
        error_ = failure.what();
        return nullptr;
    }
}

// Recursive: children are built and attached before the node's own fields are read, and an
// exception at any depth abandons the whole tree. Position, orientation and scale are required;
// the other fields fall back to the defaults of a new Node.
std::shared_ptr<Node> NodeUnarchiver::build(const json& archived) {
    if (!archived.is_object()) throw BadArchive("a node was expected");
    std::shared_ptr<Node> node;
    // "scene" takes precedence: geometry or children in the same record are ignored.
    if (archived.contains("scene")) {
        const std::string scene = archived.at("scene").get<std::string>();
        node = scenes_.clone(scene);
        if (!node) throw BadArchive("the scene \"" + scene + "\" cannot be loaded");
    } else {
        node = Node::make(archived.contains("geometry") ? geometry(archived.at("geometry")) : nullptr);
        if (archived.contains("children")) {
            for (const auto& child : archived.at("children")) node->addChildNode(build(child));
        }
    }
    // The fields from here on apply to both branches, so they overwrite what a cloned scene root
    // brought with it. A missing name leaves the node unnamed.
    node->setName(archived.value("name", std::string()));
    const auto p = numbers(archived.at("position"), 3);
    const auto q = numbers(archived.at("orientation"), 4);
    const auto s = numbers(archived.at("scale"), 3);
    node->setPosition({p[0], p[1], p[2]});
    // The archive holds x, y, z, w but the constructor takes w first. The identity, archived as
    // [0, 0, 0, 1], becomes Quaternion(1, 0, 0, 0).
    node->setOrientation(Quaternion(q[3], q[0], q[1], q[2]));
    node->setScale({s[0], s[1], s[2]});
    node->setHidden(archived.value("hidden", false));
    node->setOpacity(number(archived.value("opacity", json(1.0f))));
    node->setCategoryBitMask(archived.value("categoryBitMask", 1u));
    node->setHitTestable(archived.value("hitTestable", true));
    node->setRenderingOrder(archived.value("renderingOrder", 0));
    return node;
}

std::shared_ptr<Geometry> NodeUnarchiver::geometry(const json& archived) {
    if (archived.is_null()) return nullptr;
    // The serialized record is the cache key, so nodes with identical records share one Geometry,
    // and a later change to its materials shows on all of them. The key contains image indices,
    // not images, so cached entries only make sense with the same images_ list.
    const std::string key = archived.dump();
    if (auto found = geometries_.find(key); found != geometries_.end()) return found->second;

    const std::string kind = archived.at("kind").get<std::string>();
    std::shared_ptr<Geometry> made;
    if (kind == "plane") {
        const auto v = numbers(archived.at("size"), 2);
        made = Geometry::plane(v[0], v[1]);
    } else if (kind == "box") {
        const auto v = numbers(archived.at("size"), 4);
        made = Geometry::box(v[0], v[1], v[2], v[3]);
    } else if (kind == "sphere") {
        made = Geometry::sphere(numbers(archived.at("size"), 1)[0]);
    } else if (kind == "cylinder") {
        const auto v = numbers(archived.at("size"), 2);
        made = Geometry::cylinder(v[0], v[1]);
    } else if (kind == "text") {
        const json& text = archived.at("text");
        TextParameters parameters;
        parameters.string = text.at("string").get<std::string>();
        parameters.extrusionDepth = number(text.at("extrusionDepth"));
        parameters.chamferRadius = number(text.at("chamferRadius"));
        parameters.fontName = text.at("fontName").get<std::string>();
        parameters.fontSize = number(text.at("fontSize"));
        parameters.flatness = number(text.at("flatness"));
        made = Geometry::text(std::move(parameters));
    } else {
        throw BadArchive("unknown geometry kind \"" + kind + "\"");
    }

    // Checks in the same order as archiveContents. With three images, indices 0 to 2 are accepted;
    // a null entry in the list fails like an index out of range.
    const auto contents = [this](const json& value) -> MaterialContents {
        if (value.contains("color")) {
            const auto c = numbers(value.at("color"), 4);
            return LinearColor(c[0], c[1], c[2], c[3]);
        }
        if (value.contains("asset")) return value.at("asset").get<std::string>();
        const auto index = value.at("image").get<std::size_t>();
        if (index >= images_.size() || !images_[index]) throw BadArchive("an image is missing from the archive");
        return images_[index];
    };
    const json& materials = archived.at("materials");
    if (!materials.is_array() || materials.empty()) throw BadArchive("a geometry needs a material");
    // Drops any materials the factory function set up, so the list ends up holding exactly the
    // archived ones, in order.
    made->materials.clear();
    for (const auto& m : materials) {
        auto material = Material::make();
        material->name = m.value("name", std::string());
        material->diffuse = contents(m.at("diffuse"));
        material->specular = contents(m.at("specular"));
        material->emission = contents(m.at("emission"));
        const int lighting = m.at("lightingModel").get<int>();
        // The range is checked before the cast so that no value outside the enum gets through.
        // physicallyBased has to stay the last enumerator: a model added after it would be refused
        // here.
        if (lighting < 0 || lighting > static_cast<int>(LightingModel::physicallyBased)) {
            throw BadArchive("unknown lighting model");
        }
        material->lightingModel = static_cast<LightingModel>(lighting);
        material->metalness = number(m.at("metalness"));
        material->roughness = number(m.at("roughness"));
        material->transparency = number(m.at("transparency"));
        material->doubleSided = m.at("doubleSided").get<bool>();
        made->materials.push_back(std::move(material));
    }
    // Cached only once every material has been read, so an exception on the way cannot leave a
    // partly filled geometry for a later lookup to return.
    geometries_.emplace(key, made);
    return made;
}

}  // namespace vantiro
