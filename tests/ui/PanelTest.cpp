// The panel: where the interface puts its elements, the state dump, the
// assistant editor, the info sheet and the left-handed layout.
#include "ControllerFixture.h"

#include "ui/MainInterface.h"

#include <set>

namespace vantiro::testing {
namespace {

using PanelTest = ControllerFixture;

// The checks compare frames in screen coordinates, so elements can be measured against each other
// whatever view holds them. Y grows downwards: a larger minY means lower on the screen.
TEST_F(PanelTest, TheInterfacePlacesElementsWhereAHandExpectsThem) {
    startUp();
    const Rect screen = platform->chrome().bounds();
    const auto centreX = [](const UIView& v) { return v.frameInScreen().center().x; };
    EXPECT_NEAR(centreX(*vc->statusLabel), screen.width / 2, 1.0f);
    // The tips label must start below the status label; the extra point lets rounding make the two
    // touch without failing.
    EXPECT_LT(vc->statusLabel->frameInScreen().maxY(), vc->tipsLabel->frameInScreen().minY() + 1.0f);
    EXPECT_LT(vc->statusLabel->frameInScreen().minY(), 120.0f);
    EXPECT_NEAR(centreX(*vc->mainButton), screen.width / 2, 1.0f);
    // Limits are fractions of the screen, so they hold for other sizes too. On a screen 400 wide
    // and 800 high, the main button's top must lie below 640 and the corner buttons' centres left
    // of 100 and right of 300.
    EXPECT_GT(vc->mainButton->frameInScreen().minY(), screen.height * 0.8f);
    EXPECT_LT(centreX(*vc->leftButton), screen.width * 0.25f);
    EXPECT_GT(centreX(*vc->rightButton), screen.width * 0.75f);
    EXPECT_GT(vc->leftButton->frameInScreen().minY(), screen.height * 0.8f);
    // Menus stand above their corner buttons; item four is nearest the button.
    EXPECT_LT(vc->bookbagView->frameInScreen().maxY(), vc->leftButton->frameInScreen().minY());
    EXPECT_LT(vc->leftMenuItemOne->frameInScreen().minY(), vc->leftMenuItemFour->frameInScreen().minY());
    EXPECT_NEAR(centreX(*vc->settingsView), centreX(*vc->rightButton), 1.0f);
    EXPECT_LT(vc->exitButton->frameInScreen().maxY(), 100.0f);
    EXPECT_LT(centreX(*vc->exitButton), screen.width / 2);
    EXPECT_GT(centreX(*vc->optionButton), screen.width / 2);
    // Every element lies on the screen.
    for (const char* name : {"mainButton", "leftButton", "rightButton", "exitButton", "optionButton", "tutorialButton",
                             "screenCenterLeftButton", "screenCenterRightButton", "leftMenuItemOne",
                             "rightMenuItemFour"}) {
        const Rect r = vc->elementNamed(name)->frameInScreen();
        EXPECT_TRUE(r.minX() >= 0 && r.maxX() <= screen.width && r.minY() >= 0 && r.maxY() <= screen.height) << name;
    }

    // Left-handed, the corner buttons and the top buttons trade sides.
    vc->switchToLeftHandLayout();
    // The frames are read after 0.3 s have run, so this checks where the layout settles and not
    // how it gets there.
    runFor(0.3);
    EXPECT_GT(centreX(*vc->leftButton), screen.width * 0.75f);
    EXPECT_LT(centreX(*vc->rightButton), screen.width * 0.25f);
    EXPECT_GT(centreX(*vc->exitButton), screen.width / 2);
    EXPECT_NEAR(centreX(*vc->bookbagView), centreX(*vc->leftButton), 1.0f);
}

TEST_F(PanelTest, TheStateDumpNamesEveryElement) {
    startUpInIntro();  // before the intro's second step loads the home page
    const auto chrome = vc->chromeState();
    // The four sections are the ones read below: labels, elements, constraints and gestures. A
    // fifth would fail here, so a new section has to be added to this test as well.
    EXPECT_EQ(chrome.size(), 4u);
    // The dump keeps an empty text apart from an unset one: the first appears as an empty string,
    // the second as null.
    EXPECT_EQ(chrome["labels"]["statusLabel"]["text"], "");  // the session's initializing report
    EXPECT_EQ(chrome["labels"]["tipsLabel"]["text"], nullptr);

    const std::set<std::string> buttons = {
        "mainButton",       "leftButton",        "rightButton",      "exitButton",       "optionButton",
        "tutorialButton",   "screenCenterLeftButton", "screenCenterRightButton", "leftMenuItemOne",
        "leftMenuItemTwo",  "leftMenuItemThree", "leftMenuItemFour", "rightMenuItemOne", "rightMenuItemTwo",
        "rightMenuItemThree", "rightMenuItemFour", "infoLeftButton", "infoLabelButton",  "infoRightButton"};
    const std::set<std::string> views = {"bookbagView", "settingsView", "blurredInfoView", "infoBar", "webView",
                                         "infoTextView"};
    // Names are collected so that the check works both ways. The loop rejects a name that is in
    // neither set, and the final count of 19 buttons plus 6 views, 25 in all, then fails if an
    // expected name is missing.
    std::set<std::string> seen;
    for (const auto& [name, element] : chrome["elements"].items()) {
        seen.insert(name);
        if (buttons.count(name)) {
            EXPECT_EQ(vc->elementNamed(name)->name(), name);
            for (const char* member : {"hidden", "alpha", "image", "title", "enabled", "highlighted", "borderWidth",
                                       "borderColor", "cornerRadius"}) {
                EXPECT_TRUE(element.contains(member)) << name << "." << member;
            }
            // The label member belongs to the eight menu items alone. Both directions are tested:
            // a menu item without it fails, and so does another button that has it.
            EXPECT_EQ(element.contains("label"), name.find("MenuItem") != std::string::npos) << name;
        } else {
            EXPECT_TRUE(views.count(name)) << name;
        }
    }
    EXPECT_EQ(seen.size(), buttons.size() + views.size());
    EXPECT_EQ(chrome["elements"]["mainButton"]["image"], "Vantiro Main Button");
    EXPECT_EQ(chrome["elements"]["webView"]["url"], nullptr);
    EXPECT_EQ(chrome["constraints"].size(), 16u);
    // 750 is the priority of the constraint set in force. Switching to the left-handed layout
    // drops this one to 250 and raises its Alt partner to 750.
    EXPECT_EQ(chrome["constraints"]["rightButtonConstraint"]["priority"], 750.0);
    EXPECT_EQ(chrome["gestures"].size(), 9u);
    EXPECT_EQ(chrome["gestures"]["Tapped"], true);
    EXPECT_EQ(chrome["gestures"]["Pan"], false);
    // Labels have their own section in the dump and are not elements, so looking one up gives
    // null, just as an unknown name does.
    EXPECT_EQ(vc->elementNamed("statusLabel"), nullptr);
    EXPECT_EQ(vc->elementNamed("nothing"), nullptr);

    vc->launchBookbag();
    EXPECT_EQ(vc->chromeState()["elements"]["leftMenuItemTwo"]["label"], "Stickers");
    EXPECT_EQ(vc->fieldsState()["currentApp"], "Bookbag");
    // The test began in the intro and went straight to the bookbag, which is why the previous app
    // is Intro and not Home.
    EXPECT_EQ(vc->fieldsState()["lastApp"], "Intro");
}

TEST_F(PanelTest, TheBrushSubPanelFollowsShapeAndStyle) {
    startUp();
    struct Row {
        const char* style;
        const char* status;
        // A pointer to member lets the table name a button without holding one. It is applied to
        // the controller in the loop, where get() supplies the raw pointer because standard smart
        // pointers have no ->* operator.
        ButtonRef ViewController::*highlighted;
    };
    const Row rows[] = {
        {"Default", "3D Brush", &ViewController::leftMenuItemTwo},
        {"Neon", "Neon Brush", &ViewController::leftMenuItemThree},
        {"Metallic", "Metallic Brush", &ViewController::leftMenuItemFour},
    };
    vc->launch(microapps::Brush);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.style);
        // Style and shape must be set before the editor opens, since opening picks the status text
        // and the highlighted item from them. The style changes with each row while the shape
        // stays Cube, so the first item keeps the same picture throughout.
        vc->art.brushStyle = row.style;
        vc->art.brushShape = "Cube";
        vc->openAssistantEditor();
        EXPECT_TRUE(vc->assistantEditorOpen);
        EXPECT_EQ(status(), row.status);
        EXPECT_EQ(vc->leftMenuItemOne->backgroundImage(ControlState::normal), "Brush Sphere");
        for (auto item : {&ViewController::leftMenuItemTwo, &ViewController::leftMenuItemThree,
                          &ViewController::leftMenuItemFour}) {
            // One item of the three carries the border, the one for the current style. In the Neon
            // row, item three has width 2 while items two and four have 0, so a highlight left
            // over from the Default row would fail.
            EXPECT_EQ((vc.get()->*item)->layer().borderWidth, item == row.highlighted ? 2.0f : 0.0f);
        }
        EXPECT_EQ(vc->leftMenuItemFourLabel->text(), "Metal Brush");

        vc->closeAssistantEditor();
        // refreshLabel does its work through the main queue, so the queue is drained before the
        // status is read. Without this, the check would see the text left by opening the editor.
        drain();
        EXPECT_FALSE(vc->assistantEditorOpen);
        EXPECT_TRUE(vc->leftMenuItemOne->isHidden());
        EXPECT_EQ(vc->leftMenuItemFour->layer().borderWidth, 0.0f);
        // The menu buttons are shared between panels, so closing has to undo what opening changed:
        // borders, pictures and label texts. Otherwise the next panel would inherit the brush's
        // look.
        EXPECT_EQ(vc->leftMenuItemFour->backgroundImage(ControlState::normal), "Vantiro Settings (Buttonless)");
        EXPECT_EQ(vc->leftMenuItemOneLabel->text(), "");
        EXPECT_EQ(status(), row.status);  // refreshed to the style's own text
    }

    // The editor has no panel for this shape. Opening must then leave the flag false, as nothing
    // was opened that could be closed later.
    vc->art.brushShape = "Pyramid";
    vc->openAssistantEditor();
    EXPECT_FALSE(vc->assistantEditorOpen);
}

TEST_F(PanelTest, OtherSubPanels) {
    startUp();
    vc->launch(microapps::Camera);
    // The torch is switched on before the editor opens because opening chooses the fourth item's
    // picture and label from the torch's state at that moment.
    torch().setMode(TorchMode::on);
    vc->openAssistantEditor();
    EXPECT_EQ(vc->leftMenuItemFour->backgroundImage(ControlState::normal), "Flash Off Buttonless");
    EXPECT_EQ(vc->leftMenuItemFourLabel->text(), "Flash On");
    EXPECT_EQ(vc->leftMenuItemThreeLabel->text(), "Flip Camera");
    torch().setHasTorch(false);
    // Opening again without closing first must read the torch afresh: with no torch present, the
    // label changes from Flash On to Flash Disabled.
    vc->openAssistantEditor();
    EXPECT_EQ(vc->leftMenuItemFourLabel->text(), "Flash Disabled");

    vc->launch(microapps::Sticker);
    vc->art.stickerStyle = "3D Mode";
    vc->openAssistantEditor();
    EXPECT_EQ(vc->leftMenuItemFour->layer().borderWidth, 2.0f);
    EXPECT_EQ(vc->leftMenuItemThree->layer().borderWidth, 0.0f);
    EXPECT_EQ(status(), "3D Mode");

    vc->launch(microapps::Ruler);
    vc->ruler.centimeterMode = true;
    vc->openAssistantEditor();
    EXPECT_EQ(vc->leftMenuItemFour->title(ControlState::normal), "CM");
    // The unit is shown as a title, so the button's picture is removed for it. Closing must clear
    // the title again, or CM would stay on a button that other panels use.
    EXPECT_EQ(vc->leftMenuItemFour->backgroundImage(ControlState::normal), std::nullopt);
    vc->closeAssistantEditor();
    EXPECT_EQ(vc->leftMenuItemFour->title(ControlState::normal), std::nullopt);
}

TEST_F(PanelTest, ClosingOrOpeningOutsideAToolChangesNothing) {
    startUp();
    vc->launchHome();
    // The flag is set by hand, without a panel behind it, to give closing something to undo. In
    // Home both calls must leave it alone, and comparing the whole dump also catches changes to
    // elements not named here.
    vc->assistantEditorOpen = true;
    const auto before = vc->chromeState();
    vc->closeAssistantEditor();
    vc->openAssistantEditor();
    EXPECT_TRUE(vc->assistantEditorOpen);
    EXPECT_EQ(vc->chromeState(), before);
}

TEST_F(PanelTest, TheInfoSheetSlidesInAndOutInAFifthOfASecond) {
    startUp();
    runFor(0.3);
    ASSERT_TRUE(vc->blurredInfoView->isHidden());
    int shown = 0;
    // A counter rather than a flag, so that a completion called twice fails as well as one never
    // called.
    vc->showInfoSheet([&] { ++shown; });
    EXPECT_FALSE(vc->blurredInfoView->isHidden());
    runFor(0.1);
    EXPECT_EQ(shown, 0);
    // At 0.1 s of a 0.2 s slide the text is part way through its fade, strictly between 0 and 1.
    // The sheet itself is unhidden at the start, or the slide could not be seen.
    EXPECT_GT(vc->infoTextView->alpha(), 0.0f);
    EXPECT_LT(vc->infoTextView->alpha(), 1.0f);
    // This brings the total to 0.25 s, just past the end of the slide, so the completion must have
    // run by now.
    runFor(0.15);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(vc->blurredInfoViewBottomConstraint->constant(), 20.0f);
    EXPECT_EQ(vc->infoLabelButton->alpha(), 1.0f);
    const float screenBottom = platform->chrome().bounds().maxY();
    EXPECT_NEAR(vc->blurredInfoView->frameInScreen().maxY(), screenBottom - 20.0f, 0.5f);

    int hidden = 0;
    vc->hideInfoSheet([&] { ++hidden; });
    runFor(0.1);
    EXPECT_FALSE(vc->blurredInfoView->isHidden());  // still sliding
    runFor(0.15);
    EXPECT_TRUE(vc->blurredInfoView->isHidden());
    EXPECT_EQ(hidden, 1);
    // A positive constant lifts the sheet: 20 leaves a gap of 20 points below it. Minus its own
    // height pushes it down until its top edge meets the bottom of the screen.
    EXPECT_EQ(vc->blurredInfoViewBottomConstraint->constant(), -MainInterfaceMetrics::infoSheetHeight);
    EXPECT_GE(vc->blurredInfoView->frameInScreen().minY(), screenBottom - 0.5f);  // slid off the bottom edge
    EXPECT_EQ(vc->infoRightButton->alpha(), 0.0f);
}

TEST_F(PanelTest, LeftHandedLayoutTwiceKeepsItsPrioritiesAndAlertsTwice) {
    startUp();
    // The second round switches while already left-handed. The switch must set the priorities
    // outright; if it swapped them, round two would bring back the right-handed values and fail.
    for (int round = 1; round <= 2; ++round) {
        vc->switchToLeftHandLayout();
        runFor(0.3);
        const auto alert = platform->chrome().alerts().presented();
        ASSERT_TRUE(alert) << "round " << round;
        EXPECT_EQ(alert->title(), "Switched to Left Hand Mode");
        EXPECT_EQ(alert->message(),
                  "If you hold this device with your right hand, switch back to right hand mode!");
        ASSERT_EQ(alert->actions().size(), 1u);
        EXPECT_EQ(alert->actions()[0].title, "OK");
        // The alert is dismissed so that the one found in round two has to be new, and not the
        // first one still on screen.
        ASSERT_TRUE(platform->chrome().alerts().choose("OK"));
        // Both sets of constraints stay in place, and their priorities decide which wins. The
        // right-handed set must drop to 250 while the Alt set rises to 750; equal values would
        // leave the layout undecided.
        for (const auto& c : {vc->rightButtonConstraint, vc->leftButtonConstraint, vc->exitButtonConstraint,
                              vc->optionButtonConstraint, vc->tipsLabelConstraintOne, vc->tipsLabelConstraintTwo}) {
            EXPECT_EQ(c->priority(), 250.0f);
        }
        for (const auto& c : {vc->rightButtonAltConstraint, vc->leftButtonAltConstraint, vc->exitButtonAltConstraint,
                              vc->optionButtonAltConstraint, vc->tipsLabelAltConstraintOne,
                              vc->tipsLabelAltConstraintTwo}) {
            EXPECT_EQ(c->priority(), 750.0f);
        }
        // Menu labels stand on the inner side of their buttons. With the right menu now at the
        // left edge, its labels sit at x 160 and read from the left; the left menu's labels sit at
        // -105 and end at the button.
        EXPECT_EQ(vc->rightMenuItemTwoLabel->center(), Vector2(160.0f, 19.0f));
        EXPECT_EQ(vc->rightMenuItemTwoLabel->textAlignment(), TextAlignment::left);
        EXPECT_EQ(vc->leftMenuItemTwoLabel->center(), Vector2(-105.0f, 19.0f));
        EXPECT_EQ(vc->leftMenuItemTwoLabel->textAlignment(), TextAlignment::right);
    }

    vc->switchToRightHandLayout();
    runFor(0.3);
    EXPECT_FALSE(platform->chrome().alerts().isPresenting());  // no alert going back
    EXPECT_EQ(vc->rightButtonConstraint->priority(), 750.0f);
    EXPECT_EQ(vc->rightButtonAltConstraint->priority(), 250.0f);
    EXPECT_EQ(vc->leftMenuItemTwoLabel->center(), Vector2(160.0f, 19.0f));
    EXPECT_EQ(vc->rightMenuItemTwoLabel->textAlignment(), TextAlignment::right);
}

}  // namespace
}  // namespace vantiro::testing
