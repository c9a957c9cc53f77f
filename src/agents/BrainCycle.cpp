#include "agents/BrainCycle.h"

#include "agents/AgentFactory.h"

#include "platform/Platform.h"
#include "platform/foundation/Prefetch.h"
#include "platform/foundation/Random.h"
#include "platform/scene/Action.h"

#include <algorithm>

namespace vantiro {

namespace {

// How close to its target an agent counts as there, in metres.
constexpr float kArrivalDistance = 0.05f;

using Step = WanderingMoves::Step;

struct StepKind {
    float xDivisor;
    float zDivisor;
    double seconds;
};

StepKind kindOf(Step step) {
    switch (step) {
        case Step::drift: return {10.0f, 10.0f, 1.0};
        case Step::shortStep: return {7.0f, 7.0f, 1.0};
        case Step::longGlide: return {1.0f, 7.0f, 5.0};
    }
    return {10.0f, 10.0f, 1.0};
}

// The body turns to face a point given in its parent's space.
void face(Node& body, const Vector3& pointInParent) {
    const NodePtr parent = body.parent();
    const Vector3 world = parent ? Vector3(parent->worldTransform() * Vector4(pointInParent, 1.0f)) : pointInParent;
    body.lookAt(world);
}

void wander(Agent& agent, Step step, Random& random, WanderingMoves& moves) {
    const WanderingMoves::Move& move = moves.draw(step, random);
    agent.finalPosition = move.offset;
    agent.body->runAction(move.action);
}

// A step that waits for the one under way: meanwhile the body only turns
// toward where that step ends.
void stepUnlessMoving(Agent& agent, Step step, Random& random, WanderingMoves& moves) {
    if (agent.body->hasActions()) {
        face(*agent.body, agent.body->position() + agent.finalPosition);
        return;
    }
    wander(agent, step, random, moves);
}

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

void take(Step step, Agent& agent, Random& random, WanderingMoves& moves) {
    switch (step) {
        case Step::drift: driftStep(agent, random, moves); break;
        case Step::shortStep: shortStep(agent, random, moves); break;
        case Step::longGlide: longGlide(agent, random, moves); break;
    }
}

}  // namespace

const WanderingMoves::Move& WanderingMoves::draw(Step step, Random& random) {
    std::uint32_t draws[6];
    for (auto& draw : draws) draw = random.nextUInt32();
    const unsigned x = (draws[0] % 2u) | (draws[3] % 2u) << 1;
    const unsigned z = (draws[2] % 2u) | (draws[5] % 2u) << 1;
    Move& move = made_[static_cast<std::size_t>(step)][x | z << 2];
    if (!move.action) {
        const auto signed1 = [](unsigned bits) {
            const auto value = static_cast<float>(bits & 1u);
            return (bits & 2u) == 0u ? value : -value;
        };
        const StepKind kind = kindOf(step);
        move.offset = {signed1(x) / kind.xDivisor, 0.0f, signed1(z) / kind.zDivisor};
        move.action = Action::moveBy(move.offset, kind.seconds);
    }
    return move;
}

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
void driftStep(Agent& agent, Random& random, WanderingMoves& moves) { wander(agent, Step::drift, random, moves); }

void shortStep(Agent& agent, Random& random, WanderingMoves& moves) { stepUnlessMoving(agent, Step::shortStep, random, moves); }

void longGlide(Agent& agent, Random& random, WanderingMoves& moves) { stepUnlessMoving(agent, Step::longGlide, random, moves); }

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

namespace {

// A visit waits on the agent's record, then on its body node: two heap
// blocks that lie wherever they were made. Asking for the record some agents
// ahead, and for the whole body of a nearer one (whose record is in by then), lets
// those waits overlap with the visits in between.
void prefetchAhead(const std::vector<std::shared_ptr<Agent>>& agents, std::size_t index) {
    constexpr std::size_t kRecordAhead = 32;
    constexpr std::size_t kBodyAhead = 16;
    if (index + kRecordAhead < agents.size()) {
        prefetchRange(agents[index + kRecordAhead].get(), sizeof(Agent));
    }
    if (index + kBodyAhead < agents.size()) {
        if (const Node* body = agents[index + kBodyAhead]->body.get()) prefetchRange(body, sizeof(Node));
    }
}

}  // namespace

void BrainCycle::updateAgentsInScene() {
    auto& agents = vc.agents.agentsInScene;
    if (agents.empty()) return;
    // Each agent the list held at the start is visited once: a death removes
    // only that agent, and the next one moves into its place, so nobody is
    // skipped or visited twice. Walking the list in place (no copy of 100k
    // shared pointers, each an atomic count up and down) keeps a cycle cheap.
    std::size_t index = 0;
    for (std::size_t left = agents.size(); left > 0 && index < agents.size(); --left) {
        prefetchAhead(agents, index);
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
            take(wanderingStep(*agent.brain), agent, random, moves_);
        }
    } else if (*agent.targetSelected) {
        seekTarget(agent);
    } else {
        const Vector3 target = agent.finalPosition;  // the step below sets a new one
        if (agent.brain) take(afterArrivalStep(*agent.brain), agent, random, moves_);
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
