/*
 * Flattens a tree of scene nodes into the index-linked arrays of a glTF model and writes that
 * model as JSON. The entry point hands each root to one builder, which descends from node to mesh
 * to primitive to accessor and ends by appending raw bytes to a single shared buffer. Each of
 * these steps depends on indices of entries appended earlier, so nothing may be removed or
 * reordered while building. Materials are shared across the whole tree through a lookup by name.
 */
#include "GltfWriter.h"

#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

#include <tiny_gltf.h>

namespace vantiro::content {

namespace {

// Compares all six floats exactly, so corners merge only when position and normal are equal. A NaN
// in any of them would break the ordering the map relies on.
struct VertexKey {
    glm::vec3 position;
    glm::vec3 normal;
    bool operator<(const VertexKey& o) const {
        return std::tie(position.x, position.y, position.z, normal.x, normal.y, normal.z) <
               std::tie(o.position.x, o.position.y, o.position.z, o.normal.x, o.normal.y, o.normal.z);
    }
};

// The constructor creates buffer 0, which accessor() appends to, so a model takes one Builder. The
// model is held by reference and must outlive it.
class Builder {
public:
    explicit Builder(tinygltf::Model& model) : model_(model) { model_.buffers.emplace_back(); }

    int node(const SceneNode& source) {
        tinygltf::Node node;
        node.name = source.name;
        if (source.translation != glm::vec3(0.0f)) {
            node.translation = {source.translation.x, source.translation.y, source.translation.z};
        }
        // glm's constructor takes w first, so this is the identity rotation, while glTF stores x,
        // y, z, w. A transform equal to its default is left out because glTF readers assume the
        // same default.
        if (source.rotation != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
            node.rotation = {source.rotation.x, source.rotation.y, source.rotation.z, source.rotation.w};
        }
        if (source.scale != glm::vec3(1.0f)) node.scale = {source.scale.x, source.scale.y, source.scale.z};
        if (!source.parts.empty()) node.mesh = mesh(source);
        // The local variable hides the method's name, hence this->. Each call appends a whole
        // subtree: in an empty model, a root with two leaves gives them indices 0 and 1 and takes
        // 2 itself.
        for (const SceneNode& child : source.children) node.children.push_back(this->node(child));
        model_.nodes.push_back(std::move(node));
        // Children were pushed first, so this node is the last one.
        return static_cast<int>(model_.nodes.size()) - 1;
    }

private:
    // The name alone is the key: a second material with a known name reuses the first one's index,
    // whatever its other values are. Different looks therefore need different names within one
    // scene.
    int material(const Material& source) {
        const auto found = materialIndex_.find(source.name);
        if (found != materialIndex_.end()) return found->second;
        tinygltf::Material m;
        m.name = source.name;
        m.pbrMetallicRoughness.baseColorFactor = {source.baseColor.r, source.baseColor.g, source.baseColor.b,
                                                  source.baseColor.a};
        m.pbrMetallicRoughness.metallicFactor = source.metallic;
        m.pbrMetallicRoughness.roughnessFactor = source.roughness;
        m.emissiveFactor = {source.emissive.r, source.emissive.g, source.emissive.b};
        m.doubleSided = source.doubleSided;
        m.alphaMode = source.baseColor.a < 1.0f ? "BLEND" : "OPAQUE";
        model_.materials.push_back(std::move(m));
        const int index = static_cast<int>(model_.materials.size()) - 1;
        materialIndex_[source.name] = index;
        return index;
    }

    int mesh(const SceneNode& source) {
        // Parts that share a material become one primitive.
        std::map<int, Mesh> byMaterial;
        for (const MeshPart& part : source.parts) byMaterial[material(part.material)].append(part.mesh);
        tinygltf::Mesh mesh;
        mesh.name = source.name;
        for (const auto& [materialId, soup] : byMaterial) {
            // A material can end up with no triangles; a primitive built from it would carry the
            // untouched starting bounds of primitive().
            if (soup.empty()) continue;
            mesh.primitives.push_back(primitive(soup, materialId));
        }
        model_.meshes.push_back(std::move(mesh));
        return static_cast<int>(model_.meshes.size()) - 1;
    }

    tinygltf::Primitive primitive(const Mesh& soup, int materialId) {
        std::vector<float> positions;
        std::vector<float> normals;
        std::vector<std::uint32_t> indices;
        std::map<VertexKey, std::uint32_t> shared;
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (std::size_t i = 0; i + 2 < soup.positions.size(); i += 3) {
            const glm::vec3& a = soup.positions[i];
            const glm::vec3& b = soup.positions[i + 1];
            const glm::vec3& c = soup.positions[i + 2];
            // Points to the side from which a, b, c run counter-clockwise. A triangle without area
            // would give NaN here, so the soup must hold none; Mesh::addTriangle drops them.
            const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
            for (const glm::vec3& p : {a, b, c}) {
                const VertexKey key{p, n};
                // The next free index is stored only for a new key; a repeated corner keeps its
                // old one. A box side of two triangles thus yields 4 vertices and 6 indices, and a
                // whole box 24 and 36.
                auto [it, inserted] = shared.try_emplace(key, static_cast<std::uint32_t>(positions.size() / 3));
                if (inserted) {
                    positions.insert(positions.end(), {p.x, p.y, p.z});
                    normals.insert(normals.end(), {n.x, n.y, n.z});
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
                indices.push_back(it->second);
            }
        }
        tinygltf::Primitive prim;
        prim.mode = TINYGLTF_MODE_TRIANGLES;
        prim.material = materialId;
        const int vertexCount = static_cast<int>(positions.size() / 3);
        // glTF requires min and max for positions; the normals and indices leave them empty.
        prim.attributes["POSITION"] =
            accessor(bytesOf(positions), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, vertexCount,
                     TINYGLTF_TARGET_ARRAY_BUFFER, {lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z});
        prim.attributes["NORMAL"] = accessor(bytesOf(normals), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                                             vertexCount, TINYGLTF_TARGET_ARRAY_BUFFER, {}, {});
        // With 65535 vertices the highest index is 65534, so 16 bits suffice and the value 65535,
        // which glTF reserves for primitive restart, never appears.
        if (vertexCount <= 65535) {
            std::vector<std::uint16_t> small(indices.begin(), indices.end());
            prim.indices = accessor(bytesOf(small), TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR,
                                    static_cast<int>(small.size()), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER, {}, {});
        } else {
            prim.indices = accessor(bytesOf(indices), TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR,
                                    static_cast<int>(indices.size()), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER, {}, {});
        }
        return prim;
    }

    template <typename T>
    static std::vector<unsigned char> bytesOf(const std::vector<T>& values) {
        std::vector<unsigned char> bytes(values.size() * sizeof(T));
        if (!bytes.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
        return bytes;
    }

    // Pads before taking the offset, so the view starts on a multiple of 4 and its length excludes
    // the padding. Three 16-bit indices at offset 0 take 6 bytes; two zeros follow and the next
    // view starts at 8.
    int accessor(const std::vector<unsigned char>& bytes, int componentType, int type, int count, int target,
                 std::vector<double> minValues, std::vector<double> maxValues) {
        std::vector<unsigned char>& data = model_.buffers[0].data;
        while (data.size() % 4 != 0) data.push_back(0);  // accessor alignment
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = bytes.size();
        view.target = target;
        data.insert(data.end(), bytes.begin(), bytes.end());
        model_.bufferViews.push_back(view);

        tinygltf::Accessor acc;
        acc.bufferView = static_cast<int>(model_.bufferViews.size()) - 1;
        acc.componentType = componentType;
        acc.type = type;
        acc.count = static_cast<std::size_t>(count);
        acc.minValues = std::move(minValues);
        acc.maxValues = std::move(maxValues);
        model_.accessors.push_back(std::move(acc));
        return static_cast<int>(model_.accessors.size()) - 1;
    }

    tinygltf::Model& model_;
    std::unordered_map<std::string, int> materialIndex_;
};

}  // namespace

bool writeGltf(const SceneFile& scene, const std::filesystem::path& path, std::string* error) {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "vantiro content generator";
    Builder builder(model);
    tinygltf::Scene gltfScene;
    for (const SceneNode& root : scene.roots) gltfScene.nodes.push_back(builder.node(root));
    model.scenes.push_back(std::move(gltfScene));
    model.defaultScene = 0;
    // glTF does not allow a buffer of length zero, so a scene without geometry carries none.
    if (model.buffers[0].data.empty()) model.buffers.clear();

    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        if (error) *error = "cannot create " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    tinygltf::TinyGLTF writer;
    if (!writer.WriteGltfSceneToFile(&model, path.string(), /*embedImages=*/true, /*embedBuffers=*/true,
                                     /*prettyPrint=*/false, /*writeBinary=*/false)) {
        if (error) *error = "tinygltf could not write " + path.string();
        return false;
    }
    return true;
}

}  // namespace vantiro::content
