/*
 * Fills the room with agents of randomly drawn kinds and gives the controls for them. launchSafari
 * draws a kind into vc.agents.nextAgent and shows its picture; tap and spawnNextAgent pick a
 * position, and spawnNextAgentAt creates that kind there and draws the next one. The other
 * controls work on vc.agents.agentsInScene, whose last entry counts as the newest agent, and on
 * treatsInScene. exitSafari puts buttons back to their stock look before the Bookbag opens.
 */
#include "agents/Safari.h"

#include "agents/AgentFactory.h"

#include "platform/Platform.h"
#include "platform/scene/GeometryCache.h"
#include "platform/ui/gestures/UIGestureRecognizer.h"

namespace vantiro {

namespace {

std::string liveAgentsText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " Live Agent" : " Live Agents");
}

constexpr float kTreatRadius = 0.03f;

}  // namespace

std::string spawnImageFor(const std::map<std::string, Brains>& brains, const std::string& modelFile) {
    const auto brain = brains.find(modelFile);
    // A model the map does not list gets the same picture as a Humanoid; find adds no entry for
    // it.
    if (brain == brains.end()) return "Rate Button";
    switch (brain->second) {
        case Brains::Dog: return "Vantiro Spawn Dog";
        case Brains::Fish: return "Vantiro Spawn Fish";
        case Brains::Dolphin: return "Vantiro Spawn Dolphin";
        case Brains::Whale: return "Vantiro Spawn Whale";
        case Brains::Butterfly: return "Vantiro Spawn Butterfly";
        case Brains::Humanoid: return "Rate Button";
        case Brains::Jellyfish: return "Vantiro Spawn Jellyfish";
        case Brains::UFO: return "Plus Button";
    }
    return "Rate Button";
}

void Safari::launchSafari() {
    vc.enterMode(microapps::Safari);
    drawNextAgent();
    vc.rightMenuItemFour->setBackgroundImage(std::string("Vantiro Delete"));
    vc.rightMenuItemFourLabel->setText(std::string());
    // There is nothing to delete in an empty room; spawnNextAgentAt shows the button once an agent
    // exists.
    vc.rightMenuItemFour->setHidden(vc.agents.agentsInScene.empty());
    for (const auto& item : {vc.rightMenuItemOne, vc.rightMenuItemTwo, vc.rightMenuItemThree}) item->setHidden(true);
    vc.settingsView->setHidden(false);
    vc.leftMenuItemFour->setBackgroundImage(std::string("Vantiro Settings (Buttonless)"));
    vc.leftMenuItemFourLabel->setText(std::string());
    for (const auto& item : {vc.leftMenuItemOne, vc.leftMenuItemTwo, vc.leftMenuItemThree}) item->setHidden(true);
    vc.bookbagView->setHidden(false);
    vc.rightButton->setHidden(true);
    vc.leftButton->setHidden(true);
    vc.exitButton->setHidden(false);
    vc.setStatusText(vc.debugView ? liveAgentsText(vc.agents.agentsInScene.size()) : std::string("Safari Mode"));
    vc.removeShortcutCursor();
    vc.enableRightSwipe();
    vc.enableLeftSwipe();
    vc.enableLongPress(0.5);
    vc.assistantEditorOpen = false;
}

void Safari::exitSafari() {
    vc.disableLongPress();
    vc.leftMenuItemOneStockView();
    vc.leftMenuItemTwoStockView();
    vc.leftMenuItemThreeStockView();
    vc.leftMenuItemFourStockView();
    vc.rightMenuItemTwoStockView();
    vc.rightMenuItemThreeStockView();
    vc.rightMenuItemFourStockView();
    vc.mainButtonStockView();
    vc.launchBookbag();
}

void Safari::openNametagPanel() { vc.openAssistantEditor(); }

void Safari::tap(UIGestureRecognizer& sender) {
    vc.hideInfoSheet();
    // On a plane where the device looks; else where the finger points into the room.
    const pointerContext plane = vc.planeContextAtCentre();
    // The plane point is used only when planeHit is set and true and a position came with it; a
    // position alone is not enough.
    spawnNextAgentAt(plane.planeHit.value_or(false) && plane.hitPosition ? *plane.hitPosition
                                                                           : vc.featurePointAtTouch(sender));
}

void Safari::spawnNextAgent() { spawnNextAgentAt(vc.featurePointAtCentre()); }

void Safari::spawnNextAgentAt(const Vector3& position) {
    AgentFactory(vc).createAgent(std::nullopt, vc.agents.nextAgent, position.x, position.y, position.z);
    if (!vc.agents.agentsInScene.empty()) vc.rightMenuItemFour->setHidden(false);
    vc.exitButton->setHidden(false);
    // Drawn after the creation: the button was showing this nextAgent, and drawing first would
    // bring in another kind than the one pictured.
    drawNextAgent();
}

void Safari::drawNextAgent() {
    AgentState& state = vc.agents;
    // With no models there is nothing to pick from, so the old nextAgent and its picture stay.
    if (state.mindloomModels.empty()) return;
    state.nextAgent = AgentFactory(vc).randomElement(state.mindloomModels);
    vc.mainButton->setBackgroundImage(spawnImageFor(state.brainMap, state.nextAgent));
}

void Safari::removeLastAgent() {
    AgentState& state = vc.agents;
    if (state.agentsInScene.empty()) return;
    Agent& last = *state.agentsInScene.back();
    takeBodyAway(last);
    last.health = 0.0;
    vc.playUISound("UISound - Undo");
    vc.selectionHaptic();
    if (vc.debugView) {
        const std::string count = std::to_string(state.agentsInScene.size());
        vc.setStatusText(count + " Live Agents");
        vc.logLine("-> Vantiro: " + count + " Live Agents!");
    }
    // The list is not shortened here, so a size of 1 means the only entry is the agent just marked
    // with zero health, and nothing is left to delete.
    if (vc.currentApp == microapps::Safari && state.agentsInScene.size() <= 1) vc.rightMenuItemFour->setHidden(true);
}

void Safari::toggleNametags() {
    AgentState& state = vc.agents;
    if (state.agentsInScene.empty()) return;
    vc.setStatusText("Enabled Nametags");
    const NodePtr& lastTag = state.agentsInScene.back()->nametag;
    // The newest agent decides for all: if its tag shows, every tag is hidden; if it is hidden or
    // missing, every tag is shown. Tags that differed before are the same afterwards.
    const bool show = !lastTag || lastTag->isHidden();
    if (!show) vc.setStatusText("Disabled Nametags");
    for (const auto& agent : state.agentsInScene) {
        agent->nametagEnabled = show;
        if (agent->nametag) agent->nametag->setHidden(!show);
    }
    state.nametagsEnabledGlobally = show;
    vc.scheduleRefreshLabel(2.0);
}

void Safari::longPress(UIGestureRecognizer& sender) {
    // A hold reports several states; acting on the first alone gives one treat per hold.
    if (sender.state() != GestureState::began) return;
    const pointerContext plane = vc.planeContextAtCentre();
    const Vector3 at = plane.hitPosition.value_or(vc.pointInFrontOfCamera());
    auto treat = Node::make(GeometryCache::sphere(kTreatRadius, GeometryCache::material(LinearColor(0.93f, 0.55f, 0.2f, 1))));
    treat->setName("treat");
    // Treats travel with a virtual world, as the agents do.
    NodePtr parent = vc.vr.vrMode && vc.vr.VRWorld ? vc.vr.VRWorld : vc.platform().scene().rootNode();
    parent->addChildNode(treat);
    // Raised by the radius, so the ball rests on the surface: for a hit at y = 0 the centre is at
    // 0.03 and, in an unscaled parent, the lowest point at 0. The world position is set after the
    // parent, because it is converted through it.
    treat->setWorldPosition(at + Vector3(0.0f, kTreatRadius, 0.0f));
    vc.agents.treatsInScene.push_back(treat);
    vc.playUISound("UISound - Soft Tap");
    vc.showTransientStatus("Treat!", 2.0);
}

void Safari::spawnAtCursor() {
    const auto& cursors = vc.pointer.cursorsInScene;
    if (cursors.empty() || !cursors.back()) return;
    const Vector3 at = cursors.back()->position();
    // Unlike spawnNextAgentAt this draws no new kind, so nextAgent stays for the next spawn.
    AgentFactory(vc).createAgent(std::nullopt, vc.agents.nextAgent, at.x, at.y, at.z);
}

}  // namespace vantiro
