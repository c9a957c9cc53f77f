// The tap on the AR view. handleNodeTap looks first at the named scene node
// under the finger (the shortcut cursor's buttons, the cursor itself, pinned
// photos, agents, walk markers); handleTap is the per-mode table, in which
// the hubs summon the shortcut cursor where nothing else takes the tap.
// Rows that call a tool not built yet carry a comment naming the tool.
//
// Map: the photo preview | handleNodeTap | handleTap.
#include "core/ViewController.h"

#include "platform/Platform.h"
#include "platform/foundation/PlatformLog.h"
#include "platform/ui/gestures/UIGestureRecognizer.h"

#include <functional>

namespace vantiro {

namespace {

constexpr std::string_view tapWarning = "-> Vantiro Warning: Did nothing when the user tapped in ";

// The snapshot a pinned photo shows: its first material's image, decoded or
// by asset name; nothing for a node without one.
std::optional<Image> photoOf(const Node& node, const ContentLocator& content, std::optional<std::string>* assetName) {
    const auto& geometry = node.geometry();
    if (!geometry || geometry->materials.empty() || !geometry->firstMaterial()) return std::nullopt;
    const MaterialContents& diffuse = geometry->firstMaterial()->diffuse;
    if (const Image* image = diffuse.image()) return *image;
    if (const std::string* name = diffuse.assetName()) {
        if (auto file = content.resolve("images/" + *name + ".png")) {
            if (auto image = readPng(*file)) {
                *assetName = *name;
                return image;
            }
        }
    }
    return std::nullopt;
}

void fadeDescendants(Node& node, float opacity) {
    node.enumerateChildNodes([opacity](const std::shared_ptr<Node>& child, bool&) { child->setOpacity(opacity); });
}

}  // namespace

bool ViewController::handleNodeTap(UIGestureRecognizer& sender) {
    const auto results = platform_.scene().hitTest(sender.locationInView(), platform_.viewport());
    if (results.empty() || !results.front().node || results.front().node->name().empty()) return false;
    const NodePtr& node = results.front().node;
    const std::string& name = node->name();

    if (name == "Top Button" || name == "Right Button" || name == "Bottom Button" || name == "Left Button") {
        // Only the chosen button stays visible while the cursor goes.
        if (NodePtr cursor = node->parent()) fadeDescendants(*cursor, 0.0f);
        node->setOpacity(1.0f);
        if (name == "Top Button") {
            playUISound("UISound - Medium Tap");
            launchCamera();
        } else if (name == "Right Button") {
            playUISound("UISound - Medium Tap");
            launchArt();
        } else if (name == "Left Button") {
            playUISound("UISound - Medium Tap");
            launchBackgroundMusic();
        } else {
            // createAgent(nextAgent) at the live cursor, then "UISound - Medium Tap": filled by the agents' spawning.
        }
        return true;
    }
    if (name == "Cursor Node") {
        // A fresh cursor where the tapped one stands; the tap then goes on to the mode's own handling.
        const Vector3 at = node->position();
        spawnShortcutCursor(at.x, at.y, at.z);
        return false;
    }
    if (name == "3DPhoto") {
        std::optional<std::string> assetName;
        std::optional<Image> photo = photoOf(*node, platform_.content(), &assetName);
        if (!photo) {
            // Nothing to preview: the tap counts as a tap on nothing.
            platformLog("ViewController::handleNodeTap()", "a 3DPhoto node without an image was tapped");
            return false;
        }
        if (currentApp == microapps::Home) launchCamera();
        // The panel shows images by asset name only; a decoded snapshot waits in quedPhoto for the renderer.
        if (assetName) tutorialButton->setBackgroundImage(assetName);
        tutorialButton->setHidden(false);
        quedPhoto = std::move(photo);
        quedNode = node;
        statusLabel->setHidden(true);
        mainButton->setHidden(true);
        rightButton->setHidden(false);
        leftButton->setHidden(false);
        leftButton->setBackgroundImage(std::string("Save Photo Button"));
        rightButton->setBackgroundImage(std::string("Delete Photo Button"));
        settingsView->setHidden(true);
        bookbagView->setHidden(true);
        if (!batterySaverMode) selectionHaptic();
        return true;
    }
    if (name == "LIVEAGENT") {
        if (currentApp == microapps::Camera) return false;
        // grabAgent with this node, returning its result: filled by the agents' grab. Until then nothing is grabbed.
        return false;
    }
    if (name == "walkPoint") {
        // vrWalk to the marker's position: filled by the virtual worlds.
        return true;
    }
    logLine("-> Vantiro Gesture: Tapped a node named " + name);
    return false;
}

void ViewController::handleTap(UIGestureRecognizer& sender) {
    // The hubs' rule: a handled node tap retires the cursor, any other tap
    // summons it under the finger. True when the cursor was summoned.
    auto nodeTapOrCursor = [this, &sender](const std::function<void()>& beforeCursor) {
        if (handleNodeTap(sender)) {
            removeShortcutCursor();
            return false;
        }
        if (beforeCursor) beforeCursor();
        const Vector3 at = featurePointAtTouch(sender);
        spawnShortcutCursor(at.x, at.y, at.z);
        return true;
    };
    const auto toggleInfoSheet = [this] {
        if (blurredInfoView->isHidden()) {
            showInfoSheet();
        } else {
            hideInfoSheet();
        }
    };

    switch (currentApp) {
        case microapps::Home:
            nodeTapOrCursor({});
            break;
        case microapps::FlightMode:
            if (vrWalk && vrWalk->isValid()) {
                mainButton->setBackgroundImage(std::string("VR Walk"));
                vrWalk->invalidate();
            } else {
                nodeTapOrCursor({});
            }
            break;
        case microapps::DevTools:
            nodeTapOrCursor([this] {
                if (temporaryDecoration.model) temporaryDecoration.model->setHidden(true);
            });
            break;
        case microapps::AdvancedSettings:
            if (glassesUI && !glassesUI->isHidden()) {
                // handleLauncherTap, else the "Advanced Settings" title and mask 1 on the panel: filled by the
                // advanced settings' launcher.
            } else if (nodeTapOrCursor({})) {
                exitButton->setBackgroundImage(std::string("Exit Button"));
            }
            break;
        case microapps::Palette:
            // handleLauncherTap on the tab board, else "Decoration Palette" for 3 s: filled by the palette.
            break;
        case microapps::Predict:
            if (assistantEditorOpen) {
                closeAssistantEditor();
            } else {
                const Vector3 at = featurePointAtCentre();
                spawnPredictionCursor(at.x, at.y, at.z);
            }
            break;
        case microapps::Camera:
            // A waiting photo has the screen; the tap does nothing then.
            if (tutorialButton->isHidden() && !handleNodeTap(sender)) {
                closeAssistantEditor();
                removeShortcutCursor();
            }
            break;
        case microapps::Selfie:
            closeAssistantEditor();
            break;
        case microapps::Brush:
            // Painting follows the main button, not taps.
            if (assistantEditorOpen) closeAssistantEditor();
            break;
        case microapps::Sticker:
            if (assistantEditorOpen) {
                closeAssistantEditor();
            } else {
                // placeSticker in "2D Mode", else attachStickerToHit at the touch: filled by the sticker tool.
            }
            break;
        case microapps::Decoration:
            closeAssistantEditor();
            leftButton->setHidden(false);
            rightButton->setHidden(false);
            mainButton->setHidden(false);
            break;
        case microapps::Wand:
            // wandTap at the touch (select, highlight, clear): filled by the wand.
            break;
        case microapps::Safari:
            hideInfoSheet();
            // spawnNextAgent for the touch point: filled by the agents' safari.
            break;
        case microapps::Bookbag:
        case microapps::Art:
            exitButtonTapped();
            break;
        case microapps::Settings:
            rightMenuItemOne->setHidden(true);
            exitButtonTapped();
            break;
        case microapps::Grab:
            // While the left button shows, the agent's actions have the screen.
            if (leftButton->isHidden()) toggleInfoSheet();
            break;
        case microapps::VR:
        case microapps::Credits:
            toggleInfoSheet();
            break;
        case microapps::Ruler:
            if (assistantEditorOpen) {
                closeAssistantEditor();
            } else {
                // placeRulerPoint: filled by the ruler.
            }
            break;
        case microapps::BackgroundMusic:
            refreshLabel();
            break;
        case microapps::Web:
            break;
        default:
            gestureWarning(tapWarning);
            break;
    }
}

}  // namespace vantiro
