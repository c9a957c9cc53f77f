// Where a tester sees a named node: `tapnode NAME` taps there. The nearest
// visible node of that name whose middle is drawn inside the screen wins.
#pragma once

#include "platform/Platform.h"

#include <string>
#include <variant>

namespace vantiro {

// The screen point of the node's middle (the centre of its bounds, or its
// position when it has no geometry), or a sentence saying why none is seen.
std::variant<Vector2, std::string> screenPointOfNode(Platform& platform, const std::string& name);

}  // namespace vantiro
