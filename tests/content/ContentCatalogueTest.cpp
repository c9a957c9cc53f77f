// Loads every entry of content/catalogue.json from the generated content and
// checks it is what the code needs: scene files parse and carry their node
// names, images decode, sounds decode and last as long as they should, the
// worlds have a floor and walk markers, the font table and the highlight
// technique read. Also checks the other way: every generated file is listed.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include <gtest/gtest.h>
#include <mpg123.h>
#include <nlohmann/json.hpp>
#include <png.h>
#include <tiny_gltf.h>

#include "ContentCatalogue.h"
#include "platform/foundation/ContentLocator.h"

namespace vantiro::contenttest {
namespace {

class ContentCatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        auto loaded = loadCatalogue(std::filesystem::path(VANTIRO_CONTENT_DIR) / "catalogue.json", &error);
        ASSERT_TRUE(loaded.has_value()) << error;
        entries_ = new std::vector<CatalogueEntry>(std::move(*loaded));
    }
    static void TearDownTestSuite() {
        delete entries_;
        entries_ = nullptr;
    }

    static std::vector<CatalogueEntry> ofKind(const std::string& kind) {
        std::vector<CatalogueEntry> out;
        for (const CatalogueEntry& e : *entries_) {
            if (e.kind == kind) out.push_back(e);
        }
        return out;
    }

    std::optional<std::filesystem::path> find(const std::string& logical) const { return locator_.resolve(logical); }

    static std::vector<CatalogueEntry>* entries_;
    ContentLocator locator_ = ContentLocator::fromEnvironment();
};

std::vector<CatalogueEntry>* ContentCatalogueTest::entries_ = nullptr;

// --- glTF helpers ---

bool loadGltf(const std::filesystem::path& path, tinygltf::Model& model, std::string& error) {
    tinygltf::TinyGLTF loader;
    std::string warning;
    return loader.LoadASCIIFromFile(&model, &error, &warning, path.string());
}

std::set<std::string> allNodeNames(const tinygltf::Model& model) {
    std::set<std::string> names;
    for (const tinygltf::Node& n : model.nodes) names.insert(n.name);
    return names;
}

const std::vector<int>& rootsOf(const tinygltf::Model& model) {
    return model.scenes[static_cast<std::size_t>(std::max(model.defaultScene, 0))].nodes;
}

// Every primitive is an indexed triangle list whose indices stay inside its
// vertex arrays: what a renderer and a hit test rely on.
std::string meshProblem(const tinygltf::Model& model) {
    for (const tinygltf::Mesh& mesh : model.meshes) {
        for (const tinygltf::Primitive& p : mesh.primitives) {
            if (p.mode != TINYGLTF_MODE_TRIANGLES) return mesh.name + ": not triangles";
            if (!p.attributes.count("POSITION") || !p.attributes.count("NORMAL")) return mesh.name + ": no positions or normals";
            const tinygltf::Accessor& pos = model.accessors[static_cast<std::size_t>(p.attributes.at("POSITION"))];
            const tinygltf::Accessor& nor = model.accessors[static_cast<std::size_t>(p.attributes.at("NORMAL"))];
            if (pos.count != nor.count || pos.count == 0) return mesh.name + ": vertex arrays differ";
            if (p.indices < 0) return mesh.name + ": not indexed";
            const tinygltf::Accessor& idx = model.accessors[static_cast<std::size_t>(p.indices)];
            if (idx.count == 0 || idx.count % 3 != 0) return mesh.name + ": index count not a multiple of 3";
            const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(idx.bufferView)];
            const unsigned char* base = model.buffers[static_cast<std::size_t>(view.buffer)].data.data() + view.byteOffset + idx.byteOffset;
            for (std::size_t i = 0; i < idx.count; ++i) {
                std::size_t value = 0;
                if (idx.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                    std::uint16_t v;
                    std::memcpy(&v, base + 2 * i, 2);
                    value = v;
                } else {
                    std::uint32_t v;
                    std::memcpy(&v, base + 4 * i, 4);
                    value = v;
                }
                if (value >= pos.count) return mesh.name + ": index out of range";
            }
            if (p.material < 0 || static_cast<std::size_t>(p.material) >= model.materials.size()) return mesh.name + ": no material";
        }
    }
    return {};
}

TEST_F(ContentCatalogueTest, EverySceneParsesWithValidMeshesAndItsNodeNames) {
    const auto scenes = ofKind("scene");
    ASSERT_GE(scenes.size(), 80u);
    for (const CatalogueEntry& e : scenes) {
        SCOPED_TRACE(e.name);
        // The code asks for ".scn"; the locator finds the generated ".gltf".
        const auto path = locator_.resolve(e.name, {".gltf", ".glb"});
        ASSERT_TRUE(path.has_value()) << "not generated: " << e.file;
        tinygltf::Model model;
        std::string error;
        ASSERT_TRUE(loadGltf(*path, model, error)) << error;
        ASSERT_FALSE(rootsOf(model).empty());
        EXPECT_EQ(meshProblem(model), "");
        const std::set<std::string> names = allNodeNames(model);
        for (const std::string& node : e.nodes) EXPECT_TRUE(names.count(node)) << "missing node " << node;
        std::set<std::string> rootNames;
        for (int r : rootsOf(model)) rootNames.insert(model.nodes[static_cast<std::size_t>(r)].name);
        for (const std::string& root : e.roots) EXPECT_TRUE(rootNames.count(root)) << "missing top-level node " << root;
    }
}

TEST_F(ContentCatalogueTest, TappableNodesCarryTheirOwnGeometry) {
    // A scene hit test reports the node that holds the triangles, so the
    // names that taps look for must be on mesh nodes, not on empty groups.
    const std::map<std::string, std::vector<std::string>> tappable = {
        {"art.scnassets/#UI/3D Cursor.scn", {"Cursor Node"}},
        {"art.scnassets/#UI/3D Tabs.scn", {"Top Left", "Top Right", "Bottom Left", "Bottom Right"}},
        {"art.scnassets/#UI/3D Launch Screen.scn", {"Wrench", "Add Friend", "Floppy Disk", "Ruler", "Boombox", "Stickynote", "Clock", "Clapperboard"}},
    };
    for (const CatalogueEntry& e : ofKind("scene")) {
        std::vector<std::string> names;
        if (tappable.count(e.name)) names = tappable.at(e.name);
        if (!e.roots.empty() && e.roots.front() == "LIVEAGENT") names = {"LIVEAGENT"};
        if (e.name.find("#VR/") != std::string::npos) names = {"VRFloor", "walkPoint"};
        if (names.empty()) continue;
        SCOPED_TRACE(e.name);
        tinygltf::Model model;
        std::string error;
        ASSERT_TRUE(loadGltf(*locator_.resolve(e.name, {".gltf"}), model, error)) << error;
        for (const std::string& name : names) {
            const auto node = std::find_if(model.nodes.begin(), model.nodes.end(), [&](const tinygltf::Node& n) { return n.name == name; });
            ASSERT_NE(node, model.nodes.end()) << name;
            EXPECT_GE(node->mesh, 0) << name << " has no geometry to hit";
        }
    }
}

TEST_F(ContentCatalogueTest, EveryWorldHasOneFloorAndWalkMarkersAroundTheViewer) {
    const auto scenes = ofKind("scene");
    int worlds = 0;
    for (const CatalogueEntry& e : scenes) {
        if (e.name.find("art.scnassets/#VR/") != 0) continue;
        ++worlds;
        SCOPED_TRACE(e.name);
        tinygltf::Model model;
        std::string error;
        ASSERT_TRUE(loadGltf(*locator_.resolve(e.name, {".gltf"}), model, error)) << error;
        int floors = 0, markers = 0;
        for (int r : rootsOf(model)) {
            const tinygltf::Node& n = model.nodes[static_cast<std::size_t>(r)];
            if (n.name == "VRFloor") ++floors;
            if (n.name == "walkPoint") {
                ++markers;
                // A walk moves the world by the marker's position: it must
                // lie near the floor, within a walkable distance.
                ASSERT_EQ(n.translation.size(), 3u);
                EXPECT_LT(std::hypot(n.translation[0], n.translation[2]), 30.0);
                EXPECT_NEAR(n.translation[1], -1.5, 0.3);
            }
        }
        EXPECT_EQ(floors, 1);
        EXPECT_GE(markers, 1);
    }
    EXPECT_EQ(worlds, 11);
}

// --- images ---

TEST_F(ContentCatalogueTest, EveryImageDecodesAsVisibleRgba) {
    const auto images = ofKind("image");
    ASSERT_GE(images.size(), 100u);
    for (const CatalogueEntry& e : images) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.file, "images/" + e.name + ".png") << "images are images/<asset name>.png";
        const auto path = find(e.file);
        ASSERT_TRUE(path.has_value()) << "not generated";
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_NE(png_image_begin_read_from_file(&image, path->c_str()), 0) << image.message;
        image.format = PNG_FORMAT_RGBA;
        std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
        ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0) << image.message;
        EXPECT_GE(image.width, 64u);
        EXPECT_GE(image.height, 64u);
        std::size_t visible = 0;
        for (std::size_t i = 3; i < pixels.size(); i += 4) visible += pixels[i] > 0 ? 1 : 0;
        EXPECT_GT(visible, pixels.size() / 4 / 20) << "almost nothing drawn";
        // A name written with ".png" must find the same picture.
        for (const std::string& alias : e.aliases) {
            ASSERT_GT(alias.size(), 4u);
            EXPECT_EQ(alias.substr(0, alias.size() - 4), e.name);
            EXPECT_EQ(alias.substr(alias.size() - 4), ".png");
        }
    }
}

TEST_F(ContentCatalogueTest, TheFifteenStickersExist) {
    std::set<std::string> names;
    for (const CatalogueEntry& e : ofKind("image")) names.insert(e.name);
    for (int i = 1; i <= 15; ++i) EXPECT_TRUE(names.count("Sticker " + std::to_string(i))) << i;
}

// --- sounds ---

struct Decoded {
    double seconds = 0.0;
    float peak = 0.0f;
    std::vector<float> mono;  // first channel
};

std::optional<Decoded> decodeMp3(const std::filesystem::path& path, std::string& error) {
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    if (!handle) {
        error = "mpg123_new failed";
        return std::nullopt;
    }
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> guard(handle, [](mpg123_handle* h) {
        mpg123_close(h);
        mpg123_delete(h);
    });
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET, 0.0);
    if (mpg123_open(handle, path.c_str()) != MPG123_OK) {
        error = mpg123_strerror(handle);
        return std::nullopt;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels <= 0) {
        error = "no audio format";
        return std::nullopt;
    }
    Decoded out;
    std::vector<float> buffer(8192);
    std::size_t frames = 0;
    for (;;) {
        size_t bytes = 0;
        const int result = mpg123_read(handle, reinterpret_cast<unsigned char*>(buffer.data()), buffer.size() * sizeof(float), &bytes);
        const std::size_t count = bytes / sizeof(float);
        for (std::size_t i = 0; i < count; ++i) {
            out.peak = std::max(out.peak, std::fabs(buffer[i]));
            if (i % static_cast<std::size_t>(channels) == 0) out.mono.push_back(buffer[i]);
        }
        frames += count / static_cast<std::size_t>(channels);
        if (result == MPG123_DONE) break;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            error = mpg123_plain_strerror(result);
            return std::nullopt;
        }
    }
    out.seconds = static_cast<double>(frames) / static_cast<double>(rate);
    return out;
}

class Mpg123Library : public ::testing::Environment {
public:
    void SetUp() override { mpg123_init(); }
    void TearDown() override { mpg123_exit(); }
};
const auto* const kMpg123 = ::testing::AddGlobalTestEnvironment(new Mpg123Library);

TEST_F(ContentCatalogueTest, EverySoundDecodesAudiblyWithItsLength) {
    const auto sounds = ofKind("sound");
    ASSERT_GE(sounds.size(), 24u);
    for (const CatalogueEntry& e : sounds) {
        SCOPED_TRACE(e.name);
        const auto path = find(e.file);
        ASSERT_TRUE(path.has_value()) << "not generated: " << e.file;
        std::string error;
        const auto decoded = decodeMp3(*path, error);
        ASSERT_TRUE(decoded.has_value()) << error;
        EXPECT_GE(decoded->seconds, e.minSeconds);
        EXPECT_LE(decoded->seconds, e.maxSeconds);
        EXPECT_GT(decoded->peak, 0.2f) << "too quiet to hear";
        EXPECT_LE(decoded->peak, 1.05f) << "clipping";
    }
}

TEST_F(ContentCatalogueTest, AmbienceLoopsJoinWithoutAClick) {
    // At the loop point the wave must go on as smoothly as it does inside the
    // loop; a cut would show as one step far larger than the usual steps.
    int loops = 0;
    for (const CatalogueEntry& e : ofKind("sound")) {
        if (e.name.find("#Ambiance/") == std::string::npos) continue;
        ++loops;
        SCOPED_TRACE(e.name);
        std::string error;
        const auto decoded = decodeMp3(*find(e.file), error);
        ASSERT_TRUE(decoded.has_value()) << error;
        const std::vector<float>& s = decoded->mono;
        ASSERT_GT(s.size(), 1000u);
        std::vector<float> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000), steps.end());
        const float usualLargeStep = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::fabs(s.front() - s.back()), usualLargeStep * 2.0f + 0.01f);
    }
    EXPECT_EQ(loops, 7);
}

// --- fonts and data ---

TEST_F(ContentCatalogueTest, EveryFontNameHasAnInstalledCandidate) {
    const auto path = find("fonts/fonts.json");
    ASSERT_TRUE(path.has_value());
    std::ifstream in(*path);
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(table.is_discarded());
    const auto fonts = ofKind("font");
    ASSERT_FALSE(fonts.empty());
    for (const CatalogueEntry& e : fonts) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(table["fonts"].contains(e.name));
        bool installed = false;
        for (const auto& candidate : table["fonts"][e.name]) installed = installed || std::filesystem::is_regular_file(candidate.get<std::string>());
        EXPECT_TRUE(installed) << "no candidate font file exists on this machine";
    }
}

TEST_F(ContentCatalogueTest, TheHighlightTechniqueTargetsCategoryTwo) {
    const auto data = ofKind("data");
    ASSERT_EQ(data.size(), 1u);
    const auto path = find(data.front().file);
    ASSERT_TRUE(path.has_value());
    std::ifstream in(*path);
    const nlohmann::json technique = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(technique.is_discarded());
    EXPECT_EQ(technique["highlight"]["categoryBitMask"], 2);
    EXPECT_EQ(technique["highlight"]["color"].size(), 4u);
    EXPECT_GT(technique["highlight"]["width"].get<double>(), 0.0);
}

// --- the catalogue itself ---

TEST_F(ContentCatalogueTest, NamesAreUniqueAndEveryGeneratedFileIsListed) {
    std::set<std::pair<std::string, std::string>> names;
    std::set<std::string> files;
    for (const CatalogueEntry& e : *entries_) {
        EXPECT_TRUE(names.insert({e.kind, e.name}).second) << "listed twice: " << e.name;
        files.insert(e.file);
    }
    const std::filesystem::path generated = locator_.roots().front();
    ASSERT_TRUE(std::filesystem::is_directory(generated / "art.scnassets")) << "no generated content in " << generated;
    int checked = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(generated)) {
        const std::string ext = item.path().extension().string();
        if (!item.is_regular_file() || (ext != ".gltf" && ext != ".png" && ext != ".mp3")) continue;
        const std::string relative = std::filesystem::relative(item.path(), generated).generic_string();
        if (relative.rfind("CMakeFiles/", 0) == 0) continue;
        ++checked;
        EXPECT_TRUE(files.count(relative)) << "generated but not in the catalogue: " << relative;
    }
    EXPECT_GE(checked, 200);
}

}  // namespace
}  // namespace vantiro::contenttest
