// How agents come into being: the body from its scene file, the name, the
// nametag, the identifier in the registry, the physics body, the place in
// the room (or in the virtual world).
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

#include <optional>
#include <string>

namespace vantiro {

class AgentFactory : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    // Creates, registers, places and lists a new agent; nullptr (and a log
    // line) when the model is no usable agent or its scene cannot be loaded.
    std::shared_ptr<Agent> createAgent(const std::optional<std::string>& name, const std::string& modelFile, float x,
                                       float y, float z);
    // A random saucer 1 m in front of the camera, with a tap sound.
    void spawnAgentAtPointer();
    // `count` random saucers on a square grid 30 cm apart, level with the
    // device and centred 3 m ahead of it: a crowd for automation and demos.
    void spawnCrowd(int count);
    // The 3D text over an agent's body, always facing the camera. Tags of one
    // name share their text geometry.
    NodePtr makeNametag(const std::string& text) const;
    // A fresh nametag of the agent's name under its body, hidden unless the
    // agent's tag is enabled.
    void attachNametag(Agent& agent) const;
    // Puts another model in place of the agent's body, where the body stood,
    // with its identifier and a fresh nametag. A model that cannot load
    // leaves the old body.
    void swapAgentBody(Agent& agent, const std::string& scenePath);
    // "AGENT" + a number no agent has held before in this run.
    std::string issueIdentifier();
    // In the developer view: the agent count in the status label and the log.
    void announceCount();
    // An element of `list` chosen by one uniform 32-bit draw.
    const std::string& randomElement(const std::vector<std::string>& list);
};

// What a removal takes from the room at once: the body's "LIVEAGENT" model
// when it has one (the rest goes when the brain cycle drops the agent),
// else the whole body.
void takeBodyAway(Agent& agent);

// The identifier lives in the body as the name of the one child of a node
// named "vantiroID".
NodePtr attachAgentID(const std::string& identifier, Node& node);
// The identifier below `node`, or empty when it carries none.
std::string readAgentID(const Node& node);
void renameAgentID(const std::string& identifier, Node& node);

}  // namespace vantiro
