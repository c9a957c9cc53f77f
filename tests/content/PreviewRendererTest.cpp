// The preview renderer behind the contact sheet must show what a renderer
// that culls back faces shows, or an inside-out model would look fine on the
// sheet and vanish in the app; and a broken file must be an error, not a crash.
#include <filesystem>
#include <ostream>

#include <gtest/gtest.h>

#include "PreviewRenderer.h"
#include "scenes/GltfWriter.h"
#include "scenes/Mesh.h"

namespace vantiro::content {
namespace {

struct FacingCase {
    const char* name;
    bool facesViewer;
    bool doubleSided;
    bool drawn;
};

void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.name; }

class PreviewRendererTest : public ::testing::TestWithParam<FacingCase> {
protected:
    void TearDown() override { std::filesystem::remove(file_); }
    std::filesystem::path file_ = std::filesystem::temp_directory_path() /
                                  (std::string("vantiro-preview-") + GetParam().name + ".gltf");
};

TEST_P(PreviewRendererTest, OneSidedSurfacesShowOnlyTheirFront) {
    const FacingCase& c = GetParam();
    // A red square in the xy plane; the default view looks at it from +z.
    Mesh square = flatPolygon({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    if (!c.facesViewer) square = flipped(square);
    SceneNode node("Square");
    node.add(Material{"Red", glm::vec4(0.9f, 0.05f, 0.05f, 1.0f), 0.0f, 0.8f, glm::vec3(0.0f), c.doubleSided}, square);
    SceneFile scene;
    scene.roots.push_back(node);
    std::string error;
    ASSERT_TRUE(writeGltf(scene, file_, &error)) << error;

    const auto model = loadPreviewModel(file_, &error);
    ASSERT_TRUE(model.has_value()) << error;
    PreviewView view;
    view.yawDegrees = 0.0f;
    view.pitchDegrees = 0.0f;
    const PreviewImage image = renderPreview(*model, view, 64);
    ASSERT_EQ(image.rgba.size(), 64u * 64u * 4u);
    const std::uint8_t* centre = image.rgba.data() + 4 * (32 * 64 + 32);
    const bool red = centre[0] > centre[1] + 60;  // the backdrop is grey
    EXPECT_EQ(red, c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Facing, PreviewRendererTest,
                         ::testing::Values(FacingCase{"Front", true, false, true}, FacingCase{"Back", false, false, false},
                                           FacingCase{"BackOfDoubleSided", false, true, true}),
                         [](const ::testing::TestParamInfo<FacingCase>& param) { return std::string(param.param.name); });

TEST(PreviewRendererLoad, AMissingOrEmptyFileIsAnError) {
    std::string error;
    EXPECT_FALSE(loadPreviewModel("/nonexistent/model.gltf", &error).has_value());
    EXPECT_NE(error, "");

    const auto empty = std::filesystem::temp_directory_path() / "vantiro-preview-empty.gltf";
    ASSERT_TRUE(writeGltf(SceneFile{{SceneNode("Nothing")}}, empty, &error)) << error;
    error.clear();
    EXPECT_FALSE(loadPreviewModel(empty, &error).has_value());
    EXPECT_NE(error.find("no triangles"), std::string::npos) << error;
    std::filesystem::remove(empty);
}

}  // namespace
}  // namespace vantiro::content
