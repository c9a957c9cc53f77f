// Taps played as real touches on the AR view: the hubs summon the shortcut
// cursor under the finger, the cursor's buttons launch their modes and take
// the cursor away, a tap on the cursor itself leaves exactly one cursor, and
// the modes without a tap meaning only write the warning.
#include "PointerFixture.h"

#include <functional>

namespace vantiro::testing {
namespace {

// Unlike ShortcutCursorTest, this fixture starts nothing by itself, so each test calls
// startTracking, and look where the view matters, before it taps.
class HomeTapTest : public PointerFixture {};

TEST_F(HomeTapTest, ATapOnEmptySpaceSpawnsTheCursorAtTheFeaturePointUnderTheFinger) {
    startTracking();
    look({0.0f, 0.0f, 0.0f}, {0.3f, kFloorY, -1.8f});
    const Vector2 point{150.0f, 470.0f};
    // The expected point is read before the tap, while the scene holds no cursor yet.
    const auto feature = featurePointUnder(point);
    ASSERT_TRUE(feature) << "the floor under the finger has feature points";
    // Sounds played during set-up are dropped, so the list compared below holds just what the tap
    // played.
    sounds().clear();

    tapAt(point);

    ASSERT_EQ(vc->pointer.cursorsInScene.size(), 1u);
    expectNear(vc->pointer.cursorsInScene.back()->worldPosition(), *feature);
    EXPECT_EQ(cursorsInSceneGraph(), 1);
    EXPECT_EQ(sounds().playedNames(), std::vector<std::string>{"UISound - 6DOF Cursor"});
    EXPECT_EQ(vc->currentApp, microapps::Home);
}

TEST_F(HomeTapTest, ASecondTapMovesTheOneCursorToTheNewPlace) {
    startTracking();
    look({0.0f, 0.0f, 0.0f}, {0.0f, kFloorY, -1.8f});
    tapAt({120.0f, 450.0f});
    ASSERT_EQ(vc->pointer.cursorsInScene.size(), 1u);
    // The node is kept in hand so that it can still be asked about the scene after the second tap
    // has replaced it in the list.
    const NodePtr first = vc->pointer.cursorsInScene.back();

    // The second point lies 160 to the right of the first and 70 higher, so the two taps have
    // different places to find.
    const Vector2 second{280.0f, 380.0f};
    const auto feature = featurePointUnder(second);
    ASSERT_TRUE(feature);
    tapAt(second);

    ASSERT_EQ(vc->pointer.cursorsInScene.size(), 1u);
    EXPECT_NE(vc->pointer.cursorsInScene.back(), first);
    EXPECT_FALSE(first->isInScene()) << "the replaced cursor leaves the scene";
    expectNear(vc->pointer.cursorsInScene.back()->worldPosition(), *feature);
    EXPECT_EQ(cursorsInSceneGraph(), 1);
}

// Under a featureless ceiling the cursor goes to the world origin, and from
// there the proximity rule pulls it away from a camera standing on it.
struct NoFeatureCase {
    // Becomes the end of the test's name through the lambda in the instantiation, so it must be
    // unique and made of letters, digits or underscores, as GoogleTest demands.
    const char* label;
    Vector3 eye;
    // Picks the expected result: pulled out when the camera stands where the cursor would start,
    // untouched when it is a metre away.
    bool cameraOnTheOrigin;
};

class NoFeatureTapTest : public PointerFixture, public ::testing::WithParamInterface<NoFeatureCase> {};

TEST_P(NoFeatureTapTest, WithoutAFeaturePointTheCursorStartsAtTheOrigin) {
    const NoFeatureCase& c = GetParam();
    startTracking();
    // The gaze rises by 1 for each 0.3 forward, steep enough to end on the ceiling.
    look(c.eye, c.eye + Vector3(0.0f, 1.0f, -0.3f));
    // A precondition, not the result: if a feature point were found here, the tap would take the
    // ordinary path and the fallback to the origin would go untested.
    ASSERT_FALSE(featurePointUnder(centre())) << "the ceiling has no feature points";

    tapAt(centre());

    ASSERT_EQ(vc->pointer.cursorsInScene.size(), 1u);
    const Vector3 at = vc->pointer.cursorsInScene.back()->worldPosition();
    if (c.cameraOnTheOrigin) {
        // For the camera at the origin this is half the forward vector, about (0, 0.48, -0.14). It
        // matches the rule of half a metre ahead of the device only because the camera position is
        // zero here.
        const Vector3 expected = (forwardOf(camera()) + translationOf(camera())) * 0.5f;
        expectNear(at, expected);
    } else {
        // The camera is 1 m from the origin, beyond the proximity limit, so the cursor stays
        // exactly where it started.
        expectNear(at, Vector3(0.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(Ceiling, NoFeatureTapTest,
                         ::testing::Values(NoFeatureCase{"CameraAtTheOrigin", {0.0f, 0.0f, 0.0f}, true},
                                           NoFeatureCase{"CameraAMetreAway", {1.0f, 0.0f, 0.0f}, false}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST_F(HomeTapTest, ATapOnTheCursorItselfLeavesExactlyOneCursorUnderTheFinger) {
    startTracking();
    look({0.0f, 0.0f, 0.0f}, {0.0f, kFloorY, -1.8f});
    tapAt(centre());
    ASSERT_EQ(vc->pointer.cursorsInScene.size(), 1u);
    // Turning to the camera happens in a frame update, and the ring's place on screen depends on
    // it. Projecting the ring before this frame could aim the tap at an outdated spot.
    runFrames(1);  // the cursor turns to the camera
    const NodePtr cursor = vc->pointer.cursorsInScene.back();
    const NodePtr ring = cursor->childNodeWithName("Cursor Node", true);
    ASSERT_TRUE(ring) << "the cursor scene file holds the ring";

    const Vector2 onRing = screenPointOf(ring->worldPosition());
    // Proves that the ring is the nearest thing under the finger. Without this check the tap might
    // pass through to the floor, and the test would only repeat the one for empty space.
    const auto hits = platform->scene().hitTest(onRing, platform->viewport());
    ASSERT_FALSE(hits.empty());
    ASSERT_EQ(hits.front().node->name(), "Cursor Node");
    // Read while the old cursor still stands there, since the new one must land on the feature
    // point behind the ring and not on the ring itself.
    const auto feature = featurePointUnder(onRing);
    ASSERT_TRUE(feature);

    tapAt(onRing);

    ASSERT_EQ(vc->pointer.cursorsInScene.size(), 1u);
    EXPECT_EQ(cursorsInSceneGraph(), 1);
    // The count of one comes from a replacement: the tapped cursor goes and a new one stands in
    // the list.
    EXPECT_FALSE(cursor->isInScene());
    expectNear(vc->pointer.cursorsInScene.back()->worldPosition(), *feature);
}

struct ButtonCase {
    const char* button;
    microapps launches;
};

// The parameter gives the child's name, used to find what to tap, and the mode that must be
// current afterwards.
class CursorButtonTest : public PointerFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(CursorButtonTest, AButtonLaunchesItsModeAndTheCursorGoes) {
    const ButtonCase& c = GetParam();
    startTracking();
    look({0.0f, 0.0f, 0.0f}, {0.0f, kFloorY, -1.8f});
    tapAt(centre());
    ASSERT_EQ(vc->pointer.cursorsInScene.size(), 1u);
    // One frame lets the cursor face the camera, so that the button's projected position below is
    // where the tap will meet it.
    runFrames(1);
    // Both the cursor and the button are held here because the tap empties the list, and their
    // state is still examined after that.
    const NodePtr cursor = vc->pointer.cursorsInScene.back();
    const NodePtr button = cursor->childNodeWithName(c.button, false);
    ASSERT_TRUE(button);
    sounds().clear();

    tapAt(screenPointOf(button->worldPosition()));

    EXPECT_EQ(vc->currentApp, c.launches);
    // The launch starts from Home, so Home must be remembered as the mode before.
    EXPECT_EQ(vc->lastApp, microapps::Home);
    // Must be an ASSERT, since front() on an empty list is undefined. Only the first sound is
    // pinned, which leaves the launched mode free to play its own afterwards.
    ASSERT_FALSE(sounds().playedNames().empty());
    EXPECT_EQ(sounds().playedNames().front(), "UISound - Medium Tap");
    // A button empties the list completely, whereas a tap on empty space in Home leaves one new
    // cursor in it.
    EXPECT_TRUE(vc->pointer.cursorsInScene.empty());
    EXPECT_FALSE(cursor->isInScene());
    // Only the tapped button stayed visible as the cursor went.
    cursor->enumerateChildNodes([&](const NodePtr& node, bool&) {
        // Opacity is compared node by node, so the ring and the other buttons must each have been
        // faded themselves. Fading the cursor's root alone would not satisfy this.
        EXPECT_EQ(node->opacity(), node == button ? 1.0f : 0.0f) << node->name();
    });
}

INSTANTIATE_TEST_SUITE_P(Buttons, CursorButtonTest,
                         ::testing::Values(ButtonCase{"Top Button", microapps::Camera},
                                           ButtonCase{"Right Button", microapps::Art},
                                           ButtonCase{"Left Button", microapps::BackgroundMusic}),
                         [](const auto& param) {
                             std::string name = param.param.button;
                             // Keeps the text before the first space, so "Top Button" gives "Top".
                             // The full text would not do, because GoogleTest allows no spaces in
                             // a test name.
                             return name.substr(0, name.find(' '));
                         });

TEST_F(HomeTapTest, AnUnknownNamedNodeIsLoggedAndTheTapGoesOn) {
    startTracking();
    look({0.0f, 0.0f, 0.0f}, {0.0f, kFloorY, -1.8f});
    auto box = Node::make(Geometry::box(0.3f, 0.3f, 0.3f));
    box->setName("Teapot");
    platform->scene().rootNode()->addChildNode(box);
    // Camera position plus the forward vector is one metre straight ahead, which puts the box
    // under the centre of the view, where the tap goes.
    box->setWorldPosition(translationOf(camera()) + forwardOf(camera()));
    // Emptied so that front() below is the first line written by the tap. Only that line is
    // pinned, and others may follow it.
    vc->vantiroCrashLog.clear();

    tapAt(centre());

    ASSERT_FALSE(vc->vantiroCrashLog.empty());
    EXPECT_EQ(vc->vantiroCrashLog.front(), "-> Vantiro Gesture: Tapped a node named Teapot");
    EXPECT_EQ(vc->pointer.cursorsInScene.size(), 1u) << "an unhandled node tap still summons the cursor";
}

// Modes without a tap meaning write the warning and change nothing else.
class TapWarningTest : public PointerFixture, public ::testing::WithParamInterface<microapps> {};

TEST_P(TapWarningTest, WritesExactlyTheWarning) {
    startTracking();
    look({0.0f, 0.0f, 0.0f}, {0.0f, kFloorY, -1.8f});
    // The mode is set directly instead of through launch, so nothing that a launch does can mix
    // with the effects of the tap.
    vc->currentApp = GetParam();
    // Taken after the mode is set, so the later comparison also shows that the tap did not change
    // the mode. The log is removed from both snapshots because the warning is the one change
    // expected, and it is compared separately.
    auto fields = vc->fieldsState();
    fields.erase("vantiroCrashLog");
    const auto chrome = vc->chromeState();
    vc->vantiroCrashLog.clear();

    tapAt(centre());

    const std::string expected = "-> Vantiro Warning: Did nothing when the user tapped in " +
                                 std::string(ViewController::nameOf(GetParam())) + "!\n";
    // Comparing the whole list rules out a second line as well as a wrong one. The line break at
    // the end belongs to the message.
    EXPECT_EQ(vc->vantiroCrashLog, std::vector<std::string>{expected});
    auto after = vc->fieldsState();
    after.erase("vantiroCrashLog");
    EXPECT_EQ(after, fields);
    EXPECT_EQ(vc->chromeState(), chrome);
}

// nameOf supplies both the test's name and the mode's name inside the expected warning, so a mode
// added here needs a name that is also valid for GoogleTest.
INSTANTIATE_TEST_SUITE_P(Modes, TapWarningTest,
                         ::testing::Values(microapps::Intro, microapps::Positioning, microapps::Scaling,
                                           microapps::Rotating, microapps::Multiplayer, microapps::Cinematic,
                                           microapps::SaveLoad, microapps::Clock, microapps::DevSettings,
                                           microapps::MLTrainer),
                         [](const auto& param) { return std::string(ViewController::nameOf(param.param)); });

TEST_F(HomeTapTest, InWebATapDoesNothingAtAll) {
    startTracking();
    vc->currentApp = microapps::Web;
    // The same snapshot comparison as in TapWarningTest, but here even the warning must be absent.
    auto fields = vc->fieldsState();
    vc->vantiroCrashLog.clear();
    fields.erase("vantiroCrashLog");
    tapAt(centre());
    EXPECT_TRUE(vc->vantiroCrashLog.empty());
    auto after = vc->fieldsState();
    after.erase("vantiroCrashLog");
    EXPECT_EQ(after, fields);
}

// The other rows of the tap table: each mode's own reaction to a tap on empty space.
struct ModeTapCase {
    const char* label;
    // Runs after tracking has started and the camera is aimed, but before the log is cleared, so
    // lines written by a launch in it do not count against the tap.
    std::function<void(ViewController&)> prepare;
    // Runs after the tap and a further 0.3 seconds. An ASSERT that fails in here ends only this
    // function, and the test still goes on to look through the log.
    std::function<void(ViewController&)> check;
};

class ModeTapTest : public PointerFixture, public ::testing::WithParamInterface<ModeTapCase> {};

TEST_P(ModeTapTest, TheModeDoesItsOwnThing) {
    startTracking();
    look({0.0f, 0.0f, 0.0f}, {0.0f, kFloorY, -1.8f});
    GetParam().prepare(*vc);
    vc->vantiroCrashLog.clear();
    tapAt(centre());
    runFor(0.3);  // the info sheet's slide
    GetParam().check(*vc);
    // A mode with its own reaction must never also fall through to the "did nothing" warning.
    // Other log lines are allowed.
    for (const auto& line : vc->vantiroCrashLog) EXPECT_EQ(line.find("Warning"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ModeTapTest,
    ::testing::Values(
        ModeTapCase{"ArtLeavesForHome", [](ViewController& c) { c.launch(microapps::Art); },
                    [](ViewController& c) {
                        EXPECT_EQ(c.currentApp, microapps::Home);
                        EXPECT_TRUE(c.pointer.cursorsInScene.empty()) << "leaving is all the tap does";
                    }},
        ModeTapCase{"SettingsHidesItsFirstItemAndLeaves", [](ViewController& c) { c.launch(microapps::Settings); },
                    [](ViewController& c) {
                        EXPECT_EQ(c.currentApp, microapps::Home);
                        EXPECT_TRUE(c.rightMenuItemOne->isHidden());
                    }},
        ModeTapCase{"CameraTakesTheCursorAway",
                    [](ViewController& c) {
                        c.launch(microapps::Camera);
                        // The hidden button is the state in which the tap goes to the cursor.
                        c.tutorialButton->setHidden(true);  // no photo waits
                        // A bare node is enough, as only its removal is checked. The list must not
                        // be empty beforehand, or the check would hold without any tap.
                        c.pointer.cursorsInScene = {Node::make()};
                        c.platform().scene().rootNode()->addChildNode(c.pointer.cursorsInScene.back());
                    },
                    [](ViewController& c) { EXPECT_TRUE(c.pointer.cursorsInScene.empty()); }},
        ModeTapCase{"GrabOpensTheInfoSheet",
                    [](ViewController& c) {
                        c.currentApp = microapps::Grab;
                        // The left button's visibility decides between this row and the next:
                        // hidden, the tap opens the sheet; shown, the tap is ignored.
                        c.leftButton->setHidden(true);
                    },
                    [](ViewController& c) { EXPECT_FALSE(c.blurredInfoView->isHidden()); }},
        ModeTapCase{"GrabWithItsButtonsShownIgnoresTheTap",
                    [](ViewController& c) {
                        c.currentApp = microapps::Grab;
                        c.leftButton->setHidden(false);
                    },
                    [](ViewController& c) { EXPECT_TRUE(c.blurredInfoView->isHidden()); }},
        ModeTapCase{"CreditsClosesAnOpenInfoSheet",
                    [](ViewController& c) {
                        c.currentApp = microapps::Credits;
                        // The sheet is opened first so that the tap has something to close. The
                        // 0.3 seconds after the tap let the slide end before isHidden is read.
                        c.showInfoSheet();
                    },
                    [](ViewController& c) { EXPECT_TRUE(c.blurredInfoView->isHidden()); }},
        ModeTapCase{"DecorationShowsItsButtons",
                    [](ViewController& c) {
                        c.currentApp = microapps::Decoration;
                        // The open flag and the two hidden buttons are the opposite of what the
                        // check expects, so a tap that did nothing would fail.
                        c.assistantEditorOpen = true;
                        c.mainButton->setHidden(true);
                        c.leftButton->setHidden(true);
                    },
                    [](ViewController& c) {
                        EXPECT_FALSE(c.assistantEditorOpen);
                        EXPECT_FALSE(c.mainButton->isHidden());
                        EXPECT_FALSE(c.leftButton->isHidden());
                        EXPECT_FALSE(c.rightButton->isHidden());
                    }},
        ModeTapCase{"StickerWithItsPanelOpenOnlyClosesIt",
                    [](ViewController& c) {
                        c.currentApp = microapps::Sticker;
                        c.assistantEditorOpen = true;
                    },
                    [](ViewController& c) {
                        EXPECT_FALSE(c.assistantEditorOpen);
                        // With the panel open the tap is used up by closing it, so no sticker may
                        // be placed by the same tap.
                        EXPECT_TRUE(c.art.stickersInScene.empty());
                    }},
        ModeTapCase{"PredictSpawnsThePredictionCursorAtTheCentre",
                    [](ViewController& c) { c.currentApp = microapps::Predict; },
                    [](ViewController& c) {
                        ASSERT_EQ(c.pointer.cursorsInScene.size(), 1u);
                        // The centre point is worked out again here, after the tap, so the row
                        // relies on the camera holding still in between.
                        expectNear(c.pointer.cursorsInScene.back()->position(), c.featurePointAtCentre());
                        EXPECT_TRUE(c.pointer.cursorsInScene.back()->childNodeWithName("Top Button", false));
                    }},
        ModeTapCase{"DevToolsHidesTheModelAndSummonsTheCursor",
                    [](ViewController& c) {
                        c.currentApp = microapps::DevTools;
                        // Needs a real node, because the check reads isHidden through this
                        // pointer. A new node starts out visible, so the tap has to change it.
                        c.art.temporaryDecoration.model = Node::make();
                    },
                    [](ViewController& c) {
                        EXPECT_TRUE(c.art.temporaryDecoration.model->isHidden());
                        EXPECT_EQ(c.pointer.cursorsInScene.size(), 1u);
                    }},
        ModeTapCase{"AdvancedSettingsWithoutThePanelSummonsTheCursor",
                    [](ViewController& c) {
                        c.currentApp = microapps::AdvancedSettings;
                        // Any image other than the expected one will do: the check can then tell
                        // that the tap itself put "Exit Button" back.
                        c.exitButton->setBackgroundImage(std::string("Something Else"));
                    },
                    [](ViewController& c) {
                        EXPECT_EQ(c.pointer.cursorsInScene.size(), 1u);
                        EXPECT_EQ(c.exitButton->backgroundImage(ControlState::normal),
                                  std::optional<std::string>("Exit Button"));
                    }},
        ModeTapCase{"FlightModeStopsAWalkInsteadOfSummoningTheCursor",
                    [](ViewController& c) {
                        c.currentApp = microapps::FlightMode;
                        // A repeating timer with an empty body counts as a walk under way. The tap
                        // must invalidate it, and that is all the check asks of the timer.
                        c.vr.vrWalk = c.platform().runLoop().scheduledTimer(0.2, true, [](Timer&) {});
                    },
                    [](ViewController& c) {
                        EXPECT_FALSE(c.vr.vrWalk->isValid());
                        EXPECT_EQ(c.mainButton->backgroundImage(ControlState::normal),
                                  std::optional<std::string>("VR Walk"));
                        // Stopping the walk uses up the tap, so no cursor may appear as well.
                        EXPECT_TRUE(c.pointer.cursorsInScene.empty());
                    }}),
    [](const auto& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace vantiro::testing
