// The software preview renderer shared by the content tools (the one-model
// preview and the contact sheet): it reads a generated glTF file into world-
// space triangles and draws them flat-shaded with one sun and a z-buffer,
// from outside at a yaw and pitch, or for a world from the viewer's place.
// Headless and deterministic: no GPU, no window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace vantiro::content {

struct PreviewTriangle {
    glm::vec3 p[3];
    glm::vec4 colour;    // linear base colour with alpha
    glm::vec3 emissive;  // added after lighting
    float metallic = 0.0f;
    float roughness = 1.0f;
    bool doubleSided = false;
};

struct PreviewModel {
    std::vector<PreviewTriangle> triangles;
    glm::vec3 lo{0.0f};  // bounds of every vertex
    glm::vec3 hi{0.0f};
};

// Reads every mesh under the default scene's roots. nullopt with `error` set
// when the file does not parse or holds no triangles.
std::optional<PreviewModel> loadPreviewModel(const std::filesystem::path& gltf, std::string* error);

struct PreviewImage;

struct PreviewView {
    float yawDegrees = 35.0f;    // around y, from the model's front (+z)
    float pitchDegrees = 22.0f;  // above the horizon
    // Look out from the origin (the worlds put the viewer there), along the
    // view direction, instead of at the model from outside.
    bool inside = false;
    // From outside: the fraction of the picture's side the model covers.
    float fill = 0.84f;
    // What stands behind the model instead of the studio backdrop: an sRGB
    // picture stretched over the whole view (the plant model's training
    // renders put the rooms' surfaces there). Not owned.
    const PreviewImage* backdrop = nullptr;
};

// An RGBA8 picture, rows top to bottom.
struct PreviewImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Draws the model at `size` x `size` pixels over a soft backdrop, with
// `supersample` x `supersample` samples per pixel for smooth edges.
PreviewImage renderPreview(const PreviewModel& model, const PreviewView& view, int size, int supersample = 2);

// libpng; false with `error` set on failure.
bool writePreviewPng(const PreviewImage& image, const std::filesystem::path& path, std::string* error);

}  // namespace vantiro::content
