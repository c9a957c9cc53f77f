// The immersive worlds' state, and the 3D launcher panel that hangs ahead of
// the camera (the panel's turn is also where the other pans start from).
#pragma once

#include "core/ControllerTypes.h"
#include "core/FieldTable.h"
#include "platform/foundation/Timer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vantiro {

struct VRState {
    std::vector<VirtualRealityWorld> VRWorlds;
    NodePtr VRWorld;
    std::shared_ptr<Timer> vrWalk = std::make_shared<Timer>();
    std::int64_t currentVRWorld = 0;
    bool vrSoundscapeMuted = false;
    bool vrMode = false;
    NodePtr glassesUI;
    float currentAngleY = 0.0f;
    // Run-loop time of the panel's last turning haptic: a pan ticks at most
    // every 0.1 s, not once per frame. (Not dumped: a pacing detail.)
    double panelHapticTime = -1.0;

    static constexpr auto fields() {
        using S = VRState;
        return std::tuple{VANTIRO_FIELD(S, VRWorlds),          VANTIRO_FIELD(S, VRWorld),
                          VANTIRO_FIELD(S, vrWalk),            VANTIRO_FIELD(S, currentVRWorld),
                          VANTIRO_FIELD(S, vrSoundscapeMuted), VANTIRO_FIELD(S, vrMode),
                          VANTIRO_FIELD(S, glassesUI),         VANTIRO_FIELD(S, currentAngleY)};
    }
};

}  // namespace vantiro
