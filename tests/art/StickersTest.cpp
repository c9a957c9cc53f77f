// Stickers: the preview in both modes, placing, attaching, cycling, sizing,
// removing (stickers stuck on what is removed go with it) and the mode
// choice.
#include "PointerFixture.h"

#include "art/Stickers.h"

#include "platform/scene/Constraint.h"
#include "platform/scene/Geometry.h"
#include "platform/ui/gestures/UITapGestureRecognizer.h"

#include <charconv>

namespace vantiro::testing {
namespace {

// Each test starts with tracking running, the camera at the origin looking along -z, the sticker
// app open and one frame run. Tests then press buttons, tap or set the state directly, and read
// the result from vc->art and the node tree.
class StickersTest : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        startTracking();
        look({0, 0, 0}, {0, 0, -1});
        ASSERT_TRUE(vc->launch(microapps::Sticker));
        runFrames(1);
    }

    // A box half a metre straight ahead (nearer than the start-up creature)
    // for the 3D Mode to stick to.
    NodePtr boxAhead() {
        // The box is 0.2 deep and centred at z = -0.5, so its near face lies at -0.5 + 0.1 = -0.4.
        // The 3D Mode test expects the stuck sticker at that depth, so a change here changes that
        // number too.
        auto box = Node::make(Geometry::box(1.0f, 1.0f, 0.2f));
        box->setPosition({0, 0, -0.5f});
        platform->scene().rootNode()->addChildNode(box);
        runFrames(1);
        return box;
    }


    // Needs a non-empty list, which the frame in SetUp provides. The reference points into the
    // list and a frame can put another node there, so copy the NodePtr to follow one preview
    // across a frame or a tap.
    const NodePtr& preview() const { return vc->pointer.pointersInScene.back(); }
};

TEST_F(StickersTest, In2DModeThePreviewFloatsAheadAndAPlacedStickerKeepsFacingTheViewer) {
    ASSERT_EQ(vc->pointer.pointersInScene.size(), 1u);
    expectNear(preview()->worldPosition(), {0, 0, -1});
    EXPECT_FLOAT_EQ(preview()->geometry()->dimensions().x, 0.15f);
    EXPECT_EQ(preview()->geometry()->firstMaterial()->lightingModel, LightingModel::constant);
    ASSERT_NE(preview()->geometry()->firstMaterial()->diffuse.assetName(), nullptr);
    EXPECT_EQ(*preview()->geometry()->firstMaterial()->diffuse.assetName(), "Sticker 1");

    vc->mainButtonTapped();
    ASSERT_EQ(vc->art.stickersInScene.size(), 1u);
    const NodePtr placed = vc->art.stickersInScene.back();
    ASSERT_EQ(placed->constraints().size(), 1u);
    EXPECT_EQ(placed->constraints().front(), vc->freeConstraint);
    EXPECT_FALSE(vc->rightMenuItemFour->isHidden());

    runFrames(1);
    EXPECT_TRUE(placed->isInScene()) << "the next frame's preview leaves the placed sticker alone";
    EXPECT_NE(preview(), placed);
}

TEST_F(StickersTest, In3DModeThePreviewHangsFromWhatTheCentreShowsAndATapSticksItThere) {
    const NodePtr box = boxAhead();
    vc->leftMenuItemFourTapped();  // opens the panel
    vc->leftMenuItemFourTapped();  // 3D Mode
    EXPECT_EQ(vc->art.stickerStyle, "3D Mode");
    EXPECT_EQ(status(), "3D Mode");
    // A tap with the panel open only closes it, so without this one the tap at the centre below
    // would place nothing.
    vc->handleTap(*std::make_shared<UITapGestureRecognizer>());  // closes the panel
    runFrames(1);
    EXPECT_EQ(preview()->parent(), box);
    // Stuck on something, the preview is three times as wide as when it floats: 3 * 0.15 = 0.45.
    EXPECT_FLOAT_EQ(preview()->geometry()->dimensions().x, 0.45f);
    EXPECT_TRUE(preview()->geometry()->firstMaterial()->doubleSided);

    // The tap looks through the preview to the box behind it.
    const NodePtr shown = preview();
    tapAt(centre());
    ASSERT_EQ(vc->art.stickersInScene.size(), 1u);
    EXPECT_EQ(vc->art.stickersInScene.back(), shown);
    EXPECT_EQ(shown->parent(), box);
    expectNear(shown->worldPosition(), {0, 0, -0.4f}, 1e-3f);
}

TEST_F(StickersTest, In3DModeWithNothingAtTheCentreThePreviewFloatsAheadWithDefaultLighting) {
    vc->art.stickerStyle = "3D Mode";
    look({0, 0, 0}, {0, 1, 0});  // the featureless ceiling: no scene node there
    EXPECT_EQ(preview()->parent(), platform->scene().rootNode());
    // The larger width goes with a hit, not with the mode: 3D Mode with no node to hang from keeps
    // 0.15. The lighting and the missing constraint do follow the mode.
    EXPECT_FLOAT_EQ(preview()->geometry()->dimensions().x, 0.15f);
    EXPECT_NE(preview()->geometry()->firstMaterial()->lightingModel, LightingModel::constant);
    vc->mainButtonTapped();
    ASSERT_EQ(vc->art.stickersInScene.size(), 1u);
    EXPECT_TRUE(vc->art.stickersInScene.back()->constraints().empty());
}

TEST_F(StickersTest, CyclingWrapsAndSizingStopsAtTheBounds) {
    vc->leftButtonTapped();
    EXPECT_EQ(vc->art.currentSticker, 14);
    vc->rightButtonTapped();
    EXPECT_EQ(vc->art.currentSticker, 0);

    vc->debugView = true;
    const auto hapticsBefore = haptics().events().size();
    // The size starts at 0.15 and moves 0.01 per haptic event, so (0.6 - 0.15) / 0.01 = 45 events
    // reach the upper bound. The allowance of 0.005 is half a step, which makes one step too many
    // fail. The pinch back adds 45 more, hence 90 from the same starting count.
    pinchAtCentre(6.0f);
    EXPECT_GE(vc->art.stickerSize, 0.6);
    EXPECT_LT(vc->art.stickerSize, 0.6 + 0.005) << "it stops on the first step that is no longer below 0.6";
    EXPECT_EQ(haptics().events().size() - hapticsBefore, 45u);
    pinchAtCentre(0.1f);
    EXPECT_LE(vc->art.stickerSize, 0.15);
    EXPECT_GT(vc->art.stickerSize, 0.15 - 0.005);
    EXPECT_EQ(haptics().events().size() - hapticsBefore, 90u);
    char text[32];
    // to_chars writes the shortest digits that read back as the same value, so rounding left by
    // the repeated steps shows too. It adds no terminating zero, hence the string built from two
    // pointers.
    const auto end = std::to_chars(text, text + sizeof text, vc->art.stickerSize).ptr;
    EXPECT_EQ(status(), std::string(text, end)) << "the debug view shows the size";
}

TEST_F(StickersTest, RemovingTakesTheNewestAndTheDeleteButtonFollows) {
    vc->mainButtonTapped();
    // The frame brings a new preview, so the second press places a different node.
    runFrames(1);
    vc->mainButtonTapped();
    const NodePtr older = vc->art.stickersInScene.front();
    const NodePtr newer = vc->art.stickersInScene.back();

    vc->rightMenuItemFourTapped();
    EXPECT_FALSE(newer->isInScene());
    EXPECT_TRUE(older->isInScene());
    EXPECT_EQ(sounds().playedNames().back(), "UISound - Heavy Tap");
    EXPECT_EQ(status(), "Removed last 3D Sticker");
    runFor(0.35);
    EXPECT_EQ(status(), "3D Stickers") << "the label comes back after 0.3 s";

    vc->rightMenuItemFourTapped();
    EXPECT_TRUE(vc->art.stickersInScene.empty());
    EXPECT_TRUE(vc->rightMenuItemFour->isHidden());
}

// A sticker stuck on the one removed goes with it; one that already went
// with something else is passed over, so the undo takes one still there.
TEST_F(StickersTest, RemovingForgetsStickersThatWentWithWhatTheyWereStuckOn) {
    const auto placed = [&] {
        NodePtr sticker = Node::make();
        platform->scene().rootNode()->addChildNode(sticker);
        return sticker;
    };
    const NodePtr visible = placed();
    const NodePtr goneWithAStroke = Node::make();
    const NodePtr base = placed();
    const NodePtr stuckOnBase = Node::make();
    base->addChildNode(stuckOnBase);
    // The undo works from the back: goneWithAStroke is not in the scene and is passed over, then
    // base is removed. stuckOnBase leaves the scene with its parent and must be dropped too,
    // though it stands before base in the list. Only visible is left, so the button stays shown.
    vc->art.stickersInScene = {visible, stuckOnBase, base, goneWithAStroke};
    vc->rightMenuItemFour->setHidden(false);  // as placing them showed it

    vc->rightMenuItemFourTapped();
    EXPECT_FALSE(base->isInScene());
    EXPECT_EQ(vc->art.stickersInScene, std::vector<NodePtr>{visible});
    EXPECT_FALSE(vc->rightMenuItemFour->isHidden());

    vc->rightMenuItemFourTapped();
    EXPECT_FALSE(visible->isInScene());
    EXPECT_TRUE(vc->rightMenuItemFour->isHidden());
}

TEST_F(StickersTest, AStickerThatWentWithWhatItWasStuckOnLeavesTheListByTheNextFrame) {
    const NodePtr holder = boxAhead();  // an agent or a decoration, say
    const NodePtr stuck = Node::make();
    holder->addChildNode(stuck);
    vc->art.stickersInScene = {stuck};

    runFrames(1);
    EXPECT_EQ(vc->art.stickersInScene, std::vector<NodePtr>{stuck}) << "still in the room: kept";
    // Only the holder is detached; stuck keeps its parent, so the list must notice that the chain
    // up to the root is broken.
    holder->removeFromParentNode();
    runFrames(1);
    EXPECT_TRUE(vc->art.stickersInScene.empty());
}

TEST_F(StickersTest, ATapWithThePanelOpenOnlyClosesIt) {
    vc->leftMenuItemFourTapped();
    ASSERT_TRUE(vc->assistantEditorOpen);
    tapAt(centre());
    EXPECT_FALSE(vc->assistantEditorOpen);
    EXPECT_TRUE(vc->art.stickersInScene.empty());
}

}  // namespace
}  // namespace vantiro::testing
