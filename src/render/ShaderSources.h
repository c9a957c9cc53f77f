// GLSL ES 3.00 sources of every program (so the renderer can later run on
// WebGL2 unchanged). The vertex attribute locations are GlAttribute's.
#pragma once

#include <string>

namespace vantiro::shaders {

// Scene geometry, instanced: one model matrix and opacity per instance.
// One fragment shader per lighting model (LightingModel's order: 0
// constant .. 4 physically based) and texture maps used.
extern const char* const sceneVertex;
std::string sceneFragment(int lightingModel, bool diffuseMap, bool emissionMap);
// Small spheres as impostors: one quad each, traced per pixel, shaded as the scene's materials (plain colours).
extern const char* const impostorVertex;
std::string impostorFragment(int lightingModel);
// The same geometry as a flat colour: highlight masks and wireframe.
extern const char* const flatFragment;
// The room behind the scene, with procedural textures, light (the key
// light's visibility baked into a light map and per mesh vertex), torch and grain: one fragment shader
// per pattern (RoomPattern's value), lit by the torch or not.
// Pattern -1: the surface atlas's baked pattern and light, for every pattern.
extern const char* const roomVertex;
std::string roomFragment(int pattern, bool torch);
// The surface atlas: one program per pattern draws its faces' texels.
extern const char* const atlasBakeVertex;
std::string atlasBakeFragment(int pattern);
// The shadow casters' depth from the room's key light.
extern const char* const shadowVertex;
extern const char* const shadowFragment;
// The key light's visibility per mesh vertex, read from the shadow map and
// captured by transform feedback ("vKeyVisible"); shadowFragment completes it.
extern const char* const keyBakeVertex;
// The key light's visibility over the room's faces, into the light map.
extern const char* const lightMapVertex;
extern const char* const lightMapFragment;
// Full-screen passes.
extern const char* const fullScreenVertex;
extern const char* const dilateFragment;        // max of a mask along one axis
extern const char* const outlineFragment;       // dilated mask minus the mask, in the outline colour
extern const char* const blurFragment;          // Gaussian along one axis
extern const char* const compositeFragment;     // AR view, blurred regions, chrome on top
// Points and lines of the debug overlays.
extern const char* const overlayVertex;
extern const char* const overlayFragment;

}  // namespace vantiro::shaders
