// The wand: selecting a placed piece with a tap (and clearing it with a
// miss), moving, scaling and rotating it in the sub-modes, deleting it, and
// the way back to the catalogue.
#include "PointerFixture.h"
#include "ScriptedGesture.h"

#include "art/Decorations.h"
#include "art/Wand.h"

#include <cmath>
#include <numbers>

namespace vantiro::testing {
namespace {

// Each test starts in the wand with one piece already placed through the catalogue. Two nodes
// matter: placed is the copy held in decosInScene, and its first child is the named model, which a
// tap selects and the sub-modes change. Checks on position, scale or outline must read the child.
class WandTest : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        startTracking();
        markTutorialsComplete();
        lookAtFloor();
        ASSERT_TRUE(vc->launch(microapps::Decoration));
        vc->art.currentDeco = 2;  // "Alien", on the floor
        runFrames(1);
        vc->mainButtonTapped();
        drain();
        ASSERT_EQ(vc->art.decosInScene.size(), 1u);
        placed = vc->art.decosInScene.back();
        ASSERT_TRUE(vc->launch(microapps::Wand));
    }

    // A finger on the middle of what a placed piece shows.
    void tapPiece(const NodePtr& piece) {
        // Aims at the centre of the mesh's bounding box, as a node's origin may lie outside what
        // is drawn. The w of 1 makes the matrix apply its translation too. The piece needs a child
        // and must be in view.
        const NodePtr& mesh = piece->childNodes().front();
        const Vector3 middle = Vector3(mesh->worldTransform() * Vector4(mesh->boundingBox().center(), 1.0f));
        tapAt(screenPointOf(middle));
    }

    // The named model inside a placed copy: what a tap selects.
    NodePtr pieceModel() const { return placed->childNodes().front(); }

    // In the wand the alpha is 1 with a selection and 0.2 without. A dimmed main button still
    // takes a press: it stays in the wand and reports that nothing is selected.
    void expectSelectionButtons(float alpha) {
        EXPECT_FLOAT_EQ(vc->mainButton->alpha(), alpha);
        EXPECT_FLOAT_EQ(vc->leftButton->alpha(), alpha);
        EXPECT_FLOAT_EQ(vc->rightButton->alpha(), alpha);
    }

    NodePtr placed;
};

TEST_F(WandTest, ATapSelectsANamedPieceAndOutlinesItAMissClearsIt) {
    EXPECT_EQ(status(), "3D Wand");
    expectSelectionButtons(0.2f);
    EXPECT_FALSE(vc->art.decoPointer->isInScene()) << "the catalogue's preview is put away";

    tapPiece(placed);
    ASSERT_EQ(vc->art.temporaryDecoration.model, pieceModel());
    EXPECT_EQ(status(), "Alien");
    expectSelectionButtons(1.0f);
    // Category 2 is the one the highlight technique targets; 1 takes the outline off again.
    EXPECT_EQ(pieceModel()->categoryBitMask(), 2u);
    EXPECT_FALSE(vc->rightMenuItemFour->isHidden());
    EXPECT_EQ(sounds().playedNames().back(), "UISound - Soft Tap");

    lookAtCeiling();  // nothing there
    tapAt(centre());
    EXPECT_EQ(status(), "3D Wand");
    EXPECT_EQ(pieceModel()->categoryBitMask(), 1u);
    expectSelectionButtons(0.2f);
    EXPECT_TRUE(vc->rightMenuItemFour->isHidden());

    vc->mainButtonTapped();
    EXPECT_EQ(vc->currentApp, microapps::Wand);
    EXPECT_EQ(status(), "No Art Selected!");
}

TEST_F(WandTest, AnUnnamedNodeIsNoSelection) {
    tapPiece(placed);
    auto plain = Node::make(Geometry::box(0.3f, 0.3f, 0.3f));
    // The box stands at the centre of the view, so the tap does hit something. A hit on a node
    // without a name keeps the selection, while a tap on nothing clears it.
    plain->setPosition(vc->pointInFrontOfCamera());
    platform->scene().rootNode()->addChildNode(plain);
    tapAt(centre());
    EXPECT_EQ(vc->art.temporaryDecoration.model, pieceModel()) << "the earlier selection stays";
    EXPECT_EQ(status(), "Alien");
}

TEST_F(WandTest, PositioningCarriesTheSelectionAndReturnsToTheWand) {
    tapPiece(placed);
    vc->mainButtonTapped();
    ASSERT_EQ(vc->currentApp, microapps::Positioning);
    expectNear(pieceModel()->worldPosition(), vc->pointInFrontOfCamera(), 1e-4f);
    EXPECT_TRUE(vc->exitButton->isHidden());

    look({0.5f, 0.0f, 0.0f}, {0.5f, kFloorY, -1.5f});
    runFrames(1);
    // The expected point is asked of the controller with the camera unmoved since the frame, so it
    // is the same floor point that frame used.
    const pointerContext floor = vc->planeContextAtCentre();
    ASSERT_TRUE(floor.hitPosition);
    expectNear(pieceModel()->worldPosition(), *floor.hitPosition, 1e-3f);

    vc->mainButtonTapped();
    EXPECT_EQ(vc->currentApp, microapps::Wand);
    EXPECT_EQ(vc->art.temporaryDecoration.model, pieceModel());
    expectSelectionButtons(1.0f);
    EXPECT_FALSE(vc->rightMenuItemFour->isHidden());
}

TEST_F(WandTest, ScalingStepsWithinTheLimitsAndTheScaleIsShared) {
    tapPiece(placed);
    vc->rightButtonTapped();
    ASSERT_EQ(vc->currentApp, microapps::Scaling);
    Decoration& selection = vc->art.temporaryDecoration;

    // 3.98 is still inside the limit, so one step of 0.03 leads to 4.01, where the next test fails
    // and the rest of the pinch changes nothing. Downwards, 0.11 takes one step to 0.08 in the
    // same way.
    selection.scale = 3.98;
    pinchAtCentre(3.0f);
    EXPECT_NEAR(selection.scale, 4.01, 1e-9) << "tested before the step: it ends one step past the limit";
    expectNear(pieceModel()->scale(), Vector3(4.01f));
    EXPECT_FALSE(vc->mainButton->isHidden()) << "the chrome is back after the pinch";

    selection.scale = 0.11;
    pinchAtCentre(0.3f);
    EXPECT_NEAR(selection.scale, 0.08, 1e-9);

    // Another piece picks up the shared value at its first pinch.
    vc->mainButtonTapped();
    const NodePtr other = Node::make(Geometry::box(0.2f, 0.2f, 0.2f));
    other->setName("Crate");
    other->setPosition(vc->pointInFrontOfCamera());
    platform->scene().rootNode()->addChildNode(other);
    tapAt(centre());
    ASSERT_EQ(selection.model, other);
    vc->rightButtonTapped();
    pinchAtCentre(1.2f);
    // Whole steps from the earlier piece's 0.08, not from the box's own 1.
    const double steps = std::round((selection.scale - 0.08) / 0.03);
    EXPECT_GE(steps, 1.0);
    // Fails for a scale off the grid that starts at 0.08. From 1, one step would give 1.03: (1.03
    // - 0.08) / 0.03 = 31.67 rounds to 32, and 0.08 + 0.96 = 1.04 misses by 0.01.
    EXPECT_NEAR(selection.scale, 0.08 + steps * 0.03, 1e-6);
    EXPECT_NEAR(other->scale().x, selection.scale, 1e-5);
}

TEST_F(WandTest, RotatingSetsTheYawFromEachPanAfresh) {
    tapPiece(placed);
    vc->leftButtonTapped();
    ASSERT_EQ(vc->currentApp, microapps::Rotating);
    // A drag of 180 turns by pi, one degree per unit, and the yaw is the negated sum with this
    // stored angle: -(0.25 + pi). The pan leaves the stored angle alone, so the second one, with
    // no travel, gives -0.25 instead of adding to the first.
    vc->vr.currentAngleY = 0.25f;
    const Vector3 before = pieceModel()->eulerAngles();
    ScriptedGesture pan;
    pan.drag(180.0f);
    vc->pan(pan);
    EXPECT_NEAR(pieceModel()->eulerAngles().y, -(0.25f + std::numbers::pi_v<float>), 1e-5f);
    EXPECT_FLOAT_EQ(pieceModel()->eulerAngles().x, before.x);
    ScriptedGesture second;
    second.drag(0.0f);
    vc->pan(second);
    EXPECT_NEAR(pieceModel()->eulerAngles().y, -0.25f, 1e-6f) << "a new pan starts from the stored angle";
}

TEST_F(WandTest, DeletingRemovesTheSelectionButLeavesItListed) {
    tapPiece(placed);
    // Taken before the delete, since pieceModel() reads the first child of placed and the delete
    // may leave it with none.
    const NodePtr model = pieceModel();
    vc->rightMenuItemFourTapped();
    EXPECT_FALSE(model->isInScene());
    ASSERT_EQ(vc->art.decosInScene.size(), 1u);
    EXPECT_EQ(vc->art.decosInScene.front(), placed) << "the placed list keeps it";
    EXPECT_EQ(status(), "Deleted");
    EXPECT_EQ(sounds().playedNames().back(), "UISound - Undo");
    expectSelectionButtons(0.2f);
    EXPECT_TRUE(vc->rightMenuItemFour->isHidden());
    runFor(1.6);
    EXPECT_EQ(status(), "3D Wand");
}

TEST_F(WandTest, LeavingTheWandClearsTheOutlineAndReturnsToTheCatalogue) {
    tapPiece(placed);
    vc->exitButtonTapped();
    EXPECT_EQ(vc->currentApp, microapps::Decoration);
    EXPECT_EQ(pieceModel()->categoryBitMask(), 1u);
    expectSelectionButtons(1.0f);
    // Back in the catalogue this button depends on the placed pieces, no longer on a selection.
    EXPECT_FALSE(vc->rightMenuItemFour->isHidden()) << "a piece is in the room";
}

}  // namespace
}  // namespace vantiro::testing
