// Interface sounds, the selection haptic and the button emphasis.
#include "ControllerFixture.h"

namespace vantiro::testing {
namespace {

using FeedbackTest = ControllerFixture;

TEST_F(FeedbackTest, BatterySaverSilencesHapticsButNotSounds) {
    startUp();
    // Both recorders are emptied after start-up, so the counts cover only what follows.
    haptics().clear();
    sounds().clear();
    vc->batterySaverMode = true;
    vc->selectionHaptic();
    vc->playUISound("UISound - Soft Tap");
    // Leaving by the exit button gives a haptic when battery saver is off, so the 0 covers the
    // buttons' path as well as the direct call. The single name played shows that neither move
    // adds a sound.
    vc->launch(microapps::Art);
    vc->exitButtonTapped();
    EXPECT_EQ(haptics().selectionCount(), 0u);
    EXPECT_EQ(sounds().playedNames(), std::vector<std::string>{"UISound - Soft Tap"});
    EXPECT_EQ(sounds().requests()[0].extension, "mp3");

    vc->batterySaverMode = false;
    vc->selectionHaptic();
    EXPECT_EQ(haptics().selectionCount(), 1u);
}

TEST_F(FeedbackTest, AMissingSoundLeavesThePlayerAsItWas) {
    startUp();
    sounds().setMissing("UISound - Nowhere");
    vc->playUISound("UISound - Undo");
    vc->playUISound("UISound - Nowhere");
    // A sound that cannot be found does not replace the player, so the field still names the last
    // one that could.
    EXPECT_EQ(vc->uiSoundPlayer, "UISound - Undo");
    vc->playUISound("UISound - Reset");
    EXPECT_EQ(vc->uiSoundPlayer, "UISound - Reset");  // the newer sound replaces the older
}

TEST_F(FeedbackTest, HighlightAndFadeSetBordersAndAnimateAlpha) {
    startUp();
    UIButton& item = *vc->leftMenuItemTwo;
    vc->highlightUIButtonWithSelected(item);
    EXPECT_EQ(item.layer().borderWidth, 2.0f);
    EXPECT_EQ(item.layer().borderColor, Color::white());
    EXPECT_EQ(item.layer().cornerRadius, 25.0f);
    vc->unhighlightUIButtonWithSelected(item);
    EXPECT_EQ(item.layer().borderWidth, 0.0f);
    EXPECT_FALSE(item.layer().borderColor.has_value());
    EXPECT_EQ(item.layer().cornerRadius, 0.0f);

    vc->highlightUIButtonWithSelected(item);
    vc->fadeUIButtonWithSelected(item);
    EXPECT_EQ(item.layer().borderWidth, 0.0f);  // the border goes at once
    EXPECT_EQ(item.alpha(), 1.0f);
    // The alpha runs from 1.0 down to 0.4: at 0.1 s it is in between, and 0.3 s after the call it
    // has settled.
    runFor(0.1);
    EXPECT_GT(item.alpha(), 0.4f);
    EXPECT_LT(item.alpha(), 1.0f);
    runFor(0.2);
    EXPECT_FLOAT_EQ(item.alpha(), 0.4f);

    vc->unfadeUIButtonWithSelected(item);
    EXPECT_EQ(item.layer().borderWidth, 2.0f);
    // One frame is enough on the way back, unlike the fade, which is still under way at 0.1 s.
    runFrames(1);
    EXPECT_FLOAT_EQ(item.alpha(), 1.0f);
}

TEST_F(FeedbackTest, TheRecordingPairMarksTheMainButtonRed) {
    startUp();
    vc->unfadeRecordingButton();
    // The recording border is 4 wide and red, against 2 and white for a highlighted item; the
    // corner radius of 25 is the same.
    EXPECT_EQ(vc->mainButton->layer().borderWidth, 4.0f);
    EXPECT_EQ(vc->mainButton->layer().borderColor, Color::red());
    EXPECT_EQ(vc->mainButton->layer().cornerRadius, 25.0f);
    runFrames(1);
    EXPECT_FLOAT_EQ(vc->mainButton->alpha(), 1.0f);

    vc->fadeRecordingButton();
    EXPECT_EQ(vc->mainButton->layer().borderWidth, 0.0f);
    runFor(0.3);
    EXPECT_FLOAT_EQ(vc->mainButton->alpha(), 0.4f);
}

}  // namespace
}  // namespace vantiro::testing
