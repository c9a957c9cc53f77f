// The music player's state: the radio record and the next-song timer.
#pragma once

#include "core/ControllerTypes.h"
#include "core/FieldTable.h"
#include "platform/foundation/Timer.h"

#include <memory>

namespace vantiro {

struct MediaState {
    MusicPlayer radio;
    std::shared_ptr<Timer> songTimer = std::make_shared<Timer>();

    static constexpr auto fields() {
        return std::tuple{VANTIRO_FIELD(MediaState, radio), VANTIRO_FIELD(MediaState, songTimer)};
    }
};

}  // namespace vantiro
