// What each gesture on the AR view does: every handler is a switch naming
// all modes, each row one call into the tool that owns the mode. A mode
// without a meaning for a gesture logs that gesture's warning and changes
// nothing else; a row whose tool is not built yet names the operation it
// will call ("// Tool: operation") and does nothing (no warning: the gesture
// has a meaning there). (The tap is TapDispatch.cpp.)
#include "core/ViewController.h"

#include "agents/Grab.h"
#include "agents/Safari.h"
#include "art/Brush.h"
#include "art/Decorations.h"
#include "art/Stickers.h"
#include "art/Wand.h"
#include "core/Hubs.h"
#include "platform/ui/gestures/UIGestureRecognizer.h"
#include "settings/AdvancedSettings.h"
#include "settings/DeveloperTools.h"
#include "tools/Camera.h"
#include "tools/Cinematic.h"
#include "vr/VirtualWorlds.h"

#include <string>

namespace vantiro {

namespace {

// Routes touch gestures on the AR view to the tool objects, with currentApp as the routing key; it
// is read afresh in each callback, so a mode change between two callbacks of one gesture sends the
// second to the new mode's row. Tool objects are temporaries built around the controller and gone
// when the statement ends, so anything they must remember between callbacks has to live outside
// them. Pan, pinch and long press hand the recogniser on to the tool, while double taps and swipes
// ignore it and act on the mode alone. The switches have no default label: a mode left out of one
// would neither act nor warn.
constexpr std::string_view panWarning = "-> Vantiro Warning: Did nothing when the user panned in ";
constexpr std::string_view pinchWarning = "-> Vantiro Warning: Did nothing when the user pinched in ";
constexpr std::string_view longPressWarning = "-> Vantiro Warning: Did nothing when the user long pressed in ";
constexpr std::string_view doubleTapWarning = "-> Vantiro Warning: Did nothing when the user double tapped in ";
constexpr std::string_view swipeLeftWarning = "-> Vantiro Warning: Did nothing when the user swiped left in ";
constexpr std::string_view swipeRightWarning = "-> Vantiro Warning: Did nothing when the user swiped right in ";
constexpr std::string_view swipeUpWarning = "-> Vantiro Warning: Did nothing when the user swiped up in ";
constexpr std::string_view swipeDownWarning = "-> Vantiro Warning: Did nothing when the user swiped down in ";

}  // namespace

// Builds the line from a prefix ending in "in ", the current mode's name and "!\n", so a new
// prefix must keep its trailing space. The mode is read here and not passed in, so a handler has
// to call this before anything changes currentApp, or the log would name the wrong mode.
void ViewController::gestureWarning(std::string_view prefix) {
    // The prefix is copied into a std::string first because a string_view cannot be joined with +
    // directly.
    logLine(std::string(prefix) + std::string(microappName(currentApp)) + "!\n");
}

// Uses the same transient status call as the tracking-state messages, but with 3.5 where those
// pass 2.0 or 3.0. An empty creditAuthor_ would still show the words "Created by ".
void ViewController::showCreditLine() {
    showTransientStatus("Created by " + creditAuthor_, 3.5);
    selectionHaptic();
}

// The view's own hidden state is the only record of whether the sheet is open; no separate flag
// has to be kept in step. The toggle therefore depends on showInfoSheet and hideInfoSheet leaving
// isHidden in the matching state. Start-up calls hideInfoSheet too, in viewDidLoad.
void ViewController::toggleInfoSheet() {
    if (blurredInfoView->isHidden()) {
        showInfoSheet();
    } else {
        hideInfoSheet();
    }
}

// Passes the recogniser on without looking at its state, so the tools receive whatever states it
// reports, cancellation included, and must sort them out themselves. longPress differs here: it
// drops most cancelled gestures before its switch.
void ViewController::pan(UIGestureRecognizer& sender) {
    switch (currentApp) {
        case microapps::Decoration: Decorations(*this).rotatePreview(sender); break;
        // Rotating shares this call with the later rows that show a model of their own, from
        // BackgroundMusic to Credits. A change to Wand's rotateShownModel therefore reaches all
        // nine of those modes, not just the wand's own.
        case microapps::Rotating: Wand(*this).rotateShownModel(sender); break;
        // Grab turns the agent being held through its own tool, so changes to the shared model
        // rotation do not affect it.
        case microapps::Grab: Grab(*this).turnGrabbedAgent(sender); break;
        case microapps::AdvancedSettings: AdvancedSettings(*this).rotatePanel(sender); break;
        case microapps::BackgroundMusic: Wand(*this).rotateShownModel(sender); break;
        case microapps::Multiplayer: Wand(*this).rotateShownModel(sender); break;
        case microapps::Cinematic: Wand(*this).rotateShownModel(sender); break;
        case microapps::SaveLoad: Wand(*this).rotateShownModel(sender); break;
        case microapps::Clock: Wand(*this).rotateShownModel(sender); break;
        case microapps::DevSettings: Wand(*this).rotateShownModel(sender); break;
        case microapps::DevTools: Wand(*this).rotateShownModel(sender); break;
        case microapps::Credits: Wand(*this).rotateShownModel(sender); break;
        // Warnings are not limited to one per gesture: each pan callback that arrives in one of
        // these modes logs another line.
        case microapps::Intro:
        case microapps::Home:
        case microapps::Bookbag:
        case microapps::Settings:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
        case microapps::Camera:
        case microapps::Selfie:
        case microapps::Brush:
        case microapps::Sticker:
        case microapps::Palette:
        case microapps::Wand:
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Coupon:
        case microapps::Safari:
        case microapps::Ruler:
        case microapps::ModelViewer:
        case microapps::VR:
        case microapps::Predict:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        case microapps::Advertisement: gestureWarning(panWarning); break;
    }
}

// Like pan, this forwards the recogniser whatever its state. Decoration and Credits are the two
// modes that answer both gestures, turning with a pan and scaling with a pinch.
void ViewController::pinch(UIGestureRecognizer& sender) {
    switch (currentApp) {
        case microapps::Brush: Brush(*this).pinch(sender); break;
        case microapps::Sticker: Stickers(*this).pinch(sender); break;
        case microapps::Decoration: Decorations(*this).scalePreview(sender); break;
        // Scaling works on the wand's selection, whereas Credits below scales the model the mode
        // is showing. The two rows call different Wand methods and are not interchangeable.
        case microapps::Scaling: Wand(*this).scaleSelection(sender); break;
        case microapps::Credits: Wand(*this).scaleShownModel(sender); break;
        // Rotating and most modes that let a pan turn their shown model are listed here, so a
        // pinch leaves that model's size alone and only logs.
        case microapps::Intro:
        case microapps::Home:
        case microapps::Bookbag:
        case microapps::Settings:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
        case microapps::Camera:
        case microapps::Selfie:
        case microapps::Palette:
        case microapps::Wand:
        case microapps::Positioning:
        case microapps::Rotating:
        case microapps::Coupon:
        case microapps::Grab:
        case microapps::Safari:
        case microapps::AdvancedSettings:
        case microapps::BackgroundMusic:
        case microapps::Multiplayer:
        case microapps::Cinematic:
        case microapps::SaveLoad:
        case microapps::Ruler:
        case microapps::Clock:
        case microapps::DevSettings:
        case microapps::DevTools:
        case microapps::ModelViewer:
        case microapps::VR:
        case microapps::Predict:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        case microapps::Advertisement: gestureWarning(pinchWarning); break;
    }
}

void ViewController::longPress(UIGestureRecognizer& sender) {
    // A hold cut short by a mode switching the recogniser off is no gesture
    // of the user's: it neither acts nor warns. The brush is the exception:
    // however its hold ends, the stroke must end.
    if (sender.state() == GestureState::cancelled && currentApp != microapps::Brush) return;
    // Past the check above, a cancelled state can occur only in the Brush row; the other tools
    // never receive one from this handler. The mode is read when the callback arrives, so the
    // exemption applies only while currentApp is still Brush.
    switch (currentApp) {
        // Holding in Camera mode goes to Cinematic and not to the Camera tool, through a different
        // entry point from the one Cinematic mode uses below. A change to recording by holding has
        // to consider both rows.
        case microapps::Camera: Cinematic(*this).recordingPress(sender); break;
        // Brush receives the whole run of states, cancelled included, and must treat a cancelled
        // hold as the end of the stroke just as it does a normal release.
        case microapps::Brush: Brush(*this).paintWhileHeld(sender); break;
        case microapps::Cinematic: Cinematic(*this).longPress(sender); break;
        case microapps::Safari: Safari(*this).longPress(sender); break;
        case microapps::Intro:
        case microapps::Home:
        case microapps::Bookbag:
        case microapps::Settings:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
        case microapps::Selfie:
        case microapps::Sticker:
        case microapps::Decoration:
        case microapps::Palette:
        case microapps::Wand:
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
        case microapps::Coupon:
        case microapps::Grab:
        case microapps::AdvancedSettings:
        case microapps::BackgroundMusic:
        case microapps::Multiplayer:
        case microapps::SaveLoad:
        case microapps::Ruler:
        case microapps::Clock:
        case microapps::DevSettings:
        case microapps::DevTools:
        case microapps::ModelViewer:
        case microapps::VR:
        case microapps::Predict:
        case microapps::Credits:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        case microapps::Advertisement: gestureWarning(longPressWarning); break;
    }
}

// The recogniser is left unnamed because no row needs a position or state; the mode alone decides
// what happens.
void ViewController::doubleTapped(UIGestureRecognizer& /*sender*/) {
    switch (currentApp) {
        // Camera and Selfie each have their own row: a double tap in Camera goes over to Selfie,
        // and the next one is then handled by selfieDoubleTap.
        case microapps::Camera: Camera(*this).switchToSelfie(); break;
        case microapps::Selfie: Camera(*this).selfieDoubleTap(); break;
        // A shortcut for the main button: it runs the same method, so whatever that button does in
        // Decoration mode the double tap does too. Cinematic below does likewise with the exit
        // button.
        case microapps::Decoration: mainButtonTapped(); break;
        case microapps::AdvancedSettings: AdvancedSettings(*this).doubleTap(); break;
        case microapps::Cinematic: exitButtonTapped(); break;
        // Both developer modes flip the same screen-centre buttons, so a double tap in one can
        // undo a double tap made in the other.
        case microapps::DevSettings: DeveloperTools(*this).toggleScreenCenterButtons(); break;
        case microapps::DevTools: DeveloperTools(*this).toggleScreenCenterButtons(); break;
        case microapps::Intro:
        case microapps::Home:
        case microapps::Bookbag:
        case microapps::Settings:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
        case microapps::Brush:
        case microapps::Sticker:
        case microapps::Palette:
        case microapps::Wand:
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
        case microapps::Coupon:
        case microapps::Grab:
        case microapps::Safari:
        case microapps::BackgroundMusic:
        case microapps::Multiplayer:
        case microapps::SaveLoad:
        case microapps::Ruler:
        case microapps::Clock:
        case microapps::ModelViewer:
        case microapps::VR:
        case microapps::Predict:
        case microapps::Credits:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        case microapps::Advertisement: gestureWarning(doubleTapWarning); break;
    }
}

// Mirrors swipeRight row by row: where a list is stepped through, left takes the next entry and
// right the previous one. A mode given a meaning here normally needs its counterpart there.
void ViewController::swipeLeft(UIGestureRecognizer& /*sender*/) {
    switch (currentApp) {
        case microapps::Home: break;  // sideways swipes mean nothing here, and are no mistake either
        // In the two menu modes direction does not matter: a swipe left or right launches
        // Cinematic. Up and down go to Hubs instead.
        case microapps::Bookbag: Cinematic(*this).launchCinematic(); break;
        case microapps::Settings: Cinematic(*this).launchCinematic(); break;
        case microapps::Brush: Brush(*this).nextColor(); break;
        case microapps::Sticker: Stickers(*this).nextSticker(); break;
        case microapps::Decoration: Decorations(*this).nextDecoration(); break;
        // A toggle, so the direction carries no meaning: swiping left and then right switches the
        // nametags and switches them back.
        case microapps::Safari: Safari(*this).toggleNametags(); break;
        // VR needs all four swipe directions, sideways to change world and up or down to step,
        // which is why viewDidAppear enables all four for it but only up and down for Home.
        case microapps::VR: VirtualWorlds(*this).nextVRWorld(); break;
        case microapps::FlightMode: break;  // sideways swipes mean nothing here, and are no mistake either
        case microapps::Intro:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
        case microapps::Camera:
        case microapps::Selfie:
        case microapps::Palette:
        case microapps::Wand:
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
        case microapps::Coupon:
        case microapps::Grab:
        case microapps::AdvancedSettings:
        case microapps::BackgroundMusic:
        case microapps::Multiplayer:
        case microapps::Cinematic:
        case microapps::SaveLoad:
        case microapps::Ruler:
        case microapps::Clock:
        case microapps::DevSettings:
        case microapps::DevTools:
        case microapps::ModelViewer:
        case microapps::Predict:
        case microapps::Credits:
        case microapps::MLTrainer:
        case microapps::Advertisement: gestureWarning(swipeLeftWarning); break;
    }
}

// The reverse of swipeLeft for colours, stickers, decorations and VR worlds. The menu modes and
// Safari make the same call in both directions, so an edit to one of those rows belongs in both
// handlers.
void ViewController::swipeRight(UIGestureRecognizer& /*sender*/) {
    switch (currentApp) {
        case microapps::Home: break;  // sideways swipes mean nothing here, and are no mistake either
        case microapps::Bookbag: Cinematic(*this).launchCinematic(); break;
        case microapps::Settings: Cinematic(*this).launchCinematic(); break;
        case microapps::Brush: Brush(*this).previousColor(); break;
        case microapps::Sticker: Stickers(*this).previousSticker(); break;
        case microapps::Decoration: Decorations(*this).previousDecoration(); break;
        case microapps::Safari: Safari(*this).toggleNametags(); break;
        case microapps::VR: VirtualWorlds(*this).previousVRWorld(); break;
        case microapps::FlightMode: break;  // sideways swipes mean nothing here, and are no mistake either
        case microapps::Intro:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
        case microapps::Camera:
        case microapps::Selfie:
        case microapps::Palette:
        case microapps::Wand:
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
        case microapps::Coupon:
        case microapps::Grab:
        case microapps::AdvancedSettings:
        case microapps::BackgroundMusic:
        case microapps::Multiplayer:
        case microapps::Cinematic:
        case microapps::SaveLoad:
        case microapps::Ruler:
        case microapps::Clock:
        case microapps::DevSettings:
        case microapps::DevTools:
        case microapps::ModelViewer:
        case microapps::Predict:
        case microapps::Credits:
        case microapps::MLTrainer:
        case microapps::Advertisement: gestureWarning(swipeRightWarning); break;
    }
}

// Three kinds of movement share this gesture: flying in the world, the menu's own swipe handling
// in Hubs, and stepping in VR and FlightMode. swipeDown holds the opposite call for each of these
// rows.
void ViewController::swipeUp(UIGestureRecognizer& /*sender*/) {
    switch (currentApp) {
        case microapps::Home: VirtualWorlds(*this).flyForwardInWorld(); break;
        case microapps::Bookbag: Hubs(*this).menuSwipeUp(); break;
        case microapps::Settings: Hubs(*this).menuSwipeUp(); break;
        case microapps::Camera: VirtualWorlds(*this).flyForwardInWorld(); break;
        // Selfie is reversed on purpose of the pairing with Camera: up flies forward in Camera but
        // backward here, and swipeDown swaps both. Making this row match its neighbours would
        // leave up and down doing the same thing in Selfie.
        case microapps::Selfie: VirtualWorlds(*this).flyBackwardInWorld(); break;
        case microapps::Brush: VirtualWorlds(*this).flyForwardInWorld(); break;
        case microapps::Sticker: VirtualWorlds(*this).flyForwardInWorld(); break;
        case microapps::Safari: VirtualWorlds(*this).flyForwardInWorld(); break;
        case microapps::Cinematic: VirtualWorlds(*this).flyForwardInWorld(); break;
        // VR and FlightMode use stepForward and not flyForwardInWorld, so a change to the flying
        // calls does not alter movement in these two modes.
        case microapps::VR: VirtualWorlds(*this).stepForward(); break;
        case microapps::FlightMode: VirtualWorlds(*this).stepForward(); break;
        case microapps::Intro:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
        // Decoration answers sideways swipes by changing the decoration, yet up and down have no
        // meaning there and are logged.
        case microapps::Decoration:
        case microapps::Palette:
        case microapps::Wand:
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
        case microapps::Coupon:
        case microapps::Grab:
        case microapps::AdvancedSettings:
        case microapps::BackgroundMusic:
        case microapps::Multiplayer:
        case microapps::SaveLoad:
        case microapps::Ruler:
        case microapps::Clock:
        case microapps::DevSettings:
        case microapps::DevTools:
        case microapps::ModelViewer:
        case microapps::Predict:
        case microapps::Credits:
        case microapps::MLTrainer:
        case microapps::Advertisement: gestureWarning(swipeUpWarning); break;
    }
}

// Has the same modes in the same groups as swipeUp, with each movement reversed. Moving a mode
// between the acting rows and the warning list in one handler alone would let the user go one way
// and not back.
void ViewController::swipeDown(UIGestureRecognizer& /*sender*/) {
    switch (currentApp) {
        case microapps::Home: VirtualWorlds(*this).flyBackwardInWorld(); break;
        case microapps::Bookbag: Hubs(*this).menuSwipeDown(); break;
        case microapps::Settings: Hubs(*this).menuSwipeDown(); break;
        case microapps::Camera: VirtualWorlds(*this).flyBackwardInWorld(); break;
        // The counterpart of the reversed Selfie row in swipeUp: down flies forward here, while it
        // flies backward in Camera, Brush and the other flying modes.
        case microapps::Selfie: VirtualWorlds(*this).flyForwardInWorld(); break;
        case microapps::Brush: VirtualWorlds(*this).flyBackwardInWorld(); break;
        case microapps::Sticker: VirtualWorlds(*this).flyBackwardInWorld(); break;
        case microapps::Safari: VirtualWorlds(*this).flyBackwardInWorld(); break;
        case microapps::Cinematic: VirtualWorlds(*this).flyBackwardInWorld(); break;
        case microapps::VR: VirtualWorlds(*this).stepBackward(); break;
        case microapps::FlightMode: VirtualWorlds(*this).stepBackward(); break;
        case microapps::Intro:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
        case microapps::Decoration:
        case microapps::Palette:
        case microapps::Wand:
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
        case microapps::Coupon:
        case microapps::Grab:
        case microapps::AdvancedSettings:
        case microapps::BackgroundMusic:
        case microapps::Multiplayer:
        case microapps::SaveLoad:
        case microapps::Ruler:
        case microapps::Clock:
        case microapps::DevSettings:
        case microapps::DevTools:
        case microapps::ModelViewer:
        case microapps::Predict:
        case microapps::Credits:
        case microapps::MLTrainer:
        case microapps::Advertisement: gestureWarning(swipeDownWarning); break;
    }
}

}  // namespace vantiro
