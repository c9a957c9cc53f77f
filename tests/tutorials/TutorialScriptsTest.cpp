// The tutorials of the modes: each starts on the first entry, its first step
// names it, tapping through completes it and stores its flag, and the modes
// it leaves come back as their entries make them. The steps that change
// more than the tip are checked where they act.
#include "ControllerFixture.h"
#include "TapThrough.h"

#include "settings/SettingsMenu.h"
#include "tutorials/Tutorials.h"

namespace vantiro::testing {
namespace {

// Runs the modes' tutorials through real entries and taps. Entering a mode whose flag is clear
// starts its tutorial; taps use up the steps, and a tutorial run to its end leaves its flag
// stored, so the next entry is plain. SetUp starts the app once per test, so the rows of the table
// share one controller and its stored flags, and a further startUp acts as a restart. The other
// tests follow the steps that touch buttons, labels or scene nodes.
class TutorialScriptsTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        startUp();
    }
    std::optional<std::string> tip() const { return vc->tutorialButton->title(ControlState::normal); }
};

// One row of the table: the mode to enter, what must be on show at once, and where the tutorial
// leaves the user. endsIn differs from mode only for Settings, whose last step closes the menu to
// Home.
struct ModeTutorial {
    microapps mode;
    const char* tutName;
    const char* firstTip;
    const char* flagKey;
    int taps;  // to the end, from the first step on show
    microapps endsIn;
};

TEST_F(TutorialScriptsTest, EachModesTutorialRunsOnceFromItsFirstEntry) {
    const ModeTutorial cases[] = {
        {microapps::Art, "Art", "Welcome to your art supplies!", "artTutComplete", 4, microapps::Art},
        {microapps::Brush, "Brush", "Pinch to scale!", "brushTutComplete", 2, microapps::Brush},
        {microapps::Sticker, "Stickers", "Pinch to scale!", "stickerTutComplete", 2, microapps::Sticker},
        {microapps::Decoration, "Decoration", "Pinch to scale!", "decorationTutComplete", 2, microapps::Decoration},
        {microapps::Settings, "Settings", "Welcome to the Settings Menu!", "settingsTutComplete", 5, microapps::Home},
        {microapps::AdvancedSettings, "Advanced Settings", "Welcome to the Advanced Settings menu!",
         "advancedSettingsTutComplete", 2, microapps::AdvancedSettings},
        {microapps::Predict, "PlantID", "PlantID allows you to identify plants!", "predictTutComplete", 3,
         microapps::Predict},
        {microapps::Cinematic, "Cinematic", "Welcome to Cinematic Mode!", "cinematicTutComplete", 3,
         microapps::Cinematic},
        {microapps::Ruler, "Ruler", "Welcome to the 3D Ruler!", "rulerTutComplete", 4, microapps::Ruler},
    };
    // The rows run one after the other on the same controller, so launchHome gives each the same
    // starting mode, and the trace puts the tutorial's name into a failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tutName);
        vc->launchHome();
        ASSERT_TRUE(vc->launch(c.mode));
        EXPECT_EQ(vc->tutorials.tutName, c.tutName);
        EXPECT_EQ(tip(), c.firstTip);
        EXPECT_FALSE(vc->tutorialButton->isHidden());
        // The largest expected count is 5 and tapThrough gives up at 10, so a tutorial that gets
        // stuck returns 10 and fails here instead of looping for ever.
        EXPECT_EQ(tapThrough(*vc), c.taps);
        EXPECT_EQ(vc->currentApp, c.endsIn);
        EXPECT_TRUE(vc->tutorialButton->isHidden());
        EXPECT_TRUE(platform->defaults().boolForKey(c.flagKey));

        vc->launchHome();
        ASSERT_TRUE(vc->launch(c.mode));
        EXPECT_TRUE(vc->tutorials.tutName.empty()) << "not a second time";
    }
}

TEST_F(TutorialScriptsTest, ArtAndPlantIDCountAsDoneOnceBegun) {
    ASSERT_TRUE(vc->launch(microapps::Art));
    EXPECT_TRUE(vc->exitButton->isHidden());
    EXPECT_TRUE(vc->statusLabel->isHidden());
    vc->tutorialButtonTapped();
    EXPECT_FALSE(vc->rightButton->isHidden());
    EXPECT_FALSE(vc->rightButton->isEnabled()) << "shown, but not yet to be pressed";
    // Art is left after one tap and PlantID after none, so neither has reached its end. The flags
    // found after the restart were therefore stored at an early step.
    vc->launchHome();
    ASSERT_TRUE(vc->launch(microapps::Predict));
    vc->launchHome();

    startUp();
    EXPECT_TRUE(vc->tutorials.artTutComplete);
    EXPECT_TRUE(vc->tutorials.predictTutComplete);
    // The right button was disabled when Art's tutorial was abandoned; after a restart it has to
    // be usable again.
    EXPECT_TRUE(vc->rightButton->isEnabled());
}

TEST_F(TutorialScriptsTest, TheSettingsTutorialEndsWithTheTapItsLastTipAsksFor) {
    ASSERT_TRUE(vc->launch(microapps::Settings));
    EXPECT_TRUE(vc->exitButton->isHidden());
    // The left button is disabled at the first step and has to be enabled again by the time the
    // closing tip is up.
    EXPECT_FALSE(vc->leftButton->isEnabled());
    vc->rightMenuItemTwoTapped();  // the item the steps point at also advances
    EXPECT_EQ(tip(), "If things get weird, press the Reset Button!");
    EXPECT_FALSE(vc->rightMenuItemFour->isHidden());
    EXPECT_EQ(vc->rightMenuItemFour->layer().borderWidth, 2.0f);
    // The menu item has already brought settings2/7; three more taps go through 3/7 and 4/7 to
    // 6/7, because 5/7 is skipped outside a virtual world.
    for (int step = 0; step < 3; ++step) vc->tutorialButtonTapped();
    EXPECT_EQ(tip(), "Tap anywhere to close the Settings Menu!");
    EXPECT_TRUE(vc->leftButton->isEnabled());

    // The fifth advance comes from the menu's own tap handler and not from the banner; it
    // completes the tutorial and leads Home in one go.
    SettingsMenu(*vc).tap();  // the tap the tip asks for
    EXPECT_EQ(vc->currentApp, microapps::Home);
    EXPECT_TRUE(vc->tutorials.settingsTutComplete);
    EXPECT_TRUE(vc->tutorials.tutName.empty());
}

TEST_F(TutorialScriptsTest, TheRulerTutorialShowsAModelThenThePointerAndBlinksItsMenuItem) {
    ASSERT_TRUE(vc->launch(microapps::Ruler));
    EXPECT_TRUE(vc->pointerDisabled);
    // Holding this pointer lets the test ask the model for its parent after the ruler has swapped
    // it for another node.
    const NodePtr model = vc->ruler.currentRulerPointer;
    ASSERT_TRUE(model);
    EXPECT_EQ(model->parent(), platform->scene().rootNode());
    EXPECT_FLOAT_EQ(model->scale().x, 0.015f);

    vc->tutorialButtonTapped();  // ruler2/5: a red sphere replaces the model
    EXPECT_FALSE(vc->pointerDisabled);
    EXPECT_EQ(model->parent(), nullptr);
    ASSERT_TRUE(vc->ruler.currentRulerPointer->geometry());
    EXPECT_EQ(vc->ruler.currentRulerPointer->parent(), platform->scene().rootNode());

    vc->tutorialButtonTapped();  // ruler3/5
    EXPECT_FALSE(vc->mainButton->isHidden());
    vc->closeAssistantEditor();
    vc->leftMenuItemFourTapped();  // ruler4/5, through the fourth left item
    EXPECT_EQ(tip(), "Switch between inches/centimeters or take photos!");
    // At 0.3 s the blink is in its dimmed half and at 0.9 s in its lit half. The step after it has
    // to set both alpha and border back, or the item would keep the look of whichever half came
    // last.
    runFor(0.3);
    EXPECT_NEAR(vc->leftMenuItemFour->alpha(), 0.4f, 1e-5f) << "the fourth left item blinks";
    runFor(0.6);
    EXPECT_NEAR(vc->leftMenuItemFour->alpha(), 1.0f, 1e-5f);

    vc->tutorialButtonTapped();  // ruler5/5
    EXPECT_EQ(vc->leftMenuItemFour->alpha(), 1.0f);
    EXPECT_EQ(vc->leftMenuItemFour->layer().borderWidth, 0.0f);
    EXPECT_TRUE(vc->tutorials.rulerTutComplete);
    vc->tutorialButtonTapped();
    EXPECT_TRUE(vc->tutorials.tutName.empty()) << "outside its tutorial the ruler's banner advances nothing";
}

TEST_F(TutorialScriptsTest, TheRulerTutorialAgainListsOnlyThePointerInTheScene) {
    // A ruler used before its tutorial runs (again, after a reset of the
    // tutorials): the pointer of that visit is swapped out by the steps.
    vc->tutorials.rulerTutComplete = true;
    // With the flag set, this entry runs no tutorial and leaves an ordinary pointer behind, the
    // single node in rulerNodes.
    ASSERT_TRUE(vc->launch(microapps::Ruler));
    runFrames(2);
    const NodePtr earlier = vc->ruler.currentRulerPointer;
    ASSERT_EQ(vc->ruler.rulerNodes.size(), 1u);
    ASSERT_EQ(vc->ruler.rulerNodes.front().get(), earlier.get());
    vc->exitButtonTapped();
    // Clearing the field is enough for the next entry to start the tutorial again; no restart is
    // needed.
    vc->tutorials.rulerTutComplete = false;

    ASSERT_TRUE(vc->launch(microapps::Ruler));
    runFrames(2);
    vc->tutorialButtonTapped();  // ruler2/5: the red sphere becomes the pointer
    runFrames(2);
    // The pointer must really have changed, or the list check would prove nothing. A size of 1
    // then means the old node went out of the list as the new one came in; 2 would mean both are
    // listed.
    ASSERT_NE(vc->ruler.currentRulerPointer, earlier);
    ASSERT_EQ(vc->ruler.rulerNodes.size(), 1u) << "the earlier pointer stays listed out of the scene";
    EXPECT_EQ(vc->ruler.rulerNodes.front().get(), vc->ruler.currentRulerPointer.get());
    EXPECT_TRUE(vc->ruler.rulerNodes.front()->isInScene());
}

TEST_F(TutorialScriptsTest, AdvancedSettingsInAVirtualWorldAsksToLookUp) {
    // Set before the launch, because the entry decides from it whether to show the extra tip.
    vc->vr.vrMode = true;
    ASSERT_TRUE(vc->launch(microapps::AdvancedSettings));
    EXPECT_EQ(vc->tipsLabel->text(), "Look Up!");
    EXPECT_FALSE(vc->tipsLabel->isHidden());
    vc->tutorialButtonTapped();
    EXPECT_TRUE(vc->tipsLabel->isHidden());
    // The second tap ends the tutorial, in line with the 2 taps its row in the table expects, and
    // leaves the mode's name in the status label.
    vc->tutorialButtonTapped();
    EXPECT_EQ(vc->statusLabel->text(), "Advanced Settings");
    EXPECT_TRUE(vc->tutorials.advancedSettingsTutComplete);
}

}  // namespace
}  // namespace vantiro::testing
