/*
 * Picks up a live agent, carries it and puts it down again, with vc.agents.grabbedAgent as the
 * shared state. A tap reaches grabAgent, which finds the agent by the identifier on its body,
 * stores it there and calls launchGrab to set up the mode; the frame step, the pan and the sheet's
 * buttons then work on that agent. exitGrab goes through releaseGrabbedAgent, which clears the
 * pointer, before it launches Home. Deleting takes the body away and sets the health to zero,
 * while cloneAgent registers a second agent beside the first.
 */
#include "agents/Grab.h"

#include "agents/AgentFactory.h"
#include "art/Wand.h"

#include "platform/Platform.h"
#include "platform/foundation/PlatformLog.h"

namespace vantiro {

namespace {

constexpr const char* kAgentFolder = "art.scnassets/#Agents/";

std::string brainText(const Agent& agent) {
    return agent.brain ? std::string(caseName(*agent.brain)) : std::string();
}

// The info right button's picture for the carried agent's brain.
std::string infoImageFor(const Agent& agent) {
    if (!agent.brain) return "Rate (Buttonless)";
    switch (*agent.brain) {
        case Brains::Dog: return "Mindloom Agent - Dog";
        case Brains::Fish: return "Mindloom Agent - Fish";
        case Brains::Dolphin: return "Mindloom Agent - Dolphin";
        case Brains::Whale: return "Mindloom Agent - Whale";
        case Brains::Butterfly: return "Mindloom Agent - Butterfly";
        case Brains::Humanoid: return "Rate (Buttonless)";
        case Brains::Jellyfish: return "Mindloom Agent - Jellyfish";
        case Brains::UFO: return "UFO";
    }
    return "Rate (Buttonless)";
}

}  // namespace

bool Grab::grabAgent(const NodePtr& hit) {
    if (vc.currentApp == microapps::Camera || !hit) return false;
    // The node that was hit is a child of the body, so the identifier is read one level up.
    const NodePtr body = hit->parent();
    const std::string identifier = body ? readAgentID(*body) : std::string();
    const auto entry = vc.agents.agentIDRegistry.find(identifier);
    // A body no listed agent owns (one already removed) is not picked up;
    // the tap goes on as an ordinary tap.
    if (entry == vc.agents.agentIDRegistry.end() || !entry->second || entry->second->health <= 0.0) {
        platformLog("Grab::grabAgent()", "no live agent is registered as \"" + identifier + "\"");
        return false;
    }
    // launchGrab takes its agent from here, so this must be set first.
    vc.agents.grabbedAgent = entry->second;
    launchGrab();
    return true;
}

void Grab::launchGrab() {
    const std::shared_ptr<Agent> agent = vc.agents.grabbedAgent;
    if (!agent || !agent->body) return;
    vc.enterMode(microapps::Grab);
    vc.rightButton->setHidden(true);
    vc.leftButton->setHidden(true);
    vc.exitButton->setHidden(false);
    vc.setStatusText("Grabbed " + agent->name.value_or(""));
    vc.scheduleRefreshLabel(1.0);

    // For a modelID of "Koi" the key is "Koi.scn". When no description has that key, the sheet
    // falls back to a sentence built from the brain's name.
    const std::string key = agent->modelID.value_or("") + ".scn";
    const auto description = vc.agents.brainBodyDescription.find(key);
    vc.infoTextView->setText(description != vc.agents.brainBodyDescription.end()
                                 ? description->second
                                 : "This is a " + brainText(*agent) +
                                       "! Every UFO is randomly generated and influenced by their own thoughts and "
                                       "the environment you create!");
    vc.infoLeftButton->setBackgroundImage(std::string("Vantiro Delete"));
    vc.infoLeftButton->setHidden(false);
    vc.infoLabelButton->setTitle(agent->name);

    const std::string image = infoImageFor(*agent);
    vc.infoRightButton->setBackgroundImage(image);
    // Butterfly and Humanoid swap to a carried body here and to another one in
    // releaseGrabbedAgent, so the file names in the two methods must stay paired.
    if (agent->brain == Brains::Butterfly) {
        AgentFactory(vc).swapAgentBody(*agent, kAgentFolder + agent->modelID.value_or("") + " (grabbed).scn");
    } else if (agent->brain == Brains::Humanoid) {
        AgentFactory(vc).swapAgentBody(*agent, std::string(kAgentFolder) + "Cardboard Soldier - Grabbed.scn");
    } else if (agent->brain == Brains::UFO) {
        vc.mainButton->setBackgroundImage(image);
        vc.blurredInfoView->setHidden(true);
    }
    // After the tap that grabbed it: the carried body is highlighted.
    vc.onMainQueue([agent](ViewController& self) {
        // By the time this runs the agent may have been put down or another one picked up, so it
        // must still be the grabbed one. Mask 2 marks the carried body; releaseGrabbedAgent sets 1
        // again.
        if (agent->body && self.agents.grabbedAgent == agent) setCategoryBitMaskOfTree(*agent->body, 2);
    });

    vc.statusLabel->setHidden(true);
    vc.mainButton->setHidden(true);
    vc.showInfoSheet();
    vc.disableLeftSwipe();
    vc.disableRightSwipe();
    vc.enablePan();
    // An agent is grabbed from any mode; Safari's treat hold (or the brush's)
    // must not follow it into Grab and on to Home.
    vc.disableLongPress();
    vc.selectionHaptic();
}

void Grab::exitGrab() {
    vc.infoLeftButton->setHidden(false);
    if (!vc.blurredInfoView->isHidden()) vc.hideInfoSheet();
    vc.setStatusText(std::nullopt);
    vc.statusLabel->setHidden(false);
    for (const auto& item : {vc.leftMenuItemOne, vc.leftMenuItemThree, vc.leftMenuItemTwo}) item->setHidden(false);
    releaseGrabbedAgent();
    vc.launchHome();
}

void Grab::releaseGrabbedAgent() {
    // The gestures of Home, where leaving Grab goes.
    vc.enableLeftSwipe();
    vc.enableRightSwipe();
    vc.disablePan();
    // The gestures above are restored even when nothing is held. This copy keeps the agent usable
    // after the shared pointer is cleared, which also stops carryGrabbedAgent from moving the
    // body.
    const std::shared_ptr<Agent> agent = vc.agents.grabbedAgent;
    vc.agents.grabbedAgent.reset();
    if (!agent || !agent->body) return;
    if (agent->brain == Brains::Butterfly) {
        AgentFactory(vc).swapAgentBody(*agent, kAgentFolder + agent->modelID.value_or("") + ".scn");
    } else if (agent->brain == Brains::Humanoid) {
        AgentFactory(vc).swapAgentBody(*agent, std::string(kAgentFolder) + "Cardboard Soldier - Walk.scn");
    } else {
        vc.logLine("-> Vantiro Mindloom: " + brainText(*agent) + " is not registered with a release animation");
    }
    if (!agent->nametagEnabled && agent->nametag) agent->nametag->setHidden(true);
    setCategoryBitMaskOfTree(*agent->body, 1);
    if (vc.vr.vrMode && vc.vr.VRWorld && agent->body->parent()) {
        // A child's own position counts from its parent, so changing the parent would shift the
        // body. With VRWorld at x = 2, unrotated and unscaled, a body at world x = 5 needs a local
        // x of 3; writing the world position back does that.
        const Vector3 world = agent->body->worldPosition();
        vc.vr.VRWorld->addChildNode(agent->body);
        agent->body->setWorldPosition(world);
    }
}

void Grab::showAgentSheet() {
    vc.statusLabel->setHidden(true);
    vc.mainButton->setHidden(true);
    vc.showInfoSheet();
}

void Grab::tap() {
    if (vc.leftButton->isHidden()) vc.toggleInfoSheet();
}

void Grab::carryGrabbedAgent() {
    const auto& agent = vc.agents.grabbedAgent;
    if (!agent || !agent->body) return;
    const pointerContext context = vc.planeContextAtCentre();
    agent->body->setWorldPosition(context.hitPosition.value_or(vc.pointInFrontOfCamera()));
}

void Grab::turnGrabbedAgent(UIGestureRecognizer& sender) {
    if (const auto& agent = vc.agents.grabbedAgent; agent && agent->body) Wand(vc).rotateByPan(*agent->body, sender);
}

void Grab::toggleInfoTitle() {
    vc.selectionHaptic();
    const auto& agent = vc.agents.grabbedAgent;
    if (!agent) return;
    const std::string kind = brainText(*agent);
    // The title itself is the switch: any title other than the kind turns into the kind, and the
    // kind turns back into the name. An agent named like its kind shows the same title either way.
    vc.infoLabelButton->setTitle(vc.infoLabelButton->title(ControlState::normal) == kind ? agent->name
                                                                                         : std::optional(kind));
}

void Grab::removeGrabbedAgent() {
    // This refers to the shared pointer itself, so it must not be used after exitButtonTapped,
    // which can lead to a release.
    const auto& agent = vc.agents.grabbedAgent;
    if (agent && agent->body) {
        agent->hideNametag();
        takeBodyAway(*agent);
        // Zero health marks the agent as gone: grabAgent refuses it from now on, although this
        // method takes it off no list.
        agent->health = 0.0;
    }
    vc.playUISound("UISound - Undo");
    vc.selectionHaptic();
    vc.exitButtonTapped();
}

void Grab::cloneAgent(const std::shared_ptr<Agent>& source) {
    if (!source || !source->body) return;
    AgentState& state = vc.agents;
    AgentFactory factory(vc);
    // The tag is taken off before the body is cloned, so the copy does not depend on the source's
    // tag; attachNametag serves the clone below and the source again at the end.
    if (source->nametag) source->nametag->removeFromParentNode();
    vc.tipsLabel->setHidden(false);
    vc.tipsLabel->setText("Cloned " + brainText(*source));
    vc.platform().runLoop().scheduledTimer(1.5, vc.selectorTarget(), &ViewController::SelectorTarget::hideTipsLabel,
                                           {}, false, "hideTipsLabel");

    auto clone = std::make_shared<Agent>();
    clone->name = source->name;
    clone->body = source->body->clone();
    setCategoryBitMaskOfTree(*clone->body, 1);
    clone->maxScale = source->maxScale;
    clone->minScale = source->minScale;
    clone->brain = source->brain;
    clone->gender = source->gender;
    clone->modelID = source->modelID;
    clone->nametagEnabled = source->nametagEnabled;
    clone->birthday = vc.platform().clock().now();
    factory.attachNametag(*clone);
    clone->body->setPosition(source->body->position() + Vector3(0.3f, 0.3f, -0.3f));

    const std::string identifier = factory.issueIdentifier();
    // Body and registry must hold the same new identifier, since grabAgent goes from the body's
    // identifier to the agent; under the source's identifier a tap on the copy would pick up the
    // source.
    renameAgentID(identifier, *clone->body);
    state.agentIDRegistry[identifier] = clone;

    vc.platform().scene().rootNode()->addChildNode(clone->body);
    if (vc.vr.vrMode && vc.vr.VRWorld) {
        // The whole world transform is saved and written back, so the move under VRWorld changes
        // neither place, turn nor size.
        const Matrix4 world = clone->body->worldTransform();
        vc.vr.VRWorld->addChildNode(clone->body);
        clone->body->setWorldTransform(world);
    }
    state.agentsInScene.push_back(clone);
    factory.announceCount();

    factory.attachNametag(*source);
    vc.playUISound("UISound - Clone");
}

}  // namespace vantiro
