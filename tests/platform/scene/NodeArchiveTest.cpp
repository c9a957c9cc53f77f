// Node archives: a tree of primitive and text nodes comes back with its
// transforms, flags, materials and images, alike geometries shared again,
// and data that is not an archive is refused whole.
#include "platform/scene/NodeArchive.h"

#include "platform/foundation/ContentLocator.h"
#include "platform/scene/Geometry.h"

#include <gtest/gtest.h>

#include <functional>

namespace vantiro::testing {
namespace {

using json = nlohmann::json;

// Both tips made through this helper are handed the same geometry pointer, and that sharing is
// what the round trip has to restore.
std::shared_ptr<Node> neonTip(const Vector3& at, const std::shared_ptr<Geometry>& geometry) {
    auto tip = Node::make(geometry);
    tip->setPosition(at);
    return tip;
}

TEST(NodeArchive, ATreeComesBackWithTransformsFlagsMaterialsAndImages) {
    // The nodes below carry the three kinds of diffuse value between them: a colour here, an asset
    // name on the sticker and an image on the photo. Each is written and read back differently, so
    // a change to one kind is not covered by the others.
    auto shared = Geometry::sphere(0.02f);
    shared->firstMaterial()->diffuse = LinearColor(0.1f, 0.6f, 0.9f, 1.0f);
    shared->firstMaterial()->emission = LinearColor(0.1f, 0.6f, 0.9f, 1.0f);
    auto root = Node::make();
    root->setName("stroke");
    // angleAxis expects a unit axis, hence the normalize. The tilted axis gives a rotation that
    // mixes x, y and z, so a swapped or dropped quaternion component would show up in the matrix
    // comparison below.
    root->setOrientation(glm::angleAxis(0.7f, glm::normalize(Vector3(0.2f, 1.0f, 0.1f))));
    root->setScale({2.0f, 2.0f, 2.0f});
    root->addChildNode(neonTip({0.0f, 0.1f, 0.0f}, shared));
    root->addChildNode(neonTip({0.05f, 0.1f, 0.0f}, shared));

    auto sticker = Geometry::plane(0.3f, 0.2f);
    sticker->firstMaterial()->diffuse = std::string("Sticker - Alien");
    sticker->firstMaterial()->doubleSided = true;
    sticker->firstMaterial()->lightingModel = LightingModel::constant;
    auto stickerNode = Node::make(sticker);
    stickerNode->setHidden(true);
    stickerNode->setOpacity(0.4f);
    stickerNode->setCategoryBitMask(2);
    stickerNode->setHitTestable(false);
    stickerNode->setRenderingOrder(3);
    root->addChildNode(stickerNode);

    // The pointer is kept because the checks compare identity, not pixels: the same image object
    // must appear in the list and on the restored material.
    auto picture = std::make_shared<const Image>(Image(4, 2));
    auto photo = Geometry::box(0.4f, 0.3f, 0.01f, 0.002f);
    photo->firstMaterial()->diffuse = picture;
    root->addChildNode(Node::make(photo));

    TextParameters words;
    words.string = "1.00 m";
    words.extrusionDepth = 0.5f;
    auto label = Geometry::text(words);
    root->addChildNode(Node::make(label));

    // archiveNode puts images in this list rather than in the JSON, and the unarchiver needs the
    // same list to resolve them. Only the photo adds an entry; the sticker's asset name stays a
    // string, so the size is 1.
    std::vector<std::shared_ptr<const Image>> images;
    const json archived = json::parse(archiveNode(*root, images).dump());  // as it travels, as text
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0], picture);

    // The locator gets an empty list, yet the sticker must still come back with its asset name, so
    // unarchiving may not depend on finding that asset.
    ContentLocator nowhere({});
    SceneCache scenes(nowhere);
    NodeUnarchiver unarchiver(scenes, images);
    const std::shared_ptr<Node> back = unarchiver.unarchive(archived);
    ASSERT_NE(back, nullptr) << unarchiver.error();
    EXPECT_EQ(back->name(), "stroke");
    // Comparing whole matrices covers position, orientation and scale together, and does not care
    // whether a quaternion came back with its sign flipped, which is the same rotation. The
    // tolerance allows for rounding when the matrix is composed again.
    const Matrix4 expected = root->transform(), actual = back->transform();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f);
    // Children keep the order they were added in: 0 and 1 are the tips, 2 the sticker, 3 the photo
    // and 4 the label. The indexes below rely on it, so the count is asserted first.
    ASSERT_EQ(back->childNodes().size(), 5u);
    const auto& kids = back->childNodes();
    EXPECT_EQ(kids[0]->geometry(), kids[1]->geometry()) << "alike tips share one geometry again";
    EXPECT_EQ(kids[1]->position(), Vector3(0.05f, 0.1f, 0.0f));
    EXPECT_EQ(kids[0]->geometry()->kind(), GeometryKind::sphere);
    EXPECT_EQ(*kids[0]->geometry()->firstMaterial()->emission.color(), LinearColor(0.1f, 0.6f, 0.9f, 1.0f));

    EXPECT_TRUE(kids[2]->isHidden());
    EXPECT_FLOAT_EQ(kids[2]->opacity(), 0.4f);
    EXPECT_EQ(kids[2]->categoryBitMask(), 2u);
    EXPECT_FALSE(kids[2]->isHitTestable());
    EXPECT_EQ(kids[2]->renderingOrder(), 3);
    EXPECT_EQ(kids[2]->geometry()->dimensions(), Vector3(0.3f, 0.2f, 0.0f));
    const Material& stickerBack = *kids[2]->geometry()->firstMaterial();
    EXPECT_EQ(*stickerBack.diffuse.assetName(), "Sticker - Alien");
    EXPECT_TRUE(stickerBack.doubleSided);
    EXPECT_EQ(stickerBack.lightingModel, LightingModel::constant);

    EXPECT_EQ(kids[3]->geometry()->chamferRadius(), 0.002f);
    EXPECT_EQ(kids[3]->geometry()->firstMaterial()->diffuse.image(), picture.get());
    ASSERT_EQ(kids[4]->geometry()->kind(), GeometryKind::text);
    EXPECT_EQ(kids[4]->geometry()->textParameters()->string, "1.00 m");
    EXPECT_EQ(kids[4]->geometry()->textParameters()->extrusionDepth, 0.5f);
}

TEST(NodeArchive, DataThatIsNotAnArchiveIsRefusedWhole) {
    std::vector<std::shared_ptr<const Image>> images;
    auto box = Node::make(Geometry::box(1, 1, 1));
    box->addChildNode(Node::make(Geometry::sphere(0.5f)));
    const json good = archiveNode(*box, images);
    // Works on its own copy of the good archive, so each case has a single defect and the original
    // stays intact for the last check.
    const auto with = [&](const std::function<void(json&)>& change) {
        json bad = good;
        change(bad);
        return bad;
    };
    struct Case {
        const char* name;
        json archived;
    };
    // The image case refers to index 0 while the image list is empty, since neither geometry here
    // uses an image. The bad child case breaks only a nested node, and the whole result must still
    // be null rather than a tree with that child left out.
    const Case cases[] = {
        {"not an object", json::array({1, 2})},
        {"no position", with([](json& j) { j.erase("position"); })},
        {"a position of two numbers", with([](json& j) { j["position"] = {1, 2}; })},
        {"a word for a number", with([](json& j) { j["scale"] = {1, "two", 3}; })},
        {"an unknown geometry", with([](json& j) { j["geometry"]["kind"] = "torus"; })},
        {"no material", with([](json& j) { j["geometry"]["materials"] = json::array(); })},
        {"an unknown lighting model", with([](json& j) { j["geometry"]["materials"][0]["lightingModel"] = 9; })},
        {"an image not handed over", with([](json& j) { j["geometry"]["materials"][0]["diffuse"] = {{"image", 0}}; })},
        {"a scene that cannot load", with([](json& j) { j["scene"] = "art.scnassets/Nothing.scn"; })},
        {"a bad child", with([](json& j) { j["children"][0]["orientation"] = nullptr; })},
    };
    ContentLocator nowhere({});
    SceneCache scenes(nowhere);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new unarchiver for each case, so an error text left by an earlier case cannot satisfy
        // the check on this one.
        NodeUnarchiver unarchiver(scenes, images);
        EXPECT_EQ(unarchiver.unarchive(c.archived), nullptr);
        EXPECT_FALSE(unarchiver.error().empty());
    }
    // Without this check the cases above could all pass because the starting archive itself was
    // unreadable.
    NodeUnarchiver unarchiver(scenes, images);
    EXPECT_NE(unarchiver.unarchive(good), nullptr) << "the untouched archive reads: " << unarchiver.error();
}

}  // namespace
}  // namespace vantiro::testing
