// Map: scene (lit materials) | flat | room (procedural camera image) | shadow and its bake |
// full-screen passes (dilate, outline, blur, composite) | overlays.
// Colours are linear everywhere; the AR view's render target is sRGB, so
// blending happens in linear light and the stored bytes are display values.
#include "render/ShaderSources.h"

#include <string>

namespace vantiro::shaders {

// The mat4 takes four locations, 3 to 6, which is why the opacity sits at 7. Dividing by the
// squared axis length turns the scale into its inverse: an axis scaled by 2 has squared length 4,
// so a normal along it comes out as 2 / 4 = 0.5. This holds only while the model's axes are
// perpendicular; a sheared matrix would tilt the normals. The 1e-12 floor keeps an axis scaled to
// zero from dividing by zero. The result is not of unit length, so the fragment shader normalizes
// it.
const char* const sceneVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexcoord;
layout(location = 3) in mat4 aModel;
layout(location = 7) in float aOpacity;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vTexcoord;
out float vOpacity;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // Inverse transpose of a rotation times a scale, without inverse():
    // divide each axis by its squared length.
    mat3 m = mat3(aModel);
    vec3 squared = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(squared, vec3(1e-12)));
    vWorldPosition = world.xyz;
    vTexcoord = aTexcoord;
    vOpacity = aOpacity;
    gl_Position = uViewProjection * world;
}
)";

// The materials' shading, shared by meshes and sphere impostors: uniforms,
// the classic and physically based models, and `shade`, which lights a
// surface point of a given base colour. LIGHTING_MODEL is defined per
// program (0 constant, 1 lambert, 2 blinn, 3 phong, 4 physically based):
// llvmpipe runs every branch of a shader, taken or not, so a model chosen by
// a uniform made every pixel pay for all five.
const std::string sceneShading = R"(
uniform vec4 uDiffuse;
uniform vec3 uSpecular;
uniform vec3 uEmission;
uniform sampler2D uDiffuseMap;
uniform sampler2D uEmissionMap;
uniform float uMetalness;
uniform float uRoughness;
uniform float uTransparency;
uniform vec3 uAmbient;
uniform vec3 uLightDirection[2];
uniform vec3 uLightColor[2];
uniform int uLightCount;
uniform vec3 uCameraPosition;
uniform vec3 uGlow;
out vec4 fragColor;

const float PI = 3.14159265;

vec3 physicallyBased(vec3 base, vec3 n, vec3 v) {
    float metal = clamp(uMetalness, 0.0, 1.0);
    float rough = clamp(uRoughness, 0.04, 1.0);
    float a2 = rough * rough * rough * rough;
    vec3 f0 = mix(vec3(0.04), base, metal);
    vec3 diffuse = base * (1.0 - metal);
    float nv = max(dot(n, v), 1e-4);
    // No environment to reflect: metals keep part of their colour in the ambient term.
    vec3 colour = uAmbient * (diffuse + f0 * mix(0.6, 0.25, rough));
    for (int i = 0; i < 2; ++i) {
        if (i >= uLightCount) break;
        vec3 l = uLightDirection[i];
        vec3 h = normalize(l + v);
        float nl = max(dot(n, l), 0.0);
        float nh = max(dot(n, h), 0.0);
        float d = a2 / (PI * pow(nh * nh * (a2 - 1.0) + 1.0, 2.0));
        float k = (rough + 1.0) * (rough + 1.0) / 8.0;
        float g = (nl / (nl * (1.0 - k) + k)) * (nv / (nv * (1.0 - k) + k));
        vec3 f = f0 + (1.0 - f0) * pow(1.0 - max(dot(h, v), 0.0), 5.0);
        vec3 specular = d * g * f / max(4.0 * nl * nv, 1e-4);
        colour += (diffuse * (1.0 - f) + specular) * uLightColor[i] * nl;
    }
    return colour;
}

vec3 classic(vec3 base, vec3 n, vec3 v) {
    vec3 colour = uAmbient * base;
    for (int i = 0; i < 2; ++i) {
        if (i >= uLightCount) break;
        vec3 l = uLightDirection[i];
        float nl = max(dot(n, l), 0.0);
        colour += base * uLightColor[i] * nl;
#if LIGHTING_MODEL == 2
        if (nl > 0.0) colour += uSpecular * uLightColor[i] * pow(max(dot(n, normalize(l + v)), 0.0), 32.0);
#elif LIGHTING_MODEL == 3
        if (nl > 0.0) colour += uSpecular * uLightColor[i] * pow(max(dot(reflect(-l, n), v), 0.0), 16.0);
#endif
    }
    return colour;
}

vec4 shade(vec4 diffuse, vec3 emission, vec3 n, vec3 v, float opacity) {
#if LIGHTING_MODEL == 0
    vec3 colour = diffuse.rgb;
#elif LIGHTING_MODEL == 4
    vec3 colour = physicallyBased(diffuse.rgb, n, v);
#else
    vec3 colour = classic(diffuse.rgb, n, v);
#endif
    colour += emission + uGlow;
    return vec4(colour, diffuse.a * uTransparency * opacity);
}
)";

const std::string sceneFragmentBody = R"(
precision highp float;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vTexcoord;
in float vOpacity;
)" + sceneShading + R"(
void main() {
    vec4 diffuse = uDiffuse;
#if DIFFUSE_MAP
    diffuse *= texture(uDiffuseMap, vTexcoord);
#endif
#if EMISSION_MAP
    vec3 emission = texture(uEmissionMap, vTexcoord).rgb;
#else
    vec3 emission = uEmission;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    fragColor = shade(diffuse, emission, n, normalize(uCameraPosition - vWorldPosition), vOpacity);
}
)";

std::string sceneFragment(int lightingModel, bool diffuseMap, bool emissionMap) {
    return "#version 300 es\n#define LIGHTING_MODEL " + std::to_string(lightingModel) + "\n#define DIFFUSE_MAP " +
           (diffuseMap ? "1" : "0") + "\n#define EMISSION_MAP " + (emissionMap ? "1" : "0") + "\n" + sceneFragmentBody;
}

// A small sphere as one quad facing the eye, just large enough to hold the
// sphere's outline: the quad's corners are (-1..1, -1..1) in aPosition.xy.
// Works in view space; the radius is the geometry's times the node's scale.
const char* const impostorVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
layout(location = 7) in float aOpacity;
uniform mat4 uView;
uniform mat4 uProjection;
uniform float uRadius;
out vec3 vViewPosition;
flat out vec3 vCentre;
flat out float vCentreSquared;  // per sphere, not per pixel
flat out float vRadiusSquared;
flat out float vInverseRadius;
flat out float vOpacity;
void main() {
    mat3 m = mat3(aModel);
    float r = uRadius * max(length(m[0]), max(length(m[1]), length(m[2])));
    vec3 c = (uView * vec4(aModel[3].xyz, 1.0)).xyz;
    float d = length(c);
    vec3 towards = c / d;
    vec3 side = normalize(abs(towards.y) < 0.99 ? cross(towards, vec3(0.0, 1.0, 0.0)) : cross(towards, vec3(1.0, 0.0, 0.0)));
    vec3 up = cross(side, towards);
    // The cone of sight lines touching the sphere is this wide at the centre's distance.
    float halfWidth = r * d / sqrt(max(d * d - r * r, 1e-12));
    vec3 corner = c + (aPosition.x * side + aPosition.y * up) * halfWidth;
    vViewPosition = corner;
    vCentre = c;
    vCentreSquared = dot(c, c);
    vRadiusSquared = r * r;
    vInverseRadius = 1.0 / r;
    vOpacity = aOpacity;
    gl_Position = uProjection * vec4(corner, 1.0);
}
)";

// The sphere traced through each pixel of its quad: the nearest hit gives
// the exact normal, the shading and the depth. All in view space: the pass
// gives these programs the lights' directions turned into view space, and
// shading takes only dot products, which the turn keeps, so the eye is at
// the origin and looks along the ray.
const std::string impostorFragmentBody = R"(
precision highp float;
in vec3 vViewPosition;
flat in vec3 vCentre;
flat in float vCentreSquared;
flat in float vRadiusSquared;
flat in float vInverseRadius;
flat in float vOpacity;
uniform mat4 uProjection;
)" + sceneShading + R"(
void main() {
    vec3 ray = normalize(vViewPosition);
    float along = dot(ray, vCentre);
    float discriminant = along * along - vCentreSquared + vRadiusSquared;
    if (discriminant < 0.0) discard;
    vec4 hit = vec4(ray * (along - sqrt(discriminant)), 1.0);
    // Only the clip position's z and w make the depth.
    float z = dot(vec4(uProjection[0].z, uProjection[1].z, uProjection[2].z, uProjection[3].z), hit);
    float w = dot(vec4(uProjection[0].w, uProjection[1].w, uProjection[2].w, uProjection[3].w), hit);
    gl_FragDepth = 0.5 * z / w + 0.5;
    fragColor = shade(uDiffuse, uEmission, (hit.xyz - vCentre) * vInverseRadius, -ray, vOpacity);
}
)";

std::string impostorFragment(int lightingModel) {
    return "#version 300 es\n#define LIGHTING_MODEL " + std::to_string(lightingModel) + "\n" + impostorFragmentBody;
}

// Takes no inputs, so it links behind sceneVertex and leaves that shader's outputs unread, which
// GLSL ES allows. Instance opacity therefore has no effect here: the alpha is uColor's alone.
const char* const flatFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

const char* const roomVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexcoord;
layout(location = 8) in vec3 aBase;
layout(location = 9) in vec3 aAccent;
layout(location = 10) in float aKeyVisible;  // baked once per room (meshes)
layout(location = 11) in vec2 aLightUv;      // the light map (faces)
layout(location = 12) in vec2 aAtlasUv;      // the surface atlas (baked faces)
uniform mat4 uViewProjection;
uniform float uLightLevel;
uniform float uAmbient;
uniform vec3 uKeyTowards;
uniform vec3 uKeyColor;
// The room's own light and the key light's (before the light map's
// visibility) at the vertex, for the baked faces: their normal is the same
// at every corner but on a prop's curved parts, so a pixel need not work
// it out again.
out float vAmbientLight;
out vec3 vKeyLight;
out vec3 vPosition;
out vec3 vNormal;
out vec2 vUv;
out vec3 vBase;
out vec3 vAccent;
out float vKeyVisible;
out vec2 vLightUv;
out vec2 vAtlasUv;
void main() {
    vPosition = aPosition;
    vNormal = aNormal;
    vLightUv = aLightUv;
    vAtlasUv = aAtlasUv;
    vUv = aTexcoord;
    vBase = aBase;
    vAccent = aAccent;
    vKeyVisible = aKeyVisible;
    vec3 n = normalize(aNormal);
    vAmbientLight = uLightLevel * uAmbient * (0.78 + 0.18 * n.y);
    float facing = dot(n, uKeyTowards);
    vKeyLight = facing > 0.0 ? uLightLevel * facing * aKeyVisible * uKeyColor : vec3(0.0);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The room's procedural textures: pattern(id, p, base, accent) at a point p
// (metres along the surface). Baked into the surface atlas; drawn per pixel
// for daylight and for what the atlas is compared with.
const char* const roomPatterns = R"(
float hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
float fbm(vec2 p) {
    float sum = 0.0;
    float amplitude = 0.5;
    for (int i = 0; i < 4; ++i) {
        sum += amplitude * noise(p);
        p *= 2.03;
        amplitude *= 0.5;
    }
    return sum;
}
float seam(float x, float width) {  // 1 on a seam line at integer x, else 0
    float f = fract(x);
    return 1.0 - smoothstep(0.0, width, min(f, 1.0 - f));
}

vec3 pattern(int id, vec2 p, vec3 base, vec3 accent) {
    if (id == 1) {  // wood: boards 14 cm wide, grain along them, dark seams
        float board = floor(p.x / 0.14);
        float grain = fbm(vec2(p.x * 40.0, (p.y + hash(vec2(board, 3.0)) * 5.0) * 3.0));
        vec3 colour = mix(base, accent, smoothstep(0.35, 0.75, grain));
        colour *= 0.9 + 0.2 * hash(vec2(board, 7.0));
        return mix(colour, accent * 0.5, seam(p.x / 0.14, 0.02));
    }
    if (id == 2) {  // wallpaper: stripes with a small repeating dot
        float stripe = step(0.75, fract(p.x * 8.0));
        vec2 cell = fract(p * vec2(8.0, 8.0)) - vec2(0.375, 0.5);
        float dot = 1.0 - smoothstep(0.06, 0.09, length(cell));
        return mix(base, accent, max(stripe * 0.6, dot));
    }
    if (id == 3) {  // brick: 22 x 7.5 cm in running bond, mortar in the accent colour
        float row = floor(p.y / 0.075);
        float x = p.x / 0.22 + 0.5 * mod(row, 2.0);
        float mortar = max(seam(p.y / 0.075, 0.08), seam(x, 0.03));
        vec3 brick = base * (0.85 + 0.3 * hash(vec2(floor(x), row))) * (0.9 + 0.2 * noise(p * 60.0));
        return mix(brick, accent, mortar);
    }
    if (id == 4) return base * (0.97 + 0.03 * noise(p * 20.0));                       // paint
    if (id == 5) return base * (0.9 + 0.1 * fbm(p * 6.0));                            // plaster
    if (id == 6) return mix(base, accent, hash(floor(p * 300.0)) * 0.6);              // carpet
    if (id == 7) return mix(base * (0.95 + 0.1 * hash(floor(p / 0.3))), accent,      // tiles: 30 cm, grout
                            max(seam(p.x / 0.3, 0.02), seam(p.y / 0.3, 0.02)));
    if (id == 8) return mix(base, accent, smoothstep(0.3, 0.8, fbm(vec2(p.x * 80.0, p.y * 20.0))));  // grass
    if (id == 9) return mix(base, accent, step(0.62, fbm(p * 14.0)));                // leaves
    if (id == 10) return mix(base, accent, smoothstep(0.4, 0.7, fbm(vec2(p.x * 30.0, p.y * 2.0))));  // bark
    if (id == 11) {  // books: spines of varied width and shade, shelves every 35 cm
        float spine = floor(p.x * 30.0 + 3.0 * hash(vec2(floor(p.y / 0.35), 1.0)));
        vec3 colour = mix(base, accent, hash(vec2(spine, floor(p.y / 0.35))));
        return mix(colour, base * 0.3, seam(p.y / 0.35, 0.05));
    }
    if (id == 12) return mix(base, vec3(1.0), 0.25 * smoothstep(0.2, 1.0, fract((p.x + p.y) * 0.8)));  // glass
    if (id == 13) return mix(base, accent, 0.15 * (0.5 + 0.5 * sin(p.y * 900.0)));  // screen
    if (id == 14) return mix(base, accent, seam(p.y * 20.0, 0.12));                   // slats
    if (id == 15) return mix(base, accent, 0.3 * fbm(p * 9.0)) * (0.9 + 0.12 * hash(floor(p * 260.0)));  // fabric
    if (id == 16) return base * (0.82 + 0.25 * fbm(p * 14.0));                        // terracotta
    if (id == 17) return mix(base, accent, hash(floor(p * 180.0)));                   // soil
    if (id == 18) {  // rug: a diamond lattice in a pale thread, woven fibres
        float d = abs(fract(p.x * 3.0) - 0.5) + abs(fract(p.y * 3.0) - 0.5);
        vec3 colour = mix(base, vec3(0.82, 0.72, 0.52), 0.85 * (1.0 - smoothstep(0.04, 0.07, abs(d - 0.32))));
        return colour * (0.88 + 0.18 * hash(floor(p * 320.0)));
    }
    if (id == 19) return mix(base, vec3(1.0), 0.35 * smoothstep(0.2, 1.0, fract((p.x + p.y) * 0.6)));  // daylight
    if (id == 20) return base * (0.88 + 0.14 * noise(vec2(p.x * 300.0, p.y * 3.0)));  // brushed metal
    if (id == 21) return base;                                                          // plastic
    if (id == 22) {  // cactus: dark grooves between the ribs, pale spines
        vec3 colour = mix(base, base * 0.6, seam(p.x * 25.0, 0.22));
        return mix(colour, vec3(0.9, 0.88, 0.75), step(0.95, hash(floor(p * 70.0))));
    }
    if (id == 23) return mix(base, accent, smoothstep(0.3, 0.8, fbm(p * 6.0))) * (0.9 + 0.15 * hash(floor(p * 160.0)));  // stone
    return base;
}
)";

// The room's shading for one pattern, with or without the torch: PATTERN and
// TORCH are defined before this, so the compiler keeps only what is used.
// PATTERN -1 reads the surface atlas, which holds the pattern (its square
// root: squared here) and the light map's visibility (alpha) for every face.
const char* const roomFragmentInputs = R"(
precision highp float;
in vec3 vPosition;
in vec3 vNormal;
in vec2 vUv;
in vec3 vBase;
in vec3 vAccent;
in float vKeyVisible;       // the key light's visibility, baked per vertex (meshes)
in vec2 vLightUv;           // and baked into the light map (faces; a lit texel for meshes)
in vec2 vAtlasUv;           // the surface atlas (baked faces)
in float vAmbientLight;     // and their light from the vertices
in vec3 vKeyLight;
uniform sampler2D uLightMap;
uniform sampler2D uAtlas;
uniform float uLightLevel;
uniform float uAmbient;         // scales the light from above
uniform vec3 uKeyTowards;       // unit, towards the sun or window
uniform vec3 uKeyColor;         // strength folded in; zero: no key light
uniform vec3 uDevicePosition;
uniform vec3 uDeviceForward;
uniform float uTorch;       // 0 off .. 1 full
uniform float uGrain;       // 0 no grain
uniform float uGrainSeed;
out vec4 fragColor;
)";

const char* const roomFragmentMain = R"(
void main() {
#if PATTERN < 0
    vec4 baked = texture(uAtlas, vAtlasUv);
    vec3 albedo = baked.rgb * baked.rgb;
    vec3 light = vAmbientLight + baked.a * vKeyLight;
#else
    vec3 n = normalize(vNormal);
    vec3 albedo = pattern(PATTERN, vUv, vBase, vAccent);
    float keyVisible = vKeyVisible * texture(uLightMap, vLightUv).r;
    // The room's own light comes mostly from above: floors brightest, ceilings dimmest.
    float shade = 0.78 + 0.18 * n.y;
    vec3 light = vec3(uLightLevel * uAmbient * shade);
    float facing = dot(n, uKeyTowards);
    if (facing > 0.0 && dot(uKeyColor, uKeyColor) > 0.0) light += uLightLevel * facing * keyVisible * uKeyColor;
#endif
    if (TORCH) {
#if PATTERN < 0
        vec3 n = normalize(vNormal);
#endif
        vec3 toDevice = uDevicePosition - vPosition;
        float distance = length(toDevice);
        vec3 l = toDevice / max(distance, 1e-4);
        float cone = smoothstep(0.6, 0.9, dot(uDeviceForward, -l));
        light += vec3(uTorch * 3.0 * cone * abs(dot(n, l)) / (1.0 + distance * distance));
    }
    // Daylight through a window is as bright as the room's light says, unshaded.
    vec3 colour = PATTERN == 19 ? albedo * 1.1 * uLightLevel : albedo * light;
    if (uGrain > 0.0) {
        // Sensor noise: stronger in the dark, new every frame.
        float g = hash(gl_FragCoord.xy + vec2(uGrainSeed, uGrainSeed * 0.37)) - 0.5;
        colour += vec3(g) * uGrain * (0.012 + 0.03 * (1.0 - uLightLevel));
    }
    fragColor = vec4(max(colour, vec3(0.0)), 1.0);
}
)";

std::string roomFragment(int pattern, bool torch) {
    return "#version 300 es\n#define PATTERN " + std::to_string(pattern) + "\n#define TORCH " + (torch ? "true" : "false") + "\n" +
           roomFragmentInputs + roomPatterns + roomFragmentMain;  // the grain hashes too
}

// A face of the surface atlas drawn at its place in texels: each texel is
// the face's pattern at the texel's centre, with the light map's
// visibility there in alpha. The pattern is stored as its square root, so
// its dark end keeps its steps in 8 bits as sRGB would, and a frame decodes
// it with one multiply instead of a software rasteriser's sRGB conversion.
const char* const atlasBakeVertex = R"(#version 300 es
layout(location = 0) in vec2 aTexel;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLightUv;
layout(location = 3) in vec3 aBase;
layout(location = 4) in vec3 aAccent;
uniform vec2 uAtlasSize;
out vec2 vUv;
out vec2 vLightUv;
flat out vec3 vBase;
flat out vec3 vAccent;
void main() {
    vUv = aUv;
    vLightUv = aLightUv;
    vBase = aBase;
    vAccent = aAccent;
    gl_Position = vec4(aTexel / uAtlasSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

std::string atlasBakeFragment(int pattern) {
    return std::string("#version 300 es\n#define PATTERN ") + std::to_string(pattern) + "\n" + R"(
precision highp float;
in vec2 vUv;
in vec2 vLightUv;
flat in vec3 vBase;
flat in vec3 vAccent;
uniform sampler2D uLightMap;
out vec4 fragColor;
)" + roomPatterns + R"(
void main() {
    fragColor = vec4(sqrt(clamp(pattern(PATTERN, vUv, vBase, vAccent), 0.0, 1.0)), texture(uLightMap, vLightUv).r);
}
)";
}

// uShadowMatrix in keyVisible must describe this same projection, moved from clip space's -1..1 to
// the texture's 0..1; change one and the other has to follow. keyVisible also drops w without
// dividing by it, so the projection has to be affine, as an orthographic one is. Casters must
// arrive in room coordinates, since no model matrix is applied.
const char* const shadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * vec4(aPosition, 1.0); }
)";

// Depth is written by the rasterizer, so main has nothing to do, but an ES program does not link
// without a fragment stage. The bake needs it for the same reason: transform feedback takes
// vKeyVisible straight from the vertex stage, and no fragment input has to receive it.
const char* const shadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The key light's visibility at a room point, from the shadow map.
const std::string keyVisibility = R"(
uniform mat4 uShadowMatrix;  // room -> shadow map texture coordinates and depth
uniform highp sampler2DShadow uShadowMap;
float keyVisible(vec3 p) {
    vec3 c = (uShadowMatrix * vec4(p, 1.0)).xyz;
    if (c.z >= 1.0 || c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0) return 1.0;
    c.z -= 0.0005;  // a lit face must not shadow itself
    return texture(uShadowMap, c);
}
)";

// The key light's visibility at each mesh vertex, captured by transform
// feedback (nothing is drawn). The shadow map is tapped on a 4 x 4 grid
// across a small square about the vertex, in the plane its normal gives, so
// the value is the share of that area the light reaches. A vertex of a
// light-mapped face takes its shadow from the light map: 1 here.
const std::string keyBakeVertexSource = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 11) in vec2 aLightUv;
uniform float uFootprint;    // metres across
out float vKeyVisible;
)" + keyVisibility + R"(
void main() {
    gl_Position = vec4(0.0, 0.0, 0.0, 1.0);
    if (aLightUv != vec2(0.0)) {
        vKeyVisible = 1.0;
        return;
    }
    vec3 n = dot(aNormal, aNormal) > 0.0 ? normalize(aNormal) : vec3(0.0, 1.0, 0.0);
    vec3 side = normalize(cross(n, abs(n.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    vec3 up = cross(side, n);
    // Lifted a few millimetres off the face, so a curved prop does not shade itself where its taps dip inside.
    vec3 centre = aPosition + n * 0.004;
    float sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            vec2 o = (vec2(float(i), float(j)) + 0.5) / 4.0 - 0.5;
            sum += keyVisible(centre + (o.x * side + o.y * up) * uFootprint);
        }
    }
    vKeyVisible = sum / 16.0;
}
)";
// The taps sit at -0.375, -0.125, 0.125 and 0.375 of the footprint along each axis, so a footprint
// of 0.04 m puts them 5 and 15 mm from the centre. With 12 of the 16 lit, the vertex gets 0.75.
// The helper axis changes when the normal is close to vertical, because a cross product of
// parallel vectors is zero and cannot be normalized. A vertex without a normal is taken to face
// up. Points outside the shadow map count as lit, so geometry beyond its edge gets no false
// shadow. The name vKeyVisible is what transform feedback asks for; renaming it breaks the
// capture.
const char* const keyBakeVertex = keyBakeVertexSource.c_str();

// The light map: each face drawn at its place in texels, every texel the
// mean of four shadow-map taps a quarter texel about its centre, across the
// face (the texel is larger than the shadow map's, so edges stay smooth).
const char* const lightMapVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aTexcoord;  // texels
uniform vec2 uMapSize;
out vec3 vPosition;
void main() {
    vPosition = aPosition;
    gl_Position = vec4(aTexcoord / uMapSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One fragment is one texel, so dFdx and dFdy give how far the room position moves from a texel to
// the next, and a quarter of that is the tap offset: for a texel 2 cm wide, 5 mm. Both derivatives
// lie in the plane of the face, so the taps stay on it and need no normal. With three of the four
// taps lit, the texel stores 0.75. Unlike the mesh bake, nothing is lifted off the surface here;
// only the depth offset in keyVisible keeps a face from shading itself. The room shader reads the
// red channel alone.
const std::string lightMapFragmentSource = R"(#version 300 es
precision highp float;
in vec3 vPosition;
out vec4 fragColor;
)" + keyVisibility + R"(
void main() {
    vec3 dx = dFdx(vPosition) * 0.25;
    vec3 dy = dFdy(vPosition) * 0.25;
    float v = 0.25 * (keyVisible(vPosition - dx - dy) + keyVisible(vPosition + dx - dy) + keyVisible(vPosition - dx + dy) +
                      keyVisible(vPosition + dx + dy));
    fragColor = vec4(v, v, v, 1.0);
}
)";
// Initializers in one source file run from top to bottom, so keyVisibility, the joined source and
// this pointer have to stay in that order. In the vertex shader paired with it, texel 64 of a
// 256-texel map lands at 64 / 256 * 2 - 1 = -0.5 in clip space, so the viewport must be the size
// given in uMapSize.
const char* const lightMapFragment = lightMapFragmentSource.c_str();

// One triangle covers the screen, drawn as three vertices without any attributes. Vertex ids 0, 1
// and 2 give (0, 0), (2, 0) and (0, 2), which become (-1, -1), (3, -1) and (-1, 3) in clip space.
// The part beyond 1 is clipped, so vUv runs from 0 to 1 over the visible area, with v = 0 at the
// bottom. Unlike two triangles, it has no diagonal along which pixels are shaded twice.
const char* const fullScreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The first half of a dilation split by axis: this pass widens the mask along uStep, and
// outlineFragment widens the result along the other axis. A radius of 3 then costs 7 + 7 taps
// instead of 49, and grows the mask by a square rather than a disc. A radius of 0 copies the mask.
// Taps beyond the border follow the texture's wrap mode; with repeat, a shape at one edge would
// show at the opposite one.
const char* const dilateFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uMask;
uniform vec2 uStep;
uniform int uRadius;
out vec4 fragColor;
void main() {
    float m = 0.0;
    for (int i = -uRadius; i <= uRadius; ++i) m = max(m, texture(uMask, vUv + uStep * float(i)).r);
    fragColor = vec4(m, 0.0, 0.0, 1.0);
}
)";

// uStep must run along y here, with the same radius as the first pass, or the line is thicker one
// way than the other. uMask has to be the mask before dilation, since it cuts the shape out again:
// just outside the shape 1 * (1 - 0) draws the full colour, inside 1 * (1 - 1) draws nothing, and
// an edge pixel covered by half gets 0.5. Only alpha carries this coverage, so the pass needs
// source-alpha blending.
const char* const outlineFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uDilated;  // already dilated along x
uniform sampler2D uMask;
uniform vec2 uStep;
uniform int uRadius;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    float m = 0.0;
    for (int i = -uRadius; i <= uRadius; ++i) m = max(m, texture(uDilated, vUv + uStep * float(i)).r);
    float inside = texture(uMask, vUv).r;
    fragColor = vec4(uColor.rgb, uColor.a * m * (1.0 - inside));
}
)";

// The weights add up to 1, the centre once and the other four twice (0.227 + 2 * 0.3865), so a
// plain area keeps its brightness; a changed weight has to be balanced by the rest. It runs twice,
// with uStep along one axis and then along the other, the second pass reading the first one's
// result. The blur reaches four steps to each side, so a longer uStep widens it at no extra cost,
// until the gaps between taps begin to show. An sRGB source is decoded on reading, so the average
// is taken in linear light.
const char* const blurFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uImage;
uniform vec2 uStep;  // one tap's offset in texture coordinates
out vec4 fragColor;
void main() {
    const float weights[5] = float[5](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec3 sum = texture(uImage, vUv).rgb * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(uImage, vUv + uStep * float(i)).rgb * weights[i];
        sum += texture(uImage, vUv - uStep * float(i)).rgb * weights[i];
    }
    fragColor = vec4(sum, 1.0);
}
)";

const char* const compositeFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uArView;   // sRGB texture: reads linear
uniform sampler2D uBlurred;  // sRGB texture: reads linear
uniform sampler2D uChrome;   // premultiplied display values, top row first
uniform bool uHasChrome;
uniform vec4 uBlurRects[8];  // x0, y0, x1, y1 in texture coordinates
uniform int uBlurCount;
out vec4 fragColor;
vec3 encode(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
void main() {
    vec3 linear = texture(uArView, vUv).rgb;
    for (int i = 0; i < 8; ++i) {
        if (i >= uBlurCount) break;
        vec4 r = uBlurRects[i];
        if (vUv.x >= r.x && vUv.x < r.z && vUv.y >= r.y && vUv.y < r.w) linear = texture(uBlurred, vUv).rgb;
    }
    vec3 colour = encode(linear);
    if (uHasChrome) {
        vec4 chrome = texture(uChrome, vec2(vUv.x, 1.0 - vUv.y));
        colour = chrome.rgb + (1.0 - chrome.a) * colour;
    }
    fragColor = vec4(colour, 1.0);
}
)";

// Points and lines share this shader. gl_PointSize is in pixels and does not shrink with distance,
// so a far point is drawn as large as a near one; lines ignore it. Positions are taken as world
// coordinates, with no model matrix.
const char* const overlayVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 8) in vec3 aColor;
uniform mat4 uViewProjection;
uniform float uPointSize;
out vec3 vColor;
void main() {
    vColor = aColor;
    gl_PointSize = uPointSize;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// gl_PointCoord runs from 0 to 1 across a point's square, so a distance above 0.5 from the middle
// lies outside the inscribed circle: a corner, at about 0.71, is dropped. For lines the coordinate
// is undefined, so uRoundPoints has to be false when they are drawn, or parts of them may vanish.
const char* const overlayFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
uniform bool uRoundPoints;
out vec4 fragColor;
void main() {
    if (uRoundPoints && length(gl_PointCoord - vec2(0.5)) > 0.5) discard;
    fragColor = vec4(vColor, 1.0);
}
)";

}  // namespace vantiro::shaders
