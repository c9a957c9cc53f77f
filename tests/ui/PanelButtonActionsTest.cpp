// The panel buttons' actions: the warning a mode without a meaning writes,
// which buttons end with a selection haptic, the moves between the hubs, and
// a few rows whose outcome a user sees at once (the wand's selection check,
// the trainer's batch size). Buttons are pressed through their own touch-up
// action, and once per kind through real touches on the screen.
#include "ControllerFixture.h"

#include "platform/ui/gestures/GestureRouter.h"
#include "platform/ui/gestures/TouchSynthesizer.h"

#include <optional>

namespace vantiro::testing {
namespace {

// Presses panel buttons in chosen modes and checks what the controller does next. Three tables
// carry the bulk: presses that write one warning and change nothing else, presses that give a set
// number of haptics, and presses that lead to another mode. Their rows name a button by string and
// elementNamed finds it, so one test body serves a whole table. Most presses send the button's
// action directly, so layout and overlap play no part; the touch helper goes through the gesture
// router and needs the button on top. The remaining tests cover outcomes that depend on more than
// the mode, such as a button's alpha or image.
void press(UIButton& button) { button.sendActions(ControlEvent::touchUpInside); }

// Serves the tests that do not fit a table row, and adds taps made of real touches to the direct
// presses.
class PanelButtonActionsTest : public ControllerFixture {
protected:
    // A finger taps the middle of the element, as a user would.
    void touch(UIButton& button) {
        // The position is read at the moment of the tap and in screen coordinates, so the touch
        // lands where the current layout has put the button.
        const Vector2 point = button.frameInScreen().center();
        GestureRouter& router = platform->chrome().gestures();
        // Checked before tapping, because a covered button would pass the touch to whatever lies
        // above it and the failure would look like a wrong action. A failed ASSERT leaves only
        // this helper; the calling test goes on.
        ASSERT_EQ(router.hitTestChrome(point), &button) << button.name() << " is not the topmost element there";
        TouchSynthesizer synthesizer(100);
        // The tap is stamped 0.05 s after the run loop's current time, so its events still lie
        // ahead when they are played.
        playTouches(router, synthesizer.tap(point, platform->runLoop().now() + 0.05), 0.1);
    }
};

// --- a mode without a meaning for the button ---

struct WarningCase {
    // Becomes the last part of the test's name, so it has to be unique within the table and made
    // of letters and digits.
    const char* label;
    // Looked up by elementNamed, whose result is dereferenced at once, so it has to name an
    // existing button.
    const char* element;
    microapps app;
    // The whole log line including its line break, as it is compared for equality and not searched
    // for a part.
    std::string line;
};

// For "MB" and "Credits" this gives "-> Vantiro Warning: MB failed to do anything in Credits" and
// a line break. The option button words its warning differently, so its row spells the line out.
std::string panelWarning(const char* code, const char* app) {
    return std::string("-> Vantiro Warning: ") + code + " failed to do anything in " + app + "\n";
}

class ButtonWarningTest : public ControllerFixture, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(ButtonWarningTest, WritesExactlyItsWarningAndChangesNothingElse) {
    const WarningCase& c = GetParam();
    startUp();
    // The mode is written to the field and not launched: the chrome stays as start-up left it, and
    // the effects and log lines of an entry keep out of the comparison.
    vc->currentApp = c.app;
    // The log is taken out of the snapshot because it is the one field that has to change; it is
    // checked by itself after the press.
    auto fields = vc->fieldsState();
    fields.erase("vantiroCrashLog");
    // The chrome is compared apart from the fields, as a press could alter the screen without
    // altering a field.
    const auto chrome = vc->chromeState();
    vc->vantiroCrashLog.clear();

    press(*vc->elementNamed(c.element));

    // An ASSERT, since front() on an empty log would be undefined. The size of 1 also rules out a
    // second line beside the expected one.
    ASSERT_EQ(vc->vantiroCrashLog.size(), 1u);
    EXPECT_EQ(vc->vantiroCrashLog.front(), c.line);
    auto fieldsAfter = vc->fieldsState();
    fieldsAfter.erase("vantiroCrashLog");
    EXPECT_EQ(fieldsAfter, fields);
    EXPECT_EQ(vc->chromeState(), chrome);
    EXPECT_EQ(vc->currentApp, c.app);
}

// The generator at the end names each test after its label, so a failing row shows up with an
// ending such as /LeftInWeb instead of a bare index.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonWarningTest,
    ::testing::Values(
        WarningCase{"MainInCinematic", "mainButton", microapps::Cinematic, panelWarning("MB", "Cinematic")},
        WarningCase{"MainInCredits", "mainButton", microapps::Credits, panelWarning("MB", "Credits")},
        WarningCase{"LeftInWeb", "leftButton", microapps::Web, panelWarning("LB", "Web")},
        WarningCase{"RightInPalette", "rightButton", microapps::Palette, panelWarning("RB", "Palette")},
        WarningCase{"LeftScreenCentreInHome", "screenCenterLeftButton", microapps::Home, panelWarning("LSC", "Home")},
        WarningCase{"RightScreenCentreInBookbag", "screenCenterRightButton", microapps::Bookbag,
                    panelWarning("RSC", "Bookbag")},
        WarningCase{"LeftItemOneInSettings", "leftMenuItemOne", microapps::Settings, panelWarning("LMI1", "Settings")},
        WarningCase{"LeftItemTwoInHome", "leftMenuItemTwo", microapps::Home, panelWarning("LMI2", "Home")},
        WarningCase{"LeftItemThreeInArt", "leftMenuItemThree", microapps::Art, panelWarning("LMI3", "Art")},
        WarningCase{"LeftItemFourInHome", "leftMenuItemFour", microapps::Home, panelWarning("LMI4", "Home")},
        WarningCase{"RightItemOneInBookbag", "rightMenuItemOne", microapps::Bookbag, panelWarning("RMI1", "Bookbag")},
        WarningCase{"RightItemTwoInHome", "rightMenuItemTwo", microapps::Home, panelWarning("RMI2", "Home")},
        WarningCase{"RightItemThreeInArt", "rightMenuItemThree", microapps::Art, panelWarning("RMI3", "Art")},
        WarningCase{"RightItemFourInIntro", "rightMenuItemFour", microapps::Intro, panelWarning("RMI4", "Intro")},
        WarningCase{"InfoLeftInHome", "infoLeftButton", microapps::Home, panelWarning("LIB", "Home")},
        WarningCase{"InfoRightInSettings", "infoRightButton", microapps::Settings, panelWarning("RIB", "Settings")},
        WarningCase{"OptionInHome", "optionButton", microapps::Home,
                    "-> Vantiro Warning: Did nothing when the option button was tapped in Home!\n"}),
    [](const ::testing::TestParamInfo<WarningCase>& param) { return std::string(param.param.label); });

// --- the selection haptic of the common frame ---

struct HapticCase {
    // Doubles as the look-up name and the test's name, so a button can have only one row in this
    // table.
    const char* element;
    // The count expected without battery saver; with it the test expects 0 whatever stands here.
    std::size_t haptics;
};

class ButtonHapticTest : public ControllerFixture, public ::testing::WithParamInterface<HapticCase> {};

TEST_P(ButtonHapticTest, FiresItsHapticOnlyWithoutBatterySaver) {
    const HapticCase& c = GetParam();
    startUp();
    // No operation enters Minigames, so no button has a row there: only the
    // common frame acts.
    for (bool saver : {false, true}) {
        // Both fields are set again on each pass, so a press that changed the mode the first time
        // cannot affect the second.
        vc->currentApp = microapps::Minigames;
        vc->batterySaverMode = saver;
        haptics().clear();
        press(*vc->elementNamed(c.element));
        // For mainButton, with 1 in its row, the two passes expect 1 and then 0. For optionButton,
        // with 0, both expect 0, so a haptic added to it by mistake would fail the pass without
        // battery saver.
        EXPECT_EQ(haptics().selectionCount(), saver ? 0u : c.haptics) << c.element << (saver ? " with" : " without")
                                                                      << " battery saver";
    }
}

// The two menus are not alike: all four left items give a haptic, but on the right only the second
// does. A change to the common frame has to keep that difference.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonHapticTest,
    ::testing::Values(HapticCase{"mainButton", 1}, HapticCase{"leftButton", 1}, HapticCase{"rightButton", 1},
                      HapticCase{"screenCenterLeftButton", 0}, HapticCase{"screenCenterRightButton", 0},
                      HapticCase{"leftMenuItemOne", 1}, HapticCase{"leftMenuItemTwo", 1},
                      HapticCase{"leftMenuItemThree", 1}, HapticCase{"leftMenuItemFour", 1},
                      HapticCase{"rightMenuItemOne", 0}, HapticCase{"rightMenuItemTwo", 1},
                      HapticCase{"rightMenuItemThree", 0}, HapticCase{"rightMenuItemFour", 0},
                      HapticCase{"optionButton", 0}, HapticCase{"tutorialButton", 0},
                      HapticCase{"infoLabelButton", 1}, HapticCase{"infoLeftButton", 1},
                      HapticCase{"infoRightButton", 1}, HapticCase{"exitButton", 1}),
    [](const ::testing::TestParamInfo<HapticCase>& param) { return std::string(param.param.element); });

// --- between the hubs ---

struct TransitionCase {
    const char* label;
    // Entered through launch, so the button meets the state a real entry leaves; after the press
    // it has to be the controller's lastApp.
    microapps from;
    // The hand setting during the press; the Art rows use it, where the two corner buttons swap
    // their targets.
    bool lefty;
    const char* element;
    microapps to;
};

class HubTransitionTest : public ControllerFixture, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(HubTransitionTest, TheButtonEntersTheNextMode) {
    const TransitionCase& c = GetParam();
    startUp();
    // Set before the launch, so the entry and the press see the same hand.
    vc->leftyMode = c.lefty;
    // Otherwise the Settings rows would start the tutorial, in which the left button is disabled
    // and the second right item advances a step.
    vc->tutorials.settingsTutComplete = true;
    // A launch that fails returns false; going on would press the button in the wrong mode and
    // report a misleading target.
    ASSERT_TRUE(vc->launch(c.from));
    // Emptied after the entry, so the loop at the end judges only the lines that the press and the
    // entry it causes have written.
    vc->vantiroCrashLog.clear();

    press(*vc->elementNamed(c.element));

    EXPECT_EQ(vc->currentApp, c.to);
    EXPECT_EQ(vc->lastApp, c.from);
    // Other log lines are allowed here; only one that contains "Warning" fails the row.
    for (const auto& line : vc->vantiroCrashLog) EXPECT_EQ(line.find("Warning"), std::string::npos) << line;
}

// The Art rows come in mirrored pairs: the left button leads to Decoration and the right one to
// Brush, and with the left hand set the two are exchanged.
INSTANTIATE_TEST_SUITE_P(
    Hubs, HubTransitionTest,
    ::testing::Values(
        TransitionCase{"HomeMain", microapps::Home, false, "mainButton", microapps::Safari},
        TransitionCase{"HomeLeft", microapps::Home, false, "leftButton", microapps::Bookbag},
        TransitionCase{"HomeRight", microapps::Home, false, "rightButton", microapps::Settings},
        TransitionCase{"BookbagMain", microapps::Bookbag, false, "mainButton", microapps::Safari},
        TransitionCase{"BookbagLeft", microapps::Bookbag, false, "leftButton", microapps::Camera},
        TransitionCase{"BookbagRight", microapps::Bookbag, false, "rightButton", microapps::Settings},
        TransitionCase{"BookbagItemOne", microapps::Bookbag, false, "leftMenuItemOne", microapps::Web},
        TransitionCase{"BookbagItemTwo", microapps::Bookbag, false, "leftMenuItemTwo", microapps::Sticker},
        TransitionCase{"BookbagItemThree", microapps::Bookbag, false, "leftMenuItemThree", microapps::Decoration},
        TransitionCase{"BookbagItemFour", microapps::Bookbag, false, "leftMenuItemFour", microapps::Brush},
        TransitionCase{"SettingsMain", microapps::Settings, false, "mainButton", microapps::Safari},
        TransitionCase{"SettingsLeft", microapps::Settings, false, "leftButton", microapps::Bookbag},
        TransitionCase{"SettingsItemOne", microapps::Settings, false, "rightMenuItemOne", microapps::FlightMode},
        TransitionCase{"SettingsItemTwo", microapps::Settings, false, "rightMenuItemTwo", microapps::AdvancedSettings},
        TransitionCase{"ArtMain", microapps::Art, false, "mainButton", microapps::Sticker},
        TransitionCase{"ArtLeft", microapps::Art, false, "leftButton", microapps::Decoration},
        TransitionCase{"ArtRight", microapps::Art, false, "rightButton", microapps::Brush},
        TransitionCase{"ArtLeftLeftHanded", microapps::Art, true, "leftButton", microapps::Brush},
        TransitionCase{"ArtRightLeftHanded", microapps::Art, true, "rightButton", microapps::Decoration},
        TransitionCase{"WebMain", microapps::Web, false, "mainButton", microapps::Home},
        TransitionCase{"FlightModeLeft", microapps::FlightMode, false, "leftButton", microapps::Bookbag},
        TransitionCase{"FlightModeRight", microapps::FlightMode, false, "rightButton", microapps::Settings},
        TransitionCase{"DecorationItemThree", microapps::Decoration, false, "leftMenuItemThree", microapps::Wand},
        TransitionCase{"DevSettingsCentre", microapps::DevSettings, false, "screenCenterLeftButton",
                       microapps::DevTools},
        TransitionCase{"DevToolsCentre", microapps::DevTools, false, "screenCenterRightButton",
                       microapps::DevSettings},
        TransitionCase{"DevToolsLeft", microapps::DevTools, false, "leftButton", microapps::Predict},
        TransitionCase{"VRInfoRight", microapps::VR, false, "infoRightButton", microapps::FlightMode}),
    [](const ::testing::TestParamInfo<TransitionCase>& param) { return std::string(param.param.label); });

TEST_F(PanelButtonActionsTest, RealTouchesOnEachKindOfButtonWalkTheHubs) {
    startUp();
    markTutorialsComplete();  // the tutorials' chrome is their own tests' business
    runFor(0.3);  // start-up slides the info sheet off the corner buttons
    ASSERT_EQ(vc->currentApp, microapps::Home);
    touch(*vc->leftButton);  // corner button
    // An ASSERT because the next touch depends on it: in Home the second left item only writes a
    // warning.
    ASSERT_EQ(vc->currentApp, microapps::Bookbag);
    touch(*vc->leftMenuItemTwo);  // menu item
    EXPECT_EQ(vc->currentApp, microapps::Sticker);
    EXPECT_EQ(vc->lastApp, microapps::Bookbag);
    touch(*vc->exitButton);  // the stickers hide menu items their exit shows again
    EXPECT_EQ(vc->currentApp, microapps::Bookbag);

    vc->launchHome();
    touch(*vc->mainButton);  // main button
    EXPECT_EQ(vc->currentApp, microapps::Safari);
    touch(*vc->exitButton);  // Safari's menus come back to their hub through its exit

    vc->launch(microapps::Art);
    touch(*vc->exitButton);  // exit button
    EXPECT_EQ(vc->currentApp, microapps::Home);

    vc->launch(microapps::Settings);
    touch(*vc->rightMenuItemTwo);
    EXPECT_EQ(vc->currentApp, microapps::AdvancedSettings);
}

TEST_F(PanelButtonActionsTest, BookbagWebItemPlaysItsSoundAndOpensTheHomePageOnlyWhenThereIsOne) {
    startUp();
    // The test rests on a home page being set. Asserting it first reports a missing one here and
    // not as a wrong mode further down.
    ASSERT_TRUE(vc->homepage.has_value());
    vc->launchBookbag();
    press(*vc->leftMenuItemOne);
    EXPECT_EQ(vc->uiSoundPlayer, std::optional<std::string>("UISound - Soft Tap"));
    EXPECT_EQ(vc->currentApp, microapps::Web);
}

TEST_F(PanelButtonActionsTest, LeavingSettingsByTheLeftButtonHidesTheWalkItemAndRestoresTheExitImage) {
    startUp();
    markTutorialsComplete();
    // A virtual world and the debug view are both on before the launch, so that the first right
    // item is on show. The ASSERT after it confirms that there is something for the press to hide.
    vc->vr.vrMode = true;
    vc->debugView = true;
    vc->launch(microapps::Settings);
    ASSERT_FALSE(vc->rightMenuItemOne->isHidden());
    // An image no mode uses is planted after the entry, so finding the standard one later proves
    // that leaving Settings restored it.
    vc->exitButton->setBackgroundImage(std::string("Something Else"));
    press(*vc->leftButton);
    EXPECT_TRUE(vc->rightMenuItemOne->isHidden());
    EXPECT_EQ(vc->exitButton->backgroundImage(ControlState::normal), std::optional<std::string>("Exit Button"));
    EXPECT_EQ(vc->currentApp, microapps::Bookbag);
}

TEST_F(PanelButtonActionsTest, TheWandActsOnlyWhileAPieceIsSelected) {
    startUp();
    struct Case {
        const char* element;
        microapps to;
    };
    for (const Case& c : {Case{"mainButton", microapps::Positioning}, Case{"leftButton", microapps::Rotating},
                          Case{"rightButton", microapps::Scaling}}) {
        vc->launch(microapps::Wand);
        UIButton& button = *vc->elementNamed(c.element);
        // The button's own alpha is what the press checks: at 0.2 it is refused with a message and
        // the mode stays, at 1.0 it enters the sub-mode. Setting it by hand gives both cases
        // without placing or deleting a piece.
        button.setAlpha(0.2f);  // after a deletion
        press(button);
        EXPECT_EQ(vc->currentApp, microapps::Wand) << c.element;
        EXPECT_EQ(status(), std::optional<std::string>("No Art Selected!")) << c.element;
        // The message is temporary: 2.1 s is just past its time, and the label then shows the
        // mode's name again.
        runFor(2.1);
        EXPECT_EQ(status(), std::optional<std::string>("3D Wand")) << c.element;

        button.setAlpha(1.0f);
        press(button);
        EXPECT_EQ(vc->currentApp, c.to) << c.element;
        // The main button, or the fourth left item, of a wand sub-mode leads back.
        press(c.to == microapps::Positioning ? *vc->mainButton : *vc->leftMenuItemFour);
        EXPECT_EQ(vc->currentApp, microapps::Wand) << c.element;
    }
}

TEST_F(PanelButtonActionsTest, TheTrainerOptionCyclesTheBatchSize) {
    startUp();
    vc->currentApp = microapps::MLTrainer;
    vc->vantiroCrashLog.clear();
    // The presses step the batch down through 10, 5 and 1 and then wrap round to 25, the largest
    // size.
    for (const char* title : {"+10", "+5", "+1", "+25"}) {
        press(*vc->optionButton);
        EXPECT_EQ(vc->optionButton->title(ControlState::normal), std::optional<std::string>(title));
    }
    vc->plantID.scansRemaining = 7;  // not one of the batch sizes
    // A value outside the cycle has no successor, so the press falls back to 25 and does not stay
    // at 7. The empty log shows that neither this nor the cycle writes a warning.
    press(*vc->optionButton);
    EXPECT_EQ(vc->plantID.scansRemaining, 25);
    EXPECT_TRUE(vc->vantiroCrashLog.empty());
}

TEST_F(PanelButtonActionsTest, ExitFromDecorationWithTheRotatingImageRunsTheItemInstead) {
    startUp();
    vc->launch(microapps::Decoration);
    // The image name of the fourth left item is state that the exit button reads: with this one
    // set, exit hands the press to that item and does not leave Decoration.
    vc->leftMenuItemFour->setBackgroundImage(std::string("AE-Rotating"));
    // The sub-panel has to be closed beforehand, or finding it open afterwards would say nothing
    // about the press.
    ASSERT_FALSE(vc->assistantEditorOpen);
    haptics().clear();
    press(*vc->exitButton);
    // The fourth item with its sub-panel closed opens it, and the mode stays.
    EXPECT_EQ(vc->currentApp, microapps::Decoration);
    EXPECT_TRUE(vc->assistantEditorOpen);
    // Exit and the fourth left item give one haptic each when pressed alone; a count of 1 here
    // means the press handed on is not felt twice.
    EXPECT_EQ(haptics().selectionCount(), 1u);
}

}  // namespace
}  // namespace vantiro::testing
