// The main button, the two corner buttons and the screen-centre pair: what a
// tap does in each mode. Every action is a switch naming all modes; a row is
// one call into the tool that owns the mode, a mode without a meaning for
// the button writes the button's warning, and a row whose tool is not built
// yet names the operation it will call ("// Tool: operation"). Main, left and
// right end with one selection haptic (never in battery-saver mode); the
// screen-centre pair has none.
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
#include "settings/DeveloperTools.h"
#include "settings/SettingsMenu.h"
#include "tools/Camera.h"
#include "tools/ClockTool.h"
#include "tools/PlantIdentification.h"
#include "tools/Ruler.h"
#include "tutorials/Tutorials.h"
#include "vr/VirtualWorlds.h"
#include "world/SaveSlots.h"

namespace vantiro {

// Turns taps on the main, corner and screen-centre buttons into calls on the tool that owns the
// current mode. Each handler reads currentApp once, so a row that changes the mode does not also
// run the new mode's row. The tool objects are temporaries built around this controller and gone
// at the end of their statement, so nothing kept in the object itself lasts until the next tap.
// buttonWarning is the shared end of the rows without a meaning: it only logs, putting the
// button's code and the mode's name into one line, and changes no state.
void ViewController::buttonWarning(std::string_view code) {
    logLine("-> Vantiro Warning: " + std::string(code) + " failed to do anything in " +
            std::string(microappName(currentApp)) + "\n");
}

// Picks the mode's primary action. The switch has no default on purpose of coverage: with every
// mode named, a compiler that checks enum switches can point out a newly added mode here, where a
// default would swallow it silently. Keep new modes as explicit rows, if need be in the warning
// group at the end.
void ViewController::mainButtonTapped() {
    switch (currentApp) {
        case microapps::Intro: Tutorials(*this).nextStep(); break;
        case microapps::Home: Hubs(*this).homeToSafari(); break;
        case microapps::Bookbag: Safari(*this).launchSafari(); break;
        // Bookbag and Settings share one target, so the main button leads to the same place from
        // either menu; change both rows together if that should stay true.
        case microapps::Settings: Safari(*this).launchSafari(); break;
        case microapps::Web: WebBrowser(*this).exitWeb(); break;
        case microapps::Art: Stickers(*this).launchSticker(); break;
        case microapps::Camera: Camera(*this).cameraMainButton(); break;
        case microapps::Selfie: Camera(*this).selfieMainButton(); break;
        case microapps::Brush: Brush(*this).mainButtonTapped(); break;
        case microapps::Sticker: Stickers(*this).placeSticker(); break;
        case microapps::Decoration: Decorations(*this).placeDecorationSoon(); break;
        // The wand spreads its three operations over three buttons: positioning here, rotating on
        // the left button, scaling on the right. Once one of those modes is active, the main
        // button no longer starts anything but leaves it through exitButtonTapped, and the two
        // corner buttons only warn.
        case microapps::Wand: Wand(*this).startPositioning(); break;
        case microapps::Positioning: exitButtonTapped(); break;
        case microapps::Scaling: exitButtonTapped(); break;
        case microapps::Rotating: exitButtonTapped(); break;
        case microapps::Grab: Grab(*this).showAgentSheet(); break;
        case microapps::Safari: Safari(*this).spawnNextAgent(); break;
        case microapps::BackgroundMusic: BackgroundMusic(*this).playOrStop(); break;
        case microapps::SaveLoad: SaveSlots(*this).saveWorldMap(); break;
        case microapps::Ruler: Ruler(*this).mainButton(); break;
        case microapps::Clock: ClockTool(*this).toggleClock(); break;
        case microapps::DevSettings: DeveloperTools(*this).toggleVirtualWorld(); break;
        case microapps::DevTools: PlantIdentification(*this).openTrainer(); break;
        case microapps::FlightMode: VirtualWorlds(*this).walkOrStop(); break;
        case microapps::MLTrainer: PlantIdentification(*this).eraseScans(); break;
        case microapps::Minigames:
        case microapps::Palette:
        case microapps::Coupon:
        case microapps::AdvancedSettings:
        case microapps::Multiplayer:
        case microapps::Cinematic:
        case microapps::ModelViewer:
        case microapps::VR:
        case microapps::Predict:
        case microapps::Credits:
        // The grouped labels fall through to this one call. A mode that gains a main-button action
        // has to leave the group, since a duplicate case label does not compile.
        case microapps::Advertisement: buttonWarning("MB"); break;
    }
    // Reached from the warning rows too, because each row ends in break and not in return. An
    // early return in a row would skip it.
    selectionHaptic();
}

// "Left" names the button and not a side of the screen: the left-handed layout moves the button by
// its constraints, while these rows do not look at handedness. In the browsing modes the row steps
// backwards (previous colour, previous sticker), and rightButtonTapped holds the matching forward
// step.
void ViewController::leftButtonTapped() {
    switch (currentApp) {
        case microapps::Intro: Tutorials(*this).nextStep(); break;
        case microapps::Home: launchBookbag(); break;
        case microapps::Bookbag: Camera(*this).launchCamera(); break;
        // The way back from Settings to the bookbag; the opposite way is the Bookbag row of
        // rightButtonTapped, so the two corner buttons lead between the two menus.
        case microapps::Settings: SettingsMenu(*this).toBookbag(); break;
        case microapps::Art: Hubs(*this).artLeftButton(); break;
        case microapps::Camera: Camera(*this).cameraSaveButton(); break;
        case microapps::Selfie: Camera(*this).selfieSaveButton(); break;
        case microapps::Brush: Brush(*this).previousColor(); break;
        case microapps::Sticker: Stickers(*this).previousSticker(); break;
        case microapps::Decoration: Decorations(*this).leftButtonTapped(); break;
        // Starts the rotating mode, in which this same button has no meaning and lands in the "LB"
        // group below. The way out is the main button or the fourth left menu item.
        case microapps::Wand: Wand(*this).startRotating(); break;
        case microapps::BackgroundMusic: BackgroundMusic(*this).leftButton(); break;
        case microapps::SaveLoad: SaveSlots(*this).loadWorldMap(); break;
        case microapps::Ruler: Ruler(*this).leftButton(); break;
        case microapps::Clock: ClockTool(*this).leftCornerButton(); break;
        case microapps::DevSettings: DeveloperTools(*this).toggleDeveloperView(); break;
        case microapps::DevTools: DeveloperTools(*this).openPredict(); break;
        case microapps::FlightMode: VirtualWorlds(*this).flightToBookbag(); break;
        case microapps::MLTrainer: PlantIdentification(*this).startTrainingScans(); break;
        case microapps::Web:
        case microapps::Minigames:
        case microapps::Palette:
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
        case microapps::Coupon:
        case microapps::Grab:
        case microapps::Safari:
        case microapps::AdvancedSettings:
        case microapps::Multiplayer:
        case microapps::Cinematic:
        case microapps::ModelViewer:
        case microapps::VR:
        case microapps::Predict:
        case microapps::Credits:
        // The code tells the buttons apart in the log: a tap in Web mode writes "LB" from here but
        // "RB" from rightButtonTapped, while the main button has a real action there.
        case microapps::Advertisement: buttonWarning("LB"); break;
    }
    // Comes after the row, so the tool's call has already returned when the haptic is requested.
    selectionHaptic();
}

// Counterpart of leftButtonTapped, with the same set of modes that have an action and the same set
// that warn. A mode added to one of the two should be checked in the other, because tools such as
// the brush need both directions to reach all their choices comfortably.
void ViewController::rightButtonTapped() {
    switch (currentApp) {
        case microapps::Intro: Tutorials(*this).nextStep(); break;
        case microapps::Home: SettingsMenu(*this).launchSettings(); break;
        case microapps::Bookbag: SettingsMenu(*this).launchSettings(); break;
        // Does not open anything: Settings is already the current mode, so the button that led
        // here from Home or Bookbag takes on a second meaning.
        case microapps::Settings: SettingsMenu(*this).toggleHandedness(); break;
        case microapps::Art: Hubs(*this).artRightButton(); break;
        case microapps::Camera: Camera(*this).cameraDeleteButton(); break;
        case microapps::Selfie: Camera(*this).selfieDeleteButton(); break;
        case microapps::Brush: Brush(*this).nextColor(); break;
        case microapps::Sticker: Stickers(*this).nextSticker(); break;
        case microapps::Decoration: Decorations(*this).rightButtonTapped(); break;
        case microapps::Wand: Wand(*this).startScaling(); break;
        case microapps::BackgroundMusic: BackgroundMusic(*this).rightButton(); break;
        case microapps::SaveLoad: SaveSlots(*this).deleteSaveSlot(); break;
        case microapps::Ruler: Ruler(*this).rightButton(); break;
        case microapps::Clock: ClockTool(*this).rightCornerButton(); break;
        case microapps::DevSettings: DeveloperTools(*this).resetTutorialProgress(); break;
        // The same SettingsMenu operation that holding a panel button in Settings triggers. Here a
        // plain tap is enough, and this row puts no question in between, so a change to hardReset
        // affects both routes.
        case microapps::DevTools: SettingsMenu(*this).hardReset(); break;
        case microapps::FlightMode: VirtualWorlds(*this).flightToSettings(); break;
        case microapps::MLTrainer: PlantIdentification(*this).saveTrainingScans(); break;
        case microapps::Web:
        case microapps::Minigames:
        case microapps::Palette:
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
        case microapps::Coupon:
        case microapps::Grab:
        case microapps::Safari:
        case microapps::AdvancedSettings:
        case microapps::Multiplayer:
        case microapps::Cinematic:
        case microapps::ModelViewer:
        case microapps::VR:
        case microapps::Predict:
        case microapps::Credits:
        case microapps::Advertisement: buttonWarning("RB"); break;
    }
    selectionHaptic();
}

// Serves modes that page through something. In SaveLoad and VR the direction matters and the
// right-hand twin calls the next-operation instead of the previous one.
void ViewController::leftScreenCenterButtonTapped() {
    switch (currentApp) {
        case microapps::SaveLoad: SaveSlots(*this).previousSaveSlot(); break;
        // DevSettings and DevTools are just two pages, so either direction leads to the other
        // page. From DevSettings both buttons call toDevTools, and from DevTools both call
        // toDevSettings; a third page would need distinct previous and next rows.
        case microapps::DevSettings: DeveloperTools(*this).toDevTools(); break;
        case microapps::DevTools: DeveloperTools(*this).toDevSettings(); break;
        case microapps::VR: VirtualWorlds(*this).previousVRWorld(); break;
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
        case microapps::Decoration:
        case microapps::Palette:
        case microapps::Wand:
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
        case microapps::Coupon:
        case microapps::Grab:
        case microapps::Safari:
        case microapps::AdvancedSettings:
        case microapps::BackgroundMusic:
        case microapps::Multiplayer:
        case microapps::Cinematic:
        case microapps::Ruler:
        case microapps::Clock:
        case microapps::ModelViewer:
        case microapps::Predict:
        case microapps::Credits:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        case microapps::Advertisement: buttonWarning("LSC"); break;
    }
}

// Must cover the same modes as leftScreenCenterButtonTapped, otherwise a user could step one way
// and only get a warning on the way back. The pairs to keep together are the save slots and the
// virtual worlds.
void ViewController::screenCenterRightButtonTapped() {
    switch (currentApp) {
        case microapps::SaveLoad: SaveSlots(*this).nextSaveSlot(); break;
        case microapps::DevSettings: DeveloperTools(*this).toDevTools(); break;
        case microapps::DevTools: DeveloperTools(*this).toDevSettings(); break;
        case microapps::VR: VirtualWorlds(*this).nextVRWorld(); break;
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
        case microapps::Decoration:
        case microapps::Palette:
        case microapps::Wand:
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
        case microapps::Coupon:
        case microapps::Grab:
        case microapps::Safari:
        case microapps::AdvancedSettings:
        case microapps::BackgroundMusic:
        case microapps::Multiplayer:
        case microapps::Cinematic:
        case microapps::Ruler:
        case microapps::Clock:
        case microapps::ModelViewer:
        case microapps::Predict:
        case microapps::Credits:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        // "RSC" follows the position of the button, like "LSC" on the other side, although the
        // words in the two method names are ordered differently. Search the log for these codes
        // and not for the method names.
        case microapps::Advertisement: buttonWarning("RSC"); break;
    }
}

}  // namespace vantiro
