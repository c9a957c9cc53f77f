// Map: glTF reading (node transforms, accessors, materials) -> shading (a
// key light, a fill light and an even sky light; metals keep only a tinted
// share of their colour, as a physically based renderer shows them without
// an environment map) -> camera set-up and framing -> a ground shadow -> a
// z-buffered rasteriser that culls back faces of one-sided surfaces (so an
// inside-out model shows as holes) and blends translucent triangles back to
// front -> box-filtered downsample to sRGB.
#include "PreviewRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <png.h>
#include <tiny_gltf.h>

namespace vantiro::content {
namespace {

// A node carries either a full matrix or separate translation, rotation and scale; parts that are
// absent count as identity.
glm::mat4 localMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::mat4 m(1.0f);
        // glTF stores matrices column by column, as glm does: elements 12 to 14 land in m[3], the
        // translation column.
        for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
        return m;
    }
    glm::mat4 m(1.0f);
    // Multiplying in the order translation, rotation, scale means a vertex is scaled first and
    // moved last. Swapping the steps would scale or rotate the offset as well.
    if (node.translation.size() == 3) m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    if (node.rotation.size() == 4) {
        // glTF writes a quaternion as x, y, z, w, while this glm constructor takes w first.
        m *= glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    }
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// Element `i` of an accessor, or nullptr when it lies outside its buffer.
const unsigned char* element(const tinygltf::Model& model, int accessorIndex, std::size_t i, std::size_t elementSize) {
    if (accessorIndex < 0 || static_cast<std::size_t>(accessorIndex) >= model.accessors.size()) return nullptr;
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(accessorIndex)];
    // Checking `i` against the count matters besides the byte check below: several accessors can
    // share one buffer, and an index past the end of one could read its neighbour's data.
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model.bufferViews.size() || i >= a.count) return nullptr;
    const tinygltf::BufferView& v = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= model.buffers.size()) return nullptr;
    const std::vector<unsigned char>& bytes = model.buffers[static_cast<std::size_t>(v.buffer)].data;
    // A stride of 0 means tightly packed elements. Positions interleaved with normals have a
    // stride of 24, so position 2 starts 48 bytes after the accessor's start.
    const std::size_t stride = v.byteStride ? v.byteStride : elementSize;
    const std::size_t at = v.byteOffset + a.byteOffset + stride * i;
    return at + elementSize <= bytes.size() ? bytes.data() + at : nullptr;
}

// The defaults are what a primitive without a valid material index gets: opaque white,
// non-metallic, fully rough and visible from the front only.
struct Surface {
    glm::vec4 colour{1.0f};
    glm::vec3 emissive{0.0f};
    float metallic = 0.0f;
    float roughness = 1.0f;
    bool doubleSided = false;
};

Surface surfaceOf(const tinygltf::Model& model, int index) {
    Surface s;
    if (index < 0 || static_cast<std::size_t>(index) >= model.materials.size()) return s;
    const tinygltf::Material& m = model.materials[static_cast<std::size_t>(index)];
    const auto& bc = m.pbrMetallicRoughness.baseColorFactor;
    if (bc.size() == 4) s.colour = glm::vec4(bc[0], bc[1], bc[2], bc[3]);
    if (m.emissiveFactor.size() == 3) s.emissive = glm::vec3(m.emissiveFactor[0], m.emissiveFactor[1], m.emissiveFactor[2]);
    s.metallic = static_cast<float>(m.pbrMetallicRoughness.metallicFactor);
    s.roughness = static_cast<float>(m.pbrMetallicRoughness.roughnessFactor);
    s.doubleSided = m.doubleSided;
    // Alpha counts only in BLEND mode. Setting it to 1 otherwise sends the triangle down the
    // opaque path in renderPreview(), whatever alpha the base colour held.
    if (m.alphaMode != "BLEND") s.colour.a = 1.0f;
    return s;
}

// Walks the node tree depth first, passing each node's world matrix to its children, and appends
// world-space triangles to `out`. Later stages therefore need no model transform.
void collect(const tinygltf::Model& model, int nodeIndex, const glm::mat4& parent, int depth, std::vector<PreviewTriangle>& out) {
    // The depth limit ends the recursion when a node is listed among its own descendants.
    if (nodeIndex < 0 || static_cast<std::size_t>(nodeIndex) >= model.nodes.size() || depth > 64) return;
    const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(nodeIndex)];
    const glm::mat4 world = parent * localMatrix(node);
    if (node.mesh >= 0 && static_cast<std::size_t>(node.mesh) < model.meshes.size()) {
        for (const tinygltf::Primitive& prim : model.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
            // Strips, fans, lines and points are skipped; a mode of -1 is taken as triangles.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
            const auto position = prim.attributes.find("POSITION");
            // Only indexed primitives are read; one without an index accessor adds nothing.
            if (position == prim.attributes.end() || prim.indices < 0) continue;
            const Surface surface = surfaceOf(model, prim.material);
            const tinygltf::Accessor& ia = model.accessors[static_cast<std::size_t>(prim.indices)];
            const std::size_t indexSize = ia.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                                          : ia.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ? 1
                                                                                                        : 4;
            // Writing the test as i + 2 < count avoids unsigned wrap-around for counts below 3 and
            // ignores an incomplete last triangle: with 7 indices, i takes 0 and 3, and index 6 is
            // left out.
            for (std::size_t i = 0; i + 2 < ia.count; i += 3) {
                // The values are positional and must follow the field order of PreviewTriangle.
                // The corners start empty and are filled in below.
                PreviewTriangle t{{}, surface.colour, surface.emissive, surface.metallic, surface.roughness, surface.doubleSided};
                bool valid = true;
                for (std::size_t k = 0; k < 3 && valid; ++k) {
                    const unsigned char* ip = element(model, prim.indices, i + k, indexSize);
                    if (!ip) {
                        valid = false;
                        break;
                    }
                    std::uint32_t idx = 0;
                    if (indexSize == 1) idx = *ip;
                    else if (indexSize == 2) {
                        std::uint16_t v = 0;
                        // Copied with memcpy because the bytes in the buffer need not be aligned
                        // for the wider type.
                        std::memcpy(&v, ip, 2);
                        idx = v;
                    } else std::memcpy(&idx, ip, 4);
                    // 12 bytes are the three floats of one position. An index beyond the position
                    // accessor's count gives nullptr here.
                    const unsigned char* pp = element(model, position->second, idx, 12);
                    if (!pp) {
                        valid = false;
                        break;
                    }
                    float xyz[3];
                    std::memcpy(xyz, pp, 12);
                    t.p[k] = glm::vec3(world * glm::vec4(xyz[0], xyz[1], xyz[2], 1.0f));
                }
                // A bad index or position costs only its own triangle; the rest of the primitive
                // is still read.
                if (!valid) continue;
                out.push_back(t);
            }
        }
    }
    for (int child : node.children) collect(model, child, world, depth + 1, out);
}

// Decodes a backdrop channel to linear light, the space in which shading, blending and averaging
// take place.
float fromSrgb(float encoded) {
    return encoded <= 0.04045f ? encoded / 12.92f : std::pow((encoded + 0.055f) / 1.055f, 2.4f);
}

float toSrgb(float linear) {
    // The clamp keeps the encoded result within 0 to 1, so scaling it by 255 fits a byte.
    linear = std::clamp(linear, 0.0f, 1.0f);
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

// Light reaching the eye from a surface with normal `n` (facing the eye).
glm::vec3 shade(const PreviewTriangle& t, const glm::vec3& n, const glm::vec3& toEye) {
    // Points from the surface towards the light. dropShadow() repeats this vector, and the two
    // must stay equal or the shadow falls in a direction that does not match the lit sides.
    const glm::vec3 key = glm::normalize(glm::vec3(0.45f, 0.8f, 0.55f));
    const glm::vec3 fill = glm::normalize(glm::vec3(-0.6f, 0.25f, 0.3f));
    const glm::vec3 base(t.colour);
    const float metallic = t.metallic, roughness = t.roughness;
    // Sky light: brighter from above, the way an evenly lit room looks.
    // The lights add up to about 1 on a surface facing up into the key light,
    // so a light colour stays short of white.
    const float sky = 0.22f + 0.08f * n.y;
    // For a normal pointing straight at the key light, the key gives 0.68, the fill about 0.02 and
    // the sky about 0.28, together roughly 0.98.
    const float diffuseLight = 0.68f * std::max(0.0f, glm::dot(n, key)) + 0.2f * std::max(0.0f, glm::dot(n, fill)) + sky;
    // A full metal has no diffuse part, so its look comes from the specular term and emission.
    const glm::vec3 diffuse = base * (1.0f - metallic) * diffuseLight;
    // Blinn-Phong highlight of the key light, tinted by the base colour for metals.
    const glm::vec3 half = glm::normalize(key + toEye);
    // Roughness 1 gives an exponent of 2, and the highlight is scaled by 2 / 40 = 0.05; roughness
    // 0.5 gives 32 and 0.8. At 0.2 the floor of 0.002 applies, giving 1000, which is capped at 512
    // with full strength. The floor also prevents a division by zero at roughness 0.
    const float shininess = 2.0f / std::max(roughness * roughness * roughness * roughness, 0.002f);
    const float highlight = std::pow(std::max(0.0f, glm::dot(n, half)), std::min(shininess, 512.0f)) * std::min(1.0f, shininess / 40.0f);
    // Non-metals reflect 4% without tint, metals reflect their base colour; values between are
    // mixed.
    const glm::vec3 f0 = glm::mix(glm::vec3(0.04f), base, metallic);
    const glm::vec3 specular = f0 * (highlight * 1.2f + sky * 0.9f);
    return diffuse + specular + t.emissive;
}

struct Camera {
    glm::vec3 eye{0.0f};
    glm::mat4 viewProj{1.0f};
};

// Outside views are built in two passes: a camera that surely sees the whole model, then a zoom
// and shift measured from the projected vertices. Inside views keep a fixed 75 degree field and
// are not reframed.
Camera cameraFor(const PreviewModel& model, const PreviewView& view) {
    const float yaw = glm::radians(view.yawDegrees);
    const float pitch = glm::radians(view.pitchDegrees);
    // Unit vector from the model to the eye: yaw 0 and pitch 0 give +z, yaw 90 gives +x, and a
    // positive pitch raises the eye.
    const glm::vec3 direction(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    const glm::vec3 centre = (model.lo + model.hi) * 0.5f;
    // Half the diagonal of the bounds. The floor keeps the distance above zero when all vertices
    // coincide.
    const float radius = std::max(glm::length(model.hi - model.lo) * 0.5f, 1e-4f);
    Camera camera;
    if (view.inside) {
        // From the viewer's place, looking away from `direction` (the same
        // yaw turns the view, a positive pitch tips it down to the floor).
        camera.eye = glm::vec3(0.0f);
        const glm::vec3 target(-direction.x, -direction.y, -direction.z);
        const float reach = std::max(glm::length(model.hi), glm::length(model.lo)) * 1.2f + 1.0f;
        camera.viewProj = glm::perspective(glm::radians(75.0f), 1.0f, 0.05f, reach) * glm::lookAt(camera.eye, target, {0, 1, 0});
        return camera;
    }
    // First every vertex in view (the bounding sphere fits the frustum)...
    const float fov = glm::radians(30.0f);
    // At this distance the sides of the view just touch the bounding sphere: with radius 1 it is 1
    // / sin(15 degrees), about 3.86.
    const float distance = radius / std::sin(fov * 0.5f);
    camera.eye = centre + distance * direction;
    camera.viewProj = glm::perspective(fov, 1.0f, std::max(distance - radius * 1.5f, distance * 0.01f), distance + radius * 1.5f) *
                      glm::lookAt(camera.eye, centre, {0, 1, 0});
    // ...then zoomed and centred on what the model covers on screen, so a
    // flat saucer fills its picture as well as a tall cactus does.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const PreviewTriangle& t : model.triangles) {
        for (const glm::vec3& p : t.p) {
            const glm::vec4 clip = camera.viewProj * glm::vec4(p, 1.0f);
            // Dividing by w is sound here because the eye is outside the bounding sphere and looks
            // at its centre, so each vertex lies in front of it.
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
    }
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-4f});
    // Normalised coordinates span 2 across the picture, so a fill of 0.84 and an extent of 1.2
    // give a zoom of 1.68 / 1.2 = 1.4. The cap of 8 limits the zoom for models that cover almost
    // nothing.
    const float zoom = std::min(2.0f * std::clamp(view.fill, 0.1f, 1.0f) / extent, 8.0f);
    const glm::vec2 mid = (lo + hi) * 0.5f;
    glm::mat4 framing(1.0f);  // in clip space: x' = zoom * (x - mid.x * w)
    framing[0][0] = zoom;
    framing[1][1] = zoom;
    // Column 3 multiplies w, so after the division by w this becomes a plain shift that centres
    // the model. w itself is unchanged, which leaves the 1/w depths as they were.
    framing[3][0] = -zoom * mid.x;
    framing[3][1] = -zoom * mid.y;
    camera.viewProj = framing * camera.viewProj;
    return camera;
}

// Screen position (pixels) and 1/w of a point; false when it lies behind the eye.
bool toScreen(const glm::mat4& viewProj, const glm::vec3& p, float size, glm::vec3& out) {
    const glm::vec4 clip = viewProj * glm::vec4(p, 1.0f);
    // Both callers drop the whole triangle when one corner fails this test; nothing is clipped
    // against the eye plane.
    if (clip.w <= 1e-5f) return false;
    // y is flipped because rows count downwards: at size 1024 the view's centre maps to (512, 512)
    // and its top edge to 0. Depth is 1/w, which, unlike w, varies linearly across the screen.
    // Clip z is not read, so the near and far planes cut nothing off.
    out = glm::vec3((clip.x / clip.w * 0.5f + 0.5f) * size, (0.5f - clip.y / clip.w * 0.5f) * size, 1.0f / clip.w);
    return true;
}

// Calls cover(pixelIndex, 1/w) for every pixel centre inside the screen triangle.
template <typename Cover>
void rasterise(const glm::vec3 (&s)[3], int size, Cover&& cover) {
    // Twice the signed area. Dividing the weights by it makes them positive inside for either
    // winding, so this function does not cull; callers decide on back faces beforehand.
    const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    // A triangle seen edge-on covers no area and would divide by zero.
    if (std::fabs(area) < 1e-9f) return;
    // The bounding box is clamped to the picture, which keeps every index passed to cover() in
    // range. For a triangle wholly off screen the range is empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    const int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    const int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float w0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
            const float w1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
            const float w2 = 1.0f - w0 - w1;
            // A weight of exactly 0 counts as inside, so a pixel centre on an edge belongs to the
            // triangle.
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            cover(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x), w0 * s[0].z + w1 * s[1].z + w2 * s[2].z);
        }
    }
}

// Darkens the backdrop where the model's shadow falls on the ground under
// it (the plane of its lowest point), so a model seen from outside stands
// on something instead of floating in grey.
void dropShadow(const PreviewModel& model, const glm::mat4& viewProj, int size, std::vector<glm::vec3>& colour) {
    const glm::vec3 key = glm::normalize(glm::vec3(0.45f, 0.8f, 0.55f));
    const float ground = model.lo.y;
    // A mask, so that ground covered by the shadows of several triangles is darkened once and not
    // once per triangle.
    std::vector<bool> shaded(colour.size(), false);
    for (const PreviewTriangle& t : model.triangles) {
        glm::vec3 s[3];
        bool visible = true;
        for (int k = 0; k < 3 && visible; ++k) {
            // Slides the corner against the light direction until its height equals the ground's.
            // A point 1.6 above the ground moves by (-0.9, -1.6, -1.1).
            const glm::vec3 onGround = t.p[k] - key * ((t.p[k].y - ground) / key.y);
            visible = toScreen(viewProj, onGround, static_cast<float>(size), s[k]);
        }
        if (visible) rasterise(s, size, [&](std::size_t i, float) { shaded[i] = true; });
    }
    for (std::size_t i = 0; i < colour.size(); ++i) {
        if (shaded[i]) colour[i] *= 0.62f;
    }
}

}  // namespace

std::optional<PreviewModel> loadPreviewModel(const std::filesystem::path& gltf, std::string* error) {
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    std::string err, warn;
    // Only the exact, lower-case extension selects the binary reader; any other name is parsed as
    // text glTF.
    const bool binary = gltf.extension() == ".glb";
    const bool loaded = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, gltf.string())
                               : loader.LoadASCIIFromFile(&model, &err, &warn, gltf.string());
    if (!loaded) {
        if (error) *error = "cannot load " + gltf.string() + ": " + err;
        return std::nullopt;
    }
    std::vector<PreviewTriangle> triangles;
    if (!model.scenes.empty()) {
        // tinygltf leaves defaultScene at -1 when the file names none; the clamp turns that into
        // the first scene.
        const std::size_t scene = static_cast<std::size_t>(std::clamp(model.defaultScene, 0, static_cast<int>(model.scenes.size()) - 1));
        for (int root : model.scenes[scene].nodes) collect(model, root, glm::mat4(1.0f), 0, triangles);
    }
    if (triangles.empty()) {
        if (error) *error = gltf.string() + " holds no triangles";
        return std::nullopt;
    }
    PreviewModel out;
    // Starts inverted so the first vertex sets both bounds. The check above guarantees at least
    // one triangle, so these values never reach the caller.
    out.lo = glm::vec3(1e30f);
    out.hi = glm::vec3(-1e30f);
    for (const PreviewTriangle& t : triangles) {
        for (const glm::vec3& p : t.p) {
            out.lo = glm::min(out.lo, p);
            out.hi = glm::max(out.hi, p);
        }
    }
    // Moved only after the bounds loop, which still reads the list.
    out.triangles = std::move(triangles);
    return out;
}

// Works on a linear-light picture enlarged by `supersample`: backdrop, ground shadow, opaque
// triangles, translucent ones, then averaging down to `size`. `size` must be positive.
PreviewImage renderPreview(const PreviewModel& model, const PreviewView& view, int size, int supersample) {
    supersample = std::clamp(supersample, 1, 4);
    const int big = size * supersample;
    const Camera camera = cameraFor(model, view);
    const std::size_t pixelCount = static_cast<std::size_t>(big) * static_cast<std::size_t>(big);
    // Every point that passes toScreen() has a 1/w above 0, so the first surface at a pixel beats
    // this starting value.
    std::vector<float> depth(pixelCount, 0.0f);  // 1/w: larger is nearer
    std::vector<glm::vec3> colour(pixelCount);
    if (view.backdrop && view.backdrop->width > 0 && view.backdrop->height > 0) {
        const PreviewImage& back = *view.backdrop;
        for (int y = 0; y < big; ++y) {
            for (int x = 0; x < big; ++x) {
                // Nearest-pixel lookup: for a backdrop 256 wide and a working width of 1024, x =
                // 1023 reads column 255. Since x stays below `big`, the result stays below the
                // backdrop's width.
                const int bx = x * back.width / big, by = y * back.height / big;
                const std::uint8_t* p = back.rgba.data() + 4 * (static_cast<std::size_t>(by) * static_cast<std::size_t>(back.width) + static_cast<std::size_t>(bx));
                colour[static_cast<std::size_t>(y) * static_cast<std::size_t>(big) + static_cast<std::size_t>(x)] =
                    glm::vec3(fromSrgb(p[0] / 255.0f), fromSrgb(p[1] / 255.0f), fromSrgb(p[2] / 255.0f));
            }
        }
    } else {
        // A soft studio backdrop: light at the top, a little darker below.
        for (int y = 0; y < big; ++y) {
            const float f = static_cast<float>(y) / static_cast<float>(big);
            const glm::vec3 row = glm::mix(glm::vec3(0.56f, 0.60f, 0.66f), glm::vec3(0.30f, 0.32f, 0.36f), f);
            std::fill(colour.begin() + static_cast<std::ptrdiff_t>(y) * big, colour.begin() + static_cast<std::ptrdiff_t>(y + 1) * big, row);
        }
    }

    // Opaque first, then translucent ones farthest first.
    std::vector<std::size_t> order(model.triangles.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<float> distance(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const PreviewTriangle& t = model.triangles[i];
        // Measured to the triangle's centroid, so translucent triangles are ordered as wholes and
        // not per pixel.
        distance[i] = glm::length((t.p[0] + t.p[1] + t.p[2]) / 3.0f - camera.eye);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // This threshold must match the one in the cover callback below, or a triangle could be
        // sorted as opaque and yet blended.
        const bool ta = model.triangles[a].colour.a < 0.99f, tb = model.triangles[b].colour.a < 0.99f;
        if (ta != tb) return !ta;
        // Two opaque triangles compare as equal, so the stable sort keeps them in file order; the
        // depth test settles which one shows.
        return ta && distance[a] > distance[b];
    });

    // Runs while `colour` holds only the backdrop, so the shadow never darkens the model, which is
    // painted over it.
    if (!view.inside) dropShadow(model, camera.viewProj, big, colour);
    for (std::size_t index : order) {
        const PreviewTriangle& t = model.triangles[index];
        // Corners in counter-clockwise order, glTF's front side, give a normal pointing out of the
        // front.
        const glm::vec3 raw = glm::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]);
        // A triangle without area has no normal, and normalising a zero vector would spread NaN
        // into the colour.
        if (glm::length(raw) < 1e-12f) continue;
        glm::vec3 n = glm::normalize(raw);
        const glm::vec3 toEye = glm::normalize(camera.eye - t.p[0]);
        // The eye is on one side of the triangle's plane, so the sign is the same whichever corner
        // `toEye` starts from.
        if (glm::dot(n, toEye) < 0.0f) {
            if (!t.doubleSided) continue;  // the back of a one-sided surface is not drawn
            // shade() expects a normal facing the eye; unflipped, the back of a two-sided surface
            // would be lit from the wrong side.
            n = -n;
        }
        glm::vec3 s[3];
        bool visible = true;
        for (int k = 0; k < 3 && visible; ++k) visible = toScreen(camera.viewProj, t.p[k], static_cast<float>(big), s[k]);
        if (!visible) continue;
        // One colour for the whole triangle, worked out once before filling its pixels.
        const glm::vec3 lit = shade(t, n, toEye);
        const float alpha = t.colour.a;
        rasterise(s, big, [&](std::size_t i, float z) {
            // At equal depth the surface drawn first stays.
            if (z <= depth[i]) return;
            if (alpha >= 0.99f) {
                depth[i] = z;
                colour[i] = lit;
            } else {
                // Depth is left alone, so nearer translucent layers drawn later still blend on
                // top, while opaque surfaces in front hide them all. With alpha 0.25, a lit value
                // of 0.8 over 0.4 gives 0.2 + 0.3 = 0.5.
                colour[i] = lit * alpha + colour[i] * (1.0f - alpha);
            }
        });
    }

    PreviewImage image;
    image.width = size;
    image.height = size;
    // Filling with 255 makes the picture opaque; the loop below writes only the three colour
    // channels.
    image.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 255);
    const float weight = 1.0f / static_cast<float>(supersample * supersample);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec3 sum(0.0f);
            for (int sy = 0; sy < supersample; ++sy) {
                for (int sx = 0; sx < supersample; ++sx) {
                    // Clamp before averaging so a glowing edge does not bleed.
                    sum += glm::min(colour[static_cast<std::size_t>(y * supersample + sy) * static_cast<std::size_t>(big) +
                                           static_cast<std::size_t>(x * supersample + sx)],
                                    glm::vec3(1.0f));
                }
            }
            std::uint8_t* out = image.rgba.data() + 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x));
            // The average is taken in linear light and encoded afterwards: a pixel half white and
            // half black averages 0.5 and is stored as 188, not 128.
            for (int k = 0; k < 3; ++k) out[k] = static_cast<std::uint8_t>(std::lround(toSrgb(sum[k] * weight) * 255.0f));
        }
    }
    return image;
}

// Uses libpng's simplified API, which needs a zeroed png_image with its version set. `rgba` must
// hold width * height * 4 bytes.
bool writePreviewPng(const PreviewImage& image, const std::filesystem::path& path, std::string* error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The first 0 turns off conversion to 8 bits, as the data already is; the second, the row
    // stride, tells libpng that rows are packed without gaps. A return of 0 means failure, with
    // the reason in png.message.
    if (png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr) == 0) {
        if (error) *error = "cannot write " + path.string() + ": " + png.message;
        return false;
    }
    return true;
}

}  // namespace vantiro::content
