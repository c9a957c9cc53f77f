// Map: the panel | entry and exit | turning | tapping.
#include "settings/AdvancedSettings.h"

#include "agents/Safari.h"
#include "art/Decorations.h"
#include "media/BackgroundMusic.h"
#include "platform/Platform.h"
#include "platform/ui/gestures/UIGestureRecognizer.h"
#include "platform/ui/gestures/UIPanGestureRecognizer.h"
#include "settings/Credits.h"
#include "settings/DeveloperTools.h"
#include "tools/Cinematic.h"
#include "tools/ClockTool.h"
#include "tools/Ruler.h"
#include "tutorials/Tutorials.h"
#include "world/SaveSlots.h"

#include <functional>
#include <string_view>

namespace vantiro {

namespace {

constexpr std::string_view launchScreenScene = "art.scnassets/#UI/3D Launch Screen.scn";
constexpr float pi = 3.1415927f;
// A turning panel ticks like a dial, not once per frame.
constexpr double panelHapticInterval = 0.1;

struct LauncherIcon {
    std::string_view name;
    std::function<void(ViewController&)> launch;
};

const std::vector<LauncherIcon>& launcherIcons() {
    static const std::vector<LauncherIcon> icons = {
        {"Wrench",
         [](ViewController& vc) {
             vc.leftButton->setEnabled(true);
             DeveloperTools(vc).launchDevSettings();
         }},
        {"Add Friend", [](ViewController& vc) { DeveloperTools(vc).launchMultiplayer(); }},
        {"Floppy Disk", [](ViewController& vc) { SaveSlots(vc).launchSaveLoad(); }},
        {"Ruler", [](ViewController& vc) { Ruler(vc).launchRuler(); }},
        {"Boombox", [](ViewController& vc) { BackgroundMusic(vc).launchBackgroundMusic(); }},
        {"Stickynote", [](ViewController& vc) { Credits(vc).launchCredits(); }},
        {"Clock", [](ViewController& vc) { ClockTool(vc).launchClock(); }},
        {"Clapperboard", [](ViewController& vc) { Cinematic(vc).launchCinematic(); }},
    };
    return icons;
}

constexpr std::string_view paletteTabs[] = {"Top Left", "Top Right", "Bottom Left", "Bottom Right"};

}  // namespace

void AdvancedSettings::prepareLaunchScreen() {
    NodePtr& panel = vc.vr.glassesUI;
    if (!panel) panel = vc.cloneOfScene(launchScreenScene);
    if (!panel) return;  // the content is missing; the log says why, the menus still work
    vc.platform().cameraNode()->addChildNode(panel);
    panel->setPosition(Vector3(0.0f, -0.8f, -2.5f));
    panel->setHidden(true);
}

void AdvancedSettings::launchAdvancedSettings() {
    vc.enterMode(microapps::AdvancedSettings);
    if (!vc.vr.glassesUI) {
        // Without the panel there is nothing to turn or tap; the exit still leads home.
        vc.exitButtonStockView();
        return;
    }
    vc.vr.glassesUI->setHidden(false);
    vc.playUISound("UISound - 6DOF Cursor");
    vc.setStatusText("Advanced Settings");
    for (const auto& view : {vc.leftButton, vc.rightButton, vc.mainButton}) view->setHidden(true);
    vc.settingsView->setHidden(true);
    vc.bookbagView->setHidden(true);
    vc.exitButtonStockView();
    vc.disableLeftSwipe();
    vc.disableRightSwipe();
    vc.enableDoubleTap();
    vc.enablePan();
    Tutorials(vc).startUnlessComplete(tutorial::AdvancedSettings);
}

void AdvancedSettings::exitAdvancedSettings() {
    if (vc.vr.glassesUI) vc.vr.glassesUI->setHidden(true);
    vc.disablePan();
    vc.launchHome();
}

void AdvancedSettings::rotatePanel(UIGestureRecognizer& sender) {
    const NodePtr& panel = vc.vr.glassesUI;
    auto* pan = dynamic_cast<UIPanGestureRecognizer*>(&sender);
    if (!panel || !pan) return;
    // Each pan goes on from the angle the last one left, so the panel never
    // jumps back when a new pan begins.
    const float t = pan->translationInView().x;
    const float angle = vc.vr.currentAngleY - t * pi / 180.0f;
    if (sender.state() == GestureState::ended) vc.vr.currentAngleY = angle;
    vc.setStatusText(std::string());
    Vector3 euler = panel->eulerAngles();
    euler.y = angle;
    panel->setEulerAngles(euler);
    setCategoryBitMaskOfTree(*panel, 1);
    const double now = vc.platform().runLoop().now();
    if (now - vc.vr.panelHapticTime >= panelHapticInterval - 1e-9 || vc.vr.panelHapticTime < 0.0) {
        vc.vr.panelHapticTime = now;
        vc.selectionHaptic();
    }
}

void AdvancedSettings::tap(UIGestureRecognizer& sender) {
    const NodePtr& panel = vc.vr.glassesUI;
    if (panel && !panel->isHidden()) {
        if (!handleLauncherTap(sender)) {
            vc.setStatusText("Advanced Settings");
            setCategoryBitMaskOfTree(*panel, 1);
        }
    } else if (vc.nodeTapOrCursor(sender)) {
        vc.exitButton->setBackgroundImage(std::string("Exit Button"));
    }
}

void AdvancedSettings::doubleTap() { vc.setStatusText("Advanced Settings"); }

bool AdvancedSettings::handleLauncherTap(UIGestureRecognizer& sender) {
    const auto results = vc.platform().scene().hitTest(sender.locationInView(), vc.platform().viewport());
    if (results.empty() || !results.front().node) return false;
    // An icon is a named group of meshes: the finger lands on a mesh, and the
    // icon is the nearest ancestor that carries one of the icon names.
    const NodePtr& hit = results.front().node;
    for (NodePtr node = hit; node; node = node->parent()) {
        // Before a launch or a book switch the tapped item lights up alone.
        const auto pressed = [&] {
            if (const NodePtr& panel = vc.vr.glassesUI) setCategoryBitMaskOfTree(*panel, 1);
            setCategoryBitMaskOfTree(*node, 2);
            vc.playUISound("UISound - Medium Tap");
            if (const NodePtr& panel = vc.vr.glassesUI) panel->setHidden(true);
        };
        for (const LauncherIcon& icon : launcherIcons()) {
            if (node->name() != icon.name) continue;
            pressed();
            icon.launch(vc);
            return true;
        }
        for (std::string_view tab : paletteTabs) {
            if (node->name() != tab) continue;
            pressed();
            Decorations(vc).paletteTabTapped(tab);
            return true;
        }
    }
    if (!hit->name().empty()) {
        vc.logLine("-> Vantiro Gesture: Tapped a node named " + hit->name() + " in " +
                   std::string(microappName(vc.currentApp)) + "\n");
    }
    return false;
}

}  // namespace vantiro
