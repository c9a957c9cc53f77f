// What the spatial pointer keeps between frames: the live pointer objects,
// the shortcut cursors and the nodes that follow the detected planes.
#pragma once

#include "core/ControllerTypes.h"
#include "core/FieldTable.h"

#include <vector>

namespace vantiro {

struct PointerState {
    std::vector<NodePtr> pointersInScene;
    std::vector<NodePtr> cursorsInScene;
    std::vector<NodePtr> planesInScene;

    static constexpr auto fields() {
        return std::tuple{VANTIRO_FIELD(PointerState, pointersInScene), VANTIRO_FIELD(PointerState, cursorsInScene),
                          VANTIRO_FIELD(PointerState, planesInScene)};
    }
};

}  // namespace vantiro
