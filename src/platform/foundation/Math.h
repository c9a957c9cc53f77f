// Math types shared by every layer: GLM underneath, our names on top.
//
// Conventions (the whole system relies on them):
// - metres for positions, radians for angles; world y is up;
// - Vector3 is three 32-bit floats; Matrix4 is column-major (GLM);
// - a node's Euler angles are (x = pitch, y = yaw, z = roll) and compose as
//   R = Ry(yaw) * Rx(pitch) * Rz(roll);
// - a camera looks along its local -z; its forward vector is the negated
//   third basis column of its world transform.
#pragma once

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace vantiro {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Matrix3 = glm::mat3;
using Matrix4 = glm::mat4;
using Quaternion = glm::quat;

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, -1.0f};  // unit length
};

inline Matrix3 rotationFromEuler(const Vector3& euler) {
    const Matrix4 yaw = glm::rotate(Matrix4(1.0f), euler.y, Vector3(0, 1, 0));
    const Matrix4 pitch = glm::rotate(Matrix4(1.0f), euler.x, Vector3(1, 0, 0));
    const Matrix4 roll = glm::rotate(Matrix4(1.0f), euler.z, Vector3(0, 0, 1));
    return Matrix3(yaw * pitch * roll);
}

inline Vector3 translationOf(const Matrix4& m) { return Vector3(m[3]); }

// Forward of a camera or node transform: the negated third basis column.
inline Vector3 forwardOf(const Matrix4& m) { return -glm::normalize(Vector3(m[2])); }

}  // namespace vantiro
