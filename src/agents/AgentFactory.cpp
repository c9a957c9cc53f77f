#include "agents/AgentFactory.h"

#include "platform/Platform.h"
#include "platform/foundation/PlatformLog.h"
#include "platform/scene/Geometry.h"
#include "platform/scene/PhysicsBody.h"

namespace vantiro {

namespace {

constexpr const char* agentFolder = "art.scnassets/#Agents/";

}  // namespace

const std::string& AgentFactory::randomElement(const std::vector<std::string>& list) {
    return list.at(vc.platform().random().nextUInt32() % list.size());
}

std::shared_ptr<Agent> AgentFactory::createAgent(const std::optional<std::string>& name, const std::string& modelFile,
                                                 float x, float y, float z) {
    AgentState& state = vc.agents;
    const auto brain = state.brainMap.find(modelFile);
    if (brain == state.brainMap.end()) {
        platformLog("AgentFactory::createAgent()", "\"" + modelFile + "\" is no agent model");
        return nullptr;
    }
    NodePtr body = vc.cloneOfScene(agentFolder + modelFile);
    if (!body) return nullptr;

    auto agent = std::make_shared<Agent>();
    agent->body = body;
    agent->brain = brain->second;
    agent->modelID = modelFile.substr(0, modelFile.size() >= 4 ? modelFile.size() - 4 : 0);
    if (name) {
        agent->name = *name;
    } else {
        const std::string& title = randomElement(state.titles);
        agent->name = title + " " + randomElement(state.firstNames);
    }

    agent->nametag = makeNametag(*agent->name);
    body->addChildNode(agent->nametag);
    agent->nametagEnabled = state.nametagsEnabledGlobally;
    agent->nametag->setHidden(!agent->nametagEnabled);

    // Numbers can be issued again after removals; the newest agent then owns the entry.
    const std::string identifier = "AGENT" + std::to_string(state.agentsInScene.size());
    attachAgentID(identifier, *body);
    state.agentIDRegistry[identifier] = agent;

    auto physics = PhysicsBody::make(PhysicsBodyType::Dynamic, PhysicsShape::fromNode(*state.safetyBodyShape));
    physics->affectedByGravity = false;
    body->setPhysicsBody(physics);

    vc.platform().scene().rootNode()->addChildNode(body);
    body->setPosition({x, y, z});
    if (vc.vr.vrMode && vc.vr.VRWorld) {
        const Vector3 world = body->worldPosition();
        vc.vr.VRWorld->addChildNode(body);
        body->setWorldPosition(world);
    }
    state.agentsInScene.push_back(agent);

    if (vc.debugView) {
        const std::string count = std::to_string(state.agentsInScene.size());
        vc.setStatusText(count + " Live Agents");
        vc.logLine("-> Vantiro: " + count + " Live Agents!");
    }
    return agent;
}

NodePtr AgentFactory::makeNametag(const std::string& text) const {
    TextParameters parameters;
    parameters.string = text;
    parameters.extrusionDepth = 0.01f;
    parameters.chamferRadius = 0.01f;
    auto geometry = Geometry::text(parameters);
    Material& material = *geometry->firstMaterial();
    material.diffuse = MaterialContents(LinearColor(1, 1, 1, 1));
    material.specular = MaterialContents(LinearColor(1, 1, 1, 1));
    auto nametag = Node::make(geometry);
    nametag->setConstraints({vc.billboardConstraint});
    nametag->setScale(Vector3(0.002f));
    nametag->setPosition({0.0f, 0.35f, 0.18f});
    nametag->setName("nametag");
    return nametag;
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

void renameAgentID(const std::string& identifier, Node& node) {
    const NodePtr holder = node.childNodeWithName("vantiroID", true);
    if (holder && !holder->childNodes().empty()) holder->childNodes().front()->setName(identifier);
}

}  // namespace vantiro
