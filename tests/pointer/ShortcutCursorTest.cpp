// The cursors themselves: the proximity rule, the four buttons and their
// images, the agent the bottom button offers (drawn from the platform's
// seeded random numbers), and the prediction cursor's list rule.
#include "PointerFixture.h"

namespace vantiro::testing {
namespace {

// Tracking and the camera pose are set once for every test in this fixture. The tests then call
// the spawn methods directly instead of tapping, so each one chooses the exact world position.
class ShortcutCursorTest : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        startTracking();
        // A metre off the origin, looking along -z: the midpoint rule is then visible in x.
        look({1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -1.0f});
    }
    // Searches only the cursor's direct children. The two placeholder strings take the place of a
    // failure, so a mismatch in EXPECT_EQ prints whether the node or its geometry was absent or
    // its material had no asset name.
    std::string imageOf(const NodePtr& cursor, const char* button) {
        const NodePtr node = cursor->childNodeWithName(button, false);
        if (!node || !node->geometry()) return "<none>";
        const std::string* name = node->geometry()->firstMaterial()->diffuse.assetName();
        return name ? *name : "<not an asset>";
    }
};

TEST_F(ShortcutCursorTest, ACursorTooCloseToTheCameraIsPulledOut) {
    // With the camera at (1, 0, 0) looking along -z, 0.20 ahead is (1, 0, -0.2) and must end at
    // (1, 0, -0.5), while 0.30 ahead stays at (1, 0, -0.3). The limit therefore lies between 0.24
    // and 0.30. Halving the camera position as well would give x = 0.5, which a camera at the
    // origin could not reveal.
    struct Case {
        float ahead;
        Vector3 expected;
    };
    const Vector3 c = translationOf(camera());
    const Vector3 f = forwardOf(camera());
    // Pulled out to half a metre ahead of the device, wherever the device stands.
    for (const Case& k : {Case{0.20f, c + 0.5f * f}, Case{0.24f, c + 0.5f * f}, Case{0.30f, c + 0.30f * f}}) {
        SCOPED_TRACE(k.ahead);
        const Vector3 at = c + k.ahead * f;
        vc->spawnShortcutCursor(at.x, at.y, at.z);
        // The list holds one entry on each pass of the loop: a new shortcut cursor takes the place
        // of the previous one instead of being added to it.
        ASSERT_EQ(vc->pointer.cursorsInScene.size(), 1u);
        expectNear(vc->pointer.cursorsInScene.back()->worldPosition(), k.expected);
    }
    EXPECT_EQ(cursorsInSceneGraph(), 1);
}

TEST_F(ShortcutCursorTest, TheFourButtonsAreImagePlanesAroundTheRing) {
    vc->spawnShortcutCursor(1.0f, 0.0f, -1.0f);
    const NodePtr cursor = vc->pointer.cursorsInScene.back();
    struct Expected {
        const char* name;
        Vector3 position;
        std::string image;
    };
    const std::string bottom = "Plus Button";  // every model of the built-in catalogue is a saucer
    // Positions are in the cursor's own space, so they hold wherever the cursor stands. Each
    // button lies 0.12 from the centre and is 0.08 wide, so along its axis it covers 0.08 to 0.16.
    for (const Expected& e : {Expected{"Top Button", {0.0f, 0.12f, 0.011f}, "3D Camera Button"},
                              Expected{"Right Button", {0.12f, 0.0f, 0.011f}, "3D Art Supplies Button"},
                              Expected{"Bottom Button", {0.0f, -0.12f, 0.011f}, bottom},
                              Expected{"Left Button", {-0.12f, 0.0f, 0.011f}, "Music Button"}}) {
        SCOPED_TRACE(e.name);
        const NodePtr button = cursor->childNodeWithName(e.name, false);
        ASSERT_TRUE(button);
        expectNear(button->position(), e.position);
        EXPECT_EQ(imageOf(cursor, e.name), e.image);
        EXPECT_EQ(button->renderingOrder(), 1);
        EXPECT_EQ(button->geometry()->kind(), GeometryKind::plane);
        expectNear(button->geometry()->dimensions(), {0.08f, 0.08f, 0.0f});
        EXPECT_EQ(button->geometry()->firstMaterial()->lightingModel, LightingModel::constant);
    }
    // This search is recursive, unlike the button lookups, so the ring may sit at any depth below
    // the cursor.
    EXPECT_TRUE(cursor->childNodeWithName("Cursor Node", true)) << "the ring comes from the scene file";
}

TEST_F(ShortcutCursorTest, TheNextAgentIsTheSeededRandomElementOfTheModels) {
    // With a single model every draw would be equal and the comparison below would prove nothing.
    // A filled list also means that randomElement has something to return.
    ASSERT_GT(vc->agents.mindloomModels.size(), 1u);
    std::vector<std::string> drawn, again, expected;
    // The reference generator has the same seed and is drawn from in step with the spawns. The
    // sequences agree only if a spawn uses up the platform's numbers exactly as one randomElement
    // call does; any extra draw on the way shifts all later agents.
    Random reference(4242u);
    platform->random().seed(4242u);
    for (int i = 0; i < 6; ++i) {
        vc->spawnShortcutCursor(1.0f, 0.0f, -1.0f);
        drawn.push_back(vc->agents.nextAgent);
        expected.push_back(*reference.randomElement(vc->agents.mindloomModels));
    }
    platform->random().seed(4242u);
    for (int i = 0; i < 6; ++i) {
        vc->spawnShortcutCursor(1.0f, 0.0f, -1.0f);
        again.push_back(vc->agents.nextAgent);
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(again, drawn);
}

TEST_F(ShortcutCursorTest, APredictionCursorReplacesTheLiveOneButTheListKeepsIt) {
    vc->plantID.latestPrediction = "Plant";
    sounds().clear();
    vc->spawnPredictionCursor(1.0f, 0.0f, -1.0f);
    vc->plantID.latestPrediction = "Rock";
    vc->spawnPredictionCursor(1.0f, 0.0f, -1.5f);

    // The list length is not the number of live cursors here. The first cursor stays at the front
    // although it has left the scene, so code that needs the live one must take back().
    ASSERT_EQ(vc->pointer.cursorsInScene.size(), 2u);
    EXPECT_FALSE(vc->pointer.cursorsInScene.front()->isInScene());
    EXPECT_EQ(cursorsInSceneGraph(), 1);
    EXPECT_EQ(sounds().playedNames(),
              (std::vector<std::string>{"UISound - Prediction Confirmed", "UISound - 6DOF Cursor"}));
    const NodePtr live = vc->pointer.cursorsInScene.back();
    expectNear(live->position(), {1.0f, 0.0f, -1.5f});
    // The top button differs from the shortcut cursor's, which carries the camera image in the
    // same place.
    EXPECT_EQ(imageOf(live, "Top Button"), "Plus Button");
    // The label: a billboard turning about y, holding the text of the prediction.
    bool labelFound = false;
    // An ASSERT inside this lambda leaves only the lambda, not the test. The flag is needed
    // because without any text node none of the checks in here would run and the test would pass
    // unnoticed.
    live->enumerateChildNodes([&](const NodePtr& node, bool&) {
        const TextParameters* text = node->geometry() ? node->geometry()->textParameters() : nullptr;
        if (!text) return;
        labelFound = true;
        EXPECT_EQ(text->string, "Rock");
        EXPECT_EQ(text->fontName, "Futura");
        expectNear(node->scale(), Vector3(0.2f));
        const auto parent = node->parent();
        ASSERT_TRUE(parent);
        // The constraint sits on the text's parent, while the scale is on the text node itself.
        ASSERT_EQ(parent->constraints().size(), 1u);
        const auto* billboard = dynamic_cast<const BillboardConstraint*>(parent->constraints().front().get());
        ASSERT_NE(billboard, nullptr);
        EXPECT_EQ(billboard->freeAxes, BillboardConstraint::Y);
    });
    EXPECT_TRUE(labelFound);
}

}  // namespace
}  // namespace vantiro::testing
