// Whether the swarm's step shares its grid work with a second thread. The
// project's machine has two cores; a small swarm stays on one thread, where
// handing half a pass over would cost more than it saves. Either way the
// step's pairs, their order and every result are the same to the bit.
#pragma once

#include <cstddef>

namespace vantiro {

struct SwarmThreading {
    bool secondThread = true;
    // Splitting measured faster from 10,000 agents up; smaller swarms were
    // not measured, and a handful of agents gains nothing from a thread.
    std::size_t fewestMembersToSplit = 4096;
};

}  // namespace vantiro
