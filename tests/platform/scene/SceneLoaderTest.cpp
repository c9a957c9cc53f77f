/*
 * Builds a small glTF model in memory, writes it as text or binary into a temporary content
 * folder, and loads it back under a ".scn" name to compare the resulting nodes, mesh and material
 * with the known input. The same model, bent in its counts or its child lists, also serves the
 * tests of malformed files. Loading goes either straight through loadSceneNode or through
 * SceneCache, whose clones are further sent through archiveNode and NodeUnarchiver. The fixture
 * owns the folder and the locator rooted in it, so a file must be written there before the load
 * that needs it.
 */
#include "platform/scene/SceneLoader.h"
#include "platform/scene/NodeArchive.h"
#include "platform/scene/SceneCache.h"

#include "platform/foundation/PlatformLog.h"

#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vantiro {
namespace {

namespace fs = std::filesystem;

// Copies the values' memory as it stands, so T must be trivially copyable. Nothing is inserted
// between calls; the caller keeps the alignment glTF needs.
template <typename T>
void appendBytes(std::vector<unsigned char>& out, const std::vector<T>& values) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
    out.insert(out.end(), bytes, bytes + values.size() * sizeof(T));
}

// Returns the new view's index, since glTF objects refer to each other by position in the model's
// arrays. The view is tied to buffer 0, the one buffer makeModel adds.
int addView(tinygltf::Model& model, std::size_t offset, std::size_t length) {
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = offset;
    view.byteLength = length;
    model.bufferViews.push_back(view);
    return static_cast<int>(model.bufferViews.size() - 1);
}

// The count is stored without comparing it with the view's length, which lets a test declare more
// elements than the view holds.
int addAccessor(tinygltf::Model& model, int view, int componentType, int type, std::size_t count) {
    tinygltf::Accessor accessor;
    accessor.bufferView = view;
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size() - 1);
}

// A small agent-like file: "Body" (with a triangle and a red textured
// material) holding "vantiroID" holding "agent-7", plus a second root "Lamp".
tinygltf::Model makeModel(std::size_t positionCount = 3) {
    // positionCount changes only what the position accessor claims; the buffer holds three
    // positions whatever is passed.
    tinygltf::Model model;
    tinygltf::Buffer buffer;
    const std::vector<float> positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::vector<float> normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    const std::vector<float> texcoords = {0, 0, 1, 0, 0, 1};
    const std::vector<std::uint16_t> indices = {0, 1, 2, 0};  // padded to 4-byte length
    // The order of these appends fixes the view offsets below: positions take 9 floats or 36
    // bytes, normals the next 36, texture coordinates 24 from byte 72, and indices start at byte
    // 96. The index view is 6 bytes long and leaves out the padding value.
    appendBytes(buffer.data, positions);
    appendBytes(buffer.data, normals);
    appendBytes(buffer.data, texcoords);
    appendBytes(buffer.data, indices);
    model.buffers.push_back(buffer);
    const int positionAccessor = addAccessor(model, addView(model, 0, 36), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, positionCount);
    const int normalAccessor = addAccessor(model, addView(model, 36, 36), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 3);
    const int uvAccessor = addAccessor(model, addView(model, 72, 24), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, 3);
    const int indexAccessor = addAccessor(model, addView(model, 96, 6), TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, 3);

    tinygltf::Image image;
    image.width = 2;
    image.height = 1;
    image.component = 4;
    image.bits = 8;
    image.pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image.mimeType = "image/png";
    // Two RGBA pixels: opaque red, then green with alpha 128. They differ so that a swapped pixel
    // or channel shows up in the loading test.
    image.image = {255, 0, 0, 255, 0, 255, 0, 128};
    model.images.push_back(image);
    tinygltf::Texture texture;
    texture.source = 0;
    model.textures.push_back(texture);

    tinygltf::Material material;
    material.name = "Hull";
    // The alpha of 0.5 is what the loading test expects back as the material's transparency.
    material.pbrMetallicRoughness.baseColorFactor = {1.0, 0.0, 0.0, 0.5};
    material.pbrMetallicRoughness.metallicFactor = 0.25;
    material.pbrMetallicRoughness.roughnessFactor = 0.75;
    material.pbrMetallicRoughness.baseColorTexture.index = 0;
    material.emissiveFactor = {0.0, 0.0, 1.0};
    material.doubleSided = true;
    material.alphaMode = "BLEND";
    model.materials.push_back(material);

    tinygltf::Primitive primitive;
    primitive.attributes = {{"POSITION", positionAccessor}, {"NORMAL", normalAccessor}, {"TEXCOORD_0", uvAccessor}};
    primitive.indices = indexAccessor;
    primitive.material = 0;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    tinygltf::Mesh mesh;
    mesh.name = "Saucer";
    mesh.primitives.push_back(primitive);
    model.meshes.push_back(mesh);

    tinygltf::Node body;
    body.name = "Body";
    body.mesh = 0;
    body.translation = {1.0, 2.0, 3.0};
    body.rotation = {0.0, 0.70710678, 0.0, 0.70710678};  // 90 degrees about y (x, y, z, w)
    body.children = {1};
    tinygltf::Node id;
    id.name = "vantiroID";
    // glTF matrices are stored column by column, so the translation is in elements 12 to 14 and
    // 0.5 at element 13 is a move along y.
    id.matrix = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0.5, 0, 1};  // scale 2, then up 0.5
    id.children = {2};
    tinygltf::Node tag;
    tag.name = "agent-7";
    tinygltf::Node lamp;
    lamp.name = "Lamp";
    // The order gives the indices used above and below: Body 0, vantiroID 1, agent-7 2, Lamp 3.
    // Moving an entry means changing the children lists and the scene's roots too.
    model.nodes = {body, id, tag, lamp};
    tinygltf::Scene scene;
    scene.nodes = {0, 3};
    model.scenes.push_back(scene);
    model.defaultScene = 0;
    model.asset.version = "2.0";
    return model;
}

// Gives each test a content folder that is deleted afterwards. The process id in its name keeps
// test processes running at the same time out of each other's files.
class SceneLoader : public ::testing::Test {
protected:
    SceneLoader() : root(fs::temp_directory_path() / ("vantiro-scenes-" + std::to_string(::getpid()))), locator({root}) {
        fs::create_directories(root / "art.scnassets" / "#Agents");
    }
    ~SceneLoader() override { fs::remove_all(root); }

    // Images and buffers are embedded, so one file holds the whole model and a test can remove or
    // replace it as a unit.
    void write(const tinygltf::Model& model, const std::string& relative, bool binary) {
        tinygltf::TinyGLTF writer;
        ASSERT_TRUE(writer.WriteGltfSceneToFile(&model, (root / relative).string(), true, true, false, binary));
    }

    // Must stay declared before locator: members are initialised in declaration order, and locator
    // is constructed from root.
    fs::path root;
    ContentLocator locator;
};

TEST_F(SceneLoader, KeepsNamesHierarchyTransformsMeshesAndMaterials) {
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "glb" : "gltf");
        // Both passes ask for the same ".scn" name, so the first pass's .gltf has to go, or it
        // could answer for the .glb.
        fs::remove_all(root / "art.scnassets" / "#Agents");
        fs::create_directories(root / "art.scnassets" / "#Agents");
        write(makeModel(), binary ? "art.scnassets/#Agents/UFO3.glb" : "art.scnassets/#Agents/UFO3.gltf", binary);

        const auto result = loadSceneNode(locator, "art.scnassets/#Agents/UFO3.scn");
        ASSERT_TRUE(result) << result.error;
        const auto& container = result.node;
        // The loaded node is a container above the scene's own roots, so Body and Lamp are its
        // children, in the order the scene lists them.
        ASSERT_EQ(container->childNodes().size(), 2u);
        EXPECT_EQ(container->childNodes()[0]->name(), "Body");
        EXPECT_EQ(container->childNodes()[1]->name(), "Lamp");
        const auto id = container->childNodeWithName("vantiroID", true);
        ASSERT_NE(id, nullptr);
        ASSERT_EQ(id->childNodes().size(), 1u);
        EXPECT_EQ(id->childNodes()[0]->name(), "agent-7");

        // agent-7's origin: up 0.5 in Body's space, Body turned 90 degrees and moved to (1, 2, 3).
        const Vector3 tag = translationOf(id->childNodes()[0]->worldTransform());
        // Turning (0, 0.5, 0) about y leaves it alone, so adding Body's position gives (1, 2.5,
        // 3). Using vantiroID's matrix transposed, or losing a parent's transform, would miss this
        // point.
        EXPECT_NEAR(tag.x, 1.0f, 1e-4f);
        EXPECT_NEAR(tag.y, 2.5f, 1e-4f);
        EXPECT_NEAR(tag.z, 3.0f, 1e-4f);
        EXPECT_NEAR(id->scale().x, 2.0f, 1e-5f);

        const auto body = container->childNodes()[0];
        ASSERT_NE(body->geometry(), nullptr);
        const TriangleMesh& mesh = body->geometry()->triangleMesh();
        EXPECT_EQ(mesh.triangleCount(), 1u);
        EXPECT_EQ(mesh.positions[1], Vector3(1, 0, 0));
        EXPECT_EQ(mesh.normals[0], Vector3(0, 0, 1));
        EXPECT_EQ(mesh.texcoords[2], Vector2(0, 1));

        const Material& material = *body->geometry()->firstMaterial();
        EXPECT_EQ(material.name, "Hull");
        EXPECT_EQ(material.lightingModel, LightingModel::physicallyBased);
        EXPECT_FLOAT_EQ(material.metalness, 0.25f);
        EXPECT_FLOAT_EQ(material.roughness, 0.75f);
        EXPECT_TRUE(material.doubleSided);
        EXPECT_FLOAT_EQ(material.transparency, 0.5f);
        ASSERT_TRUE(material.emission.isColor());
        EXPECT_EQ(*material.emission.color(), LinearColor(0, 0, 1, 1));
        const Image* texture = material.diffuse.image();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width, 2);
        EXPECT_EQ(texture->height, 1);
        // The second pixel's green is still 255 beside alpha 128, so the colour was not multiplied
        // by alpha on the way.
        EXPECT_EQ(texture->pixel(1, 0)[1], 255);
        EXPECT_EQ(texture->pixel(1, 0)[3], 128);
    }
}

TEST_F(SceneLoader, RefusesNamesOutsideTheContentFolder) {
    write(makeModel(), "art.scnassets/#Agents/UFO3.gltf", false);
    // The second name begins in a real folder but climbs out: one ".." returns to the root and the
    // next goes above it.
    for (const char* name : {"../outside.scn", "art.scnassets/../../etc/passwd", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        // A fresh capture for each name, so every refusal has to log its own line.
        ScopedPlatformLogCapture log;
        const auto result = loadSceneNode(locator, name);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find("refused"), std::string::npos);
        EXPECT_TRUE(log.contains("refused"));
    }
}

TEST_F(SceneLoader, MissingAndCorruptFilesGiveErrors) {
    ScopedPlatformLogCapture log;
    const auto missing = loadSceneNode(locator, "art.scnassets/#Agents/Nothing.scn");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.error.empty());

    // The JSON stops in the middle of a node. The temporary stream closes at the end of this
    // statement, so the text is on disk before the load.
    std::ofstream(root / "art.scnassets" / "Broken.gltf") << "{\"asset\": {\"version\": \"2.0\"}, \"nodes\": [ {\"name\": ";
    const auto corrupt = loadSceneNode(locator, "art.scnassets/Broken.scn");
    EXPECT_FALSE(corrupt);
    EXPECT_TRUE(log.contains("Broken"));

    std::ofstream(root / "art.scnassets" / "Garbage.glb", std::ios::binary) << "glTF\x02\x00\x00\x00garbage";
    EXPECT_FALSE(loadSceneNode(locator, "art.scnassets/Garbage.scn"));
}

// The cache reads a file once: later uses are clones that share the mesh
// and stay untouched by each other's edits, even after the file is gone.
TEST_F(SceneLoader, TheCacheReadsEachFileOnceAndHandsOutIndependentClones) {
    write(makeModel(), "art.scnassets/#Agents/UFO3.gltf", false);
    SceneCache cache(locator);
    const auto first = cache.clone("art.scnassets/#Agents/UFO3.scn");
    ASSERT_TRUE(first);
    // With the file gone, the second clone can only come from what the cache kept.
    fs::remove(root / "art.scnassets" / "#Agents" / "UFO3.gltf");
    const auto second = cache.clone("art.scnassets/#Agents/UFO3.scn");
    ASSERT_TRUE(second) << "the second use needs no file";
    ASSERT_NE(first, second);
    const auto firstBody = first->childNodeWithName("Body", false);
    const auto secondBody = second->childNodeWithName("Body", false);
    ASSERT_TRUE(firstBody && secondBody);
    // Compares pointers, not contents: equal copies of the mesh would fail here.
    EXPECT_EQ(firstBody->geometry(), secondBody->geometry()) << "one mesh for every clone";
    firstBody->setPosition({9, 9, 9});
    EXPECT_NE(secondBody->position(), Vector3(9, 9, 9));

    // A file that does not load is tried once and logged once.
    ScopedPlatformLogCapture log;
    EXPECT_FALSE(cache.clone("art.scnassets/#Agents/Nothing.scn"));
    const auto linesAfterFirst = log.lines().size();
    EXPECT_TRUE(log.contains("Nothing"));
    // A good file now exists under the failed name, so the next call would succeed if the cache
    // tried again. The unchanged line count shows that it also logs nothing more.
    write(makeModel(), "art.scnassets/#Agents/Nothing.gltf", false);
    EXPECT_FALSE(cache.clone("art.scnassets/#Agents/Nothing.scn")) << "a failure is remembered for the run";
    EXPECT_EQ(log.lines().size(), linesAfterFirst);
    // The remembered failure counts as an entry: one for UFO3 and one for Nothing.
    EXPECT_EQ(cache.size(), 2u);
}

// A clone knows its file, so an archive names the file instead of copying
// the mesh, and reading the archive clones it again.
TEST_F(SceneLoader, AnArchivedCloneNamesItsFileAndComesBackAsAClone) {
    write(makeModel(), "art.scnassets/#Agents/UFO3.gltf", false);
    SceneCache cache(locator);
    const auto model = cache.clone("art.scnassets/#Agents/UFO3.scn");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->sourceScene(), "art.scnassets/#Agents/UFO3.scn");
    auto holder = Node::make();
    holder->addChildNode(model);
    // Moved after cloning, so this position is not in the source file and has to travel in the
    // archive itself.
    model->setPosition({1, 2, 3});
    std::vector<std::shared_ptr<const Image>> images;
    const auto archived = archiveNode(*holder, images);
    EXPECT_FALSE(archived["children"][0].contains("children")) << "the mesh stays in its file";
    // Uses the same cache that made the model, which is why the geometry pointers can be compared
    // at the end.
    NodeUnarchiver unarchiver(cache, images);
    const auto back = unarchiver.unarchive(archived);
    ASSERT_TRUE(back) << unarchiver.error();
    const auto& copy = back->childNodes().at(0);
    EXPECT_EQ(copy->position(), Vector3(1, 2, 3));
    ASSERT_TRUE(copy->childNodeWithName("Body", false));
    EXPECT_EQ(copy->childNodeWithName("Body", false)->geometry(), model->childNodeWithName("Body", false)->geometry());
}

TEST_F(SceneLoader, AccessorsPointingPastTheirBufferAreSkipped) {
    struct Case {
        const char* name;
        std::size_t positionCount;
    };
    // A position takes 12 bytes and the view has 36. The first count asks for 1,200,000 bytes,
    // which a plain length check catches. The second asks for 12 * (2^62 + 1), which is 12 in
    // 64-bit arithmetic and would seem to fit, so a check must not rely on the wrapped product.
    const Case cases[] = {
        {"far too many positions", 100000},
        // Three floats apart, the last of these would lie 2^64 bytes on:
        // exactly the first one's place once the sum wraps around.
        {"a count whose byte length wraps around", (std::size_t{1} << 62) + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(makeModel(c.positionCount), "art.scnassets/Lying.gltf", false);
        ScopedPlatformLogCapture log;
        const auto result = loadSceneNode(locator, "art.scnassets/Lying.scn");
        // Either outcome passes: refusing the whole file with an error, or loading it with the bad
        // primitive left out and logged.
        if (result) {
            // Loaded without the broken mesh: the node is there, its triangles are not.
            const auto body = result.node->childNodeWithName("Body", false);
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body->geometry()->triangleMesh().triangleCount(), 0u);
            EXPECT_TRUE(log.contains("unreadable primitive"));
        } else {
            EXPECT_FALSE(result.error.empty());
        }
    }
}

TEST_F(SceneLoader, ANodeListedTwiceInTheHierarchyIsBuiltOnce) {
    // "vantiroID" names its child twice, itself and the root as children, and
    // the scene names the root twice; built at every mention, each level
    // would double.
    tinygltf::Model model = makeModel();
    // Node 1 is vantiroID itself and node 0 is Body, its parent, so following these entries
    // blindly would never end.
    model.nodes[1].children = {2, 2, 1, 0};
    model.scenes[0].nodes = {0, 3, 0};
    write(model, "art.scnassets/Tangled.gltf", false);
    ScopedPlatformLogCapture log;
    const auto result = loadSceneNode(locator, "art.scnassets/Tangled.scn");
    ASSERT_TRUE(result) << result.error;
    std::size_t descendants = 0;
    result.node->enumerateChildNodes([&](const std::shared_ptr<Node>&, bool&) { ++descendants; });
    // The container is not counted, only what lies below it.
    EXPECT_EQ(descendants, 4u);  // Body, vantiroID, agent-7, Lamp
    const auto tag = result.node->childNodeWithName("agent-7", true);
    ASSERT_NE(tag, nullptr);
    ASSERT_NE(tag->parent(), nullptr);
    EXPECT_EQ(tag->parent()->name(), "vantiroID");
    EXPECT_TRUE(log.contains("already has a place in the hierarchy"));
}

}  // namespace
}  // namespace vantiro
