#include "MonkeyInvariants.h"

#include "app/ScriptCommand.h"
#include "core/ViewController.h"

#include "platform/Platform.h"
#include "platform/scene/PhysicsWorld.h"
#include "platform/ui/UIButton.h"

#include <functional>

namespace vantiro {

ChromeSnapshot captureChrome(const ViewController& vc) {
    ChromeSnapshot snapshot;
    snapshot.mode = vc.currentApp;
    for (const auto& name : script::elementNames()) {
        const UIButton* button = vc.elementNamed(name);
        snapshot.hidden.emplace_back(name, button ? button->isHidden() : true);
    }
    snapshot.hidden.emplace_back("settingsView", vc.settingsView->isHidden());
    snapshot.hidden.emplace_back("bookbagView", vc.bookbagView->isHidden());
    snapshot.hidden.emplace_back("webView", vc.webView->isHidden());
    return snapshot;
}

std::optional<std::string> compareChrome(const ChromeSnapshot& before, const ChromeSnapshot& after) {
    std::string changes;
    if (before.mode != after.mode) {
        changes += "the mode went from " + std::string(microappName(before.mode)) + " to " +
                   std::string(microappName(after.mode)) + "; ";
    }
    for (std::size_t k = 0; k < before.hidden.size() && k < after.hidden.size(); ++k) {
        if (before.hidden[k].second != after.hidden[k].second) {
            changes += before.hidden[k].first + (after.hidden[k].second ? " was hidden; " : " was shown; ");
        }
    }
    if (changes.empty()) return std::nullopt;
    return "an event that leaves the chrome alone changed it: " + changes;
}

bool scanBurstRunning(const ViewController& vc) { return vc.plantID.scanTimer && vc.plantID.scanTimer->isValid(); }

ChromeSnapshot afterScanBurst(ChromeSnapshot chrome) {
    for (auto& [name, hidden] : chrome.hidden) {
        if (name == "mainButton" || name == "leftButton" || name == "rightButton" || name == "exitButton") hidden = false;
    }
    return chrome;
}

bool isUnreachableMode(microapps app) {
    switch (app) {
        case microapps::Minigames:
        case microapps::Coupon:
        case microapps::ModelViewer:
        case microapps::Advertisement: return true;
        default: return false;
    }
}

std::optional<std::string> checkMode(const ViewController& vc) {
    const int raw = rawValue(vc.currentApp);
    if (raw < 0 || raw >= microappCount) return "the current mode has raw value " + std::to_string(raw);
    if (isUnreachableMode(vc.currentApp)) {
        return "the current mode is " + std::string(microappName(vc.currentApp)) + ", which nothing enters";
    }
    return std::nullopt;
}

std::optional<std::string> checkLogLength(const ViewController& vc) {
    if (vc.vantiroCrashLog.size() <= 51) return std::nullopt;
    return "the log holds " + std::to_string(vc.vantiroCrashLog.size()) + " lines (at most 51)";
}

namespace {

// "list[3] is not in the scene"; nothing when every node is in it.
std::optional<std::string> firstDetached(const std::string& list, const std::vector<NodePtr>& nodes) {
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        if (nodes[k] && !nodes[k]->isInScene()) {
            return list + "[" + std::to_string(k) + "] (\"" + nodes[k]->name() + "\") is listed but not in the scene";
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> checkListedNodesInScene(const ViewController& vc) {
    std::vector<std::function<std::optional<std::string>()>> checks = {
        [&] { return firstDetached("art.strokesInScene", vc.art.strokesInScene); },
        [&] { return firstDetached("art.stickersInScene", vc.art.stickersInScene); },
        [&] {
            for (std::size_t s = 0; s < vc.art.penStrokes.size(); ++s) {
                if (auto e = firstDetached("art.penStrokes[" + std::to_string(s) + "].nodes", vc.art.penStrokes[s].nodes)) {
                    return e;
                }
            }
            return std::optional<std::string>{};
        },
        [&] {
            std::vector<NodePtr> bodies;
            for (const auto& agent : vc.agents.agentsInScene) {
                if (agent && agent->health > 0.0) bodies.push_back(agent->body);
            }
            return firstDetached("agents.agentsInScene body", bodies);
        },
        [&] { return firstDetached("agents.treatsInScene", vc.agents.treatsInScene); },
        [&] {
            const auto& cursors = vc.pointer.cursorsInScene;
            if (cursors.empty()) return std::optional<std::string>{};
            return firstDetached("pointer.cursorsInScene (the live cursor)", {cursors.back()});
        },
        [&] { return firstDetached("pointer.planesInScene", vc.pointer.planesInScene); },
        [&] { return firstDetached("camera.photosInScene", vc.camera.photosInScene); },
        [&] {
            std::vector<NodePtr> placed;
            for (const auto& node : vc.ruler.rulerNodes) {
                if (node != vc.ruler.currentRulerPointer) placed.push_back(node);
            }
            return firstDetached("ruler.rulerNodes", placed);
        },
        [&] { return firstDetached("weapons.laserNodes", vc.weapons.laserNodes); },
        [&] { return firstDetached("weapons.trajectoryNodes", vc.weapons.trajectoryNodes); },
        [&] {
            std::vector<NodePtr> bullets;
            for (const auto& bullet : vc.weapons.bullets) bullets.push_back(bullet.node);
            return firstDetached("weapons.bullets", bullets);
        },
        // Kept out of the scene on purpose:
        // - pointer.pointersInScene: removeLastPointer detaches the newest
        //   pointer and the list keeps it (it holds the live pointer only and
        //   nothing reads a detached one);
        // - agents.agentsInScene, a dead agent (health 0): its body leaves
        //   the scene at once and its record stays until the next brain
        //   cycle drops it (a tap on the body meanwhile finds no living agent);
        // - ruler.rulerNodes, the ruler's own pointer (currentRulerPointer):
        //   one node kept for good, which leaves the scene with the ruler
        //   (removeLastPointer) and is hung again on its next frame;
        // - pointer.cursorsInScene, all but the last: spawnPredictionCursor
        //   detaches the cursor before it and the list keeps it;
        // - art.decosInScene: the wand's delete removes the piece from the
        //   scene and leaves it listed (the catalogue's undo may remove it again).
    };
    for (const auto& check : checks) {
        if (auto error = check()) return error;
    }
    return std::nullopt;
}

std::optional<std::string> checkTimerCount(const Platform& platform, std::size_t bound) {
    const std::size_t count = platform.runLoop().scheduledTimerCount();
    if (count < bound) return std::nullopt;
    std::string byTarget;
    for (const auto& [target, n] : platform.runLoop().scheduledTimersByTarget()) {
        byTarget += (byTarget.empty() ? "" : ", ") + (target.empty() ? std::string("unnamed") : target) + " " +
                    std::to_string(n);
    }
    return std::to_string(count) + " live timers (bound " + std::to_string(bound) + "): " + byTarget;
}

std::optional<std::string> checkPhysicsBodies(Platform& platform) {
    std::size_t inScene = 0;
    const auto& root = platform.scene().rootNode();
    if (root->physicsBody()) ++inScene;
    root->enumerateChildNodes([&](const NodePtr& node, bool&) {
        if (node->physicsBody()) ++inScene;
    });
    const std::size_t inWorld = platform.scene().physicsWorld().bodyCount();
    if (inWorld == inScene) return std::nullopt;
    return "the physics world holds " + std::to_string(inWorld) + " bodies, the scene's nodes carry " +
           std::to_string(inScene);
}

}  // namespace vantiro
