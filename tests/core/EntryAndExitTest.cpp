// Entering and leaving modes: the entry rule for every mode, the four hubs
// and the wand sub-modes with their chrome, and the exit switch.
#include "ControllerFixture.h"

namespace vantiro::testing {
namespace {

using EntryTest = ControllerFixture;
using ExitTest = ControllerFixture;

std::optional<std::string> imageOf(const ButtonRef& button) { return button->backgroundImage(ControlState::normal); }

TEST_F(EntryTest, EveryEnteredModeRecordsThePreviousOneFirst) {
    // Finishing the intro matters here, because with it open a launch of Home goes on to Intro.
    // The Grab case also needs at least one agent in the room, since back() on an empty list is
    // undefined.
    startUp();
    for (microapps app : allMicroapps()) {
        SCOPED_TRACE(std::string(microappName(app)));
        // Each round starts from Art, which makes Art the expected previous mode. For Art itself
        // the second launch records Art as its own predecessor.
        vc->launch(microapps::Art);
        // Grab is entered by picking an agent up.
        if (app == microapps::Grab) vc->agents.grabbedAgent = vc->agents.agentsInScene.back();
        const bool entered = vc->launch(app);
        // For these five modes launch returns false, and the mode that was running must stay
        // current.
        const bool neverEntered = app == microapps::Intro || app == microapps::Minigames ||
                                  app == microapps::Coupon || app == microapps::ModelViewer ||
                                  app == microapps::Advertisement;
        EXPECT_EQ(entered, !neverEntered);
        if (!entered) {
            EXPECT_EQ(vc->currentApp, microapps::Art);
            continue;
        }
        EXPECT_EQ(vc->currentApp, app);
        // SaveLoad records itself as the previous mode as well.
        EXPECT_EQ(vc->lastApp, app == microapps::SaveLoad ? microapps::SaveLoad : microapps::Art);
    }
}

TEST_F(EntryTest, EachModeShowsItsStatusTextOnEntry) {
    startUp();
    // nullopt means that the label has no text at all, which is not the same as an empty string.
    const std::pair<microapps, std::optional<std::string>> table[] = {
        {microapps::Home, std::nullopt},
        {microapps::Bookbag, "Bookbag"},
        {microapps::Settings, "Settings Menu"},
        {microapps::Art, "3D Art Supplies"},
        {microapps::Camera, "3D Camera"},  // for 2 s, then none
        {microapps::Brush, "3D Brush"},
        {microapps::Sticker, "3D Stickers"},
        {microapps::Wand, "3D Wand"},
        {microapps::Positioning, "Positioning"},
        {microapps::Scaling, "Pinch to Scale"},
        {microapps::Rotating, "Swipe to Rotate"},
        {microapps::Safari, "Safari Mode"},
        {microapps::Cinematic, "Cinematic Mode"},  // for 2 s, then none
        {microapps::SaveLoad, "Save to Slot A"},
        {microapps::Ruler, "3D Ruler"},
        {microapps::Clock, "3D Clock"},
        {microapps::DevSettings, "Developer Settings"},
        {microapps::DevTools, "Developer Tools"},
        {microapps::Predict, "PlantID"},
        {microapps::MLTrainer, "MLTrainer"},
    };
    for (const auto& [app, text] : table) {
        SCOPED_TRACE(std::string(microappName(app)));
        // The marker text proves that the entry writes the label itself, even where the result is
        // no text, as for Home.
        vc->statusLabel->setText("previous");
        vc->launch(app);
        // No frame runs between the launch and this check, so the texts that last 2 s are still
        // there.
        EXPECT_EQ(status(), text);
    }
}

TEST_F(EntryTest, HomeRestoresThePanelAndOffersTheIntroUntilItIsDone) {
    startUp();
    vc->launch(microapps::Art);
    // From here to the launch the test puts the chrome into a state that Home must undo: shown
    // views, a dimmed corner button, a border and a moved exit button. Without it the checks below
    // could pass on values that were right from the start.
    vc->exitButtonStockView();
    vc->optionButton->setHidden(false);
    vc->webView->setHidden(false);
    vc->settingsView->setHidden(false);
    vc->leftButton->setAlpha(0.4f);
    vc->mainButton->layer().borderWidth = 2.0f;
    vc->exitButtonTopConstraint->setConstant(80.0f);
    auto pointer = Node::make();
    auto cursor = Node::make();
    // Both nodes are attached to the scene and listed, because Home treats them differently: it
    // detaches both, but empties just the cursor list.
    platform->scene().rootNode()->addChildNode(pointer);
    platform->scene().rootNode()->addChildNode(cursor);
    vc->pointer.pointersInScene = {pointer};
    vc->pointer.cursorsInScene = {cursor};
    vc->tutorialButton->setHidden(true);
    // Emptying the steps lets the count at the end of the test show what launchHome itself adds.
    vc->tutorials.steps.clear();

    vc->launchHome();
    EXPECT_EQ(vc->lastApp, microapps::Art);
    EXPECT_EQ(imageOf(vc->mainButton), "Vantiro Main Button");
    EXPECT_EQ(imageOf(vc->leftButton), "Vantiro Bookbag Button");
    EXPECT_EQ(imageOf(vc->rightButton), "Vantiro Settings Button");
    EXPECT_EQ(vc->leftButton->alpha(), 1.0f);
    EXPECT_EQ(vc->mainButton->layer().borderWidth, 0.0f);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (const UIView* view : {static_cast<UIView*>(vc->exitButton.get()), static_cast<UIView*>(vc->optionButton.get()),
                               vc->webView.get(), vc->settingsView.get(), vc->bookbagView.get(),
                               static_cast<UIView*>(vc->screenCenterLeftButton.get())}) {
        EXPECT_TRUE(view->isHidden()) << view->name();
    }
    EXPECT_FALSE(vc->statusLabel->isHidden());
    EXPECT_EQ(vc->exitButtonTopConstraint->constant(), 25.0f);
    // The frame is checked beside the constant: the new offset must have reached the layout
    // although no frame has run since.
    EXPECT_EQ(vc->exitButton->frame().y, 25.0f);
    EXPECT_EQ(pointer->parent(), nullptr);
    EXPECT_EQ(vc->pointer.pointersInScene.size(), 1u);  // the list keeps the pointer
    EXPECT_EQ(cursor->parent(), nullptr);
    EXPECT_TRUE(vc->pointer.cursorsInScene.empty());
    EXPECT_EQ(status(), std::nullopt);
    // The intro is done, so Home stays Home.
    EXPECT_EQ(vc->currentApp, microapps::Home);
    EXPECT_TRUE(vc->tutorialButton->isHidden());

    // With the flag cleared, the same call ends in Intro instead of Home. The list was emptied
    // above and the first call left the tutorial hidden, so the visible button and the three steps
    // come from this launch.
    vc->tutorials.introTutComplete = false;
    vc->launchHome();
    EXPECT_EQ(vc->currentApp, microapps::Intro);
    EXPECT_FALSE(vc->tutorialButton->isHidden());
    EXPECT_EQ(vc->tutorials.steps.size(), 3u);
}

TEST_F(EntryTest, BookbagOpensTheLeftMenu) {
    startUp();
    vc->launchBookbag();
    // Bookbag and Settings share the screen by turns: opening one must hide the other's view, and
    // the Settings test checks the reverse.
    EXPECT_FALSE(vc->bookbagView->isHidden());
    EXPECT_TRUE(vc->settingsView->isHidden());
    EXPECT_TRUE(vc->exitButton->isHidden());
    EXPECT_EQ(vc->leftMenuItemOneLabel->text(), "Web");
    EXPECT_EQ(vc->leftMenuItemTwoLabel->text(), "Stickers");
    EXPECT_EQ(vc->leftMenuItemThreeLabel->text(), "Decorations");
    EXPECT_EQ(vc->leftMenuItemFourLabel->text(), "Brushes");
    EXPECT_EQ(imageOf(vc->leftButton), "3D Camera Button");
    EXPECT_EQ(vc->leftButton->alpha(), 1.0f);
    // The right button's stock view comes after its dimming and wins.
    EXPECT_EQ(imageOf(vc->rightButton), "Vantiro Settings Button");
    EXPECT_EQ(vc->rightButton->alpha(), 1.0f);
    EXPECT_EQ(status(), "Bookbag");
}

TEST_F(EntryTest, SettingsOpensTheRightMenuWithTheTorchState) {
    startUp();
    // With the tutorials done, the entry shows its own chrome without tutorial steps on top.
    markTutorialsComplete();
    vc->launch(microapps::Settings);
    EXPECT_FALSE(vc->settingsView->isHidden());
    EXPECT_TRUE(vc->bookbagView->isHidden());
    EXPECT_EQ(vc->leftButton->alpha(), 0.4f);
    EXPECT_EQ(imageOf(vc->leftButton), "Vantiro Bookbag Button");
    EXPECT_EQ(imageOf(vc->rightButton), "Right Hand Button");
    EXPECT_EQ(vc->rightMenuItemOneLabel->text(), "Flight Mode");
    EXPECT_EQ(vc->rightMenuItemFourLabel->text(), "Reset");
    // The image names what a tap would do, not the present state: "Flash On" here, and "Flash Off"
    // below once the torch is on.
    EXPECT_EQ(imageOf(vc->rightMenuItemThree), "Flash On Button");
    EXPECT_TRUE(vc->rightMenuItemOne->isHidden());
    EXPECT_EQ(status(), "Settings Menu");

    // Four inputs change before a single launch, and each of the four checks after it differs from
    // the first round: the torch image, the hand image, the first menu item and the status text.
    torch().setMode(TorchMode::on);
    vc->leftyMode = true;
    vc->vr.vrMode = true;
    vc->sceneView->debugOptions = 1;
    vc->launch(microapps::Settings);
    EXPECT_EQ(imageOf(vc->rightMenuItemThree), "Flash Off Button");
    EXPECT_EQ(imageOf(vc->rightButton), "Left Hand Button");
    EXPECT_FALSE(vc->rightMenuItemOne->isHidden());
    EXPECT_EQ(status(), "Developer View On");

    torch().setMode(TorchMode::off);
    // The torch is off again, so a successful read would bring back "Flash On Button". Finding
    // "Flash Off Button" shows that a failed lock leaves the image of the previous entry alone,
    // while the error text becomes the last console line.
    torch().setLockFailure("the camera is busy");
    vc->launch(microapps::Settings);
    EXPECT_EQ(imageOf(vc->rightMenuItemThree), "Flash Off Button");  // unchanged
    EXPECT_EQ(vc->consoleLines().back(), "the camera is busy");
}

TEST_F(EntryTest, ArtSwapsItsCornerButtonsForTheLeftHand) {
    startUp();
    markTutorialsComplete();
    vc->launch(microapps::Art);
    EXPECT_EQ(imageOf(vc->mainButton), "3D Stickers Button");
    EXPECT_EQ(imageOf(vc->rightButton), "3D Brush Button");
    EXPECT_EQ(imageOf(vc->leftButton), "3D Decorations Button");
    EXPECT_FALSE(vc->exitButton->isHidden());
    EXPECT_TRUE(vc->settingsView->isHidden());
    // The hand setting is read on entry, so Art is launched again before the images are compared.
    // Brush moves from the right corner to the left and Decorations the other way.
    vc->leftyMode = true;
    vc->launch(microapps::Art);
    EXPECT_EQ(imageOf(vc->rightButton), "3D Decorations Button");
    EXPECT_EQ(imageOf(vc->leftButton), "3D Brush Button");
}

TEST_F(EntryTest, WandSubmodesHideTheCornersAndNameTheirTool) {
    startUp();
    for (const auto& [mode, suffix] : {std::pair{microapps::Scaling, "Scale"}, std::pair{microapps::Rotating, "Rotate"}}) {
        // Going through the wand in each round makes it the previous mode, also in the second
        // round, which starts from Scaling.
        vc->launch(microapps::Wand);
        vc->launch(mode);
        EXPECT_EQ(vc->currentApp, mode);
        EXPECT_EQ(vc->lastApp, microapps::Wand);
        EXPECT_TRUE(vc->exitButton->isHidden());
        EXPECT_TRUE(vc->leftButton->isHidden());
        EXPECT_TRUE(vc->rightButton->isHidden());
        EXPECT_TRUE(vc->rightMenuItemFour->isHidden());
        EXPECT_EQ(imageOf(vc->mainButton), "3D Wand Button");
        // The fourth left item carries the tool's name, so Scaling shows "3D Wand Scale" and
        // Rotating "3D Wand Rotate".
        EXPECT_EQ(imageOf(vc->leftMenuItemFour), std::string("3D Wand ") + suffix);
    }
}

TEST_F(ExitTest, HomeAndIntroExitToHomeWithAWarning) {
    startUp();
    for (microapps from : {microapps::Home, microapps::Intro}) {
        SCOPED_TRACE(std::string(microappName(from)));
        // The mode is set directly because launch refuses Intro. Bookbag as the previous mode is a
        // value neither case expects, so the later check proves that the exit overwrites it.
        vc->currentApp = from;
        vc->lastApp = microapps::Bookbag;
        // Log and haptics are cleared so that the counts below belong to this one exit.
        vc->vantiroCrashLog.clear();
        haptics().clear();
        vc->exitButtonTapped();
        EXPECT_EQ(vc->currentApp, microapps::Home);
        EXPECT_EQ(vc->lastApp, from);
        ASSERT_EQ(vc->vantiroCrashLog.size(), 1u);
        EXPECT_EQ(vc->vantiroCrashLog[0],
                  "-> Vantiro Warning: Safely exiting to the Home app from " + std::string(microappName(from)) + "\n");
        EXPECT_EQ(haptics().selectionCount(), 1u);
    }
}

TEST_F(ExitTest, TheExitButtonsTapLeavesTheModeAndBatterySaverSilencesTheHaptic) {
    startUp();
    vc->launchBookbag();
    // Without battery saver an exit gives one selection haptic, as the test above checks; with it
    // the count must stay at 0 while the exit itself still works.
    vc->batterySaverMode = true;
    haptics().clear();
    // The event goes through the button instead of calling the handler, so this also covers the
    // connection between the two. Bookbag hides the exit button, but sendActions delivers the
    // event all the same.
    vc->exitButton->sendActions(ControlEvent::touchUpInside);
    EXPECT_EQ(vc->currentApp, microapps::Home);
    EXPECT_EQ(vc->lastApp, microapps::Bookbag);
    // The labels are emptied, not cleared to nullopt.
    EXPECT_EQ(vc->leftMenuItemOneLabel->text(), "");
    EXPECT_EQ(vc->leftMenuItemFourLabel->text(), "");
    EXPECT_EQ(haptics().selectionCount(), 0u);
}

TEST_F(ExitTest, EachModeEntersItsParent) {
    startUp();
    // An exit leads to a fixed parent and not to the previous mode: every row is launched from
    // Home, yet Camera goes to Bookbag and Wand to Decoration. By this table, leaving Positioning
    // step by step passes Wand, Decoration and Bookbag before Home.
    const std::pair<microapps, microapps> parents[] = {
        {microapps::Bookbag, microapps::Home},     {microapps::Settings, microapps::Home},
        {microapps::Web, microapps::Home},         {microapps::Art, microapps::Home},
        {microapps::Camera, microapps::Bookbag},   {microapps::Selfie, microapps::Bookbag},
        {microapps::Brush, microapps::Home},       {microapps::Sticker, microapps::Bookbag},
        {microapps::Decoration, microapps::Bookbag}, {microapps::Wand, microapps::Decoration},
        {microapps::Positioning, microapps::Wand}, {microapps::Scaling, microapps::Wand},
        {microapps::Rotating, microapps::Wand},    {microapps::Grab, microapps::Home},
        {microapps::Safari, microapps::Bookbag},   {microapps::AdvancedSettings, microapps::Home},
        {microapps::BackgroundMusic, microapps::Home}, {microapps::Multiplayer, microapps::Home},
        {microapps::Cinematic, microapps::Home},   {microapps::SaveLoad, microapps::Home},
        {microapps::Ruler, microapps::Home},       {microapps::Clock, microapps::Home},
        {microapps::DevSettings, microapps::Home}, {microapps::DevTools, microapps::Home},
        {microapps::VR, microapps::Home},          {microapps::Predict, microapps::Home},
        {microapps::Credits, microapps::Home},     {microapps::FlightMode, microapps::Home},
        {microapps::MLTrainer, microapps::Home},
    };
    for (const auto& [from, parent] : parents) {
        SCOPED_TRACE(std::string(microappName(from)));
        vc->launchHome();
        // In Camera a visible tutorial button makes the exit close a preview and stay in the mode,
        // as the next test shows, so it is hidden before the launch.
        vc->tutorialButton->setHidden(true);
        vc->launch(from);
        vc->exitButtonTapped();
        EXPECT_EQ(vc->currentApp, parent);
    }
}

TEST_F(ExitTest, ModeSpecificTeardown) {
    startUp();
    // A camera preview is open: leaving closes it and stays in the camera.
    vc->launch(microapps::Camera);
    // A visible tutorial button is what marks the preview as open. The exit uses up the tap on
    // closing it, and a second one would be needed to leave the camera.
    vc->tutorialButton->setHidden(false);
    vc->exitButtonTapped();
    EXPECT_EQ(vc->currentApp, microapps::Camera);
    EXPECT_TRUE(vc->tutorialButton->isHidden());
    EXPECT_FALSE(vc->mainButton->isHidden());
    EXPECT_FALSE(vc->statusLabel->isHidden());

    // A wand without decorations in the room leaves the delete item hidden.
    vc->launch(microapps::Wand);
    // The item is shown by hand so that the exit has something to hide; the Settings case below
    // does the same with its first item.
    vc->rightMenuItemFour->setHidden(false);
    vc->exitButtonTapped();
    EXPECT_EQ(vc->currentApp, microapps::Decoration);
    EXPECT_TRUE(vc->rightMenuItemFour->isHidden());

    // Settings hides its first item and its labels.
    vc->launch(microapps::Settings);
    vc->rightMenuItemOne->setHidden(false);
    vc->exitButtonTapped();
    EXPECT_TRUE(vc->rightMenuItemOne->isHidden());
    EXPECT_TRUE(vc->rightMenuItemTwoLabel->isHidden());

    // Predict leaves an empty status text behind, not a missing one.
    vc->launch(microapps::Predict);
    vc->exitButtonTapped();
    // Launching Home directly leaves nullopt, so code that looks for a missing status text must
    // also expect an empty one after this exit.
    EXPECT_EQ(status(), "");

    // Leaving a selfie returns to world tracking.
    vc->launch(microapps::Selfie);
    // The count is taken after Selfie has started, so its own session run is left out and the exit
    // must add exactly one.
    const int runs = platform->session().runCount();
    vc->tutorialButton->setHidden(true);
    vc->exitButtonTapped();
    EXPECT_EQ(platform->session().runCount(), runs + 1);
    EXPECT_EQ(platform->session().configurationKind(), ARConfigurationKind::worldTracking);

    // The flight walk timer stops.
    vc->launch(microapps::FlightMode);
    // A repeating timer with an empty callback takes the place of a walk in progress. No frame
    // runs before the check, so it can only become invalid through the exit.
    vc->vr.vrWalk = platform->runLoop().scheduledTimer(0.2, true, [](Timer&) {});
    vc->exitButtonTapped();
    // The exit must stop the timer but keep the pointer, which is dereferenced here.
    EXPECT_FALSE(vc->vr.vrWalk->isValid());
}

}  // namespace
}  // namespace vantiro::testing
