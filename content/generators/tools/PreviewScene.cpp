// vantiro_preview_scene IN.gltf OUT.png [yawDegrees] [pitchDegrees] [inside]:
// draws a generated scene file from outside (or, with "inside", from the
// origin looking out, for the worlds) with flat shading, one sun and a
// z-buffer, so a change to a model can be looked at without the app. A
// developer tool; the build does not run it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <png.h>
#include <tiny_gltf.h>

namespace {

struct Triangle {
    glm::vec3 p[3];
    glm::vec4 colour;
    glm::vec3 emissive;
};

glm::mat4 localMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
        return m;
    }
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3) m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    if (node.rotation.size() == 4) {
        m *= glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    }
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

template <typename T>
const T* data(const tinygltf::Model& model, int accessorIndex) {
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(accessorIndex)];
    const tinygltf::BufferView& v = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    return reinterpret_cast<const T*>(model.buffers[static_cast<std::size_t>(v.buffer)].data.data() + v.byteOffset + a.byteOffset);
}

void collect(const tinygltf::Model& model, int nodeIndex, const glm::mat4& parent, std::vector<Triangle>& out) {
    const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(nodeIndex)];
    const glm::mat4 world = parent * localMatrix(node);
    if (node.mesh >= 0) {
        for (const tinygltf::Primitive& prim : model.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
            const tinygltf::Material& mat = model.materials[static_cast<std::size_t>(std::max(prim.material, 0))];
            const auto& bc = mat.pbrMetallicRoughness.baseColorFactor;
            const glm::vec4 colour(bc[0], bc[1], bc[2], bc[3]);
            const glm::vec3 emissive(mat.emissiveFactor[0], mat.emissiveFactor[1], mat.emissiveFactor[2]);
            const float* pos = data<float>(model, prim.attributes.at("POSITION"));
            const tinygltf::Accessor& ia = model.accessors[static_cast<std::size_t>(prim.indices)];
            for (std::size_t i = 0; i + 2 < ia.count; i += 3) {
                Triangle t{{}, colour, emissive};
                for (int k = 0; k < 3; ++k) {
                    const std::size_t idx = ia.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT
                                                ? data<std::uint16_t>(model, prim.indices)[i + static_cast<std::size_t>(k)]
                                                : data<std::uint32_t>(model, prim.indices)[i + static_cast<std::size_t>(k)];
                    t.p[k] = glm::vec3(world * glm::vec4(pos[idx * 3], pos[idx * 3 + 1], pos[idx * 3 + 2], 1.0f));
                }
                out.push_back(t);
            }
        }
    }
    for (int child : node.children) collect(model, child, world, out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s IN.gltf OUT.png [yawDegrees] [pitchDegrees]\n", argv[0]);
        return 2;
    }
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    std::string err, warn;
    if (!loader.LoadASCIIFromFile(&model, &err, &warn, argv[1])) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], err.c_str());
        return 1;
    }
    std::vector<Triangle> tris;
    for (int root : model.scenes[static_cast<std::size_t>(std::max(model.defaultScene, 0))].nodes) collect(model, root, glm::mat4(1.0f), tris);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const Triangle& t : tris) {
        for (const glm::vec3& p : t.p) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    const float yaw = glm::radians(argc > 3 ? std::stof(argv[3]) : 25.0f);
    const float pitch = glm::radians(argc > 4 ? std::stof(argv[4]) : 20.0f);
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 1e-4f);
    const glm::vec3 direction(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    const bool inside = argc > 5 && std::string(argv[5]) == "inside";
    const glm::vec3 eye = inside ? glm::vec3(0.0f) : centre + radius * 2.6f * direction;
    const glm::vec3 target = inside ? glm::vec3(-direction.x, direction.y, -direction.z) : centre;
    const int size = 512;
    const glm::mat4 projection = inside ? glm::perspective(glm::radians(75.0f), 1.0f, 0.05f, radius * 4.0f)
                                        : glm::perspective(glm::radians(45.0f), 1.0f, radius * 0.05f, radius * 10.0f);
    const glm::mat4 viewProj = projection * glm::lookAt(eye, target, {0, 1, 0});
    std::vector<float> depth(static_cast<std::size_t>(size * size), 0.0f);  // 1/w: larger is nearer
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size * size * 4));
    for (int i = 0; i < size * size; ++i) {
        const float g = 0.75f - 0.25f * static_cast<float>(i / size) / size;
        rgba[static_cast<std::size_t>(i * 4)] = static_cast<unsigned char>(g * 200);
        rgba[static_cast<std::size_t>(i * 4 + 1)] = static_cast<unsigned char>(g * 215);
        rgba[static_cast<std::size_t>(i * 4 + 2)] = static_cast<unsigned char>(g * 235);
        rgba[static_cast<std::size_t>(i * 4 + 3)] = 255;
    }
    const glm::vec3 sun = glm::normalize(glm::vec3(0.4f, 0.8f, 0.5f));
    for (const Triangle& t : tris) {
        glm::vec3 n = glm::normalize(glm::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]));
        if (glm::dot(n, eye - t.p[0]) < 0.0f) n = -n;  // light both sides
        const float light = 0.35f + 0.65f * std::max(0.0f, glm::dot(n, sun));
        const glm::vec3 c = glm::min(glm::vec3(t.colour) * light + t.emissive * 0.6f, glm::vec3(1.0f));
        glm::vec3 s[3];
        bool behind = false;
        for (int k = 0; k < 3; ++k) {
            const glm::vec4 clip = viewProj * glm::vec4(t.p[k], 1.0f);
            if (clip.w <= 1e-6f) behind = true;
            s[k] = glm::vec3((clip.x / clip.w * 0.5f + 0.5f) * size, (0.5f - clip.y / clip.w * 0.5f) * size, 1.0f / clip.w);
        }
        if (behind) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
        const int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
        const int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
        const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        if (std::fabs(area) < 1e-9f) continue;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float w0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
                const float w1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
                const float w2 = 1.0f - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
                const std::size_t i = static_cast<std::size_t>(y * size + x);
                if (z <= depth[i]) continue;
                const float a = t.colour.a;
                if (a >= 0.99f) depth[i] = z;
                for (int k = 0; k < 3; ++k) {
                    unsigned char& d = rgba[i * 4 + static_cast<std::size_t>(k)];
                    d = static_cast<unsigned char>(std::clamp(c[k] * 255.0f * a + d * (1.0f - a), 0.0f, 255.0f));
                }
            }
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = size;
    image.height = size;
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, argv[2], 0, rgba.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%zu triangles\n", tris.size());
    return 0;
}
