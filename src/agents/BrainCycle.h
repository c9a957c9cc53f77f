// The brain cycle: every `brainRefreshRate` seconds dead agents leave and
// every living agent takes one movement decision by its brain: a random
// wandering step, or a walk to the newest treat.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class Random;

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
};

// The movement steps. Each starts at most one action on the body or only
// turns it toward where it is going.
void seekTarget(Agent& agent);
void driftStep(Agent& agent, Random& random);
void shortStep(Agent& agent, Random& random);
void longGlide(Agent& agent, Random& random);

}  // namespace vantiro
