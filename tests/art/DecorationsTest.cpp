// Decorations: the books (what start-up loads, what the palette's tabs load,
// entries whose model is missing or sized), stepping through a book, placing
// where the anchoring rule allows, and undo.
#include "PointerFixture.h"
#include "ScriptedGesture.h"

#include "art/Decorations.h"

#include "platform/foundation/PlatformLog.h"

namespace vantiro::testing {
namespace {

class DecorationsTest : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        startTracking();
        markTutorialsComplete();
    }

    // Keeps the book's order and its duplicates, so positions in the result match indexes into
    // decorationBook.
    std::vector<std::string> bookNames() const {
        std::vector<std::string> names;
        for (const Decoration& entry : vc->art.decorationBook) names.push_back(entry.name);
        return names;
    }

    // The main button places after the current event.
    void place() {
        // The tap only queues the placing. Without the drain a caller would look at decosInScene
        // before anything was added.
        vc->mainButtonTapped();
        drain();
    }

    // A real finger on one of the palette board's four tabs.
    void tapTab(const std::string& tab) {
        const NodePtr& board = vc->art.temporaryDecoration.model;
        // A failed assertion leaves only this helper, not the test that called it; the test goes
        // on and its own checks then fail too.
        ASSERT_TRUE(board);
        const NodePtr node = board->childNodeWithName(tab, true);
        ASSERT_TRUE(node) << tab;
        // The tab's world position is projected to the screen and tapped there, so the tap has to
        // find the tab by hit testing. The board must therefore be in view of the camera.
        tapAt(screenPointOf(node->worldPosition()));
    }
};

// The checks on single indexes pin the order as well as the contents, because currentDeco and the
// side buttons address entries by position.
TEST_F(DecorationsTest, StartUpLoadsTheDefaultBookOnceWithEveryModel) {
    const std::vector<std::string> names = bookNames();
    ASSERT_EQ(names.size(), 33u);
    EXPECT_EQ(names.front(), "S4");
    EXPECT_EQ(names[5], "UFO #1");
    EXPECT_EQ(names[9], "UFO #5");
    EXPECT_EQ(names[17], "Fence Post Cactus");
    EXPECT_EQ(names[18], "Fence Post Cactus");
    EXPECT_EQ(names.back(), "Yucca");
    for (const Decoration& entry : vc->art.decorationBook) {
        EXPECT_TRUE(entry.model) << entry.name << " has a model";
        EXPECT_EQ(entry.scale, 1.0);
    }
    EXPECT_EQ(vc->art.decorationBook[0].anchoring, Surface::airOnly);
    EXPECT_EQ(vc->art.decorationBook[1].anchoring, Surface::anySurface);
    EXPECT_EQ(vc->art.decorationBook[2].anchoring, Surface::floorsOnly);
    // Entries 17 and 18 share a name and would look alike, but one node shared between them would
    // tie their scale and their place in the scene together.
    EXPECT_NE(vc->art.decorationBook[17].model, vc->art.decorationBook[18].model)
        << "identical entries still show their own node";

    // The view appearing again (back from another screen) keeps one book.
    vc->art.currentDeco = 20;
    // Appearing again rebuilds the book instead of adding to it: 33 entries, not 66. The selection
    // returns to the first entry.
    vc->viewWillAppear();
    EXPECT_EQ(vc->art.decorationBook.size(), 33u);
    EXPECT_EQ(vc->art.currentDeco, 0);
}

TEST_F(DecorationsTest, StepsWrapThroughTheBookAndTheSideButtonsFollowTheHand) {
    ASSERT_TRUE(vc->launch(microapps::Decoration));
    // Only the side buttons step: the sideways swipes are off here.
    EXPECT_FALSE(vc->gestureSwitches().at("swipeLeft"));
    EXPECT_FALSE(vc->gestureSwitches().at("swipeRight"));
    EXPECT_TRUE(vc->gestureSwitches().at("pinch"));
    EXPECT_TRUE(vc->gestureSwitches().at("pan"));
    vc->leftButtonTapped();
    // One step back from 0 wraps to the last index, 33 - 1.
    EXPECT_EQ(vc->art.currentDeco, 32);
    EXPECT_EQ(status(), "Yucca");
    vc->rightButtonTapped();
    EXPECT_EQ(vc->art.currentDeco, 0);
    EXPECT_EQ(status(), "S4");

    vc->leftyMode = true;
    // Launched again so that the buttons take up the changed hand; the left one now shows Next and
    // steps from 0 to 1.
    ASSERT_TRUE(vc->launch(microapps::Decoration));
    EXPECT_EQ(vc->leftButton->backgroundImage(ControlState::normal), std::optional<std::string>("Next Button"));
    vc->leftButtonTapped();
    EXPECT_EQ(vc->art.currentDeco, 1) << "the button showing Next steps forward";
    vc->rightButtonTapped();
    EXPECT_EQ(vc->art.currentDeco, 0);
}

// One row per tab: the node name to tap, then the size, label and first entry expected once the
// new book is in.
struct TabCase {
    const char* tab;
    std::size_t entries;
    const char* title;  // the reset leaves through the palette's exit: the label names the entry
    const char* firstName;
};

class PaletteTabTest : public DecorationsTest, public ::testing::WithParamInterface<TabCase> {};

// Follows one tap in two stages. The tap itself only changes the label; the queued work, run by
// drain(), swaps the book, puts the board away and returns to the decoration app.
TEST_P(PaletteTabTest, ATabSwitchesTheBookAfterLoadingShows) {
    const TabCase& c = GetParam();
    look({0, 0, 0}, {0, 0, -1});
    ASSERT_TRUE(vc->launch(microapps::Decoration));
    // Any index other than 0 will do; it makes the reset of the selection visible, also for the
    // tab whose book has 33 entries before and after.
    vc->art.currentDeco = 5;
    vc->leftMenuItemFourTapped();  // the sub-panel
    vc->leftMenuItemFourTapped();  // the palette
    ASSERT_EQ(vc->currentApp, microapps::Palette);
    const NodePtr board = vc->art.temporaryDecoration.model;
    ASSERT_TRUE(board);
    // As a child of the camera the board keeps its place in the view, about half a metre ahead,
    // however the device moves.
    EXPECT_EQ(board->parent(), platform->cameraNode());
    expectNear(board->position(), {0.0f, 0.0f, -0.51f});
    EXPECT_TRUE(vc->mainButton->isHidden());

    tapTab(c.tab);
    EXPECT_EQ(status(), "Loading..") << "the book switches after the label has shown";
    // Still the old book, because the queue has not run yet.
    EXPECT_EQ(vc->art.decorationBook.size(), 33u);
    drain();
    runFrames(1);

    EXPECT_EQ(vc->art.decorationBook.size(), c.entries);
    EXPECT_EQ(vc->art.currentDeco, 0);
    EXPECT_EQ(vc->art.decorationBook.front().name, c.firstName);
    EXPECT_EQ(vc->currentApp, microapps::Decoration);
    EXPECT_FALSE(board->isInScene()) << "the board is put away";
    EXPECT_FALSE(vc->mainButton->isHidden());
    EXPECT_FALSE(vc->assistantEditorOpen);
    EXPECT_EQ(status(), c.title);
    EXPECT_EQ(sounds().playedNames().back(), "UISound - Medium Tap");
}

INSTANTIATE_TEST_SUITE_P(Tabs, PaletteTabTest,
                         ::testing::Values(TabCase{"Top Left", 21, "Plants", "Agave"},
                                           TabCase{"Top Right", 14, "Landscape", "Large Dish"},
                                           TabCase{"Bottom Left", 7, "Items", "Alien Blaster"},
                                           TabCase{"Bottom Right", 33, "S4", "S4"}),
                         [](const auto& param) {
                             // Test names may hold only letters, digits and underscores, so "Top
                             // Left" becomes "TopLeft".
                             std::string name = param.param.tab;
                             std::erase(name, ' ');
                             return name;
                         });

// Starts from the seven-entry items book, so a return to 33 can only come from a real reload.
TEST_F(DecorationsTest, ThePaletteResetsToTheDefaultBookWhateverWasLoaded) {
    look({0, 0, 0}, {0, 0, -1});
    ASSERT_TRUE(vc->launch(microapps::Decoration));
    // A temporary object is enough here: the loaded book lives in the controller's art state,
    // where the next temporary finds it again.
    Decorations(*vc).loadItemsBook();
    ASSERT_EQ(vc->art.decorationBook.size(), 7u);
    Decorations(*vc).launchPalette();
    tapTab("Bottom Right");
    drain();
    EXPECT_EQ(vc->art.decorationBook.size(), 33u);
    EXPECT_EQ(vc->currentApp, microapps::Decoration);
    EXPECT_EQ(vc->lastApp, microapps::Palette) << "left through the palette's exit";
}

TEST_F(DecorationsTest, APieceIsPlacedOnlyWhereItsRuleAllowsAndUndoTakesTheNewest) {
    ASSERT_TRUE(vc->launch(microapps::Decoration));
    vc->art.currentDeco = 2;  // "Alien": floors only
    lookAtWall();
    place();
    EXPECT_TRUE(vc->art.decosInScene.empty()) << "faded over a wall: nothing is placed, and nothing is said";
    EXPECT_TRUE(vc->rightMenuItemFour->isHidden());

    lookAtFloor();
    // The expected spot is read before placing, from the same centre of the view that the button
    // uses.
    const pointerContext floor = vc->planeContextAtCentre();
    ASSERT_TRUE(floor.hitPosition);
    place();
    // A second piece on the same spot is allowed, which gives undo two pieces to tell apart by
    // age.
    place();
    ASSERT_EQ(vc->art.decosInScene.size(), 2u);
    const NodePtr first = vc->art.decosInScene[0];
    const NodePtr second = vc->art.decosInScene[1];
    expectNear(first->worldPosition(), *floor.hitPosition, 1e-3f);
    expectNear(second->worldPosition(), first->worldPosition());
    EXPECT_NE(first, vc->art.decoPointer) << "a copy is placed, the preview goes on";
    EXPECT_EQ(first->parent(), platform->scene().rootNode());
    EXPECT_FALSE(vc->rightMenuItemFour->isHidden());
    // The preview is updated in each frame; had the preview itself been placed, these frames would
    // move or remove it.
    runFrames(2);
    EXPECT_TRUE(first->isInScene()) << "the next frame's preview leaves placed pieces alone";

    vc->rightMenuItemFourTapped();
    EXPECT_FALSE(second->isInScene());
    EXPECT_TRUE(first->isInScene());
    EXPECT_EQ(sounds().playedNames().back(), "UISound - Undo");
    EXPECT_FALSE(vc->rightMenuItemFour->isHidden());
    vc->rightMenuItemFourTapped();
    EXPECT_TRUE(vc->art.decosInScene.empty());
    EXPECT_TRUE(vc->rightMenuItemFour->isHidden());
    // Counted once the list is empty, so that another undo can be shown to stay silent.
    const auto soundsBefore = sounds().playedNames().size();
    vc->rightMenuItemFourTapped();
    EXPECT_EQ(sounds().playedNames().size(), soundsBefore) << "nothing left to undo";
}

TEST_F(DecorationsTest, AnEntryWithoutItsModelKeepsItsPlaceAndIsSkipped) {
    // Set up before the entries are added, as the message appears while the missing model is being
    // loaded.
    ScopedPlatformLogCapture log;
    Decorations decorations(*vc);
    // Emptied first, so the two entries below have the indexes 0 and 1.
    vc->art.decorationBook.clear();
    decorations.addDecoration("#Decor/Energy Barrel", "Energy Barrel", Surface::anySurface);
    decorations.addDecoration("#Decor/No Such Model", "Missing", Surface::anySurface);
    ASSERT_EQ(vc->art.decorationBook.size(), 2u);
    // The entry stays with a null model, so code that walks the book has to check the model before
    // using it.
    EXPECT_FALSE(vc->art.decorationBook[1].model);
    EXPECT_TRUE(log.contains("#Decor/No Such Model")) << "a log line names the file";

    lookAtCeiling();
    ASSERT_TRUE(vc->launch(microapps::Decoration));
    runFrames(1);
    const NodePtr barrel = vc->art.decorationBook[0].model;
    EXPECT_TRUE(barrel->isInScene());
    vc->rightButtonTapped();
    // The label still names the entry, so stepping onto it is visible although nothing is shown.
    EXPECT_EQ(status(), "Missing");
    runFrames(1);
    EXPECT_FALSE(barrel->isInScene()) << "the last entry's preview is put away";
    place();
    EXPECT_TRUE(vc->art.decosInScene.empty()) << "no preview shows, so none is copied";
}

TEST_F(DecorationsTest, ASizedEntryStartsAtItsSizeAndNeverMirrors) {
    // The size becomes the starting scale, and the limits follow from it: ten times 0.05 is 0.5
    // and a tenth is 0.005.
    Decorations(*vc).addDecoration("#Decor/Wooden Crate", "Small Crate", Surface::anySurface, 0.05);
    // Refers into the book's vector, so it holds only while no entry is added and the book is not
    // reloaded.
    Decoration& entry = vc->art.decorationBook.back();
    EXPECT_DOUBLE_EQ(entry.scale, 0.05);
    EXPECT_DOUBLE_EQ(entry.maxScale, 0.5);
    EXPECT_DOUBLE_EQ(entry.minScale, 0.005);
    ASSERT_TRUE(entry.model);
    expectNear(entry.model->scale(), Vector3(0.05f));

    vc->art.currentDeco = static_cast<std::int64_t>(vc->art.decorationBook.size() - 1);
    look({0, 0, 0}, {0, 0, -1});
    ASSERT_TRUE(vc->launch(microapps::Decoration));
    pinchAtCentre(0.2f);
    // The pinch takes off 0.03 in all. It stops at 0.02, above the minimum of 0.005, since one
    // more step would reach zero or less and a negative scale would turn the model inside out.
    EXPECT_NEAR(entry.scale, 0.02, 1e-9) << "a step that would reach zero or below is not taken";
    EXPECT_GT(entry.model->scale().x, 0.0f);
}

TEST_F(DecorationsTest, PinchAndPanWorkOnThePreview) {
    look({0, 0, 0}, {0, 0, -1});
    ASSERT_TRUE(vc->launch(microapps::Decoration));
    runFrames(1);
    Decoration& entry = vc->art.decorationBook[0];
    pinchAtCentre(2.0f);
    EXPECT_GT(entry.scale, 1.0);
    // The entry's scale and its node must agree on all three axes, otherwise the preview would not
    // show the size on record.
    expectNear(entry.model->scale(), Vector3(static_cast<float>(entry.scale)));
    EXPECT_FALSE(vc->mainButton->isHidden()) << "the chrome is back after the pinch";

    ScriptedGesture pan;
    pan.drag(90.0f);
    vc->pan(pan);
    // A drag of 90 to the right or left is read as degrees with the sign reversed: 90 gives a
    // quarter turn of minus pi/2 about the vertical axis.
    EXPECT_NEAR(entry.model->eulerAngles().y, -std::numbers::pi_v<float> / 2.0f, 1e-5f);
}

}  // namespace
}  // namespace vantiro::testing
