// Leaving a mode: the exit button's action, a switch on `currentApp` whose
// rows each call the owning tool's exit, which tears the mode down and
// enters its parent; then one selection haptic.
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

namespace vantiro {

// The mode is read once, at the switch, so just one row runs even though an exit enters another
// mode on its way out. Each tool is a temporary made for the single call; what it changes lives in
// the controller and outlasts it. There is no default row, which lets a compiler that checks
// switches point out a mode without an exit, so give a new mode its own row here.
void ViewController::exitButtonTapped() {
    switch (currentApp) {
        // Rows that call safelyExitToHome have no teardown of their own: the call logs the mode
        // being left and launches Home. From Home itself this simply enters Home again.
        case microapps::Intro: Hubs(*this).safelyExitToHome(); break;
        case microapps::Home: Hubs(*this).safelyExitToHome(); break;
        case microapps::Bookbag: Hubs(*this).exitBookbag(); break;
        case microapps::Settings: SettingsMenu(*this).exitSettings(); break;
        case microapps::Web: WebBrowser(*this).exitWeb(); break;
        case microapps::Art: Hubs(*this).exitArt(); break;
        case microapps::Minigames: Hubs(*this).safelyExitToHome(); break;
        // Camera and selfie are separate modes of one tool, so each needs its own exit.
        case microapps::Camera: Camera(*this).exitCamera(); break;
        case microapps::Selfie: Camera(*this).exitSelfie(); break;
        case microapps::Brush: Brush(*this).exitBrush(); break;
        case microapps::Sticker: Stickers(*this).exitSticker(); break;
        // The one exit that reports back. When exitDecoration returns false the method returns at
        // once, so the tap gives no haptic; when it returns true the row ends like the others.
        case microapps::Decoration: if (!Decorations(*this).exitDecoration()) return; break;
        case microapps::Palette: Decorations(*this).exitPalette(); break;
        case microapps::Wand: Wand(*this).exitWand(); break;
        // Positioning, Scaling and Rotating are submodes of the wand and share one exit, while
        // Wand's own row leaves the tool.
        case microapps::Positioning: Wand(*this).exitSubmode(); break;
        case microapps::Scaling: Wand(*this).exitSubmode(); break;
        case microapps::Rotating: Wand(*this).exitSubmode(); break;
        case microapps::Coupon: Hubs(*this).safelyExitToHome(); break;
        case microapps::Grab: Grab(*this).exitGrab(); break;
        case microapps::Safari: Safari(*this).exitSafari(); break;
        case microapps::AdvancedSettings: AdvancedSettings(*this).exitAdvancedSettings(); break;
        case microapps::BackgroundMusic: BackgroundMusic(*this).exitBackgroundMusic(); break;
        case microapps::Multiplayer: DeveloperTools(*this).exitMultiplayer(); break;
        case microapps::Cinematic: Cinematic(*this).exitCinematic(); break;
        case microapps::SaveLoad: SaveSlots(*this).exitSaveLoad(); break;
        case microapps::Ruler: Ruler(*this).exitRuler(); break;
        case microapps::Clock: ClockTool(*this).exitClock(); break;
        case microapps::DevSettings: DeveloperTools(*this).exitDevSettings(); break;
        case microapps::DevTools: DeveloperTools(*this).exitDevTools(); break;
        case microapps::ModelViewer: Hubs(*this).safelyExitToHome(); break;
        case microapps::VR: VirtualWorlds(*this).exitVR(); break;
        case microapps::Predict: PlantIdentification(*this).exitPredict(); break;
        case microapps::Credits: Credits(*this).exitCredits(); break;
        case microapps::FlightMode: VirtualWorlds(*this).exitFlightMode(); break;
        case microapps::MLTrainer: PlantIdentification(*this).exitMLTrainer(); break;
        case microapps::Advertisement: Hubs(*this).safelyExitToHome(); break;
    }
    // Runs after the exit, so the haptic follows the mode change.
    selectionHaptic();
}

}  // namespace vantiro
