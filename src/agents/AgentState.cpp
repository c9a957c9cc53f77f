/*
 * Supplies the starting values of the agent state: the model catalogue, the brain for each model
 * and the small box node.
 */
#include "agents/AgentState.h"

#include "platform/scene/Geometry.h"

namespace vantiro {

const std::vector<std::string>& defaultAgentModels() {
    static const std::vector<std::string> models = {"UFO1.scn", "UFO2.scn", "UFO3.scn", "UFO4.scn",
                                                    "UFO5.scn", "UFO6.scn", "UFO7.scn", "UFO8.scn",
                                                    "UFO9.scn", "UFO10.scn", "S4 Sports Model.scn"};
    return models;
}

std::map<std::string, Brains> defaultBrainMap() {
    std::map<std::string, Brains> map;
    // Filled from the catalogue itself, so createAgent finds a brain for each model listed there.
    for (const auto& model : defaultAgentModels()) map.emplace(model, Brains::UFO);
    return map;
}

NodePtr makeSafetyBodyShape() { return Node::make(Geometry::box(0.01f, 0.01f, 0.01f, 0.0f)); }

}  // namespace vantiro
