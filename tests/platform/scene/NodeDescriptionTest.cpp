// What the dump shows of a node: transform, geometry and first material,
// with floats as the shortest decimal that reads back as the same float.
#include "platform/scene/Node.h"
#include "platform/scene/NodeDescription.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

using json = nlohmann::json;

// The parent sits at x = 1 and is neither turned nor scaled, so the local (0, 0.2, -0.3) must be
// reported as (1, 0.2, -0.3) in world space. There is no scene here: having a parent is enough for
// "attached" to be true.
TEST(NodeDescription, ASphereUnderAMovedParent) {
    auto parent = Node::make();
    parent->setPosition({1.0f, 0.0f, 0.0f});
    auto sphere = Node::make(Geometry::sphere(0.1f));
    sphere->setName("ball");
    sphere->setPosition({0.0f, 0.2f, -0.3f});
    sphere->setOpacity(0.4f);
    sphere->setCategoryBitMask(2);
    sphere->geometry()->firstMaterial()->diffuse = LinearColor(1.0f, 0.5f, 0.0f, 0.4f);
    sphere->geometry()->firstMaterial()->lightingModel = LightingModel::physicallyBased;
    sphere->geometry()->firstMaterial()->metalness = 0.7f;
    parent->addChildNode(sphere);
    sphere->addChildNode(Node::make());

    // Compared exactly, with no tolerance. The literals parse as doubles, so a 0.4f that was
    // merely widened would be 0.4000000059604645 and unequal to 0.4. Whole numbers may be written
    // as integers, because the JSON library compares 1 and 1.0 as equal.
    const json expected = json::parse(R"({
        "name": "ball", "attached": true,
        "position": [0, 0.2, -0.3], "worldPosition": [1, 0.2, -0.3],
        "eulerAngles": [0, 0, 0], "scale": [1, 1, 1],
        "hidden": false, "opacity": 0.4, "categoryBitMask": 2, "children": 1,
        "geometry": {"kind": "sphere", "radius": 0.1},
        "material": {"diffuse": [1, 0.5, 0, 0.4], "emission": [0, 0, 0, 1],
                     "lightingModel": "physicallyBased", "metalness": 0.7}
    })");
    EXPECT_EQ(describeNode(*sphere), expected);
    // The text as printed: no 0.4000000059604645.
    EXPECT_NE(describeNode(*sphere).dump().find("\"opacity\":0.4,"), std::string::npos);
}

TEST(NodeDescription, ABoxWithAnImageAssetTurnedAndHidden) {
    auto box = Node::make(Geometry::box(0.3f, 0.2f, 0.1f, 0.01f));
    box->setEulerAngles({0.0f, 1.5f, 0.0f});
    box->setScale({2.0f, 2.0f, 2.0f});
    box->setHidden(true);
    box->geometry()->firstMaterial()->diffuse = std::string("art.scnassets/wood.png");
    // An image has no name to print, so its size stands in for it: 4 wide and 2 high gives "<image
    // 4x2>".
    box->geometry()->firstMaterial()->emission = std::make_shared<const Image>(4, 2);

    const json described = describeNode(*box);
    EXPECT_EQ(described["attached"], false);
    EXPECT_EQ(described["hidden"], true);
    EXPECT_EQ(described["eulerAngles"], json::parse("[0, 1.5, 0]"));
    EXPECT_EQ(described["scale"], json::parse("[2, 2, 2]"));
    EXPECT_EQ(described["geometry"],
              json::parse(R"({"kind": "box", "width": 0.3, "height": 0.2, "length": 0.1, "chamferRadius": 0.01})"));
    EXPECT_EQ(described["material"]["diffuse"], "art.scnassets/wood.png");
    EXPECT_EQ(described["material"]["emission"], "<image 4x2>");
    // This test never sets the lighting model, so this pins the default.
    EXPECT_EQ(described["material"]["lightingModel"], "blinn");
    EXPECT_EQ(described["children"], 0);
}

TEST(NodeDescription, A3DTextAndANodeWithoutGeometry) {
    TextParameters parameters;
    parameters.string = "11/14/2023";
    parameters.extrusionDepth = 1.0f;
    auto label = Node::make(Geometry::text(parameters));
    label->setScale({0.18f, 0.18f, 0.18f});

    const json described = describeNode(*label);
    EXPECT_EQ(described["geometry"]["kind"], "text");
    EXPECT_EQ(described["geometry"]["text"], "11/14/2023");
    EXPECT_EQ(described["geometry"]["extrusionDepth"], 1);
    EXPECT_EQ(described["scale"], json::parse("[0.18, 0.18, 0.18]"));
    EXPECT_TRUE(described["material"].is_object());

    // The keys must be present with null values, not left out: looking up a missing key on a const
    // json object is not allowed.
    const json empty = describeNode(*Node::make());
    EXPECT_TRUE(empty["geometry"].is_null());
    EXPECT_TRUE(empty["material"].is_null());
}

}  // namespace
}  // namespace vantiro
