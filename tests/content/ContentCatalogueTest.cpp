// Loads every entry of content/catalogue.json from the generated content
// through the loaders the system itself uses (scene files through
// loadSceneNode, images through readPng at images/<name>.png, sounds through
// the audio decoder) and checks it is what the code needs: scene files carry
// their node names and valid meshes, images decode under both their names,
// sounds last as long as they should, the worlds have a floor and walk
// markers, the font table and the highlight technique read. Also checks the
// other way: every generated file is listed.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ContentCatalogue.h"
#include "platform/foundation/ContentLocator.h"
#include "platform/foundation/Image.h"
#include "platform/foundation/PlatformLog.h"
#include "platform/scene/FontCatalog.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/AudioClip.h"

namespace vantiro::contenttest {
namespace {

class ContentCatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        auto loaded = loadCatalogue(std::filesystem::path(VANTIRO_CONTENT_DIR) / "catalogue.json", &error);
        ASSERT_TRUE(loaded.has_value()) << error;
        entries_ = new std::vector<CatalogueEntry>(std::move(*loaded));
        scenes_ = new std::map<std::string, std::shared_ptr<Node>>();
    }
    static void TearDownTestSuite() {
        delete entries_;
        entries_ = nullptr;
        delete scenes_;
        scenes_ = nullptr;
    }

    static std::vector<CatalogueEntry> ofKind(const std::string& kind) {
        std::vector<CatalogueEntry> out;
        for (const CatalogueEntry& e : *entries_) {
            if (e.kind == kind) out.push_back(e);
        }
        return out;
    }

    std::optional<std::filesystem::path> find(const std::string& logical) const { return locator_.resolve(logical); }

    // The scene as the system loads it, once per suite (several tests look
    // at the same trees). Null when it did not load; the first load also
    // fails the test that asked if the loader complained about any part.
    std::shared_ptr<Node> scene(const std::string& name) const {
        if (auto it = scenes_->find(name); it != scenes_->end()) return it->second;
        ScopedPlatformLogCapture log;
        const SceneLoadResult result = loadSceneNode(locator_, name);
        EXPECT_TRUE(result) << result.error;
        EXPECT_TRUE(log.lines().empty()) << "the loader skipped part of " << name << ": " << log.lines().front();
        (*scenes_)[name] = result.node;
        return result.node;
    }

    static std::vector<CatalogueEntry>* entries_;
    static std::map<std::string, std::shared_ptr<Node>>* scenes_;
    ContentLocator locator_ = ContentLocator::fromEnvironment();
};

std::vector<CatalogueEntry>* ContentCatalogueTest::entries_ = nullptr;
std::map<std::string, std::shared_ptr<Node>>* ContentCatalogueTest::scenes_ = nullptr;

// --- scenes ---

// Every mesh is indexed triangles inside its vertex arrays, with a normal per
// vertex and a material per element: what the renderer and the hit test rely on.
std::string meshProblem(const Node& root) {
    std::string problem;
    root.enumerateChildNodes([&](const std::shared_ptr<Node>& node, bool& stop) {
        if (!node->geometry()) return;
        const Geometry& geometry = *node->geometry();
        const TriangleMesh& mesh = geometry.triangleMesh();
        const std::string name = "node \"" + node->name() + "\"";
        if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) problem = name + ": no whole triangles";
        else if (mesh.normals.size() != mesh.positions.size()) problem = name + ": not one normal per vertex";
        else if (std::any_of(mesh.indices.begin(), mesh.indices.end(), [&](std::uint32_t i) { return i >= mesh.positions.size(); }))
            problem = name + ": index out of range";
        else if (std::any_of(mesh.elements.begin(), mesh.elements.end(), [&](const MeshElement& e) { return e.materialIndex >= geometry.materials.size(); }))
            problem = name + ": element without its material";
        stop = !problem.empty();
    });
    return problem;
}

TEST_F(ContentCatalogueTest, EverySceneLoadsWithValidMeshesAndItsNodeNames) {
    const auto scenes = ofKind("scene");
    ASSERT_GE(scenes.size(), 80u);
    for (const CatalogueEntry& e : scenes) {
        SCOPED_TRACE(e.name);
        // The code asks for ".scn"; the loader finds the generated ".gltf".
        const auto root = scene(e.name);
        ASSERT_TRUE(root) << "not generated: " << e.file;
        ASSERT_FALSE(root->childNodes().empty());
        EXPECT_EQ(meshProblem(*root), "");
        for (const std::string& node : e.nodes) EXPECT_TRUE(root->childNodeWithName(node, true)) << "missing node " << node;
        // The loaded node holds the file's top-level nodes as its children.
        for (const std::string& top : e.roots) EXPECT_TRUE(root->childNodeWithName(top, false)) << "missing top-level node " << top;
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
    int checked = 0;
    for (const CatalogueEntry& e : ofKind("scene")) {
        std::vector<std::string> names;
        if (tappable.count(e.name)) names = tappable.at(e.name);
        if (!e.roots.empty() && e.roots.front() == "LIVEAGENT") names = {"LIVEAGENT"};
        if (e.name.find("#VR/") != std::string::npos) names = {"VRFloor", "walkPoint"};
        if (names.empty()) continue;
        SCOPED_TRACE(e.name);
        const auto root = scene(e.name);
        ASSERT_TRUE(root);
        for (const std::string& name : names) {
            const auto node = root->childNodeWithName(name, true);
            ASSERT_TRUE(node) << name;
            EXPECT_TRUE(node->geometry() && node->geometry()->triangleMesh().triangleCount() > 0) << name << " has no geometry to hit";
            ++checked;
        }
    }
    EXPECT_GE(checked, 13 + 11 * 2 + 11);  // the UI names, every world's two, every saucer body
}

TEST_F(ContentCatalogueTest, EveryWorldHasOneFloorAndWalkMarkersAroundTheViewer) {
    int worlds = 0;
    for (const CatalogueEntry& e : ofKind("scene")) {
        if (e.name.find("art.scnassets/#VR/") != 0) continue;
        ++worlds;
        SCOPED_TRACE(e.name);
        const auto root = scene(e.name);
        ASSERT_TRUE(root);
        int floors = 0, markers = 0;
        for (const auto& top : root->childNodes()) {
            if (top->name() == "VRFloor") ++floors;
            if (top->name() == "walkPoint") {
                ++markers;
                // A walk moves the world by the marker's position: it must
                // lie near the floor, within a walkable distance.
                const Vector3 at = top->position();
                EXPECT_LT(std::hypot(at.x, at.z), 30.0f);
                EXPECT_NEAR(at.y, -1.5f, 0.3f);
            }
        }
        EXPECT_EQ(floors, 1);
        EXPECT_GE(markers, 1);
    }
    EXPECT_EQ(worlds, 11);
}

// --- images ---

TEST_F(ContentCatalogueTest, ImageNamesResolveWithAndWithoutTheExtension) {
    EXPECT_EQ(imageContentName("Vantiro Main Button"), "images/Vantiro Main Button.png");
    EXPECT_EQ(imageContentName("Camera Final.png"), "images/Camera Final.png");
    // Only a trailing extension is dropped.
    EXPECT_EQ(imageContentName("A.png B"), "images/A.png B.png");
    EXPECT_EQ(imageContentName(".png"), "images/.png.png");
}

TEST_F(ContentCatalogueTest, EveryImageDecodesAsVisibleRgbaUnderEachOfItsNames) {
    const auto images = ofKind("image");
    ASSERT_GE(images.size(), 100u);
    for (const CatalogueEntry& e : images) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(imageContentName(e.name), e.file);
        const auto path = find(imageContentName(e.name));
        ASSERT_TRUE(path.has_value()) << "not generated";
        std::string error;
        const auto image = readPng(*path, &error);
        ASSERT_TRUE(image.has_value()) << error;
        EXPECT_GE(image->width, 64);
        EXPECT_GE(image->height, 64);
        std::size_t visible = 0;
        for (std::size_t i = 3; i < image->pixels.size(); i += 4) visible += image->pixels[i] > 0 ? 1 : 0;
        EXPECT_GT(visible, image->pixels.size() / 4 / 20) << "almost nothing drawn";
        // A name written with ".png" must find the same picture.
        for (const std::string& alias : e.aliases) {
            EXPECT_NE(alias, e.name);
            EXPECT_EQ(find(imageContentName(alias)), path) << alias;
        }
    }
}

TEST_F(ContentCatalogueTest, TheFifteenStickersExist) {
    std::set<std::string> names;
    for (const CatalogueEntry& e : ofKind("image")) names.insert(e.name);
    for (int i = 1; i <= 15; ++i) EXPECT_TRUE(names.count("Sticker " + std::to_string(i))) << i;
}

// --- sounds ---

TEST_F(ContentCatalogueTest, EverySoundDecodesAudiblyWithItsLength) {
    const auto sounds = ofKind("sound");
    ASSERT_GE(sounds.size(), 24u);
    for (const CatalogueEntry& e : sounds) {
        SCOPED_TRACE(e.name);
        const auto path = find(e.file);
        ASSERT_TRUE(path.has_value()) << "not generated: " << e.file;
        std::string error;
        const auto clip = decodeAudioFile(*path, &error);
        ASSERT_TRUE(clip.has_value()) << error;
        EXPECT_GE(clip->durationSeconds(), e.minSeconds);
        EXPECT_LE(clip->durationSeconds(), e.maxSeconds);
        int peak = 0;
        for (const std::int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 32767 / 5) << "too quiet to hear";
        // A 16-bit decode clamps, so a clipped wave sits at the rail.
        EXPECT_LT(peak, 32767) << "clipping";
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
        const auto clip = decodeAudioFile(*find(e.file), &error);
        ASSERT_TRUE(clip.has_value()) << error;
        ASSERT_GT(clip->frameCount(), 1000u);
        const auto channels = static_cast<std::size_t>(clip->channels);
        const auto sample = [&](std::size_t frame) { return static_cast<float>(clip->samples[frame * channels]) / 32768.0f; };
        std::vector<float> steps;
        for (std::size_t i = 1; i < clip->frameCount(); ++i) steps.push_back(std::fabs(sample(i) - sample(i - 1)));
        const std::size_t at = steps.size() * 999 / 1000;
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(at), steps.end());
        const float usualLargeStep = steps[at];
        EXPECT_LE(std::fabs(sample(0) - sample(clip->frameCount() - 1)), usualLargeStep * 2.0f + 0.01f);
    }
    EXPECT_EQ(loops, 7);
}

// --- fonts and data ---

TEST_F(ContentCatalogueTest, EveryFontNameMapsThroughTheTableToAnInstalledFile) {
    const auto path = find("fonts/fonts.json");
    ASSERT_TRUE(path.has_value());
    std::ifstream in(*path);
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(table.is_discarded());
    const FontCatalog catalog(locator_);
    const auto fonts = ofKind("font");
    ASSERT_FALSE(fonts.empty());
    for (const CatalogueEntry& e : fonts) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(table["fonts"].contains(e.name));
        // The system's font catalog picks one of the table's own candidates,
        // not its built-in last resort.
        const auto file = catalog.fontFile(e.name);
        ASSERT_TRUE(file.has_value());
        std::set<std::string> candidates;
        for (const auto& candidate : table["fonts"][e.name]) candidates.insert(candidate.get<std::string>());
        EXPECT_TRUE(candidates.count(file->string())) << "the catalog chose " << *file;
        EXPECT_TRUE(std::filesystem::is_regular_file(*file));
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
        // The contact sheet is a picture for people and the classifier's
        // held-out renders are its accuracy test's, not content the system loads.
        if (relative.rfind("CMakeFiles/", 0) == 0 || relative == "contact-sheet.png" ||
            relative.rfind("models/PlantID-heldout/", 0) == 0) {
            continue;
        }
        ++checked;
        EXPECT_TRUE(files.count(relative)) << "generated but not in the catalogue: " << relative;
    }
    EXPECT_GE(checked, 200);
}

}  // namespace
}  // namespace vantiro::contenttest
