// Constraints adjust a node after the scene's actions and physics have run
// each update. Constraint objects may be shared by many nodes.
#pragma once

#include "platform/foundation/Math.h"

#include <cstdint>

namespace vantiro {

class Node;

class Constraint {
public:
    virtual ~Constraint() = default;
    // `camera` is the world transform of the scene's point of view.
    virtual void apply(Node& node, const Matrix4& camera) const = 0;
    // False when apply() leaves a hidden node as it is: a node whose
    // constraints all say so is not visited while it stays hidden.
    virtual bool actsOnHiddenNodes() const { return true; }
};

// Turns a node so that its +z faces the camera. Free axes say which turns
// are allowed: Y alone turns about the vertical only; X and Y also tilt
// towards the camera (no roll); all three copy the camera's orientation, so
// the node lies flat on the screen.
class BillboardConstraint : public Constraint {
public:
    enum Axis : std::uint8_t { X = 1, Y = 2, Z = 4, all = 7 };

    explicit BillboardConstraint(std::uint8_t axes = all) : freeAxes(axes) {}
    void apply(Node& node, const Matrix4& camera) const override;
    bool actsOnHiddenNodes() const override { return false; }

    std::uint8_t freeAxes;

private:
    // One constraint turns every nametag of a crowd to the same camera each
    // frame: the camera's orientation is worked out once per camera pose.
    const Quaternion& cameraOrientation(const Matrix4& camera) const;
    mutable Matrix4 lastCamera_{0.0f};
    mutable Quaternion lastCameraOrientation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace vantiro
