// What lies at the centre of the screen and what the per-frame update does
// with it: the query contexts over a floor, a wall and nothing; the
// decoration preview's anchoring rule; the modes that carry an object ahead.
#include "PointerFixture.h"

namespace vantiro::testing {
namespace {

class PointerUpdateTest : public PointerFixture {
protected:
    Vector3 ahead() { return translationOf(camera()) + forwardOf(camera()); }
};

TEST_F(PointerUpdateTest, TheCentreQueriesTellFloorsWallsAndNothingApart) {
    startTracking();

    lookAtFloor();
    pointerContext floor = vc->planeContextAtCentre();
    ASSERT_EQ(floor.planeHit, std::optional<bool>(true));
    ASSERT_TRUE(floor.hitPosition);
    EXPECT_NEAR(floor.hitPosition->y, kFloorY, 1e-3f);
    EXPECT_EQ(floor.vertical, std::optional<bool>(false));
    pointerContext features = vc->featureContextAtCentre();
    EXPECT_EQ(features.planeHit, std::optional<bool>(true));
    ASSERT_TRUE(features.hitPosition);
    EXPECT_FALSE(features.vertical) << "feature points say nothing about standing";
    expectNear(vc->featurePointAtCentre(), *features.hitPosition);

    lookAtWall();
    pointerContext wall = vc->planeContextAtCentre();
    ASSERT_EQ(wall.planeHit, std::optional<bool>(true));
    ASSERT_TRUE(wall.hitPosition);
    EXPECT_NEAR(wall.hitPosition->z, kFrontWallZ, 1e-3f);
    EXPECT_EQ(wall.vertical, std::optional<bool>(true));

    lookAtCeiling();
    for (const pointerContext& nothing : {vc->planeContextAtCentre(), vc->featureContextAtCentre()}) {
        EXPECT_FALSE(nothing.planeHit);
        EXPECT_FALSE(nothing.hitPosition);
        EXPECT_FALSE(nothing.vertical);
    }
    expectNear(vc->featurePointAtCentre(), Vector3(0.0f));
    expectNear(vc->pointInFrontOfCamera(), ahead());
    EXPECT_NEAR(glm::distance(vc->pointInFrontOfCamera(), translationOf(camera())), 1.0f, 1e-5f);
}

TEST_F(PointerUpdateTest, TheSceneHitAtTheCentreFindsWhatHangsThere) {
    startTracking();
    lookAtCeiling();
    EXPECT_FALSE(vc->sceneHitAtCentre());
    auto ball = Node::make(Geometry::sphere(0.1f));
    ball->setName("Ball");
    platform->scene().rootNode()->addChildNode(ball);
    ball->setWorldPosition(ahead());
    const auto hit = vc->sceneHitAtCentre();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node, ball);
    // The near side of the ball, on the line of sight (the sphere is a mesh: a few millimetres of slack).
    expectNear(hit->worldCoordinates, translationOf(camera()) + 0.9f * forwardOf(camera()), 5e-3f);
}

// The anchoring rule of the decoration preview, looking at a floor, a wall and nothing.
struct AnchoringCase {
    const char* label;
    Surface rule;
    int view;  // 0 floor, 1 wall, 2 nothing
    bool onHit;
    float opacity;
};

class DecorationPreviewTest : public PointerUpdateTest, public ::testing::WithParamInterface<AnchoringCase> {};

TEST_P(DecorationPreviewTest, ThePreviewStandsWhereItsRuleAllows) {
    const AnchoringCase& c = GetParam();
    startTracking();
    if (c.view == 0) lookAtFloor();
    if (c.view == 1) lookAtWall();
    if (c.view == 2) lookAtCeiling();
    Decoration entry;
    entry.name = "Test Model";
    entry.model = Node::make(Geometry::box(0.1f, 0.1f, 0.1f));
    entry.anchoring = c.rule;
    vc->art.decorationBook = {entry};
    vc->art.currentDeco = 0;
    vc->currentApp = microapps::Decoration;

    runFrames(1);

    const pointerContext context = vc->planeContextAtCentre();
    ASSERT_EQ(vc->art.decoPointer, entry.model);
    EXPECT_TRUE(entry.model->isInScene());
    if (c.onHit) {
        ASSERT_TRUE(context.hitPosition);
        expectNear(entry.model->worldPosition(), *context.hitPosition, 1e-3f);
    } else {
        expectNear(entry.model->worldPosition(), ahead(), 1e-3f);
    }
    EXPECT_FLOAT_EQ(entry.model->opacity(), c.opacity);
    ASSERT_FALSE(vc->pointer.pointersInScene.empty());
    EXPECT_EQ(vc->pointer.pointersInScene.back(), entry.model);

    // Frame after frame the one preview is the live pointer, never a pile of them.
    runFrames(3);
    EXPECT_EQ(vc->pointer.pointersInScene.size(), 1u);
    EXPECT_EQ(entry.model->parent(), platform->scene().rootNode());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DecorationPreviewTest,
    ::testing::Values(AnchoringCase{"WallsOnlyOnTheFloor", Surface::wallsOnly, 0, false, 0.4f},
                      AnchoringCase{"WallsOnlyOnTheWall", Surface::wallsOnly, 1, true, 1.0f},
                      AnchoringCase{"FloorsOnlyOnTheFloor", Surface::floorsOnly, 0, true, 1.0f},
                      AnchoringCase{"FloorsOnlyOnTheWall", Surface::floorsOnly, 1, false, 0.4f},
                      AnchoringCase{"AirOnlyOnTheFloor", Surface::airOnly, 0, false, 1.0f},
                      AnchoringCase{"AnySurfaceOnTheWall", Surface::anySurface, 1, true, 1.0f},
                      AnchoringCase{"AnySurfaceInTheAir", Surface::anySurface, 2, false, 1.0f},
                      AnchoringCase{"AnyPlaneInTheAir", Surface::anyPlane, 2, false, 0.4f}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(PointerUpdateTest, CarriedObjectsFollowThePointerEachFrame) {
    startTracking();
    lookAtFloor();
    const pointerContext floor = vc->planeContextAtCentre();
    ASSERT_TRUE(floor.hitPosition);

    // Positioning puts the model on the plane; the props float ahead.
    auto model = Node::make(Geometry::box(0.1f, 0.1f, 0.1f));
    platform->scene().rootNode()->addChildNode(model);
    vc->art.temporaryDecoration.model = model;
    vc->currentApp = microapps::Positioning;
    runFrames(1);
    expectNear(model->worldPosition(), *floor.hitPosition, 1e-3f);
    vc->currentApp = microapps::Clock;
    runFrames(1);
    expectNear(model->worldPosition(), ahead(), 1e-3f);

    // A grabbed agent rides on the plane, and ahead where there is none.
    auto agent = std::make_shared<Agent>();
    agent->body = Node::make(Geometry::sphere(0.1f));
    platform->scene().rootNode()->addChildNode(agent->body);
    vc->agents.grabbedAgent = agent;
    vc->currentApp = microapps::Grab;
    runFrames(1);
    expectNear(agent->body->worldPosition(), *floor.hitPosition, 1e-3f);
    lookAtCeiling();
    expectNear(agent->body->worldPosition(), ahead(), 1e-3f);

    // Without their objects the steps do nothing, and nothing fails.
    vc->agents.grabbedAgent.reset();
    vc->art.temporaryDecoration.model.reset();
    vc->art.decorationBook.clear();
    for (microapps app : {microapps::Grab, microapps::Positioning, microapps::Credits, microapps::Decoration}) {
        vc->currentApp = app;
        runFrames(1);
    }
    EXPECT_TRUE(vc->pointer.pointersInScene.empty());
}

}  // namespace
}  // namespace vantiro::testing
