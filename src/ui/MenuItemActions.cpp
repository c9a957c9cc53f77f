// The eight menu items: four in the left (bookbag) menu, four in the right
// (settings) menu. Same frame as the other panel buttons: a switch naming
// all modes, a warning with the item's code ("LMI1".."RMI4") for a mode
// without a meaning. The four left items and the second right item end with
// one selection haptic; the first and third right items never fire one, the
// fourth only in the undo rows of the tools that mark it.
#include "core/ViewController.h"

#include "agents/Safari.h"
#include "art/Brush.h"
#include "art/Decorations.h"
#include "art/Stickers.h"
#include "art/Wand.h"
#include "core/Hubs.h"
#include "settings/SettingsMenu.h"
#include "tools/Camera.h"
#include "tools/Flashlight.h"
#include "tools/Ruler.h"
#include "vr/VirtualWorlds.h"

namespace vantiro {

// Routes taps on the eight menu items by the current mode. The same buttons serve two purposes: in
// Bookbag and Settings they are menu entries, and in a tool they act as its sub-panel, whose
// images and labels openAssistantEditor sets. Picture and action are therefore kept in separate
// places and tied only by the item's number, so a row moved here needs its image and label moved
// as well. A tap runs one row and keeps nothing here; what it changes lives in the controller or
// the tool it calls.
void ViewController::leftMenuItemOneTapped() {
    switch (currentApp) {
        case microapps::Bookbag: Hubs(*this).openHomePage(); break;
        // In the open brush panel this item shows the shape that is not in use, for example the
        // cube while art.brushShape is "Sphere", so the tap has to switch to the pictured shape.
        case microapps::Brush: Brush(*this).toggleBrushShape(); break;
        case microapps::Intro:
        case microapps::Home:
        case microapps::Settings:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
        case microapps::Camera:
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
        case microapps::Credits:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        // The digit is the item's place in its menu and the letters give the side, so "LMI1" is
        // the first left item. The code stays the same when the left-handed layout moves the menu
        // across the screen.
        case microapps::Advertisement: buttonWarning("LMI1"); break;
    }
    selectionHaptic();
}

// Has the same two working modes as the first item. The bookbag row has to agree with the "3D
// Stickers Button" image that leftMenuItemTwoStockView gives this item.
void ViewController::leftMenuItemTwoTapped() {
    switch (currentApp) {
        case microapps::Bookbag: Stickers(*this).launchSticker(); break;
        // Items two, three and four form a choice of one among the brush styles: default here,
        // neon on three, metallic on four. openAssistantEditor marks the current one by comparing
        // art.brushStyle with "Default", "Neon" and "Metallic", so a style written with other
        // spelling would match none of them.
        case microapps::Brush: Brush(*this).useDefaultStyle(); break;
        case microapps::Intro:
        case microapps::Home:
        case microapps::Settings:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
        case microapps::Camera:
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
        case microapps::Credits:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        case microapps::Advertisement: buttonWarning("LMI2"); break;
    }
    selectionHaptic();
}

// Handles the item that openAssistantEditor reveals in the camera, brush, sticker, decoration and
// ruler panels and closeAssistantEditor hides again. That is why it has more working modes than
// the two items above it.
void ViewController::leftMenuItemThreeTapped() {
    // The lower two items bring the right corner button back to full strength
    // whatever the mode (tools dim it while their sub-panel is in use).
    rightButton->setAlpha(1.0f);
    switch (currentApp) {
        case microapps::Bookbag: Decorations(*this).launchDecoration(); break;
        // Camera and Selfie share one sub-panel with the label "Flip Camera", but they are
        // separate modes, so the flip needs a row for each direction: this one enters Selfie and
        // the next one leaves it.
        case microapps::Camera: Camera(*this).flipToSelfie(); break;
        case microapps::Selfie: Camera(*this).leaveSelfie(); break;
        case microapps::Brush: Brush(*this).useNeonStyle(); break;
        // Belongs to the label "2D Mode" in the sticker panel; the 3D choice sits on the fourth
        // item. The highlight there depends on art.stickerStyle being exactly "2D Mode" or "3D
        // Mode".
        case microapps::Sticker: Stickers(*this).useFlatStyle(); break;
        // Opens the wand from the decoration panel. The way back is the Wand row of the fourth
        // item, which returns to the decoration panel and not to the bookbag.
        case microapps::Decoration: Wand(*this).launchWand(); break;
        case microapps::Ruler: Ruler(*this).takeRulerSnapshot(); break;
        case microapps::Intro:
        case microapps::Home:
        case microapps::Settings:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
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
        case microapps::SaveLoad:
        case microapps::Clock:
        case microapps::DevSettings:
        case microapps::DevTools:
        case microapps::ModelViewer:
        case microapps::VR:
        case microapps::Predict:
        case microapps::Credits:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        case microapps::Advertisement: buttonWarning("LMI3"); break;
    }
    selectionHaptic();
}

// Handles the one item that closeAssistantEditor leaves on screen. With the sub-panel closed it
// carries the settings image, and with the panel open it carries one of the panel's own choices,
// so in the camera, brush, sticker, decoration and ruler modes a single tap handler has to serve
// both states.
void ViewController::leftMenuItemFourTapped() {
    // Stands before the switch so that a row which sets the right button's alpha itself has the
    // last word. Placed after the switch, this line would undo such a change.
    rightButton->setAlpha(1.0f);
    switch (currentApp) {
        case microapps::Bookbag: Brush(*this).launchBrush(); break;
        case microapps::Camera: Camera(*this).cameraEditorOrTorch(); break;
        case microapps::Selfie: Camera(*this).selfieEditorOrFrontFlash(); break;
        // Metallic is the fourth item's share of the brush styles. The tool is called in both
        // panel states, because this switch looks at the mode alone and does not read
        // assistantEditorOpen.
        case microapps::Brush: Brush(*this).editorOrMetallicStyle(); break;
        case microapps::Sticker: Stickers(*this).editorOr3DStyle(); break;
        case microapps::Decoration: Decorations(*this).openEditorOrPalette(); break;
        // Palette, Positioning, Scaling and Rotating have no choices for this item, so it becomes
        // a second exit. They go through exitButtonTapped, which keeps the leaving steps in one
        // place instead of copying them into each row.
        case microapps::Palette: exitButtonTapped(); break;
        case microapps::Wand: Wand(*this).backToDecorationPanel(); break;
        case microapps::Positioning: exitButtonTapped(); break;
        case microapps::Scaling: exitButtonTapped(); break;
        case microapps::Rotating: exitButtonTapped(); break;
        case microapps::Safari: Safari(*this).openNametagPanel(); break;
        // While the ruler panel is open this item shows "CM" or "IN" as its title instead of an
        // image, taken from ruler.centimeterMode.
        case microapps::Ruler: Ruler(*this).unitsOrTutorialStep(); break;
        case microapps::Intro:
        case microapps::Home:
        case microapps::Settings:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
        case microapps::Coupon:
        case microapps::Grab:
        case microapps::AdvancedSettings:
        case microapps::BackgroundMusic:
        case microapps::Multiplayer:
        case microapps::Cinematic:
        case microapps::SaveLoad:
        case microapps::Clock:
        case microapps::DevSettings:
        case microapps::DevTools:
        case microapps::ModelViewer:
        case microapps::VR:
        case microapps::Predict:
        case microapps::Credits:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        // Modes listed here still run both the alpha line above the switch and the haptic below
        // it; only the tool call is missing.
        case microapps::Advertisement: buttonWarning("LMI4"); break;
    }
    selectionHaptic();
}

// Has a single working mode, Settings. rightMenuItemOneStockView leaves this item hidden, unlike
// the other stock views, so code that wants it tapped has to show it after applying that view.
void ViewController::rightMenuItemOneTapped() {
    switch (currentApp) {
        case microapps::Settings: VirtualWorlds(*this).launchFlightMode(); break;
        case microapps::Intro:
        case microapps::Home:
        case microapps::Bookbag:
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
        case microapps::Advertisement: buttonWarning("RMI1"); break;
    }
}

// Works only in Settings, where its stock image is the "Debug Button". AdvancedSettings itself is
// among the warning modes, so a second tap after the mode has changed is logged as "RMI2" and does
// not open the page again.
void ViewController::rightMenuItemTwoTapped() {
    switch (currentApp) {
        case microapps::Settings: SettingsMenu(*this).openAdvancedSettings(); break;
        case microapps::Intro:
        case microapps::Home:
        case microapps::Bookbag:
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
        case microapps::Advertisement: buttonWarning("RMI2"); break;
    }
    selectionHaptic();
}

// Controls a light in two modes with two different owners: the Flashlight tool in Settings and the
// Camera tool in Selfie. The plain Camera mode is in the warning group, since its torch is reached
// through the fourth left item.
void ViewController::rightMenuItemThreeTapped() {
    switch (currentApp) {
        case microapps::Settings: Flashlight(*this).toggleFromSettings(); break;
        // Selfie also reaches the front flash through selfieEditorOrFrontFlash on the fourth left
        // item, so both routes have to leave the flash in a state the other understands.
        case microapps::Selfie: Camera(*this).toggleFrontFlash(); break;
        case microapps::Intro:
        case microapps::Home:
        case microapps::Bookbag:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
        case microapps::Camera:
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
        case microapps::Advertisement: buttonWarning("RMI3"); break;
    }
}

// Removes things. In the tools the rows take back one piece of work, mostly the newest (last
// stroke, last sticker, last decoration, last agent), and in Settings the same button reaches much
// further and resets the world.
void ViewController::rightMenuItemFourTapped() {
    switch (currentApp) {
        // A tap calls resetWorld, while holding a button in Settings calls hardReset through
        // longPressUIButtonWithButton. They are two separate operations on SettingsMenu, so do not
        // merge the rows.
        case microapps::Settings: SettingsMenu(*this).resetWorld(); break;
        case microapps::Camera: Camera(*this).removeLast3DPhoto(); break;
        case microapps::Brush: Brush(*this).undoLastStroke(); break;
        case microapps::Sticker: Stickers(*this).removeLastSticker(); break;
        case microapps::Decoration: Decorations(*this).deleteLastDecoration(); break;
        // Differs from its neighbours: it acts on the wand's selection and not on the most
        // recently placed object.
        case microapps::Wand: Wand(*this).deleteSelection(); break;
        case microapps::Safari: Safari(*this).removeLastAgent(); break;
        case microapps::Ruler: Ruler(*this).deleteMeasurement(); break;
        case microapps::Intro:
        case microapps::Home:
        case microapps::Bookbag:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
        case microapps::Selfie:
        case microapps::Palette:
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
        case microapps::Clock:
        case microapps::DevSettings:
        case microapps::DevTools:
        case microapps::ModelViewer:
        case microapps::VR:
        case microapps::Predict:
        case microapps::Credits:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        // Selfie, Palette and the three wand sub-modes end up here, so nothing is removed from
        // them; the user has to return to the owning tool first.
        case microapps::Advertisement: buttonWarning("RMI4"); break;
    }
}

}  // namespace vantiro
