// The tap on the AR view. handleNodeTap looks first at the named scene node
// under the finger (the shortcut cursor's buttons, the cursor itself, pinned
// photos, agents, walk markers); handleTap is the per-mode table, in which
// the hubs summon the shortcut cursor where nothing else takes the tap.
//
// Map: handleNodeTap | the hubs' cursor rule | handleTap.
#include "core/ViewController.h"

#include "agents/Grab.h"
#include "agents/Safari.h"
#include "art/Brush.h"
#include "art/Decorations.h"
#include "art/Stickers.h"
#include "art/Wand.h"
#include "core/Hubs.h"
#include "media/BackgroundMusic.h"
#include "platform/Platform.h"
#include "platform/ui/gestures/UIGestureRecognizer.h"
#include "settings/AdvancedSettings.h"
#include "settings/DeveloperTools.h"
#include "settings/SettingsMenu.h"
#include "tools/Camera.h"
#include "tools/Camera.h"
#include "tools/PlantIdentification.h"
#include "tools/Ruler.h"
#include "vr/VirtualWorlds.h"

#include <functional>

namespace vantiro {

namespace {

// Routes one tap on the AR view to whatever should answer it. The tap recogniser calls handleTap,
// which picks a branch from currentApp and mostly builds a short-lived tool on this controller to
// do the work. Code that wants scene nodes to have first refusal goes through nodeTapOrCursor,
// which asks handleNodeTap and summons the shortcut cursor if the tap was not used up. The two
// helpers answer different questions: true from handleNodeTap means the tap is spent, while true
// from nodeTapOrCursor means a cursor was spawned.
constexpr std::string_view tapWarning = "-> Vantiro Warning: Did nothing when the user tapped in ";

// Changes the nodes below `node` but not `node` itself. A child's opacity is multiplied by its
// parent's, so fading the parent would also hide the button that handleNodeTap wants to keep.
void fadeDescendants(Node& node, float opacity) {
    node.enumerateChildNodes([opacity](const std::shared_ptr<Node>& child, bool&) { child->setOpacity(opacity); });
}

}  // namespace

// Only the frontmost hit counts: a named node behind an unnamed one is not found, and the tap is
// reported as unused.
bool ViewController::handleNodeTap(UIGestureRecognizer& sender) {
    const auto results = platform_.scene().hitTest(sender.locationInView(), platform_.viewport());
    // The order of the tests matters: front() needs a non-empty result, and the name can be read
    // only from a node that exists.
    if (results.empty() || !results.front().node || results.front().node->name().empty()) return false;
    // A reference into `results`, which therefore has to stay in scope for the rest of the method.
    const NodePtr& node = results.front().node;
    const std::string& name = node->name();

    if (name == "Top Button" || name == "Right Button" || name == "Bottom Button" || name == "Left Button") {
        // Only the chosen button stays visible while the cursor goes.
        if (NodePtr cursor = node->parent()) fadeDescendants(*cursor, 0.0f);
        // This has to follow the fade, since the chosen button is one of the cursor's descendants
        // and has just been set to 0 with the others.
        node->setOpacity(1.0f);
        playUISound("UISound - Medium Tap");
        if (name == "Top Button") {
            Camera(*this).launchCamera();
        } else if (name == "Right Button") {
            Hubs(*this).launchArt();
        } else if (name == "Left Button") {
            BackgroundMusic(*this).launchBackgroundMusic();
        } else {
            // Just "Bottom Button" can arrive here, because the outer test admits four names and
            // three are handled above.
            Safari(*this).spawnAtCursor();
        }
        return true;
    }
    if (name == "Cursor Node") {
        // A fresh cursor where the tapped one stands; the tap then goes on to the mode's own handling.
        const Vector3 at = node->position();
        spawnShortcutCursor(at.x, at.y, at.z);
        return false;
    }
    // The tool's own answer is passed on, so a photo that declines the tap leaves it to the
    // caller. Agents work the same way below.
    if (name == "3DPhoto") return Camera(*this).showPhotoPreview(node);
    if (name == "LIVEAGENT") {
        return Grab(*this).grabAgent(node);
    }
    if (name == "walkPoint") {
        VirtualWorlds(*this).walkToPoint(node);
        return true;
    }
    // A named node without a rule is logged and does not use up the tap.
    logLine("-> Vantiro Gesture: Tapped a node named " + name);
    return false;
}

// A tap spent on a node also removes the cursor, so a button press closes it after its action has
// been launched.
bool ViewController::nodeTapOrCursor(UIGestureRecognizer& sender, const std::function<void()>& beforeCursor) {
    if (handleNodeTap(sender)) {
        removeShortcutCursor();
        return false;
    }
    // The callback is optional, and calling an empty std::function would throw. It runs before the
    // touch is turned into a scene position.
    if (beforeCursor) beforeCursor();
    const Vector3 at = featurePointAtTouch(sender);
    spawnShortcutCursor(at.x, at.y, at.z);
    return true;
}

// There is no default branch, so a compiler can warn when a new mode is missing from the table. A
// mode with no tap action belongs in the last group, which logs a warning.
void ViewController::handleTap(UIGestureRecognizer& sender) {
    switch (currentApp) {
        case microapps::Home: Hubs(*this).homeTap(sender); break;
        case microapps::Bookbag: exitButtonTapped(); break;
        case microapps::Settings: SettingsMenu(*this).tap(); break;
        case microapps::Web: break;  // the page has the touches
        case microapps::Art: exitButtonTapped(); break;
        case microapps::Camera: Camera(*this).cameraTap(sender); break;
        case microapps::Selfie: Camera(*this).selfieTap(); break;
        case microapps::Brush: Brush(*this).tap(); break;
        case microapps::Sticker: Stickers(*this).tap(sender); break;
        case microapps::Decoration: Decorations(*this).tap(); break;
        case microapps::Palette: Decorations(*this).paletteTap(sender); break;
        case microapps::Wand: Wand(*this).wandTap(sender); break;
        case microapps::Grab: Grab(*this).tap(); break;
        case microapps::Safari: Safari(*this).tap(sender); break;
        case microapps::AdvancedSettings: AdvancedSettings(*this).tap(sender); break;
        // A tap on the view only refreshes the label here; playing and stopping belong to the
        // player's buttons.
        case microapps::BackgroundMusic: refreshLabel(); break;
        case microapps::Ruler: Ruler(*this).tap(); break;
        case microapps::DevTools: DeveloperTools(*this).devToolsTap(sender); break;
        case microapps::VR: toggleInfoSheet(); break;
        case microapps::Predict: PlantIdentification(*this).predictTap(); break;
        case microapps::Credits: toggleInfoSheet(); break;
        case microapps::FlightMode: VirtualWorlds(*this).flightTap(sender); break;
        case microapps::Intro:
        case microapps::Minigames:
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
        case microapps::Coupon:
        case microapps::Multiplayer:
        case microapps::Cinematic:
        case microapps::SaveLoad:
        case microapps::Clock:
        case microapps::DevSettings:
        case microapps::ModelViewer:
        case microapps::MLTrainer:
        case microapps::Advertisement: gestureWarning(tapWarning); break;
    }
}

}  // namespace vantiro
