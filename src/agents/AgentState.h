// The live agents' state: the catalogue of bodies and brains, the agents in
// the room, the one being carried, the brain timer and the name parts.
#pragma once

#include "core/ControllerTypes.h"
#include "core/FieldTable.h"
#include "platform/foundation/Timer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vantiro {

class Geometry;

// The eleven saucer scene files the brain cycle can spawn.
const std::vector<std::string>& defaultAgentModels();
// Every model of the catalogue with the brain that drives it.
std::map<std::string, Brains> defaultBrainMap();
// Species texts by model file, for the grab info sheet.
std::map<std::string, std::string> defaultBrainBodyDescription();
// The small invisible box the carried body is swapped for.
NodePtr makeSafetyBodyShape();

struct AgentState {
    const std::vector<std::string> mindloomModels = defaultAgentModels();
    const std::map<std::string, Brains> brainMap = defaultBrainMap();
    const std::map<std::string, std::string> brainBodyDescription = defaultBrainBodyDescription();
    std::shared_ptr<Agent> grabbedAgent;
    std::string nextAgent;
    std::shared_ptr<Timer> mindloomTimer = std::make_shared<Timer>();
    double brainRefreshRate = 0.5;
    std::vector<std::shared_ptr<Agent>> agentsInScene;
    std::vector<NodePtr> treatsInScene;
    NodePtr safetyBodyShape = makeSafetyBodyShape();
    bool nametagsEnabledGlobally = false;
    const std::vector<std::string> titles{"Unidentified"};
    const std::vector<std::string> firstNames{"Flying Object"};
    const std::vector<std::string> lastNames{"Starling", "Quasar", "Nebula", "Orbit", "Comet", "Zenith",
                                             "Halley",   "Vega",   "",       "",      ""};
    std::map<std::string, std::shared_ptr<Agent>> agentIDRegistry;
    // Identifiers issued so far: the number of the next one.
    std::int64_t agentIdentifiersIssued = 0;
    // One text geometry per nametag text, shared by every tag that shows it.
    std::map<std::string, std::shared_ptr<Geometry>> nametagGeometry;
    std::vector<std::string> skins{"Butterfly - Diffuse Tropical.png"};
    std::vector<std::string> mutations{"Mutation1.png"};

    static constexpr auto fields() {
        using S = AgentState;
        return std::tuple{VANTIRO_FIELD(S, mindloomModels),   VANTIRO_FIELD(S, brainMap),
                          VANTIRO_FIELD(S, brainBodyDescription), VANTIRO_FIELD(S, grabbedAgent),
                          VANTIRO_FIELD(S, nextAgent),        VANTIRO_FIELD(S, mindloomTimer),
                          VANTIRO_FIELD(S, brainRefreshRate), VANTIRO_FIELD(S, agentsInScene),
                          VANTIRO_FIELD(S, treatsInScene),    VANTIRO_FIELD(S, safetyBodyShape),
                          VANTIRO_FIELD(S, nametagsEnabledGlobally), VANTIRO_FIELD(S, titles),
                          VANTIRO_FIELD(S, firstNames),       VANTIRO_FIELD(S, lastNames),
                          VANTIRO_FIELD(S, agentIDRegistry),  VANTIRO_FIELD(S, agentIdentifiersIssued),
                          VANTIRO_FIELD(S, skins),
                          VANTIRO_FIELD(S, mutations)};
    }
};

}  // namespace vantiro
