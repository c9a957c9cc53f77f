// The screen the AR view fills and the camera projection every layer shares:
// the scene hit test, the AR hit test, the renderer and the runner's
// `tapnode` must agree on which world ray a screen point means.
#pragma once

#include "Math.h"

namespace vantiro {

struct Viewport {
    // Screen in points, origin at the top left, y down.
    float width = 390.0f;
    float height = 844.0f;
    // Vertical field of view of the rear camera image as the screen shows it.
    float verticalFieldOfView = glm::radians(60.0f);
    float nearPlane = 0.01f;
    float farPlane = 1000.0f;

    float aspect() const { return width / height; }

    Matrix4 projection() const {
        return glm::perspective(verticalFieldOfView, aspect(), nearPlane, farPlane);
    }

    // World ray through a screen point, for a camera with world transform `camera`.
    Ray rayThrough(const Matrix4& camera, Vector2 point) const {
        const float ndcX = 2.0f * point.x / width - 1.0f;
        const float ndcY = 1.0f - 2.0f * point.y / height;
        const float tanHalf = glm::tan(verticalFieldOfView * 0.5f);
        const Vector3 local(ndcX * tanHalf * aspect(), ndcY * tanHalf, -1.0f);
        Ray ray;
        ray.origin = translationOf(camera);
        ray.direction = glm::normalize(Matrix3(camera) * local);
        return ray;
    }

    // Screen point of a world position; `inFront` is false when it lies behind the camera.
    Vector2 project(const Matrix4& camera, const Vector3& world, bool* inFront = nullptr) const {
        const Vector4 clip = projection() * glm::inverse(camera) * Vector4(world, 1.0f);
        if (inFront) *inFront = clip.w > 0.0f;
        const float w = clip.w != 0.0f ? clip.w : 1e-6f;
        const Vector2 ndc(clip.x / w, clip.y / w);
        return Vector2((ndc.x + 1.0f) * 0.5f * width, (1.0f - ndc.y) * 0.5f * height);
    }
};

}  // namespace vantiro
