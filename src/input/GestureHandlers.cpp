// What each gesture on the AR view does: every handler is a switch on the
// current mode. A mode without a meaning for a gesture logs that gesture's
// warning and changes nothing else. The cases marked with a comment are the
// modes whose tools supply the action; until a tool exists its case does
// nothing (no warning: the gesture has a meaning there).
//
// Map: warnings and the swipe credit line | pan | pinch | long press |
// double tap | swipes left and right | swipes up and down. (The tap is
// TapDispatch.cpp.)
#include "core/ViewController.h"

#include "platform/ui/gestures/UIGestureRecognizer.h"

#include <string>

namespace vantiro {

namespace {

constexpr std::string_view panWarning = "-> Vantiro Warning: Did nothing when the user panned in ";
constexpr std::string_view pinchWarning = "-> Vantiro Warning: Did nothing when the user pinched in ";
constexpr std::string_view longPressWarning = "-> Vantiro Warning: Did nothing when the user long pressed in ";
constexpr std::string_view doubleTapWarning = "-> Vantiro Warning: Did nothing when the user double tapped in ";
constexpr std::string_view swipeLeftWarning = "-> Vantiro Warning: Did nothing when the user swiped left in ";
constexpr std::string_view swipeRightWarning = "-> Vantiro Warning: Did nothing when the user swiped right in ";
constexpr std::string_view swipeUpWarning = "-> Vantiro Warning: Did nothing when the user swiped up in ";
constexpr std::string_view swipeDownWarning = "-> Vantiro Warning: Did nothing when the user swiped down in ";

}  // namespace

void ViewController::gestureWarning(std::string_view prefix) {
    logLine(std::string(prefix) + std::string(microappName(currentApp)) + "!\n");
}

void ViewController::showCreditLine() {
    showTransientStatus("Created by " + creditAuthor_, 3.5);
    selectionHaptic();
}

void ViewController::pan(UIGestureRecognizer& /*sender*/) {
    switch (currentApp) {
        case microapps::Decoration:
            // rotateByPan on the catalogue entry under the pointer: filled by the decorations tool.
            break;
        case microapps::Rotating:
        case microapps::BackgroundMusic:
        case microapps::Multiplayer:
        case microapps::Cinematic:
        case microapps::SaveLoad:
        case microapps::Clock:
        case microapps::DevSettings:
        case microapps::DevTools:
        case microapps::Credits:
            // rotateByPan on temporaryDecoration's model: filled by the object-transform tool.
            break;
        case microapps::Grab:
            // rotateByPan on the grabbed agent's body: filled by the agents' grab tool.
            break;
        case microapps::AdvancedSettings:
            // The glasses panel rotation: filled by the advanced-settings tool.
            break;
        default:
            gestureWarning(panWarning);
            break;
    }
}

void ViewController::pinch(UIGestureRecognizer& /*sender*/) {
    switch (currentApp) {
        case microapps::Brush:
            // stepBrushSize and the chrome hidden while pinching: filled by the brush tool.
            break;
        case microapps::Sticker:
            // stepStickerSize and the chrome hidden while pinching: filled by the sticker tool.
            break;
        case microapps::Decoration:
            // scaleByPinch on the catalogue entry: filled by the decorations tool.
            break;
        case microapps::Scaling:
        case microapps::Credits:
            // scaleByPinch on temporaryDecoration: filled by the object-transform tool.
            break;
        default:
            gestureWarning(pinchWarning);
            break;
    }
}

void ViewController::longPress(UIGestureRecognizer& sender) {
    // A hold cut short by a mode switching the recogniser off is no gesture
    // of the user's: it neither acts nor warns.
    if (sender.state() == GestureState::cancelled) return;
    switch (currentApp) {
        case microapps::Camera:
            // Starts the screen recording: filled by the recording tool.
            break;
        case microapps::Cinematic:
            // Leaves once, as the hold is recognised.
            if (sender.state() == GestureState::began) exitButtonTapped();
            break;
        case microapps::Brush:
            // Paints while held: filled by the brush tool.
            break;
        default:
            gestureWarning(longPressWarning);
            break;
    }
}

void ViewController::doubleTapped(UIGestureRecognizer& /*sender*/) {
    switch (currentApp) {
        case microapps::Camera:
            // switchToSelfie: filled by the camera tool.
            break;
        case microapps::Selfie:
            // Back to the camera when no photo waits: filled by the camera tool.
            break;
        case microapps::Decoration:
            // The main-button action: filled by the decorations tool.
            break;
        case microapps::AdvancedSettings:
            setStatusText("Advanced Settings");
            break;
        case microapps::Cinematic:
            exitButtonTapped();
            break;
        case microapps::DevSettings:
        case microapps::DevTools:
            // Both show when the left one is hidden, both hide when the right one shows.
            if (screenCenterLeftButton->isHidden()) {
                screenCenterLeftButton->setHidden(false);
                screenCenterRightButton->setHidden(false);
            } else if (!screenCenterRightButton->isHidden()) {
                screenCenterLeftButton->setHidden(true);
                screenCenterRightButton->setHidden(true);
            }
            break;
        default:
            gestureWarning(doubleTapWarning);
            break;
    }
}

void ViewController::swipeLeft(UIGestureRecognizer& /*sender*/) {
    switch (currentApp) {
        case microapps::Home:
        case microapps::FlightMode:
            // A swipe sideways means nothing here, and is no mistake either.
            break;
        case microapps::Bookbag:
        case microapps::Settings:
            launchCinematic();
            break;
        case microapps::Brush:
            // The next colour of colorBook: filled by the brush tool.
            break;
        case microapps::Sticker:
            // nextSticker: filled by the sticker tool.
            break;
        case microapps::Decoration:
            // nextDecoration: filled by the decorations tool.
            break;
        case microapps::Safari:
            // toggleNametags: filled by the agents' safari tool.
            break;
        case microapps::VR:
            // The next immersive world: filled by the VR tool.
            break;
        default:
            gestureWarning(swipeLeftWarning);
            break;
    }
}

void ViewController::swipeRight(UIGestureRecognizer& /*sender*/) {
    switch (currentApp) {
        case microapps::Home:
        case microapps::FlightMode:
            // A swipe sideways means nothing here, and is no mistake either.
            break;
        case microapps::Bookbag:
        case microapps::Settings:
            launchCinematic();
            break;
        case microapps::Brush:
            // The previous colour of colorBook: filled by the brush tool.
            break;
        case microapps::Sticker:
            // previousSticker: filled by the sticker tool.
            break;
        case microapps::Decoration:
            // previousDecoration: filled by the decorations tool.
            break;
        case microapps::Safari:
            // toggleNametags: filled by the agents' safari tool.
            break;
        case microapps::VR:
            // The previous immersive world: filled by the VR tool.
            break;
        default:
            gestureWarning(swipeRightWarning);
            break;
    }
}

void ViewController::swipeUp(UIGestureRecognizer& /*sender*/) {
    switch (currentApp) {
        case microapps::Home:
        case microapps::Camera:
        case microapps::Brush:
        case microapps::Sticker:
        case microapps::Safari:
        case microapps::Cinematic:
            // In vrMode vrFlyForward, else nothing: filled by the VR tool.
            break;
        case microapps::Bookbag:
        case microapps::Settings:
            if (vrMode) {
                // vrFlyForward: filled by the VR tool.
            } else {
                showCreditLine();
            }
            break;
        case microapps::Selfie:
            // In vrMode a step back, else nothing: filled by the VR tool.
            break;
        case microapps::VR:
        case microapps::FlightMode:
            // A step forward through the world: filled by the VR tool.
            break;
        default:
            gestureWarning(swipeUpWarning);
            break;
    }
}

void ViewController::swipeDown(UIGestureRecognizer& /*sender*/) {
    switch (currentApp) {
        case microapps::Home:
        case microapps::Camera:
        case microapps::Brush:
        case microapps::Sticker:
        case microapps::Safari:
        case microapps::Cinematic:
            // In vrMode a step back, else nothing: filled by the VR tool.
            break;
        case microapps::Bookbag:
        case microapps::Settings:
            if (vrMode) {
                // A step back: filled by the VR tool.
            } else {
                showCreditLine();
            }
            break;
        case microapps::Selfie:
            // In vrMode vrFlyForward, else nothing: filled by the VR tool.
            break;
        case microapps::VR:
        case microapps::FlightMode:
            // A step back through the world: filled by the VR tool.
            break;
        default:
            gestureWarning(swipeDownWarning);
            break;
    }
}

}  // namespace vantiro
