// What a scene generator builds before it is written as glTF: named nodes
// with a transform, coloured mesh parts and children.
//
// A node's parts become one glTF mesh with one primitive per material, so a
// tap (scene hit test) on any part of it hits the node that carries the name.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Mesh.h"

namespace vantiro::content {

struct Material {
    std::string name;
    glm::vec4 baseColor{1.0f};  // linear RGBA; alpha < 1 is blended
    float metallic = 0.0f;
    float roughness = 0.8f;
    glm::vec3 emissive{0.0f};
    bool doubleSided = false;
};

struct MeshPart {
    Material material;
    Mesh mesh;
};

struct SceneNode {
    std::string name;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::vector<MeshPart> parts;
    std::vector<SceneNode> children;

    SceneNode() = default;
    explicit SceneNode(std::string nodeName) : name(std::move(nodeName)) {}

    void add(const Material& material, Mesh mesh) { parts.push_back({material, std::move(mesh)}); }
    // Appends a child and returns it for further building (the reference is
    // valid until the next child is added).
    SceneNode& addChild(SceneNode child) {
        children.push_back(std::move(child));
        return children.back();
    }
    SceneNode& at(const glm::vec3& position) {
        translation = position;
        return *this;
    }
    // Euler angles in radians, composed like the scene graph's (R = Ry * Rx * Rz).
    SceneNode& turned(const glm::vec3& eulerXYZ) {
        rotation = glm::angleAxis(eulerXYZ.y, glm::vec3(0, 1, 0)) * glm::angleAxis(eulerXYZ.x, glm::vec3(1, 0, 0)) *
                   glm::angleAxis(eulerXYZ.z, glm::vec3(0, 0, 1));
        return *this;
    }
    SceneNode& sized(float uniform) {
        scale = glm::vec3(uniform);
        return *this;
    }
};

// A whole scene file: its root nodes, in order.
struct SceneFile {
    std::vector<SceneNode> roots;
};

}  // namespace vantiro::content
