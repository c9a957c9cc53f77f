#include "Constraint.h"

#include "Node.h"

#include <cmath>

namespace vantiro {

const Quaternion& BillboardConstraint::cameraOrientation(const Matrix4& camera) const {
    if (camera != lastCamera_) {
        Matrix3 rotation(camera);
        for (int i = 0; i < 3; ++i) rotation[i] = glm::normalize(rotation[i]);
        lastCameraOrientation_ = glm::quat_cast(rotation);
        lastCamera_ = camera;
    }
    return lastCameraOrientation_;
}

void BillboardConstraint::apply(Node& node, const Matrix4& camera) const {
    // Nobody sees a hidden node turn, and its subtree is not drawn: it keeps
    // its last orientation and is turned again by the first update after it
    // is shown, before that frame is drawn. (A crowd's tags are hidden by
    // default, and turning 100,000 of them was a third of a frame.)
    if ((freeAxes & all) == 0 || node.isHidden()) return;
    if ((freeAxes & all) == all) {
        // Face the camera fully: share its orientation, so +z points back at the viewer.
        node.setWorldOrientation(cameraOrientation(camera));
        return;
    }
    const Vector3 toCamera = translationOf(camera) - node.worldPosition();
    if (glm::length(toCamera) < 1e-6f) return;
    // +z of Ry(yaw) * Rx(pitch) is (cos p sin y, -sin p, cos p cos y).
    float yaw = 0.0f;
    float horizontal = 0.0f;
    if (freeAxes & Y) {
        yaw = std::atan2(toCamera.x, toCamera.z);
        horizontal = std::hypot(toCamera.x, toCamera.z);
    } else {
        // Keep the node's heading; tilt within its own vertical plane.
        const Vector3 forward = node.worldOrientation() * Vector3(0, 0, 1);
        yaw = std::atan2(forward.x, forward.z);
        horizontal = toCamera.x * std::sin(yaw) + toCamera.z * std::cos(yaw);
    }
    const float pitch = (freeAxes & X) ? -std::atan2(toCamera.y, horizontal) : 0.0f;
    node.setWorldOrientation(glm::angleAxis(yaw, Vector3(0, 1, 0)) * glm::angleAxis(pitch, Vector3(1, 0, 0)));
}

}  // namespace vantiro
