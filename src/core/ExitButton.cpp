// Leaving a mode: the exit button's action, a switch on `currentApp` that
// tears the mode down and enters its parent, then one selection haptic.
// Rows whose teardown needs a subsystem that is not built yet do the part
// that exists; the comment in each names what the missing part will add.
#include "core/ViewController.h"

#include "platform/Platform.h"

namespace vantiro {

namespace {

void setCategoryRecursively(Node& node, std::uint32_t mask) {
    node.setCategoryBitMask(mask);
    for (const auto& child : node.childNodes()) setCategoryRecursively(*child, mask);
}

template <typename... Views>
void setHidden(bool hidden, const Views&... views) {
    (views->setHidden(hidden), ...);
}

}  // namespace

void ViewController::exitButtonTapped() {
    switch (currentApp) {
        case microapps::Bookbag:
            for (const auto* label :
                 {&leftMenuItemOneLabel, &leftMenuItemTwoLabel, &leftMenuItemThreeLabel, &leftMenuItemFourLabel}) {
                (*label)->setText(std::string());
            }
            disableLeftSwipe();
            disableRightSwipe();
            launchHome();
            break;

        case microapps::Settings:
            rightMenuItemOne->setHidden(true);
            setHidden(true, rightMenuItemOneLabel, rightMenuItemTwoLabel, rightMenuItemThreeLabel,
                      rightMenuItemFourLabel);
            disableLeftSwipe();
            disableRightSwipe();
            disablePan();
            launchHome();
            break;

        case microapps::Web:
            // Ending editing dismisses the keyboard; nothing here takes text input.
            launchHome();
            break;

        case microapps::Art:
            mainButton->setBackgroundImage(std::string("Vantiro Main Button"));
            rightButtonStockView();
            launchHome();
            break;

        case microapps::Camera:
            if (tutorialButton->isHidden()) {
                mainButtonStockView();
                rightButtonStockView();
                leftMenuItemOneStockView();
                leftMenuItemTwoStockView();
                leftMenuItemThreeStockView();
                leftMenuItemFourStockView();
                rightMenuItemFourStockView();
                assistantEditorOpen = false;
                disableDoubleTap();
                disableUpSwipe();
                disableDownSwipe();
                setHidden(false, rightMenuItemTwo, rightMenuItemThree);
                launchBookbag();
            } else {
                // A photo preview is open: close it and stay in the camera.
                settingsView->setHidden(true);
                setHidden(false, bookbagView, statusLabel, mainButton);
                tutorialButton->setHidden(true);
                launchCamera();
            }
            break;

        case microapps::Selfie:
            if (tutorialButton->isHidden()) {
                setHidden(false, settingsView, leftMenuItemOne, leftMenuItemTwo, rightMenuItemTwo, rightMenuItemThree,
                          rightButton, leftButton);
                rightMenuItemFourStockView();
                leftMenuItemThreeStockView();
                leftMenuItemFourStockView();
                assistantEditorOpen = false;
                mainButtonStockView();
                rerunSession(ARRunOptions::none);  // back to world tracking
                launchBookbag();
            } else if (frontFlashEnabled) {
                setHidden(false, rightMenuItemTwo, rightMenuItemThree);
                assistantEditorOpen = false;
                rerunSession(ARRunOptions::none);
                launchCamera();
            } else {
                if (quedNode) quedNode->removeFromParentNode();
                quedNode.reset();
                quedPhoto.reset();
                tutorialButton->setBackgroundImage(std::nullopt);
                tutorialButton->setHidden(true);
                setHidden(false, mainButton, statusLabel, leftMenuItemFour);
                setHidden(true, rightButton, leftButton);
                launchSelfie();
            }
            break;

        case microapps::Brush:
            mainButton->setBackgroundImage(std::string("Vantiro Main Button"));
            leftMenuItemOneStockView();
            leftMenuItemTwoStockView();
            leftMenuItemThreeStockView();
            leftMenuItemFourStockView();
            rightMenuItemFourStockView();
            settingsView->setHidden(true);
            setHidden(false, rightMenuItemTwo, rightMenuItemThree, rightButton, leftButton);
            assistantEditorOpen = false;
            removeLastPointer();
            disablePinch();
            disableLongPress();
            launchHome();
            break;

        case microapps::Sticker:
            mainButton->setBackgroundImage(std::string("Vantiro Main Button"));
            leftMenuItemOneStockView();
            leftMenuItemTwoStockView();
            leftMenuItemThreeStockView();
            rightMenuItemFour->setBackgroundImage(std::string("Reset Button"));
            setHidden(false, rightMenuItemTwo, rightMenuItemThree, rightMenuItemFour);
            assistantEditorOpen = false;
            leftMenuItemFourStockView();
            removeLastPointer();
            disablePinch();
            launchBookbag();
            break;

        case microapps::Decoration:
            if (leftMenuItemFour->backgroundImage(ControlState::normal) == std::optional<std::string>("AE-Rotating")) {
                // The fourth left menu item's own action runs instead, with its own haptic.
                leftMenuItemFourTapped();
                return;
            }
            mainButtonStockView();
            enableLeftSwipe();
            enableRightSwipe();
            disablePan();
            leftMenuItemTwoStockView();
            leftMenuItemThreeStockView();
            leftMenuItemFourStockView();
            rightMenuItemFourStockView();
            leftMenuItemOne->setHidden(false);
            settingsView->setHidden(true);
            setHidden(false, rightMenuItemTwo, rightMenuItemThree, rightButton, leftButton);
            removeLastPointer();
            disableDoubleTap();
            disablePinch();
            disablePan();
            launchBookbag();
            break;

        case microapps::Palette:
            if (temporaryDecoration.model) {
                removeTemporaryModel();
                launchDecoration();
                openAssistantEditor();
                setHidden(true, screenCenterLeftButton, screenCenterRightButton);
                mainButton->setHidden(false);
                if (!decosInScene.empty()) rightMenuItemFour->setHidden(false);
            }
            break;

        case microapps::Wand:
            // The selection becomes hit-testable again.
            if (temporaryDecoration.model) setCategoryRecursively(*temporaryDecoration.model, 1);
            mainButton->setAlpha(1.0f);
            leftButton->setAlpha(1.0f);
            rightButton->setAlpha(1.0f);
            launchDecoration();
            rightMenuItemFour->setHidden(decosInScene.empty());
            break;

        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
            launchWand();
            mainButton->setAlpha(1.0f);
            leftButton->setAlpha(1.0f);
            rightButton->setAlpha(1.0f);
            rightMenuItemFour->setHidden(false);
            break;

        case microapps::Grab:
            infoLeftButton->setHidden(false);
            if (!blurredInfoView->isHidden()) hideInfoSheet();
            setStatusText(std::nullopt);
            statusLabel->setHidden(false);
            setHidden(false, leftMenuItemOne, leftMenuItemThree, leftMenuItemTwo);
            enableLeftSwipe();
            enableRightSwipe();
            disablePan();
            // The grabbed agent is put down here (its release body, nametag, place) once agents exist.
            grabbedAgent.reset();
            launchHome();
            break;

        case microapps::Safari:
            leftMenuItemOneStockView();
            leftMenuItemTwoStockView();
            leftMenuItemThreeStockView();
            leftMenuItemFourStockView();
            rightMenuItemTwoStockView();
            rightMenuItemThreeStockView();
            rightMenuItemFourStockView();
            mainButtonStockView();
            launchBookbag();
            break;

        case microapps::AdvancedSettings:
            if (glassesUI) glassesUI->setHidden(true);
            disablePan();
            launchHome();
            break;

        case microapps::BackgroundMusic:
        case microapps::Multiplayer:
            removeTemporaryModel();
            disablePan();
            launchHome();
            break;

        case microapps::Cinematic:
            removeTemporaryModel();
            disableDoubleTap();
            disablePan();
            disableLongPress();
            for (const auto& agent : agentsInScene) {
                if (agent && agent->nametagEnabled && agent->nametag) agent->nametag->setHidden(false);
            }
            setHidden(false, mainButton, leftButton, rightButton);
            launchHome();
            break;

        case microapps::SaveLoad:
            setHidden(true, screenCenterLeftButton, screenCenterRightButton);
            removeTemporaryModel();
            disablePan();
            // The developer view is switched off here once the developer tools exist.
            launchHome();
            break;

        case microapps::Ruler:
            mainButton->setBackgroundImage(std::string("Vantiro Main Button"));
            rightMenuItemThree->setEnabled(true);
            settingsView->setHidden(true);
            setHidden(false, rightMenuItemTwo, rightMenuItemThree, leftMenuItemOne, leftMenuItemTwo);
            leftMenuItemThreeStockView();
            leftMenuItemFour->setTitle(std::nullopt);
            leftMenuItemFourStockView();
            rightMenuItemFourStockView();
            removeLastPointer();
            disablePan();
            launchHome();
            break;

        case microapps::Clock:
            if (!startTime) tipsLabel->setHidden(true);
            optionButton->setHidden(true);
            optionButton->setBackgroundImage(std::nullopt);
            removeTemporaryModel();
            disablePan();
            launchHome();
            break;

        case microapps::DevSettings:
        case microapps::DevTools:
            if (currentApp == microapps::DevSettings) mainButton->setTitle(std::string());
            if (auto& battery = platform_.services().battery) battery->setBatteryMonitoringEnabled(false);
            optionButton->setHidden(true);
            removeTemporaryModel();
            setHidden(true, screenCenterLeftButton, screenCenterRightButton);
            disablePan();
            disableDoubleTap();
            launchHome();
            break;

        case microapps::VR:
            setHidden(false, infoLeftButton, infoRightButton, statusLabel, rightButton, leftButton, mainButton);
            setHidden(true, screenCenterLeftButton, screenCenterRightButton);
            hideInfoSheet();
            launchHome();
            // While vrTutCompletedThisSession is false the first VR tutorial step runs here once tutorials exist.
            break;

        case microapps::Predict:
            if (!cursorsInScene.empty()) removeShortcutCursor();
            launchHome();
            setStatusText(std::string());
            break;

        case microapps::Credits:
            if (webView->isHidden()) {
                disablePan();
                removeTemporaryModel();
                setStatusText(std::nullopt);
                setHidden(false, mainButton, rightButton, leftButton);
                hideInfoSheet();
                launchHome();
            } else if (!showKRV) {
                launchCredits();  // closes the page
            } else {
                // The maker page of the credits takes over here once the credits exist.
            }
            break;

        case microapps::FlightMode:
            rightMenuItemOne->setHidden(true);
            if (vrWalk && vrWalk->isValid()) vrWalk->invalidate();
            launchHome();
            break;

        case microapps::MLTrainer:
            optionButton->setHidden(true);
            optionButton->setTitle(std::nullopt);
            launchHome();
            break;

        case microapps::Intro:
        case microapps::Home:
        case microapps::Minigames:
        case microapps::Coupon:
        case microapps::ModelViewer:
        case microapps::Advertisement:
            logLine("-> Vantiro Warning: Safely exiting to the Home app from " + std::string(nameOf(currentApp)) +
                    "\n");
            launchHome();
            break;
    }
    selectionHaptic();
}

}  // namespace vantiro
