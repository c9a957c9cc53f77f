/*
 * Checks the meshes that Geometry builds for primitives and text, the font lookup behind the text,
 * and the sharing of materials. Mesh tests look at the bounding box, the triangle count and the
 * winding. Text tests pass a FontCatalog, which turns a font name into a file, and compare sizes
 * between strings. The catalog test writes its own font table into a temporary content folder and
 * removes it at the end.
 */
#include "platform/scene/FontCatalog.h"
#include "platform/scene/Geometry.h"

#include "platform/foundation/PlatformLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vantiro {
namespace {

void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Every triangle faces outwards: its normal agrees with the vertex normals.
void expectConsistentWinding(const TriangleMesh& mesh) {
    // The loop reads normals with position indices, so unequal sizes must end the helper here.
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    int wrong = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3 a = mesh.positions[mesh.indices[i]];
        const Vector3 b = mesh.positions[mesh.indices[i + 1]];
        const Vector3 c = mesh.positions[mesh.indices[i + 2]];
        // The cross product points to the side from which a, b, c run counterclockwise.
        const Vector3 face = glm::cross(b - a, c - a);
        // A triangle with almost no area has no reliable direction, so it is not judged.
        if (glm::length(face) < 1e-10f) continue;
        // The sum is not normalized because just the sign of the dot product counts.
        const Vector3 n = mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] + mesh.normals[mesh.indices[i + 2]];
        if (glm::dot(face, n) < 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(Geometry, PrimitivesHaveTheirSizeAndOutwardTriangles) {
    struct Case {
        const char* what;
        std::shared_ptr<Geometry> geometry;
        Vector3 size;
    };
    // Sizes are full extents, so a radius of 0.5 gives a width of 1, and the chamfer must not
    // change the outer size of the box.
    const Case cases[] = {
        {"plane", Geometry::plane(2, 3), {2, 3, 0}},
        {"box", Geometry::box(1, 2, 3), {1, 2, 3}},
        {"chamfered box", Geometry::box(1, 2, 3, 0.2f), {1, 2, 3}},
        {"sphere", Geometry::sphere(0.5f), {1, 1, 1}},
        {"cylinder", Geometry::cylinder(0.5f, 2), {1, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BoundingBox& bounds = c.geometry->boundingBox();
        expectNear(bounds.size(), c.size);
        expectNear(bounds.center(), Vector3(0.0f));
        EXPECT_GT(c.geometry->triangleMesh().triangleCount(), 0u);
        expectConsistentWinding(c.geometry->triangleMesh());
    }
    // The mesh is built once and shared.
    auto sphere = Geometry::sphere(1.0f);
    // Equal addresses show that the second call returns the stored mesh and not a rebuilt copy.
    EXPECT_EQ(&sphere->triangleMesh(), &sphere->triangleMesh());
}

TEST(Geometry, ChamferRoundsTheCorners) {
    // Rounding puts a sphere of radius 0.25 in each corner, centred 0.5 - 0.25 = 0.25 from the
    // middle along each axis. The farthest point is then 0.433 + 0.25 = 0.683 away.
    const auto box = Geometry::box(1, 1, 1, 0.25f);
    float farthest = 0.0f;
    for (const auto& p : box->triangleMesh().positions) farthest = std::max(farthest, glm::length(p));
    // A sharp corner would lie at sqrt(3)/2 = 0.866.
    EXPECT_NEAR(farthest, 0.25f + std::sqrt(3.0f) * 0.25f, 1e-3f);
}

TEST(TextGeometry, BoundingBoxGrowsWithTheStringAndMatchesTheParameters) {
    const FontCatalog fonts;
    auto make = [&](const std::string& text) {
        return Geometry::text({.string = text, .extrusionDepth = 0.01f, .chamferRadius = 0.01f, .fontName = "Futura", .fontSize = 0.15f, .flatness = 0.005f},
                              fonts);
    };
    const auto one = make("A");
    const auto three = make("AAA");
    const auto word = make("Dandelion 42%");
    const BoundingBox& a = one->boundingBox();
    ASSERT_FALSE(a.isEmpty());
    // The factor is below 3 because the width of a string also depends on the spacing between
    // letters.
    EXPECT_GT(three->boundingBox().size().x, 2.5f * a.size().x);
    EXPECT_GT(word->boundingBox().size().x, three->boundingBox().size().x);
    // Capital letters are most of the font size tall, start near the baseline and span the extrusion depth.
    EXPECT_GT(a.size().y, 0.08f);
    EXPECT_LT(a.size().y, 0.15f);
    EXPECT_NEAR(a.min.y, 0.0f, 0.01f);
    // Text starts at z = 0 and grows to the extrusion depth; it is not centred on z as the
    // primitives are.
    EXPECT_NEAR(a.min.z, 0.0f, 1e-6f);
    EXPECT_NEAR(a.max.z, 0.01f, 1e-6f);
    // Two lines are taller than one.
    EXPECT_GT(make("A\nA")->boundingBox().size().y, 1.8f * a.size().y);
    EXPECT_TRUE(make("")->boundingBox().isEmpty());
    // Without a size the platform's 36-unit font is used.
    TextParameters defaults;
    defaults.string = "A";
    const float defaultHeight = Geometry::text(defaults, fonts)->boundingBox().size().y;
    // Height must scale with font size: 36 / 0.15 = 240, and the tolerance of 5 percent allows 12
    // either way.
    EXPECT_NEAR(defaultHeight / a.size().y, 36.0f / 0.15f, 0.05f * 36.0f / 0.15f);
    expectConsistentWinding(word->triangleMesh());
}

TEST(TextGeometry, FlatnessControlsHowFinelyCurvesAreCut) {
    const FontCatalog fonts;
    auto triangles = [&](float flatness) {
        TextParameters parameters;
        parameters.string = "O";
        parameters.fontSize = 1.0f;
        parameters.flatness = flatness;
        return Geometry::text(parameters, fonts)->triangleMesh().triangleCount();
    };
    // Flatness is the allowed deviation from the true curve, so a smaller value needs more
    // segments. The letter O is all curves, which makes the effect large.
    EXPECT_GT(triangles(0.001f), 2 * triangles(0.1f));
}

TEST(FontCatalog, ContentTableComesFirstAndUnknownNamesFallBack) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("vantiro-fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "fonts");
    // The test needs this font installed, since the catalog skips files that don't exist.
    const std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // The path is spliced between two raw strings to form valid JSON. The first entry for Futura
    // doesn't exist, so the lookup must move on to the second. The stream is a temporary, so the
    // file is flushed and closed before the catalog reads it.
    std::ofstream(root / "fonts" / "fonts.json") << R"({"fonts": {"Futura": ["/nonexistent/Futura.ttf", ")" << bold << R"("]}})";
    const FontCatalog fonts(ContentLocator({root}));
    EXPECT_EQ(fonts.fontFile("Futura"), std::filesystem::path(bold));
    EXPECT_EQ(fonts.fontFile(FontCatalog::systemBoldFontName), std::filesystem::path(bold));
    EXPECT_EQ(fonts.fontFile("No Such Font"), std::filesystem::path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));

    // The capture must start before the catalog is constructed, because the message about the
    // unreadable table is expected from the constructor.
    ScopedPlatformLogCapture log;
    // Opening the stream again truncates the old table. Futura must then still resolve through the
    // built-in fallback.
    std::ofstream(root / "fonts" / "fonts.json") << "{not json";
    const FontCatalog broken(ContentLocator({root}));
    EXPECT_TRUE(log.contains("fonts.json"));
    EXPECT_TRUE(broken.fontFile("Futura").has_value());
    std::filesystem::remove_all(root);
}

TEST(Material, MaterialsAreSharedBetweenGeometriesThatHoldThem) {
    auto shared = Material::make();
    auto a = Geometry::box(1, 1, 1);
    auto b = Geometry::sphere(1);
    a->materials = {shared};
    b->materials = {shared};
    // The changes come after both geometries took the material, so seeing them through b proves
    // that the pointer is shared and nothing was copied.
    shared->diffuse = LinearColor(1, 0, 0, 1);
    shared->lightingModel = LightingModel::constant;
    // Stops the test before std::get, which would throw if the value held something other than a
    // color.
    ASSERT_TRUE(b->firstMaterial()->diffuse.isColor());
    EXPECT_EQ(std::get<LinearColor>(b->firstMaterial()->diffuse.value), LinearColor(1, 0, 0, 1));
    // Assigning a string replaces the color held in the same value, and this time the change is
    // read back through a.
    shared->diffuse = std::string("Vantiro Main Button");
    EXPECT_EQ(std::get<std::string>(a->firstMaterial()->diffuse.value), "Vantiro Main Button");
}

}  // namespace
}  // namespace vantiro
