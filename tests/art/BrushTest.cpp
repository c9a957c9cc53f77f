// The brush: one tip per frame, strokes finished on the first idle frame,
// sizes, colours, styles, undo and the chrome around painting.
#include "PointerFixture.h"
#include "ScriptedGesture.h"

#include "art/Brush.h"

#include "platform/scene/Geometry.h"

namespace vantiro::testing {
namespace {

class BrushTest : public PointerFixture {
protected:
    // The base set-up comes first because the rest works on the controller it provides. The
    // closing frame puts up the first idle tip, which liveTip() and the tests rely on.
    void SetUp() override {
        PointerFixture::SetUp();
        startTracking();
        look({0, 0, 0}, {0, 0, -1});
        ASSERT_TRUE(vc->launch(microapps::Brush));
        runFrames(1);
    }

    // Stands in for a held main button. It returns without an idle frame, so the nodes are still
    // in strokesInScene; callers run one more frame to turn them into a finished stroke.
    void paintFrames(int frames) {
        vc->mainButton->setHighlighted(true);
        runFrames(frames);
        vc->mainButton->setHighlighted(false);
    }


    // A reference to the list's last entry, so the list must not be empty, and a caller who needs
    // the node beyond the next frame has to copy the pointer.
    const NodePtr& liveTip() const { return vc->pointer.pointersInScene.back(); }
};

TEST_F(BrushTest, HoldingPaintsOneNodePerFrameAndTheFirstIdleFrameFinishesTheStroke) {
    ASSERT_EQ(vc->pointer.pointersInScene.size(), 1u);
    // Copied, not referenced, because the test follows this one node while the pointer list
    // changes under it.
    const NodePtr idleTip = liveTip();
    expectNear(idleTip->worldPosition(), {0, 0, -1});
    EXPECT_FALSE(idleTip->isHitTestable()) << "the idle tip must not stand in front of what it points at";
    EXPECT_TRUE(vc->rightMenuItemFour->isHidden()) << "no stroke, no delete button";

    paintFrames(60);
    ASSERT_EQ(vc->art.strokesInScene.size(), 60u);
    EXPECT_TRUE(idleTip->isInScene()) << "the tip of the last idle frame stays for the whole stroke";
    EXPECT_TRUE(vc->exitButton->isHidden());
    EXPECT_TRUE(vc->statusLabel->isHidden());
    for (const NodePtr& node : vc->art.strokesInScene) {
        // Compares the pointers: the 60 nodes use one geometry object, so a long stroke does not
        // cost a geometry per frame.
        EXPECT_EQ(node->geometry(), vc->art.strokesInScene.front()->geometry()) << "tips of one description share";
    }

    // This single idle frame moves the 60 nodes from strokesInScene into a new entry of penStrokes
    // and brings the chrome back.
    runFrames(1);
    ASSERT_EQ(vc->art.penStrokes.size(), 1u);
    EXPECT_EQ(vc->art.penStrokes[0].nodes.size(), 60u);
    EXPECT_TRUE(vc->art.strokesInScene.empty());
    EXPECT_FALSE(idleTip->isInScene()) << "the old idle tip leaves on the first idle frame";
    for (const NodePtr& node : vc->art.penStrokes[0].nodes) EXPECT_NE(node, idleTip);
    EXPECT_FALSE(vc->rightMenuItemFour->isHidden());
    EXPECT_FALSE(vc->exitButton->isHidden());
    EXPECT_FALSE(vc->mainButton->isHighlighted());
}

// Each round forces the states by hand and calls the handler directly: five frames held, then one
// idle frame. Three rounds must give three strokes of five nodes, so a cancelled or failed hold
// keeps its paint just as an ended one does.
TEST_F(BrushTest, AHoldThatEndsAnyWayEndsTheStroke) {
    for (const GestureState end : {GestureState::ended, GestureState::cancelled, GestureState::failed}) {
        ScriptedGesture hold;
        hold.force(GestureState::began);
        vc->longPress(hold);
        runFrames(5);
        hold.force(end);
        vc->longPress(hold);
        runFrames(1);
        EXPECT_FALSE(vc->mainButton->isHighlighted()) << static_cast<int>(end);
        EXPECT_TRUE(vc->art.strokesInScene.empty()) << static_cast<int>(end);
    }
    ASSERT_EQ(vc->art.penStrokes.size(), 3u);
    for (const stroke& painted : vc->art.penStrokes) EXPECT_EQ(painted.nodes.size(), 5u);
}

TEST_F(BrushTest, PinchingStepsTheSizeOneCentimetreAtATimeAndMeetsBothBoundsExactly) {
    pinchAtCentre(4.0f);
    // The comparison is exact on purpose. Six additions to 0.03 must land on the very double that
    // 0.09 stands for, otherwise the bound would be missed by a rounding error.
    EXPECT_EQ(vc->art.brushSize, 0.03 + 0.01 + 0.01 + 0.01 + 0.01 + 0.01 + 0.01);
    EXPECT_EQ(vc->art.brushSize, 0.09);
    EXPECT_EQ(haptics().events().size(), 6u) << "a haptic per change, none at the bound";
    runFrames(1);
    EXPECT_FLOAT_EQ(liveTip()->geometry()->dimensions().x, 0.09f);

    pinchAtCentre(0.2f);
    EXPECT_EQ(vc->art.brushSize, 0.03);
    // Six steps up and six down, so twelve in all; the count runs on from the first pinch.
    EXPECT_EQ(haptics().events().size(), 12u);
}

TEST_F(BrushTest, ThePinchBringsTheDeleteButtonBackOnlyWhenAStrokeExists) {
    pinchAtCentre(1.5f);
    EXPECT_TRUE(vc->rightMenuItemFour->isHidden());
    EXPECT_FALSE(vc->exitButton->isHidden());
    paintFrames(3);
    // Without this idle frame the nodes would not yet be a finished stroke, and the button would
    // have nothing to undo.
    runFrames(1);
    pinchAtCentre(1.5f);
    EXPECT_FALSE(vc->rightMenuItemFour->isHidden()) << "a finished stroke is there to undo";
}

// There are 17 colours, 0 to 16. From 0 a right swipe or the left button goes back to 16, and from
// 16 a left swipe goes on to 0.
TEST_F(BrushTest, ColoursWrapAroundBothWays) {
    vc->swipeRight(*std::make_shared<ScriptedGesture>());
    EXPECT_EQ(vc->art.currentColor, 16);
    vc->swipeLeft(*std::make_shared<ScriptedGesture>());
    EXPECT_EQ(vc->art.currentColor, 0);
    vc->leftButtonTapped();
    EXPECT_EQ(vc->art.currentColor, 16);
    // The tip takes the new colour when the next frame builds it, not at the tap.
    runFrames(1);
    const Vector4* color = liveTip()->geometry()->firstMaterial()->diffuse.color();
    ASSERT_NE(color, nullptr);
    EXPECT_FLOAT_EQ(color->r, 2.0f / 3.0f);
}

TEST_F(BrushTest, StylesAndShapesDecideTheTip) {
    vc->art.currentColor = 2;  // red
    vc->leftMenuItemFourTapped();  // opens the panel
    vc->leftMenuItemThreeTapped();  // Neon
    EXPECT_EQ(status(), "Neon 3D Brush");
    runFrames(1);
    // A reference into the current tip, to be used before a later frame replaces it.
    const Material& neon = *liveTip()->geometry()->firstMaterial();
    ASSERT_NE(neon.emission.color(), nullptr);
    EXPECT_EQ(*neon.emission.color(), Vector4(1, 0, 0, 1));

    vc->leftMenuItemFourTapped();  // panel open: Metallic
    vc->leftMenuItemOneTapped();  // Cube
    // A diagonal view turns the camera by 45 degrees, so the comparison of angles below cannot
    // pass with an unrotated cube.
    look({0, 0, 0}, {1, 0, -1});
    const Node& cube = *liveTip();
    const Material& metal = *cube.geometry()->firstMaterial();
    EXPECT_EQ(metal.lightingModel, LightingModel::physicallyBased);
    EXPECT_EQ(metal.metalness, 100.0f);
    EXPECT_EQ(metal.roughness, 0.0f);
    EXPECT_EQ(cube.geometry()->kind(), GeometryKind::box);
    // Twice the starting brush size of 0.03, whereas the default tip's first dimension equals the
    // size itself.
    EXPECT_FLOAT_EQ(cube.geometry()->dimensions().x, 0.06f);
    expectNear(cube.eulerAngles(), platform->cameraNode()->eulerAngles());
    EXPECT_EQ(vc->leftMenuItemOne->backgroundImage(ControlState::normal), "Brush Sphere") << "the item offers the other shape";
}

TEST_F(BrushTest, UndoRemovesTheNewestStrokeAndTheDeleteButtonFollows) {
    paintFrames(4);
    runFrames(1);
    paintFrames(7);
    runFrames(1);
    // Copies of both lists, since undo drops the entry of penStrokes and the nodes are still asked
    // about afterwards.
    const std::vector<NodePtr> older = vc->art.penStrokes[0].nodes;
    const std::vector<NodePtr> newer = vc->art.penStrokes[1].nodes;

    vc->rightMenuItemFourTapped();
    for (const NodePtr& node : newer) EXPECT_FALSE(node->isInScene());
    for (const NodePtr& node : older) EXPECT_TRUE(node->isInScene());
    EXPECT_EQ(sounds().playedNames().back(), "UISound - Undo");
    EXPECT_EQ(status(), "3D Brush");
    EXPECT_FALSE(vc->rightMenuItemFour->isHidden());

    vc->rightMenuItemFourTapped();
    EXPECT_TRUE(vc->art.penStrokes.empty());
    EXPECT_TRUE(vc->rightMenuItemFour->isHidden());
    const auto soundsBefore = sounds().requests().size();
    vc->rightMenuItemFourTapped();
    EXPECT_EQ(sounds().requests().size(), soundsBefore) << "undo with nothing to undo does nothing";
}

// The sticker hangs below a stroke node and so leaves the scene with it. Undo must then drop it
// from stickersInScene as well, while the sticker under the root stays listed.
TEST_F(BrushTest, AStickerStuckOnAStrokeLeavesTheStickersWithItsUndo) {
    paintFrames(3);
    runFrames(1);
    const NodePtr stuck = Node::make();
    vc->art.penStrokes.back().nodes.front()->addChildNode(stuck);
    const NodePtr elsewhere = Node::make();
    platform->scene().rootNode()->addChildNode(elsewhere);
    vc->art.stickersInScene = {stuck, elsewhere};

    vc->rightMenuItemFourTapped();
    EXPECT_FALSE(stuck->isInScene());
    EXPECT_EQ(vc->art.stickersInScene, std::vector<NodePtr>{elsewhere});
}

// Painting happens in world space and the finished nodes move under the world node. As that stands
// at {3, 0, 2}, a node that kept its local position would jump by that much; a tip painted at {0,
// 0, -1} needs the local position {-3, 0, -3}.
TEST_F(BrushTest, InAVirtualWorldAFinishedStrokeHangsFromItWhereItWasPainted) {
    auto world = Node::make();
    world->setPosition({3, 0, 2});
    platform->scene().rootNode()->addChildNode(world);
    vc->vr.VRWorld = world;
    vc->vr.vrMode = true;
    paintFrames(2);
    // Taken before the idle frame, while the node still hangs where it was painted.
    const Vector3 painted = vc->art.strokesInScene.front()->worldPosition();
    runFrames(1);
    const NodePtr& node = vc->art.penStrokes.at(0).nodes.front();
    EXPECT_EQ(node->parent(), world);
    expectNear(node->worldPosition(), painted);
}

}  // namespace
}  // namespace vantiro::testing
