// The brain cycle: every `brainRefreshRate` seconds dead agents leave and
// every living agent takes one movement decision by its brain: a random
// wandering step, or a walk to the newest treat.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"
#include "platform/scene/Action.h"

#include <array>

namespace vantiro {

class Random;

// The wandering steps hand out few different moves: an offset of -1, 0 or
// +1 (with the sign a zero was drawn with) over a divisor along x and z, for
// one of three step kinds. Actions are immutable and may run on many nodes
// at once, so a cycle makes each move once and gives it to every agent that
// draws it, instead of making one per agent.
class WanderingMoves {
public:
    enum class Step { drift, shortStep, longGlide };
    struct Move {
        Vector3 offset{0.0f};
        ActionPtr action;
    };
    // Six draws (magnitude of x, y, z, then sign of x, y, z); the vertical
    // ones are drawn but never used, so agents keep their height.
    const Move& draw(Step step, Random& random);

private:
    std::array<std::array<Move, 16>, 3> made_{};
};

class BrainCycle : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    // A fresh repeating timer; a running one is stopped and the agents dropped.
    void startBrainTimer();
    void updateAgentsInScene();
    // At start-up with no agents: a random saucer 1 m ahead, with a tap sound.
    void spawnStartupCreature();

private:
    void think(Agent& agent);
    void forgetIdentifier(const Agent& dead);

    WanderingMoves moves_;
};

// The movement steps. Each starts at most one action on the body or only
// turns it toward where it is going.
void seekTarget(Agent& agent);
void driftStep(Agent& agent, Random& random, WanderingMoves& moves);
void shortStep(Agent& agent, Random& random, WanderingMoves& moves);
void longGlide(Agent& agent, Random& random, WanderingMoves& moves);

}  // namespace vantiro
