/*
 * Builds agents and places them: a body cloned from a scene file gets a nametag, an identifier
 * node and a physics body, then joins the scene graph and the lists in vc.agents. The spawn
 * methods only pick a model and a spot and leave the rest to createAgent. The identifier is both a
 * key of agentIDRegistry and a node name inside the body, which is how a body leads back to its
 * agent.
 */
#include "agents/AgentFactory.h"

#include "platform/Platform.h"
#include "platform/foundation/PlatformLog.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/PhysicsBody.h"

#include <cmath>

namespace vantiro {

namespace {

constexpr const char* agentFolder = "art.scnassets/#Agents/";

}  // namespace

// The list must not be empty: the remainder by zero comes before at() could object. With eleven
// entries a draw of 13 gives index 2.
const std::string& AgentFactory::randomElement(const std::vector<std::string>& list) {
    return list.at(vc.platform().random().nextUInt32() % list.size());
}

void AgentFactory::spawnAgentAtPointer() {
    if (vc.agents.mindloomModels.empty()) return;
    // "At the pointer" is 1 m ahead; the pointer node itself is not consulted.
    const std::string& model = randomElement(vc.agents.mindloomModels);
    const Vector3 ahead = vc.pointInFrontOfCamera();
    createAgent(std::nullopt, model, ahead.x, ahead.y, ahead.z);
    vc.playUISound("UISound - Medium Tap");
}

void AgentFactory::spawnCrowd(int count) {
    if (count <= 0 || vc.agents.mindloomModels.empty()) return;
    // The smallest square that holds them all: 10 agents give a side of 4, filled in rows of 4, 4
    // and 2.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    constexpr float spacing = 0.3f;
    // With the camera at P and the point ahead at P + d, this is 3(P + d) - 2P = P + 3d, three
    // times as far along the same direction.
    const Vector3 centre = vc.pointInFrontOfCamera() * 3.0f - vc.platform().cameraNode()->worldPosition() * 2.0f;
    const float half = static_cast<float>(side - 1) * spacing / 2.0f;
    for (int i = 0; i < count; ++i) {
        // For a side of 4, half is 0.45, so agent 5 (column 1, row 1) stands 0.15 m short of the
        // centre on both axes.
        const float x = centre.x - half + static_cast<float>(i % side) * spacing;
        const float z = centre.z - half + static_cast<float>(i / side) * spacing;
        createAgent(std::nullopt, randomElement(vc.agents.mindloomModels), x, centre.y, z);
    }
}

std::shared_ptr<Agent> AgentFactory::createAgent(const std::optional<std::string>& name, const std::string& modelFile,
                                                 float x, float y, float z) {
    AgentState& state = vc.agents;
    const auto brain = state.brainMap.find(modelFile);
    if (brain == state.brainMap.end()) {
        platformLog("AgentFactory::createAgent()", "\"" + modelFile + "\" is no agent model");
        return nullptr;
    }
    // Nothing is registered or listed yet, so a failed load leaves no trace in the state.
    NodePtr body = vc.cloneOfScene(agentFolder + modelFile);
    if (!body) return nullptr;

    auto agent = std::make_shared<Agent>();
    agent->body = body;
    agent->brain = brain->second;
    // Cuts the four characters of the extension: "UFO1.scn" becomes "UFO1". A shorter name gives
    // an empty ID instead of wrapping the unsigned subtraction.
    agent->modelID = modelFile.substr(0, modelFile.size() >= 4 ? modelFile.size() - 4 : 0);
    if (name) {
        agent->name = *name;
    } else {
        // A statement of its own, so the title is drawn before the first name; inside one
        // expression the order of the two draws would not be fixed.
        const std::string& title = randomElement(state.titles);
        agent->name = title + " " + randomElement(state.firstNames);
    }

    agent->nametagEnabled = state.nametagsEnabledGlobally;
    attachNametag(*agent);

    const std::string identifier = issueIdentifier();
    attachAgentID(identifier, *body);
    state.agentIDRegistry[identifier] = agent;

    // The shape comes from the shared safety node, not from the model, so collisions ignore how
    // large the body looks.
    auto physics = PhysicsBody::make(PhysicsBodyType::Dynamic, PhysicsShape::fromNode(*state.safetyBodyShape));
    physics->affectedByGravity = false;
    body->setPhysicsBody(physics);

    // Placed before it joins the scene, so its physics body starts where it stands.
    body->setPosition({x, y, z});
    if (vc.vr.vrMode && vc.vr.VRWorld) {
        // The position is in the room; the world may have moved away from its origin.
        body->setTransform(glm::inverse(vc.vr.VRWorld->worldTransform()) * body->transform());
        vc.vr.VRWorld->addChildNode(body);
    } else {
        vc.platform().scene().rootNode()->addChildNode(body);
    }
    state.agentsInScene.push_back(agent);
    announceCount();
    return agent;
}

std::string AgentFactory::issueIdentifier() {
    // A counter, not the list's length: after removals the length names a
    // living agent, and a tap on that one would reach the newer agent.
    return "AGENT" + std::to_string(vc.agents.agentIdentifiersIssued++);
}

void AgentFactory::announceCount() {
    if (!vc.debugView) return;
    const std::string count = std::to_string(vc.agents.agentsInScene.size());
    vc.setStatusText(count + " Live Agents");
    vc.logLine("-> Vantiro: " + count + " Live Agents!");
}

// The new body is cloned before the old one is touched, and the identifier is read while the old
// body is still at hand. The registry points to the agent, not the body, so its entry stays valid.
void AgentFactory::swapAgentBody(Agent& agent, const std::string& scenePath) {
    if (!agent.body) return;
    NodePtr body = vc.cloneOfScene(scenePath);
    if (!body) return;
    const Vector3 position = agent.body->position();
    const std::string identifier = readAgentID(*agent.body);
    agent.body->removeFromParentNode();
    agent.body = body;
    attachNametag(agent);
    attachAgentID(identifier, *body);
    body->setPosition(position);
    vc.platform().scene().rootNode()->addChildNode(body);
}

NodePtr AgentFactory::makeNametag(const std::string& text) const {
    // A reference into the map: the first request for a text inserts a null entry, which the block
    // below fills for later tags.
    std::shared_ptr<Geometry>& geometry = vc.agents.nametagGeometry[text];
    if (!geometry) {
        TextParameters parameters;
        parameters.string = text;
        parameters.extrusionDepth = 0.01f;
        parameters.chamferRadius = 0.01f;
        geometry = Geometry::text(parameters);
        Material& material = *geometry->firstMaterial();
        material.diffuse = MaterialContents(LinearColor(1, 1, 1, 1));
        material.specular = MaterialContents(LinearColor(1, 1, 1, 1));
    }
    auto nametag = Node::make(geometry);
    nametag->setConstraints({vc.billboardConstraint});
    nametag->setScale(Vector3(0.002f));
    nametag->setPosition({0.0f, 0.35f, 0.18f});
    nametag->setName("nametag");
    return nametag;
}

void AgentFactory::attachNametag(Agent& agent) const {
    agent.nametag = makeNametag(agent.name.value_or(""));
    agent.body->addChildNode(agent.nametag);
    agent.nametag->setHidden(!agent.nametagEnabled);
}

// When only the model goes, the body keeps its identifier node, which the brain cycle reads later
// to clear the registry entry.
void takeBodyAway(Agent& agent) {
    if (!agent.body) return;
    if (NodePtr model = agent.body->childNodeWithName("LIVEAGENT", false)) {
        model->removeFromParentNode();
    } else {
        agent.body->removeFromParentNode();
    }
}

NodePtr attachAgentID(const std::string& identifier, Node& node) {
    auto holder = Node::make();
    holder->setName("vantiroID");
    auto child = Node::make();
    child->setName(identifier);
    holder->addChildNode(child);
    node.addChildNode(holder);
    return child;
}

std::string readAgentID(const Node& node) {
    const NodePtr holder = node.childNodeWithName("vantiroID", true);
    if (!holder || holder->childNodes().empty()) return {};
    return holder->childNodes().front()->name();
}

// Changes the node's name only; the key in agentIDRegistry is left to the caller.
void renameAgentID(const std::string& identifier, Node& node) {
    const NodePtr holder = node.childNodeWithName("vantiroID", true);
    if (holder && !holder->childNodes().empty()) holder->childNodes().front()->setName(identifier);
}

}  // namespace vantiro
