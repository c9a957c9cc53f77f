// Entering a mode. Every entry copies `currentApp` into `lastApp` and stores
// its own case before touching anything else (SaveLoad stores its case in
// both); each entry operation belongs to the tool that owns the mode.
#include "core/ViewController.h"

#include "agents/Grab.h"
#include "agents/Safari.h"
#include "art/Brush.h"
#include "art/Decorations.h"
#include "art/Stickers.h"
#include "art/Wand.h"
#include "core/Hubs.h"
#include "media/BackgroundMusic.h"
#include "media/WebBrowser.h"
#include "settings/AdvancedSettings.h"
#include "settings/Credits.h"
#include "settings/DeveloperTools.h"
#include "settings/SettingsMenu.h"
#include "tools/Camera.h"
#include "tools/Cinematic.h"
#include "tools/ClockTool.h"
#include "tools/PlantIdentification.h"
#include "tools/Ruler.h"
#include "tutorials/Tutorials.h"
#include "vr/VirtualWorlds.h"
#include "world/SaveSlots.h"

#include "platform/Platform.h"

namespace vantiro {

// Each row that returns true wraps this controller in a temporary tool view that is gone at the
// end of its statement, so whatever an entry must keep has to live in the controller's fields.
// True means only that the mode has an entry; no row checks how that entry went.
bool ViewController::launch(microapps app) {
    switch (app) {
        case microapps::Home: Hubs(*this).launchHome(); return true;
        case microapps::Bookbag: Hubs(*this).launchBookbag(); return true;
        case microapps::Settings: SettingsMenu(*this).launchSettings(); return true;
        case microapps::Web: WebBrowser(*this).launchWeb(); return true;
        case microapps::Art: Hubs(*this).launchArt(); return true;
        case microapps::Camera: Camera(*this).launchCamera(); return true;
        case microapps::Selfie: Camera(*this).launchSelfie(); return true;
        case microapps::Brush: Brush(*this).launchBrush(); return true;
        case microapps::Sticker: Stickers(*this).launchSticker(); return true;
        case microapps::Decoration: Decorations(*this).launchDecoration(); return true;
        case microapps::Palette: Decorations(*this).launchPalette(); return true;
        case microapps::Wand: Wand(*this).launchWand(); return true;
        case microapps::Positioning: Wand(*this).launchPositioning(); return true;
        case microapps::Scaling: Wand(*this).launchScaling(); return true;
        case microapps::Rotating: Wand(*this).launchRotating(); return true;
        case microapps::Grab: Grab(*this).launchGrab(); return true;
        case microapps::Safari: Safari(*this).launchSafari(); return true;
        case microapps::AdvancedSettings: AdvancedSettings(*this).launchAdvancedSettings(); return true;
        case microapps::BackgroundMusic: BackgroundMusic(*this).launchBackgroundMusic(); return true;
        case microapps::Multiplayer: DeveloperTools(*this).launchMultiplayer(); return true;
        case microapps::Cinematic: Cinematic(*this).launchCinematic(); return true;
        case microapps::SaveLoad: SaveSlots(*this).launchSaveLoad(); return true;
        case microapps::Ruler: Ruler(*this).launchRuler(); return true;
        case microapps::Clock: ClockTool(*this).launchClock(); return true;
        case microapps::DevSettings: DeveloperTools(*this).launchDevSettings(); return true;
        case microapps::DevTools: DeveloperTools(*this).launchDevTools(); return true;
        case microapps::VR: VirtualWorlds(*this).launchVR(); return true;
        case microapps::Predict: PlantIdentification(*this).launchPredict(); return true;
        case microapps::Credits: Credits(*this).launchCredits(); return true;
        case microapps::FlightMode: VirtualWorlds(*this).launchFlightMode(); return true;
        case microapps::MLTrainer: PlantIdentification(*this).launchMLTrainer(); return true;
        // These cases return before any field is touched, so a refused launch leaves `currentApp`
        // and `lastApp` as they were. They are listed by name with no default label, which lets a
        // compiler's switch warning point at a newly added mode that has no row.
        case microapps::Intro:
        case microapps::Minigames:
        case microapps::Coupon:
        case microapps::ModelViewer:
        case microapps::Advertisement: return false;
    }
    // Reached only when `app` holds a number that matches no case, such as a cast from 99.
    return false;
}

// Makes the same call as the Home row of `launch`, so both routes run one entry.
void ViewController::launchHome() { Hubs(*this).launchHome(); }
void ViewController::launchBookbag() { Hubs(*this).launchBookbag(); }

// The copy has to come first, or the mode being left is lost. Going from Art to Brush gives
// `lastApp` Art and `currentApp` Brush. Only one step is remembered, and entering the current mode
// again makes both fields equal.
void ViewController::enterMode(microapps app) {
    lastApp = currentApp;
    currentApp = app;
}

void ViewController::enterToolMode(microapps app) {
    enterMode(app);
    // The result is an optional inside an optional, and the `if` tests only the outer one. A mode
    // with no row text leaves the label alone, while a present but empty inner value is passed on
    // and clears it.
    if (auto text = statusTextFor(app)) setStatusText(*text);
    settingsView->setHidden(true);
    bookbagView->setHidden(true);
    exitButtonStockView();
}

void ViewController::removeLastPointer() {
    // The empty test must come first because `back()` on an empty vector is undefined; the second
    // test skips a null entry.
    if (!pointer.pointersInScene.empty() && pointer.pointersInScene.back()) {
        pointer.pointersInScene.back()->removeFromParentNode();
    }
}

void ViewController::removeShortcutCursor() {
    if (!pointer.cursorsInScene.empty() && pointer.cursorsInScene.back()) {
        pointer.cursorsInScene.back()->removeFromParentNode();
    }
    // The list is emptied last, since its final entry is what leads to the node being detached.
    pointer.cursorsInScene.clear();
}

// Only the link to the parent node is cut. `art.temporaryDecoration.model` still holds the node
// afterwards, so callers can't read a null model as the sign that this has run.
void ViewController::removeTemporaryModel() {
    if (art.temporaryDecoration.model) art.temporaryDecoration.model->removeFromParentNode();
}

}  // namespace vantiro
