// Shape helpers shared by the decoration, plant and world generators.
#pragma once

#include <cmath>
#include <numbers>

#include "Mesh.h"
#include "common/Rng.h"

namespace vantiro::content::shapes {

constexpr float kPi = std::numbers::pi_v<float>;

inline Mesh boxAt(const glm::vec3& size, const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f)) {
    return transformed(box(size), trs(position, euler));
}

// A cylinder from a to b.
inline Mesh rod(const glm::vec3& a, const glm::vec3& b, float radius, int segments = 6) {
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    Mesh m = cylinder(radius, length, segments);
    const glm::vec3 dir = d / std::max(length, 1e-6f);
    const glm::vec3 axis = glm::cross(glm::vec3(0, 1, 0), dir);
    if (glm::length(axis) > 1e-5f) {
        m = rotated(m, std::acos(glm::clamp(dir.y, -1.0f, 1.0f)), glm::normalize(axis));
    } else if (dir.y < 0.0f) {
        m = rotated(m, kPi, {1, 0, 0});
    }
    return translated(m, a);
}

// A pointed leaf blade growing from the origin along +y, then leaned out by
// `tilt` (radians from vertical) towards the direction `yaw`.
inline Mesh blade(float length, float width, float thickness, float tilt, float yaw) {
    Mesh m = scaled(cone(width * 0.5f, length, 4), {1.0f, 1.0f, thickness / width});
    m = rotated(m, tilt, {1, 0, 0});
    return rotated(m, yaw, {0, 1, 0});
}

// Vertical ribs on a shape standing on the y axis (cacti, barrels).
inline Mesh ribbed(Mesh m, int ribs, float depth) {
    return deformed(std::move(m), [ribs, depth](const glm::vec3& p) {
        const float r = std::sqrt(p.x * p.x + p.z * p.z);
        if (r < 1e-5f) return glm::vec3(0.0f);
        const float a = std::atan2(p.x, p.z);
        const float k = depth * std::cos(static_cast<float>(ribs) * a) * std::min(1.0f, r * 10.0f);
        return glm::vec3(p.x / r * k, 0.0f, p.z / r * k);
    });
}

// A lumpy low-poly stone: a sphere pushed in and out by a stable noise.
inline Mesh lumpy(float radius, int segments, int rings, float roughness, std::uint64_t seed) {
    return deformed(sphere(radius, segments, rings), [=](const glm::vec3& p) {
        const glm::ivec3 q = glm::ivec3(glm::round(p * 1000.0f));
        const float n = static_cast<float>(hashUnit(q.x, q.y, q.z, seed)) * 2.0f - 1.0f;
        const float len = glm::length(p);
        return len > 1e-6f ? p / len * n * roughness * radius : glm::vec3(0.0f);
    });
}

// A column with a rounded top: radius r, height h, standing on y = 0.
inline Mesh column(float r, float h, int segments) {
    std::vector<glm::vec2> profile = {{r, 0.0f}};
    for (int i = 0; i <= 4; ++i) {
        const float a = kPi / 2.0f * static_cast<float>(i) / 4.0f;
        profile.push_back({r * std::cos(a), h - r + r * std::sin(a)});
    }
    profile.back().x = 0.0f;
    return lathe(profile, segments);
}

}  // namespace vantiro::content::shapes
