// The shared colour language of every generated model: a few named materials
// so UI props, agents, decorations and worlds look like one set. Colours are
// linear RGB. To restyle the whole set, change a value here and rebuild.
#pragma once

#include <string>

#include "SceneModel.h"

namespace vantiro::content::palette {

inline Material matte(const std::string& name, glm::vec3 rgb, float roughness = 0.85f) {
    return {name, glm::vec4(rgb, 1.0f), 0.0f, roughness, glm::vec3(0.0f), false};
}
// Half metallic on purpose: a fully metallic surface has no diffuse colour,
// so under plain default lighting with no environment to reflect it renders
// almost black. Half keeps the sheen and the colour in any light.
inline Material metal(const std::string& name, glm::vec3 rgb, float roughness = 0.35f) {
    return {name, glm::vec4(rgb, 1.0f), 0.5f, roughness, glm::vec3(0.0f), false};
}
// The colour comes from the emission; the lit base is kept dim so light
// falling on a lamp does not wash its colour out to white.
inline Material glow(const std::string& name, glm::vec3 rgb, float strength = 1.0f) {
    return {name, glm::vec4(rgb * 0.3f, 1.0f), 0.0f, 0.5f, rgb * (0.75f * strength), false};
}
inline Material glass(const std::string& name, glm::vec3 rgb, float alpha = 0.45f) {
    return {name, glm::vec4(rgb, alpha), 0.1f, 0.1f, glm::vec3(0.0f), true};
}
// Seen from inside (sky domes): double-sided, and only its emission shows
// (a black base), so the scene's lights neither wash it out nor shade it.
inline Material sky(const std::string& name, glm::vec3 rgb) {
    return {name, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), 0.0f, 1.0f, rgb, true};
}

// Interface props: white bodies with a teal accent, like the 2D buttons.
inline const Material kUiWhite = matte("UI White", {0.92f, 0.93f, 0.95f}, 0.5f);
inline const Material kUiDark = matte("UI Dark", {0.08f, 0.09f, 0.11f}, 0.6f);
inline const Material kUiAccent = matte("UI Accent", {0.05f, 0.62f, 0.66f}, 0.45f);
inline const Material kUiGlow = glow("UI Glow", {0.25f, 0.95f, 1.0f});
inline const Material kUiWarm = matte("UI Warm", {0.98f, 0.55f, 0.12f}, 0.5f);
inline const Material kUiRed = matte("UI Red", {0.85f, 0.12f, 0.12f}, 0.5f);
inline const Material kSteel = metal("Steel", {0.62f, 0.64f, 0.68f});
inline const Material kGold = metal("Gold", {1.0f, 0.72f, 0.25f}, 0.3f);

// Desert plants and ground.
inline const Material kCactusGreen = matte("Cactus Green", {0.16f, 0.38f, 0.16f});
inline const Material kCactusLight = matte("Cactus Light", {0.35f, 0.55f, 0.25f});
inline const Material kAgaveBlue = matte("Agave Blue", {0.32f, 0.52f, 0.48f});
inline const Material kYuccaGreen = matte("Yucca Green", {0.28f, 0.45f, 0.18f});
inline const Material kBark = matte("Bark", {0.36f, 0.25f, 0.15f});
inline const Material kPaloGreen = matte("Palo Verde Green", {0.45f, 0.62f, 0.22f});
inline const Material kBlossomYellow = matte("Blossom Yellow", {0.98f, 0.85f, 0.15f});
inline const Material kBlossomRed = matte("Blossom Red", {0.85f, 0.12f, 0.10f});
inline const Material kBlossomPink = matte("Blossom Pink", {0.95f, 0.45f, 0.70f});
inline const Material kSpine = matte("Spine", {0.95f, 0.92f, 0.80f});
inline const Material kSoil = matte("Soil", {0.45f, 0.32f, 0.20f});
inline const Material kRock = matte("Rock", {0.55f, 0.47f, 0.40f}, 0.95f);
inline const Material kRockDark = matte("Rock Dark", {0.38f, 0.33f, 0.29f}, 0.95f);
inline const Material kWood = matte("Wood", {0.62f, 0.43f, 0.24f});
inline const Material kWoodDark = matte("Wood Dark", {0.40f, 0.26f, 0.13f});

// Saucers.
inline const Material kHull = metal("Hull", {0.72f, 0.74f, 0.78f}, 0.3f);
inline const Material kDome = glass("Dome", {0.55f, 0.85f, 1.0f});
inline const Material kAlienGreen = matte("Alien Green", {0.35f, 0.80f, 0.30f}, 0.6f);
inline const Material kBlack = matte("Black", {0.03f, 0.03f, 0.03f}, 0.4f);

}  // namespace vantiro::content::palette
