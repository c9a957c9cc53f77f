#include "agents/BrainCycle.h"

#include "agents/AgentFactory.h"

#include "platform/Platform.h"
#include "platform/foundation/Random.h"
#include "platform/scene/Action.h"

#include <algorithm>

namespace vantiro {

namespace {

// How close to its target an agent counts as there, in metres.
constexpr float kArrivalDistance = 0.05f;

// A wandering offset: six draws (magnitude of x, y, z, then sign of x, y, z);
// the vertical ones are drawn but never used, so agents keep their height.
Vector3 wanderingOffset(Random& random, float xDivisor, float zDivisor) {
    std::uint32_t draws[6];
    for (auto& draw : draws) draw = random.nextUInt32();
    const auto signed1 = [](std::uint32_t magnitude, std::uint32_t sign) {
        const auto value = static_cast<float>(magnitude % 2u);
        return sign % 2u == 0u ? value : -value;
    };
    return {signed1(draws[0], draws[3]) / xDivisor, 0.0f, signed1(draws[2], draws[5]) / zDivisor};
}

// The body turns to face a point given in its parent's space.
void face(Node& body, const Vector3& pointInParent) {
    const NodePtr parent = body.parent();
    const Vector3 world = parent ? Vector3(parent->worldTransform() * Vector4(pointInParent, 1.0f)) : pointInParent;
    body.lookAt(world);
}

void moveBy(Agent& agent, const Vector3& offset, double seconds) {
    agent.finalPosition = offset;
    agent.body->runAction(Action::moveBy(offset, seconds));
}

// A step that waits for the one under way: meanwhile the body only turns
// toward where that step ends.
void stepUnlessMoving(Agent& agent, Random& random, float xDivisor, double seconds) {
    if (agent.body->hasActions()) {
        face(*agent.body, agent.body->position() + agent.finalPosition);
        return;
    }
    moveBy(agent, wanderingOffset(random, xDivisor, 7.0f), seconds);
}

enum class Step { drift, shortStep, longGlide };

Step wanderingStep(Brains brain) {
    switch (brain) {
        case Brains::Dog:
        case Brains::Fish:
        case Brains::Humanoid: return Step::shortStep;
        case Brains::Dolphin:
        case Brains::Whale:
        case Brains::Jellyfish: return Step::longGlide;
        case Brains::Butterfly:
        case Brains::UFO: return Step::drift;
    }
    return Step::drift;
}

Step afterArrivalStep(Brains brain) { return brain == Brains::Humanoid ? Step::drift : wanderingStep(brain); }

void take(Step step, Agent& agent, Random& random) {
    switch (step) {
        case Step::drift: driftStep(agent, random); break;
        case Step::shortStep: shortStep(agent, random); break;
        case Step::longGlide: longGlide(agent, random); break;
    }
}

}  // namespace

void seekTarget(Agent& agent) {
    if (agent.body->hasActions()) {
        face(*agent.body, agent.finalPosition);
        return;
    }
    // Arrived once the walk there has run its course, or when already close:
    // bodies that bump into each other never stand exactly on the spot.
    const bool arrived =
        agent.walkingToTarget || glm::distance(agent.body->position(), agent.finalPosition) <= kArrivalDistance;
    if (arrived) agent.targetSelected = false;
    agent.walkingToTarget = !arrived;
    agent.body->runAction(Action::moveTo(agent.finalPosition, 2.0));
}

// Every cycle, whether or not earlier drifts still run: they add up.
void driftStep(Agent& agent, Random& random) { moveBy(agent, wanderingOffset(random, 10.0f, 10.0f), 1.0); }

void shortStep(Agent& agent, Random& random) { stepUnlessMoving(agent, random, 7.0f, 1.0); }

void longGlide(Agent& agent, Random& random) { stepUnlessMoving(agent, random, 1.0f, 5.0); }

void BrainCycle::startBrainTimer() {
    AgentState& state = vc.agents;
    if (state.mindloomTimer && state.mindloomTimer->isValid()) {
        state.mindloomTimer->invalidate();
        state.agentsInScene.clear();
    }
    ViewController* controller = &vc;
    state.mindloomTimer = vc.platform().runLoop().scheduledTimer(
        state.brainRefreshRate, true, [controller](Timer&) { BrainCycle(*controller).updateAgentsInScene(); },
        "updateAgentsInScene");
}

void BrainCycle::updateAgentsInScene() {
    auto& agents = vc.agents.agentsInScene;
    if (agents.empty()) return;
    // Each agent the list held at the start is visited once: a death removes
    // only that agent, and the next one moves into its place, so nobody is
    // skipped or visited twice. Walking the list in place (no copy of 100k
    // shared pointers, each an atomic count up and down) keeps a cycle cheap.
    std::size_t index = 0;
    for (std::size_t left = agents.size(); left > 0 && index < agents.size(); --left) {
        if (agents[index]->health <= 0.0) {
            const std::shared_ptr<Agent> dead = agents[index];
            agents.erase(agents.begin() + static_cast<std::ptrdiff_t>(index));
            if (dead->body) {
                dead->body->removeFromParentNode();
                forgetIdentifier(*dead);
            }
            vc.logLine("-> Vantiro: " + dead->name.value_or("") + " has died!");
            continue;
        }
        think(*agents[index]);
        ++index;
    }
}

// Identifiers are never issued again, so nothing would ever replace a dead
// agent's registry entry: without this a long session keeps every agent it
// ever made, body and all.
void BrainCycle::forgetIdentifier(const Agent& dead) {
    auto& registry = vc.agents.agentIDRegistry;
    const auto entry = registry.find(readAgentID(*dead.body));
    if (entry != registry.end() && entry->second.get() == &dead) registry.erase(entry);
}

void BrainCycle::think(Agent& agent) {
    if (!agent.body) return;
    auto& treats = vc.agents.treatsInScene;
    Random& random = vc.platform().random();
    if (!agent.targetSelected) {
        if (!treats.empty()) {
            agent.finalPosition = treats.back()->position();
            agent.targetSelected = true;
        } else if (agent.brain) {
            take(wanderingStep(*agent.brain), agent, random);
        }
    } else if (*agent.targetSelected) {
        seekTarget(agent);
    } else {
        const Vector3 target = agent.finalPosition;  // the step below sets a new one
        if (agent.brain) take(afterArrivalStep(*agent.brain), agent, random);
        agent.targetSelected.reset();
        // Only the treat it walked to is eaten (if another agent has not
        // eaten it first); the others stay for the next ones.
        const auto eaten = std::find_if(treats.begin(), treats.end(), [&target](const NodePtr& treat) {
            return treat && glm::distance(treat->position(), target) <= kArrivalDistance;
        });
        if (eaten != treats.end()) {
            (*eaten)->removeFromParentNode();
            treats.erase(eaten);
        }
    }
}

void BrainCycle::spawnStartupCreature() {
    if (vc.agents.agentsInScene.empty()) AgentFactory(vc).spawnAgentAtPointer();
}

}  // namespace vantiro
