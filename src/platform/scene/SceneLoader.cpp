// Map: name resolution -> tinygltf parse -> checked accessor reads ->
// images and materials -> meshes -> node tree.
#include "SceneLoader.h"

#include "platform/foundation/ElementRange.h"
#include "platform/foundation/PlatformLog.h"
#include "platform/foundation/PngChunks.h"
#include "platform/foundation/StreamBytes.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>

namespace vantiro {
namespace {

// Logs the message and hands it back as a result with a null node, so that a caller reports and
// returns in one statement. The log call comes first because the return moves the message away.
SceneLoadResult failure(std::string where, std::string message) {
    platformLog(where, message);
    return {nullptr, std::move(message)};
}

// tinygltf's own image decoder, for images whose chunks are what they claim.
bool loadCheckedImage(tinygltf::Image* image, const int index, std::string* error, std::string* warning, int width,
                      int height, const unsigned char* bytes, int size, void* user) {
    if (size > 0 && !pngChunksFit(bytes, static_cast<std::size_t>(size))) {
        if (error) *error += "image " + std::to_string(index) + ": a PNG chunk claims more bytes than the image holds\n";
        return false;
    }
    return tinygltf::LoadImageData(image, index, error, warning, width, height, bytes, size, user);
}

// Where a buffer view's bytes end: its own end or the buffer's, whichever
// comes first (a view whose end overflows ends with the buffer).
std::size_t viewEnd(const tinygltf::BufferView& view, const std::vector<unsigned char>& data) {
    // An end inside the buffer is kept; one beyond it is cut: a view at 100 with length 50 in a
    // buffer of 120 bytes ends at 120, not 150.
    return std::min(addSizes(view.byteOffset, view.byteLength).value_or(data.size()), data.size());
}

// Reads accessor elements as floats, checking every byte it touches lies in
// the buffer (files are input and may lie about their sizes).
bool readFloats(const tinygltf::Model& model, int accessorIndex, int components, std::vector<float>& out) {
    // An attribute the primitive lacks arrives here as -1 and is refused like any index out of
    // range.
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return false;
    const auto& accessor = model.accessors[static_cast<std::size_t>(accessorIndex)];
    if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != components) return false;
    if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(model.bufferViews.size())) return false;
    const auto& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return false;
    const auto& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    if (componentSize <= 0) return false;
    const std::size_t elementSize = static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(components);
    // A stride of 0 means the elements are tightly packed. Otherwise it is the distance from one
    // element's start to the next, with other data possibly lying between them.
    const std::size_t stride = view.byteStride ? view.byteStride : elementSize;
    // An empty accessor succeeds without touching `out`, so a caller that reuses its vector must
    // clear it first.
    if (accessor.count == 0) return true;
    const auto start = addSizes(view.byteOffset, accessor.byteOffset);
    // Checked before the resize, so a false count fails here instead of asking for a huge
    // allocation. With three floats per element and a stride of 16, ten elements are read up to 9
    // * 16 + 12 = 156 bytes past the start.
    if (!start || stride < elementSize || !elementsFit(*start, accessor.count, stride, elementSize, viewEnd(view, data))) return false;
    out.resize(accessor.count * static_cast<std::size_t>(components));
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* element = data.data() + *start + stride * i;
        for (int c = 0; c < components; ++c) {
            const unsigned char* p = element + c * componentSize;
            float value = 0.0f;
            switch (accessor.componentType) {
                // Copied rather than read through a cast pointer, since offsets and strides from
                // the file need not leave the value aligned.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&value, p, 4); break;
                // Unsigned integers are scaled to 0..1: a byte of 255 gives 1.0, and 51 gives 0.2.
                // The 16-bit case does the same with 65535.
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: value = static_cast<float>(*p) / 255.0f; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t v = 0;
                    std::memcpy(&v, p, 2);
                    value = static_cast<float>(v) / 65535.0f;
                    break;
                }
                // By now `out` has its full size and holds zeros, so its contents mean nothing
                // after a false return.
                default: return false;
            }
            out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = value;
        }
    }
    return true;
}

// Reads a scalar accessor of 1, 2 or 4 byte elements and widens each to 32 bits. The values are
// not compared with the vertex count here; readPrimitive does that once it has both.
bool readIndices(const tinygltf::Model& model, int accessorIndex, std::vector<std::uint32_t>& out) {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return false;
    const auto& accessor = model.accessors[static_cast<std::size_t>(accessorIndex)];
    if (accessor.type != TINYGLTF_TYPE_SCALAR) return false;
    if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(model.bufferViews.size())) return false;
    const auto& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return false;
    const auto& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    if (size != 1 && size != 2 && size != 4) return false;
    const std::size_t stride = view.byteStride ? view.byteStride : static_cast<std::size_t>(size);
    // Succeeds with `out` as it came. readPrimitive passes a fresh part's list, so the primitive
    // ends up with no triangles.
    if (accessor.count == 0) return true;
    const auto start = addSizes(view.byteOffset, accessor.byteOffset);
    if (!start || !elementsFit(*start, accessor.count, stride, static_cast<std::size_t>(size), viewEnd(view, data))) return false;
    out.resize(accessor.count);
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* p = data.data() + *start + stride * i;
        std::uint32_t value = 0;
        if (size == 1) value = *p;
        else if (size == 2) {
            std::uint16_t v = 0;
            std::memcpy(&v, p, 2);
            value = v;
        } else std::memcpy(&value, p, 4);
        out[i] = value;
    }
    return true;
}

// Turns one parsed model into a node tree. It recurses from the roots and builds geometries,
// materials and images on first use, caching them by glTF index so that everything naming the same
// index shares one object. It keeps only a reference to the model, which must outlive it. One
// converter serves one convert() call: the marks in `placed_` stay set, so a second call would
// return an empty container.
class GltfConverter {
public:
    explicit GltfConverter(const tinygltf::Model& model) : model_(model), placed_(model.nodes.size(), false) {}

    // Never returns null: a model without usable nodes gives a container without children, which
    // the caller counts as loaded.
    std::shared_ptr<Node> convert() {
        auto container = Node::make();
        std::vector<int> roots;
        if (!model_.scenes.empty()) {
            // An unset (-1) or out-of-range default scene falls back to the first one.
            const int sceneIndex = model_.defaultScene >= 0 && model_.defaultScene < static_cast<int>(model_.scenes.size()) ? model_.defaultScene : 0;
            roots = model_.scenes[static_cast<std::size_t>(sceneIndex)].nodes;
        } else {
            // No scene list: every node that is nobody's child is a root.
            std::vector<bool> isChild(model_.nodes.size(), false);
            // Marks whatever is named as a child, then takes the rest in index order. If node 0
            // has children 1 and 2 and node 3 stands alone, the roots are 0 and 3. Nodes that only
            // form a cycle are all children, so none of them becomes a root.
            for (const auto& node : model_.nodes) {
                for (int child : node.children) {
                    if (child >= 0 && child < static_cast<int>(isChild.size())) isChild[static_cast<std::size_t>(child)] = true;
                }
            }
            for (std::size_t i = 0; i < isChild.size(); ++i) {
                if (!isChild[i]) roots.push_back(static_cast<int>(i));
            }
        }
        // Root indices come straight from the file when it has scenes; convertNode checks them and
        // returns null for those to leave out.
        for (int root : roots) {
            if (auto node = convertNode(root, 0)) container->addChildNode(node);
        }
        return container;
    }

private:
    // Builds a node and, depth first, everything under it. Null means the node is left out, and
    // its caller goes on with the next sibling.
    std::shared_ptr<Node> convertNode(int index, int depth) {
        // Depth bounds absurd hierarchies in broken files.
        if (index < 0 || index >= static_cast<int>(model_.nodes.size()) || depth > 256) return nullptr;
        // A node has one place in the hierarchy. One listed again (a cycle, or
        // a child shared by two parents) is left out: building it at every
        // mention multiplies a small file into millions of nodes.
        if (placed_[static_cast<std::size_t>(index)]) {
            platformLog("loadSceneNode()", "skipping node " + std::to_string(index) + ": it already has a place in the hierarchy");
            return nullptr;
        }
        // Set before the children are visited, so that a descendant listing this node again finds
        // the mark and the recursion ends.
        placed_[static_cast<std::size_t>(index)] = true;
        const auto& source = model_.nodes[static_cast<std::size_t>(index)];
        auto node = Node::make();
        node->setName(source.name);
        // A full matrix takes precedence; the separate translation, rotation and scale are read
        // only without one.
        if (source.matrix.size() == 16) {
            Matrix4 matrix(1.0f);
            // glTF stores matrices column by column, and the first subscript here is the column.
            // Element 12 therefore lands in [3][0], the x of the translation.
            for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = static_cast<float>(source.matrix[static_cast<std::size_t>(i)]);
            node->setTransform(matrix);
        } else {
            // tinygltf leaves the vectors of absent properties empty, so each size check also
            // tells whether the property was given. What is absent keeps the new node's default.
            if (source.translation.size() == 3) {
                node->setPosition(Vector3(static_cast<float>(source.translation[0]), static_cast<float>(source.translation[1]),
                                          static_cast<float>(source.translation[2])));
            }
            if (source.rotation.size() == 4) {
                // glTF lists a rotation as x, y, z, w, while this constructor takes w first. The
                // identity 0, 0, 0, 1 becomes Quaternion(1, 0, 0, 0).
                node->setOrientation(Quaternion(static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
                                                static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2])));
            }
            if (source.scale.size() == 3) {
                node->setScale(Vector3(static_cast<float>(source.scale[0]), static_cast<float>(source.scale[1]),
                                       static_cast<float>(source.scale[2])));
            }
        }
        // A negative index means no mesh. geometryFor checks only the upper bound and relies on
        // this test for the lower one.
        if (source.mesh >= 0) node->setGeometry(geometryFor(source.mesh));
        for (int child : source.children) {
            if (auto converted = convertNode(child, depth + 1)) node->addChildNode(converted);
        }
        return node;
    }

    // Merges a mesh's triangle primitives into one geometry, with one element and one material for
    // each primitive that could be read.
    std::shared_ptr<Geometry> geometryFor(int meshIndex) {
        if (meshIndex >= static_cast<int>(model_.meshes.size())) return nullptr;
        if (auto it = geometries_.find(meshIndex); it != geometries_.end()) return it->second;
        const auto& mesh = model_.meshes[static_cast<std::size_t>(meshIndex)];
        TriangleMesh triangles;
        std::vector<std::shared_ptr<Material>> materials;
        for (const auto& primitive : mesh.primitives) {
            // -1 is tinygltf's value for a mode not set, which glTF defines as triangles. Points,
            // lines, strips and fans are passed over without a log line.
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) continue;
            TriangleMesh part;
            // Each primitive is read into its own part, so one that fails halfway leaves nothing
            // behind in the merged mesh.
            if (!readPrimitive(primitive, part)) {
                platformLog("loadSceneNode()", "skipping an unreadable primitive of mesh \"" + mesh.name + "\"");
                continue;
            }
            // The last value is the slot the next line's push_back fills, so the two must stay in
            // this order. Skipped primitives take no slot: if the second of three is unreadable,
            // the others get materials 0 and 1.
            part.elements = {{0, static_cast<std::uint32_t>(part.indices.size()), static_cast<std::uint32_t>(materials.size())}};
            materials.push_back(materialFor(primitive.material));
            triangles.append(part);
        }
        auto geometry = Geometry::mesh(std::move(triangles));
        if (!materials.empty()) geometry->materials = std::move(materials);
        // Stored even when no primitive could be read, so nodes sharing a bad mesh do not read it
        // and log it again.
        geometries_[meshIndex] = geometry;
        return geometry;
    }

    // Positions are required; normals and texture coordinates are dropped when unreadable or not
    // one per vertex. On false the part may be half filled, and the caller discards it.
    bool readPrimitive(const tinygltf::Primitive& primitive, TriangleMesh& part) {
        const auto attribute = [&](const char* name) {
            auto it = primitive.attributes.find(name);
            return it == primitive.attributes.end() ? -1 : it->second;
        };
        std::vector<float> values;
        if (!readFloats(model_, attribute("POSITION"), 3, values)) return false;
        const std::size_t count = values.size() / 3;
        for (std::size_t i = 0; i < count; ++i) part.positions.emplace_back(values[3 * i], values[3 * i + 1], values[3 * i + 2]);
        // The clear matters: readFloats leaves the vector alone for an empty accessor, and
        // leftover positions have exactly count * 3 values, so they would pass as normals.
        if (values.clear(); readFloats(model_, attribute("NORMAL"), 3, values) && values.size() == count * 3) {
            for (std::size_t i = 0; i < count; ++i) part.normals.emplace_back(values[3 * i], values[3 * i + 1], values[3 * i + 2]);
        }
        if (values.clear(); readFloats(model_, attribute("TEXCOORD_0"), 2, values) && values.size() == count * 2) {
            for (std::size_t i = 0; i < count; ++i) part.texcoords.emplace_back(values[2 * i], values[2 * i + 1]);
        }
        if (primitive.indices >= 0) {
            if (!readIndices(model_, primitive.indices, part.indices)) return false;
        } else {
            // Without an index list the vertices form triangles in the order they are stored.
            for (std::size_t i = 0; i < count; ++i) part.indices.push_back(static_cast<std::uint32_t>(i));
        }
        // Integer division drops an incomplete last triangle: 8 indices become 8 / 3 * 3 = 6.
        part.indices.resize(part.indices.size() / 3 * 3);
        // One index at or past the vertex count refuses the whole primitive, so the mesh never
        // refers to a vertex that is not there. Indices cut off above no longer count.
        return std::all_of(part.indices.begin(), part.indices.end(), [&](std::uint32_t i) { return i < count; });
    }

    // Never returns null. An index of -1 or out of range gives a plain physically based material,
    // cached under that index too, so primitives without a material share one.
    std::shared_ptr<Material> materialFor(int index) {
        if (auto it = materials_.find(index); it != materials_.end()) return it->second;
        auto material = Material::make();
        material->lightingModel = LightingModel::physicallyBased;
        if (index >= 0 && index < static_cast<int>(model_.materials.size())) {
            const auto& source = model_.materials[static_cast<std::size_t>(index)];
            const auto& pbr = source.pbrMetallicRoughness;
            material->name = source.name;
            // Starts as opaque white, so components the file does not give stay at 1.
            LinearColor base(1.0f);
            for (std::size_t i = 0; i < 4 && i < pbr.baseColorFactor.size(); ++i) base[static_cast<int>(i)] = static_cast<float>(pbr.baseColorFactor[i]);
            material->diffuse = base;
            if (auto image = imageForTexture(pbr.baseColorTexture.index)) material->diffuse = image;
            material->metalness = static_cast<float>(pbr.metallicFactor);
            material->roughness = static_cast<float>(pbr.roughnessFactor);
            if (source.emissiveFactor.size() == 3) {
                material->emission = LinearColor(static_cast<float>(source.emissiveFactor[0]), static_cast<float>(source.emissiveFactor[1]),
                                           static_cast<float>(source.emissiveFactor[2]), 1.0f);
            }
            if (auto image = imageForTexture(source.emissiveTexture.index)) material->emission = image;
            material->doubleSided = source.doubleSided;
            // Reads `base` because `diffuse` may hold an image by now. Other alpha modes leave the
            // transparency at its default.
            if (source.alphaMode == "BLEND") material->transparency = base.a;
            if (source.extensions.count("KHR_materials_unlit")) material->lightingModel = LightingModel::constant;
        }
        materials_[index] = material;
        return material;
    }

    // Goes from texture to source image and caches by image, so two textures over one image share
    // its pixels. Null tells materialFor to keep the plain colour.
    std::shared_ptr<const Image> imageForTexture(int textureIndex) {
        if (textureIndex < 0 || textureIndex >= static_cast<int>(model_.textures.size())) return nullptr;
        const int source = model_.textures[static_cast<std::size_t>(textureIndex)].source;
        if (source < 0 || source >= static_cast<int>(model_.images.size())) return nullptr;
        if (auto it = images_.find(source); it != images_.end()) return it->second;
        const auto& decoded = model_.images[static_cast<std::size_t>(source)];
        std::shared_ptr<Image> image;
        // A negative size cast to std::size_t would become enormous; clamped to 0 it gives no
        // pixels and fails the test below.
        const std::size_t pixels = static_cast<std::size_t>(std::max(decoded.width, 0)) * static_cast<std::size_t>(std::max(decoded.height, 0));
        const int components = decoded.component;
        // Only 8-bit channels are converted, and the decoded bytes must cover every pixel, since
        // the loop below reads them without further checks.
        if (decoded.bits == 8 && components >= 1 && components <= 4 && pixels > 0 &&
            decoded.image.size() >= pixels * static_cast<std::size_t>(components)) {
            image = std::make_shared<Image>(decoded.width, decoded.height);
            for (std::size_t i = 0; i < pixels; ++i) {
                const unsigned char* in = decoded.image.data() + i * static_cast<std::size_t>(components);
                std::uint8_t* out = image->pixels.data() + i * 4;
                out[0] = in[0];
                // Widens each pixel to four channels. One component is grey, so 90 becomes 90, 90,
                // 90, 255; two are grey and alpha, so 90, 40 becomes 90, 90, 90, 40. Three
                // components get alpha 255.
                out[1] = components >= 3 ? in[1] : in[0];
                out[2] = components >= 3 ? in[2] : in[0];
                out[3] = components == 4 ? in[3] : components == 2 ? in[1] : 255;
            }
        } else {
            platformLog("loadSceneNode()", "skipping texture image \"" + decoded.name + "\" in a format not supported");
        }
        // A null is stored as well, so an unsupported image is logged once, not for each material
        // that uses it.
        images_[source] = image;
        return image;
    }

    const tinygltf::Model& model_;
    std::vector<bool> placed_;  // by glTF node index: already built into the hierarchy
    std::map<int, std::shared_ptr<Geometry>> geometries_;
    std::map<int, std::shared_ptr<Material>> materials_;
    std::map<int, std::shared_ptr<const Image>> images_;
};

}  // namespace

SceneLoadResult loadSceneData(std::span<const std::uint8_t> bytes, bool binary,
                              const std::filesystem::path& resourceFolder, std::string_view name) {
    const auto cannotLoad = [&](const std::string& why) {
        return failure("loadSceneFile()", "cannot load " + std::string(name) + ": " + why);
    };
    if (bytes.empty()) return cannotLoad("Empty file.");
    // tinygltf takes the length as an unsigned int. Without this check the cast below would wrap:
    // 2^32 + 10 bytes would be parsed as 10.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) return cannotLoad("too large");
    tinygltf::TinyGLTF loader;
    // Must be set before parsing, because tinygltf decodes the images while it loads the model.
    loader.SetImageLoader(loadCheckedImage, nullptr);
    tinygltf::Model model;
    std::string error;
    std::string warning;
    bool loaded = false;
    // Exceptions raised while parsing become an ordinary failure, so callers need to look only at
    // the result.
    try {
        const auto length = static_cast<unsigned int>(bytes.size());
        loaded = binary ? loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), length, resourceFolder.string())
                        : loader.LoadASCIIFromString(&model, &error, &warning, reinterpret_cast<const char*>(bytes.data()),
                                                     length, resourceFolder.string());
    } catch (const std::exception& exception) {
        error = exception.what();
        loaded = false;
    }
    if (!loaded) return cannotLoad(error.empty() ? "unreadable file" : error);
    // The nodes hold their own copies of vertices and pixels, so the model may be destroyed on
    // return.
    return {GltfConverter(model).convert(), {}};
}

SceneLoadResult loadSceneFile(const std::filesystem::path& file) {
    const auto unreadable = [&] { return failure("loadSceneFile()", "cannot load " + file.string() + ": unreadable file"); };
    std::ifstream in(file, std::ios::binary);
    if (!in) return unreadable();
    const std::vector<std::uint8_t> bytes = readRemainingBytes(in);
    // Reaching the end of the file does not set bad(); only a real read error does. An empty file
    // passes here and is refused by loadSceneData.
    if (in.bad()) return unreadable();
    // The file's own folder is the base for the relative URIs of its buffers and images.
    return loadSceneData(bytes, file.extension() == ".glb", file.parent_path(), file.string());
}

SceneLoadResult loadSceneNode(const ContentLocator& locator, std::string_view logicalName) {
    // The name is checked before it is resolved, so a refused name never leads to a file lookup.
    if (!ContentLocator::isSafeLogicalName(logicalName)) {
        return failure("loadSceneNode()", "refused scene name \"" + std::string(logicalName) + "\": outside the content folder");
    }
    const auto file = locator.resolve(logicalName, {".gltf", ".glb"});
    if (!file) return failure("loadSceneNode()", "no scene file for \"" + std::string(logicalName) + "\"");
    auto result = loadSceneFile(*file);
    // The cause is already logged with the file's path; this line adds the logical name the caller
    // asked for. The returned error stays the original one.
    if (!result) platformLog("loadSceneNode()", "scene \"" + std::string(logicalName) + "\" did not load");
    return result;
}

}  // namespace vantiro
