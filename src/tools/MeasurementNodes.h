// What a measurement leaves in the room: the line from A to B and the 3D
// text of its reading, and the few named colours the ruler paints with.
#pragma once

#include "core/ControllerTypes.h"

#include "platform/scene/Material.h"

#include <optional>
#include <string>

namespace vantiro {

// The platform's standard named colours the ruler uses (linear RGBA).
namespace rulerColour {
inline const LinearColor red{1.0f, 0.0f, 0.0f, 1.0f};
inline const LinearColor blue{0.0f, 0.0f, 1.0f, 1.0f};
inline const LinearColor grey{0.5f, 0.5f, 0.5f, 1.0f};
inline const LinearColor white{1.0f, 1.0f, 1.0f, 1.0f};
inline const LinearColor yellow{1.0f, 1.0f, 0.0f, 1.0f};
}  // namespace rulerColour

// "red", "blue", "grey", "white" or "yellow" for a node whose first material
// shows one of them; nullopt otherwise.
std::optional<std::string> rulerColourName(const Node& node);

// Fills `node` with a cylinder of `radius` from `a` to `b` in `colour`. Two
// equal points have no direction: the node is then a yellow dot (a sphere
// of that radius) at `a`, so a zero-length measurement stays visible.
NodePtr makeLineNode(const Vector3& a, const Vector3& b, float radius, const LinearColor& colour, NodePtr node);

// The white 3D text of a reading, 5 cm tall letters, set above the middle of
// A and B (at the higher of the two) and turned to face the camera.
NodePtr makeMeasurementLabel(const std::string& text, const Vector3& a, const Vector3& b);

}  // namespace vantiro
