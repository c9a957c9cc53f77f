// Props' meshes: each prop's glTF model read once, turned, fitted into the
// prop's box and split into one mesh surface per material. A model is only
// triangles here (positions, normals and the material's name and colour);
// the renderer draws them with the room's procedural patterns.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include <tiny_gltf.h>

#include "platform/ar/Room.h"
#include "platform/foundation/ElementRange.h"
#include "platform/foundation/PlatformLog.h"
#include "platform/foundation/PngChunks.h"

namespace vantiro {
namespace {

// Turns the glTF model of each prop into mesh surfaces of the room. loadPropMeshes drives the
// work: for a model not met before in the call it runs readModel, whose ModelReader walks the node
// tree and collects world-space triangles by material name, with AccessorReader doing the
// bounds-checked copying. placeProp then turns a copy of those parts, fits it to the prop's box
// and appends the surfaces. A problem found on the way is thrown through fail as a ModelError and
// caught in loadPropMeshes, which turns it into a logged message and a false return.
struct ModelError {
    std::string message;
};

[[noreturn]] void fail(const std::string& message) { throw ModelError{message}; }

struct ModelPart {
    std::string material;
    Vector3 color{1.0f};
    std::vector<Vector3> triangles;
    std::vector<Vector3> normals;
};

// Reads `count` VEC3 floats or scalar indices of an accessor, checking every
// offset against the buffer so a malformed file fails instead of reading past it.
class AccessorReader {
public:
    explicit AccessorReader(const tinygltf::Model& model) : model_(model) {}

    std::vector<Vector3> vectors(int index) const {
        const auto& accessor = accessorAt(index);
        // The loop below copies twelve raw bytes per element, so any other layout has to be
        // refused first.
        if (accessor.type != TINYGLTF_TYPE_VEC3 || accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) {
            fail("an accessor of positions or normals is not float VEC3");
        }
        const auto [bytes, stride] = span(accessor, sizeof(float) * 3);
        std::vector<Vector3> out(accessor.count);
        // Steps by stride, not by element size: with positions and normals interleaved at stride
        // 24, element 2 starts 48 bytes in. This relies on Vector3 being three packed floats.
        for (std::size_t i = 0; i < accessor.count; ++i) std::memcpy(&out[i], bytes + i * stride, sizeof(float) * 3);
        return out;
    }

    std::vector<std::uint32_t> indices(int index) const {
        const auto& accessor = accessorAt(index);
        std::size_t size = 0;
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: size = 1; break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: size = 2; break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: size = 4; break;
            // fail does not return, so past the switch size is 1, 2 or 4.
            default: fail("indices must be unsigned integers");
        }
        if (accessor.type != TINYGLTF_TYPE_SCALAR) fail("indices must be scalars");
        const auto [bytes, stride] = span(accessor, size);
        std::vector<std::uint32_t> out(accessor.count);
        for (std::size_t i = 0; i < accessor.count; ++i) {
            const unsigned char* at = bytes + i * stride;
            if (size == 1) {
                out[i] = *at;
            } else if (size == 2) {
                // Copied through a local because the bytes need not be aligned for a 16-bit read.
                std::uint16_t v = 0;
                std::memcpy(&v, at, 2);
                out[i] = v;
            } else {
                std::memcpy(&out[i], at, 4);
            }
        }
        return out;
    }

private:
    const tinygltf::Accessor& accessorAt(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= model_.accessors.size()) fail("an accessor index is out of range");
        return model_.accessors[static_cast<std::size_t>(index)];
    }

    // Returns the address of the first element and the step to the next, after checking that the
    // whole run fits. With view offset 100, accessor offset 12, stride 24 and three 12-byte
    // elements, the run starts at 112 and its last element covers bytes 160 to 171.
    std::pair<const unsigned char*, std::size_t> span(const tinygltf::Accessor& accessor, std::size_t elementSize) const {
        if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model_.bufferViews.size()) {
            fail("an accessor has no buffer view");
        }
        const auto& view = model_.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model_.buffers.size()) fail("a buffer view has no buffer");
        const auto& buffer = model_.buffers[static_cast<std::size_t>(view.buffer)].data;
        // In glTF a view without a stride is tightly packed, so the step is the element itself.
        const std::size_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
        const auto start = addSizes(view.byteOffset, accessor.byteOffset);
        // The smaller of the view's end and the buffer's end is the limit: a view of 500 bytes at
        // offset 100 in a 400-byte buffer ends at 400, not 600.
        const std::size_t viewEnd = std::min(addSizes(view.byteOffset, view.byteLength).value_or(buffer.size()), buffer.size());
        // The test for a missing start comes first because the same condition dereferences it. A
        // stride below the element size would make elements overlap.
        if (!start || stride < elementSize || !elementsFit(*start, accessor.count, stride, elementSize, viewEnd)) {
            fail("an accessor reaches past its buffer");
        }
        return {buffer.data() + *start, stride};
    }

    // Held by reference, and span returns pointers into its buffers, so the model must outlive the
    // reader.
    const tinygltf::Model& model_;
};

// The node's transform relative to its parent. A full matrix takes precedence; otherwise
// translation, rotation and scale are combined, and a missing one counts as identity.
Matrix4 localMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        Matrix4 m(1.0f);
        // Both glTF and glm store columns first, so value 12 lands in m[3][0], the x translation.
        for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
        return m;
    }
    Matrix4 m(1.0f);
    if (node.translation.size() == 3) {
        m = glm::translate(m, Vector3(node.translation[0], node.translation[1], node.translation[2]));
    }
    if (node.rotation.size() == 4) {
        // glTF stores a quaternion as x, y, z, w, while this constructor takes w first.
        m *= glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    }
    // Multiplied in last, so it acts on a point first: with scale 2 and translation 5 along x, a
    // point at 1 goes to 7, not 12.
    if (node.scale.size() == 3) m = glm::scale(m, Vector3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// Every triangle of the model in its own frame, grouped by material.
class ModelReader {
public:
    explicit ModelReader(const tinygltf::Model& model) : model_(model), reader_(model) {}

    // Call once per reader, since the collected parts are moved out of parts_. They come out
    // sorted by material name, the order of the map.
    std::vector<ModelPart> read() {
        std::vector<int> roots;
        if (!model_.scenes.empty()) {
            // tinygltf leaves defaultScene at -1 when the file names none; the first scene is used
            // then.
            const auto scene = static_cast<std::size_t>(std::max(model_.defaultScene, 0));
            if (scene >= model_.scenes.size()) fail("the default scene does not exist");
            roots = model_.scenes[scene].nodes;
        } else {
            for (std::size_t i = 0; i < model_.nodes.size(); ++i) roots.push_back(static_cast<int>(i));
        }
        for (const int root : roots) visit(root, Matrix4(1.0f), 0);
        std::vector<ModelPart> parts;
        for (auto& [material, part] : parts_) {
            // A part can be empty when each of its triangles was degenerate, because add creates
            // the part before it looks at them.
            if (!part.triangles.empty()) parts.push_back(std::move(part));
        }
        if (parts.empty()) fail("the model has no triangles");
        return parts;
    }

private:
    void visit(int index, const Matrix4& parent, int depth) {
        constexpr int maxDepth = 64;  // a cycle of children is malformed
        // Roots have depth 0, so a chain of 65 nodes passes and a 66th fails. This limit is what
        // ends the recursion on a cycle.
        if (index < 0 || static_cast<std::size_t>(index) >= model_.nodes.size() || depth > maxDepth) {
            fail("a node index is out of range or the nodes form a cycle");
        }
        const auto& node = model_.nodes[static_cast<std::size_t>(index)];
        // The parent goes on the left, so it acts after the child's own transform: a child moved
        // by 1 under a parent scaled by 2 ends up at 2.
        const Matrix4 world = parent * localMatrix(node);
        // A negative index means the node has no mesh; it may still group children, which are
        // visited below.
        if (node.mesh >= 0) {
            if (static_cast<std::size_t>(node.mesh) >= model_.meshes.size()) fail("a mesh index is out of range");
            for (const auto& primitive : model_.meshes[static_cast<std::size_t>(node.mesh)].primitives) add(primitive, world);
        }
        for (const int child : node.children) visit(child, world, depth + 1);
    }

    void add(const tinygltf::Primitive& primitive, const Matrix4& world) {
        // tinygltf's unset mode, -1, is read as triangles, the default in glTF.
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) return;  // points and lines are not surfaces
        const auto position = primitive.attributes.find("POSITION");
        if (position == primitive.attributes.end()) fail("a primitive has no positions");
        const std::vector<Vector3> positions = reader_.vectors(position->second);
        const auto normal = primitive.attributes.find("NORMAL");
        std::vector<Vector3> normals = normal != primitive.attributes.end() ? reader_.vectors(normal->second) : std::vector<Vector3>{};
        // Both arrays are read with the same index, so their lengths must agree. This also lets
        // the one range check on positions below cover the normals.
        if (!normals.empty() && normals.size() != positions.size()) fail("a primitive has fewer normals than positions");
        std::vector<std::uint32_t> order;
        if (primitive.indices >= 0) {
            order = reader_.indices(primitive.indices);
        } else {
            // Without indices the positions are used in file order, each three in a row forming a
            // triangle.
            for (std::uint32_t i = 0; i < positions.size(); ++i) order.push_back(i);
        }
        // The loop below reads three corners at a time and would run past the end on a remainder.
        if (order.size() % 3 != 0) fail("a primitive's corners are not a whole number of triangles");

        ModelPart& part = partFor(primitive.material);
        // The inverse transpose keeps normals perpendicular under uneven scaling: with x scaled by
        // 2, a normal along (1, 1, 0) becomes (0.5, 1, 0) before it is normalized.
        const Matrix3 normalMatrix = glm::transpose(glm::inverse(Matrix3(world)));
        for (std::size_t i = 0; i < order.size(); i += 3) {
            Vector3 corners[3];
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t at = order[i + static_cast<std::size_t>(c)];
                if (at >= positions.size()) fail("an index points past the positions");
                corners[c] = Vector3(world * Vector4(positions[at], 1.0f));
            }
            // Its length is twice the triangle's area and its direction follows the winding, so it
            // serves both as the degenerate test and as the fallback normal.
            const Vector3 face = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
            if (glm::length(face) < 1e-12f) continue;  // degenerate: nothing to see or hit
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t at = order[i + static_cast<std::size_t>(c)];
                // Corners and normals are pushed in pairs; placeProp depends on the two lists
                // having matching indices.
                part.triangles.push_back(corners[c]);
                const Vector3 n = normals.empty() ? face : normalMatrix * normals[at];
                // A normal of almost no length gives way to the face's. That one can be normalized
                // because the degenerate test has already passed.
                part.normals.push_back(glm::length(n) > 1e-12f ? glm::normalize(n) : glm::normalize(face));
            }
        }
    }

    // Materials of one name are one part (one surface name per prop).
    ModelPart& partFor(int material) {
        // Used when the primitive has no valid material or the material has no name; a nameless
        // material still brings its own colour.
        std::string name = "plain";
        Vector3 color(1.0f);
        if (material >= 0 && static_cast<std::size_t>(material) < model_.materials.size()) {
            const auto& source = model_.materials[static_cast<std::size_t>(material)];
            if (!source.name.empty()) name = source.name;
            const auto& factor = source.pbrMetallicRoughness.baseColorFactor;
            if (factor.size() >= 3) color = {factor[0], factor[1], factor[2]};
        }
        // The first material of a name decides the part's colour; later ones with that name just
        // add triangles.
        auto [found, added] = parts_.try_emplace(name);
        if (added) {
            found->second.material = name;
            found->second.color = color;
        }
        return found->second;
    }

    const tinygltf::Model& model_;
    AccessorReader reader_;
    std::map<std::string, ModelPart> parts_;
};

// tinygltf's own image decoder, for images whose chunks are what they claim.
bool loadCheckedImage(tinygltf::Image* image, const int index, std::string* error, std::string* warning, int width,
                      int height, const unsigned char* bytes, int size, void* user) {
    // Runs ahead of the decoder, so an image that does not pass is not decoded. The message is
    // appended, which keeps what tinygltf has already reported.
    if (size > 0 && !pngChunksFit(bytes, static_cast<std::size_t>(size))) {
        if (error) *error += "image " + std::to_string(index) + ": a PNG chunk claims more bytes than the image holds\n";
        return false;
    }
    return tinygltf::LoadImageData(image, index, error, warning, width, height, bytes, size, user);
}

std::vector<ModelPart> readModel(const std::filesystem::path& file) {
    tinygltf::TinyGLTF loader;
    // Has to be set before loading, since images are decoded during the load.
    loader.SetImageLoader(loadCheckedImage, nullptr);
    tinygltf::Model model;
    std::string error;
    std::string warning;
    bool loaded = false;
    try {
        loaded = file.extension() == ".glb" ? loader.LoadBinaryFromFile(&model, &error, &warning, file.string())
                                            : loader.LoadASCIIFromFile(&model, &error, &warning, file.string());
    } catch (const std::exception& e) {
        // Turned into the ordinary failure below, because loadPropMeshes catches nothing but
        // ModelError.
        error = e.what();
    }
    if (!loaded) fail("not a readable glTF file" + (error.empty() ? std::string() : ": " + error));
    // The parts hold copies of the data, so the model can go out of scope here.
    return ModelReader(model).read();
}

// Quarter turns about y, exact (no rounding from sines and cosines).
Vector3 turned(const Vector3& v, int quarterTurns) {
    // The mask wraps any count into 0 to 3: 5 acts as 1, and -1 as 3. One turn takes (1, 0, 0) to
    // (0, 0, -1).
    switch (quarterTurns & 3) {
        case 1: return {v.z, v.y, -v.x};
        case 2: return {-v.x, v.y, -v.z};
        case 3: return {-v.z, v.y, v.x};
        default: return v;
    }
}

// Fits the turned model's bounds onto the prop's box; a corner on the
// model's bounds lands exactly on the box (the top stays where the file says).
struct Fit {
    // lo and hi bound the turned model, min and max are the prop's box; placeProp fills them in
    // this order.
    Vector3 lo{0.0f}, hi{0.0f}, min{0.0f}, max{0.0f};

    Vector3 point(const Vector3& p) const {
        Vector3 out(0.0f);
        for (int a = 0; a < 3; ++a) {
            // The ends are assigned, not calculated, which is why isTopFace can compare heights
            // with ==. Between them the mapping is linear: with lo 0, hi 2 and a box from 1 to 4,
            // 0.5 becomes 1.75.
            if (p[a] <= lo[a]) {
                out[a] = min[a];
            } else if (p[a] >= hi[a]) {
                out[a] = max[a];
            } else {
                out[a] = min[a] + (p[a] - lo[a]) / (hi[a] - lo[a]) * (max[a] - min[a]);
            }
        }
        return out;
    }
    Vector3 normal(const Vector3& n) const {
        const Vector3 scaled = n * (hi - lo) / (max - min);  // the inverse transpose of a scale
        return glm::length(scaled) > 1e-12f ? glm::normalize(scaled) : n;
    }
};

bool isTopFace(const RoomProp& prop, const Vector3* corners) {
    const Vector3 face = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    // Three corners at one height give a face pointing straight up or straight down, so the normal
    // test is there to tell a top from an underside.
    return glm::normalize(face).y > 0.99f && corners[0].y == prop.max.y && corners[1].y == prop.max.y && corners[2].y == prop.max.y;
}

// Glass shows nothing a tracker could hold on to.
float densityFor(const RoomProp& prop, const std::string& material) {
    return material == "glass" || material == "daylight" ? 0.0f : prop.featureDensity;
}

// Takes the parts by value because it turns them in place; the caller's stored model must stay
// unturned for the next prop that shares it.
void placeProp(Room& room, const RoomProp& prop, std::vector<ModelPart> parts) {
    // Starts with the bounds inside out, so the first point sets both ends.
    Fit fit{Vector3(std::numeric_limits<float>::max()), Vector3(-std::numeric_limits<float>::max()), prop.min, prop.max};
    for (auto& part : parts) {
        for (auto& p : part.triangles) {
            p = turned(p, prop.quarterTurns);
            fit.lo = glm::min(fit.lo, p);
            fit.hi = glm::max(fit.hi, p);
        }
        for (auto& n : part.normals) n = turned(n, prop.quarterTurns);
    }
    for (int a = 0; a < 3; ++a) {
        // Fit divides by this extent. The negated form also refuses bounds that no valid point has
        // set.
        if (!(fit.lo[a] < fit.hi[a])) fail("the model is flat along an axis, so it cannot fill the prop's box");
    }
    // An index, not a pointer: surfaces are appended below.
    std::optional<std::size_t> top;
    for (std::size_t s = 0; s < room.surfaces.size(); ++s) {
        // Stays empty if no surface bears the prop's name; then the top triangles are kept in the
        // mesh and the final check does not apply.
        if (prop.detectableTop && room.surfaces[s].name == prop.name) top = s;
    }
    for (const auto& part : parts) {
        RoomSurface surface;
        surface.name = prop.name + "/" + part.material;
        surface.kind = SurfaceKind::object;
        surface.shape = SurfaceShape::mesh;
        surface.texture.pattern = part.material;
        surface.texture.baseColor = part.color;
        surface.texture.accentColor = part.color * 0.6f;
        surface.texture.featureDensity = densityFor(prop, part.material);
        // These bounds must enclose each corner kept, since RoomView's meshBlocks skips the
        // triangles when a ray misses them.
        surface.min = Vector3(std::numeric_limits<float>::max());
        surface.max = Vector3(-std::numeric_limits<float>::max());
        bool topFaces = false;
        for (std::size_t i = 0; i < part.triangles.size(); i += 3) {
            Vector3 corners[3];
            for (int c = 0; c < 3; ++c) corners[c] = fit.point(part.triangles[i + static_cast<std::size_t>(c)]);
            if (top && isTopFace(prop, corners)) {  // the detectable rectangle stands for these
                topFaces = true;
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                surface.triangles.push_back(corners[c]);
                surface.normals.push_back(fit.normal(part.normals[i + static_cast<std::size_t>(c)]));
                surface.min = glm::min(surface.min, corners[c]);
                surface.max = glm::max(surface.max, corners[c]);
            }
        }
        if (topFaces) {
            // The rectangle takes over the look of the faces it replaces but keeps its own feature
            // density. If several parts have top faces, the last one by name wins.
            SurfaceTexture& texture = room.surfaces[*top].texture;
            texture.pattern = part.material;
            texture.baseColor = surface.texture.baseColor;
            texture.accentColor = surface.texture.accentColor;
        }
        // Must follow the copy above: a part made of nothing but top faces has no mesh left, yet
        // still gives the rectangle its look.
        if (surface.triangles.empty()) continue;
        // Untracked props go to decorations, which RoomView does not search when it looks for what
        // hides a feature point.
        if (!prop.tracked) surface.texture.featureDensity = 0.0f;
        (prop.tracked ? room.surfaces : room.decorations).push_back(std::move(surface));
    }
    // Part names are never empty, so a pattern still empty here means no part had a top face. This
    // relies on the rectangle arriving without a pattern.
    if (top && room.surfaces[*top].texture.pattern.empty()) fail("the model has no flat top at the top of its box, so it cannot have a detectable top");
}

}  // namespace

// Stops at the first prop that fails; surfaces added for earlier props stay in the room. The
// reason is logged in any case and also stored when error is not null.
bool loadPropMeshes(Room& room, const ContentLocator& locator, std::string* error) {
    // Models are read once per file even when several props share one.
    std::map<std::string, std::vector<ModelPart>> models;
    for (std::size_t i = 0; i < room.props.size(); ++i) {
        // The reference stays valid through placeProp, which appends to surfaces and decorations
        // but leaves props alone.
        const RoomProp& prop = room.props[i];
        try {
            auto found = models.find(prop.model);
            if (found == models.end()) {
                const auto file = locator.resolve(prop.model);
                if (!file) fail("no model file");
                found = models.emplace(prop.model, readModel(*file)).first;
            }
            placeProp(room, prop, found->second);
        } catch (const ModelError& e) {
            // Reads like: props[2] ("chair"): model "chair.glb": no model file.
            const std::string why = "props[" + std::to_string(i) + "] (\"" + prop.name + "\"): model \"" + prop.model + "\": " + e.message;
            platformLog("loadPropMeshes()", why);
            if (error) *error = why;
            return false;
        }
    }
    return true;
}

}  // namespace vantiro
