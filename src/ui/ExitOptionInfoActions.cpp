// The option button, the tutorial banner and the three buttons of the info
// bar. (The exit button's action is `exitButtonTapped`, core/ExitButton.cpp.)
// The option and tutorial buttons fire no haptic; the three info buttons
// fire one first, before their switch. The option button's warning has its
// own wording; the info label button has none (it means nothing elsewhere).
#include "core/ViewController.h"

#include "agents/Grab.h"

#include "media/BackgroundMusic.h"
#include "settings/Credits.h"
#include "settings/DeveloperTools.h"
#include "tools/ClockTool.h"
#include "tools/PlantIdentification.h"
#include "tutorials/Tutorials.h"
#include "vr/VirtualWorlds.h"

namespace vantiro {

// Routes a tap on the option button, the tutorial banner or an info bar button to the action of
// the app that is open. Each handler switches on currentApp; where a tool does the work, it is
// built from this controller for that one call. The info handlers first call selectionHaptic,
// which decides by itself whether a haptic fires. The option, info left and info right buttons
// warn where they have no action, while the info label button stays silent and the banner moves
// the tutorial on in most apps.
void ViewController::optionButtonTapped() {
    // There is no default branch, so an app value missing from the list would do nothing at all,
    // not even warn. A new app therefore has to be placed in each of the five switches; leaving
    // default out also lets compilers that check enum switches point at a forgotten one.
    switch (currentApp) {
        // The tool is a temporary that is destroyed at the end of this statement, so state that
        // must outlast the tap cannot be kept in the tool object itself.
        case microapps::Clock: ClockTool(*this).resetClock(); break;
        case microapps::DevSettings: DeveloperTools(*this).toggleBatterySaver(); break;
        case microapps::DevTools: DeveloperTools(*this).handShownModelToWand(); break;
        case microapps::MLTrainer: PlantIdentification(*this).nextScanBatch(); break;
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
        case microapps::SaveLoad:
        case microapps::Ruler:
        case microapps::ModelViewer:
        case microapps::VR:
        case microapps::Predict:
        case microapps::Credits:
        case microapps::FlightMode:
        // All the stacked labels above share this one statement: a tap in Intro and a tap in
        // Palette take the same path, and the warning is the only thing done here.
        case microapps::Advertisement: gestureWarning("-> Vantiro Warning: Did nothing when the option button was tapped in "); break;
    }
}

// The grouping is the reverse of the other handlers: the long list of apps does the work by
// calling nextStep, and the few apps named first are the exceptions. An app moved into the long
// list therefore gains an action and does not lose one.
void ViewController::tutorialButtonTapped() {
    switch (currentApp) {
        case microapps::Camera: break;  // the banner shows the waiting photo; a tap on it does nothing
        // Here the tap closes the editor and does not call nextStep, so it leaves the tutorial
        // step alone as far as this handler goes.
        case microapps::Selfie: closeAssistantEditor(); break;
        case microapps::Ruler:
            // The banner advances only while the running tutorial is the ruler's own. The
            // comparison is exact, so "ruler" in lower case would not match, and with another name
            // stored the tap has no effect. The apps listed below make no such test.
            if (tutorials.tutName == "Ruler") Tutorials(*this).nextStep();
            break;
        case microapps::Intro:
        case microapps::Home:
        case microapps::Bookbag:
        case microapps::Settings:
        case microapps::Web:
        case microapps::Art:
        case microapps::Minigames:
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
        case microapps::Clock:
        case microapps::DevSettings:
        case microapps::DevTools:
        case microapps::ModelViewer:
        case microapps::VR:
        case microapps::Predict:
        case microapps::Credits:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        case microapps::Advertisement: Tutorials(*this).nextStep(); break;
    }
}

void ViewController::infoLabelButtonTapped() {
    // This runs before the app is looked at, so the tap can be felt even in an app such as Camera,
    // where the switch then does nothing. In battery-saver mode the call returns without a haptic.
    selectionHaptic();
    switch (currentApp) {
        case microapps::Grab: Grab(*this).toggleInfoTitle(); break;
        case microapps::Credits: Credits(*this).openCreditsWebPage(); break;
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
        case microapps::Advertisement: break;  // the label means nothing elsewhere
    }
}

void ViewController::infoLeftButtonTapped() {
    selectionHaptic();
    // The value of currentApp is read once. If an action below changes the open app, no second
    // case runs for the same tap.
    switch (currentApp) {
        case microapps::Grab: Grab(*this).removeGrabbedAgent(); break;
        // In VR the two outer buttons go to different tools: this one to BackgroundMusic, the
        // right one to VirtualWorlds. A change to the VR sheet's buttons may need both.
        case microapps::VR: BackgroundMusic(*this).toggleSoundscape(); break;
        case microapps::Credits: Credits(*this).toggleMakerPage(); break;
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
        case microapps::Predict:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        // The tag is what tells this warning from that of the right button, which passes "RIB";
        // keep the two different.
        case microapps::Advertisement: buttonWarning("LIB"); break;
    }
}

void ViewController::infoRightButtonTapped() {
    selectionHaptic();
    switch (currentApp) {
        // The agent is read from the shared agents state at the moment of the tap and handed over,
        // whereas removeGrabbedAgent on the left button takes no argument.
        case microapps::Grab: Grab(*this).cloneAgent(agents.grabbedAgent); break;
        case microapps::VR: VirtualWorlds(*this).startFlightFromSheet(); break;
        case microapps::Credits: Credits(*this).requestReview(); break;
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
        case microapps::Predict:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        // The same apps as for the left button end here: only Grab, VR and Credits give the outer
        // buttons an action.
        case microapps::Advertisement: buttonWarning("RIB"); break;
    }
}

}  // namespace vantiro
