#include "render/RoomMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace vantiro {

RoomPattern roomPatternNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, RoomPattern>, 23> names{{
        {"wood", RoomPattern::wood},       {"wallpaper", RoomPattern::wallpaper}, {"brick", RoomPattern::brick},
        {"paint", RoomPattern::paint},     {"plaster", RoomPattern::plaster},     {"carpet", RoomPattern::carpet},
        {"tiles", RoomPattern::tiles},     {"grass", RoomPattern::grass},         {"leaves", RoomPattern::leaves},
        {"bark", RoomPattern::bark},       {"books", RoomPattern::books},         {"glass", RoomPattern::glass},
        {"screen", RoomPattern::screen},   {"slats", RoomPattern::slats},         {"fabric", RoomPattern::fabric},
        {"terracotta", RoomPattern::terracotta}, {"soil", RoomPattern::soil},    {"rug", RoomPattern::rug},
        {"daylight", RoomPattern::daylight}, {"metal", RoomPattern::metal},      {"plastic", RoomPattern::plastic},
        {"cactus", RoomPattern::cactus},   {"stone", RoomPattern::stone},
    }};
    for (const auto& [known, pattern] : names) {
        if (known == name) return pattern;
    }
    return RoomPattern::plain;
}

Vector2 atlasTexel(RoomPattern pattern) {
    using P = RoomPattern;
    switch (pattern) {
        case P::wood: return {1.0f / 500.0f, 1.0f / 100.0f};       // grain and seams across the boards, slow along them
        case P::wallpaper: return Vector2(1.0f / 384.0f);          // 12 texels to a stripe's edge, 48 to a dot's cell
        case P::brick: return Vector2(1.0f / 400.0f);              // rows of 30 texels, bricks of 88
        case P::plaster: return Vector2(1.0f / 200.0f);
        case P::carpet: return Vector2(1.0f / 300.0f);             // its hashed cells
        case P::tiles: return Vector2(1.0f / 400.0f);              // tiles of 120 texels, grout across 2 or 3
        case P::grass: return {1.0f / 640.0f, 1.0f / 160.0f};
        case P::leaves: return Vector2(1.0f / 400.0f);
        case P::bark: return {1.0f / 400.0f, 1.0f / 50.0f};
        case P::books: return {1.0f / 400.0f, 1.0f / 200.0f};
        case P::screen: return {1.0f / 100.0f, 1.0f / 1800.0f};   // twelve texels to a scan line's period
        case P::slats: return {1.0f / 100.0f, 1.0f / 400.0f};
        case P::fabric: return Vector2(1.0f / 260.0f);
        case P::terracotta: return Vector2(1.0f / 200.0f);
        case P::soil: return Vector2(1.0f / 180.0f);
        case P::rug: return Vector2(1.0f / 320.0f);
        case P::metal: return {1.0f / 600.0f, 1.0f / 50.0f};
        case P::cactus: return Vector2(1.0f / 350.0f);             // five texels to a spine's cell
        case P::stone: return Vector2(1.0f / 160.0f);
        default: return Vector2(1.0f / 100.0f);                    // plain, paint, glass, plastic: smooth
    }
}

// Daylight is drawn unshaded, by its own program.
bool isBakedInAtlas(RoomPattern pattern) { return pattern != RoomPattern::daylight; }

namespace {

// Texture axes for a face with the given normal axis: horizontal faces run
// along x and z; walls along their horizontal axis and y, so rows of bricks
// or boards stay level.
std::pair<int, int> textureAxes(int normalAxis) {
    switch (normalAxis) {
        case 0: return {2, 1};
        case 1: return {0, 2};
        default: return {0, 1};
    }
}

bool isClear(const RoomSurface& surface) {
    const RoomPattern pattern = roomPatternNamed(surface.texture.pattern);
    return pattern == RoomPattern::glass || pattern == RoomPattern::daylight;
}

// What stands in the room casts the key light's shadow: a table top, a box,
// a prop's mesh, except a window's panes, which let the light through.
// Floors, walls, ceilings and decorations only receive shadows.
bool castsShadow(const RoomSurface& surface) {
    switch (surface.shape) {
        case SurfaceShape::rectangle: return surface.kind == SurfaceKind::table;
        case SurfaceShape::box: return true;
        case SurfaceShape::mesh: return !isClear(surface);
    }
    return false;
}

// A face the light map will hold: its vertices (consecutive) and its extent.
struct MappedFace {
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 4;
    int normalAxis = 0;
    float at = 0.0f;
    Vector3 min{0.0f}, max{0.0f};
};

// A face the surface atlas will hold: its vertices (consecutive), its
// texture axes and its pattern's extent in metres.
struct AtlasSource {
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 4;
    RoomPattern pattern = RoomPattern::plain;
    Vector3 base{1.0f}, accent{1.0f};
    Vector2 low{0.0f}, high{0.0f};
};

void addAtlasSource(std::vector<AtlasSource>& atlas, const RoomMesh& mesh, std::uint32_t firstVertex, std::uint32_t count,
                    const RoomSurface& surface) {
    const RoomPattern pattern = roomPatternNamed(surface.texture.pattern);
    if (!isBakedInAtlas(pattern)) return;
    AtlasSource source{firstVertex, count, pattern, surface.texture.baseColor, surface.texture.accentColor, Vector2(1e30f), Vector2(-1e30f)};
    for (std::uint32_t c = 0; c < count; ++c) {
        source.low = glm::min(source.low, mesh.vertices[firstVertex + c].uv);
        source.high = glm::max(source.high, mesh.vertices[firstVertex + c].uv);
    }
    atlas.push_back(source);
}

// Axis-aligned faces as one quad each; a face the key light reaches is
// remembered for the light map.
void addQuad(RoomMesh& mesh, std::vector<std::uint32_t>& indices, std::vector<MappedFace>& mapped, std::vector<AtlasSource>& atlas,
             const RoomSurface& surface, int normalAxis, float at, const Vector3& normal, const RoomLighting& lighting) {
    const auto [u, v] = textureAxes(normalAxis);
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const float pattern = static_cast<float>(roomPatternNamed(surface.texture.pattern));
    for (int corner = 0; corner < 4; ++corner) {
        Vector3 position(0.0f);
        position[normalAxis] = at;
        position[u] = (corner == 1 || corner == 2) ? surface.max[u] : surface.min[u];
        position[v] = (corner >= 2) ? surface.max[v] : surface.min[v];
        mesh.vertices.push_back({position, normal, Vector2(position[u], position[v]), surface.texture.baseColor,
                                 surface.texture.accentColor, pattern});
    }
    for (const std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + index);
    addAtlasSource(atlas, mesh, base, 4, surface);
    const bool keyLight = lighting.keyStrength > 0.0f && glm::length(lighting.towardsKey) > 1e-6f;
    if (keyLight && glm::dot(normal, glm::normalize(lighting.towardsKey)) > 1e-4f) {
        mapped.push_back({base, 4, normalAxis, at, glm::min(surface.min, surface.max), glm::max(surface.min, surface.max)});
    }
}

// Shelves, left to right, each as tall as its tallest; returns the height
// used, or nothing when a face is wider than the map or the map too tall.
std::optional<int> packOnShelves(const std::vector<Vector2>& sizes, std::vector<Vector2>& origins) {
    origins.clear();
    int x = 2, y = 0, shelf = 2;  // texels (0..1, 0..1) stay lit for the faces without a place
    for (const Vector2& size : sizes) {
        const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        if (w > kLightMapMaxSide) return std::nullopt;
        if (x + w > kLightMapMaxSide) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        origins.emplace_back(static_cast<float>(x), static_cast<float>(y));
        x += w;
        shelf = std::max(shelf, h);
    }
    const int height = y + shelf;
    if (height > kLightMapMaxSide) return std::nullopt;
    return height;
}

// Gives every mapped face its place, a texel of gutter round it, and its
// vertices their light-map coordinates.
void layOutLightMap(RoomMesh& mesh, const std::vector<MappedFace>& mapped) {
    std::vector<Vector2> sizes, origins;
    float texel = kLightMapTexel;
    std::optional<int> height;
    for (;;) {
        sizes.clear();
        for (const MappedFace& face : mapped) {
            const auto [u, v] = textureAxes(face.normalAxis);
            sizes.emplace_back(std::ceil((face.max[u] - face.min[u]) / texel) + 2.0f, std::ceil((face.max[v] - face.min[v]) / texel) + 2.0f);
        }
        height = packOnShelves(sizes, origins);
        if (height) break;
        texel *= 1.25f;
    }
    RoomLightMapLayout& layout = mesh.lightMap;
    layout.texelSize = texel;
    layout.width = mapped.empty() ? 2 : kLightMapMaxSide;
    layout.height = std::max(*height, 2);
    const Vector2 size(static_cast<float>(layout.width), static_cast<float>(layout.height));
    for (std::size_t i = 0; i < mapped.size(); ++i) {
        const MappedFace& face = mapped[i];
        const auto [u, v] = textureAxes(face.normalAxis);
        const Vector2 low(face.min[u], face.min[v]);
        // Texels inside the gutter: face point p lands at origin + 1 + (p - low) / texel.
        const auto texelOf = [&](const Vector2& p) { return origins[i] + Vector2(1.0f) + (p - low) / texel; };
        for (std::uint32_t c = 0; c < face.vertexCount; ++c) {
            RoomVertex& vertex = mesh.vertices[face.firstVertex + c];
            vertex.lightUv = texelOf(Vector2(vertex.position[u], vertex.position[v])) / size;
        }
        // The face's rectangle (a triangle's: its bounds), a texel larger on every side.
        RoomLightMapFace drawn;
        for (std::size_t c = 0; c < 4; ++c) {
            Vector3 grown(0.0f);
            grown[face.normalAxis] = face.at;
            grown[u] = (c == 1 || c == 2) ? face.max[u] + texel : face.min[u] - texel;
            grown[v] = (c >= 2) ? face.max[v] + texel : face.min[v] - texel;
            drawn.corners[c] = grown;
            drawn.texels[c] = texelOf(Vector2(grown[u], grown[v]));
        }
        layout.faces.push_back(drawn);
    }
}

// Shelves, tallest faces first; the height used, or nothing when a face is
// wider than the atlas or the atlas too tall.
std::optional<int> packAtlas(const std::vector<glm::ivec2>& sizes, std::vector<glm::ivec2>& origins, int* widthUsed) {
    std::vector<std::size_t> order(sizes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return sizes[a].y > sizes[b].y; });
    origins.assign(sizes.size(), glm::ivec2(0));
    int x = 0, y = 0, shelf = 0;
    *widthUsed = 1;
    for (const std::size_t i : order) {
        if (sizes[i].x > kAtlasMaxSide) return std::nullopt;
        if (x + sizes[i].x > kAtlasMaxSide) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        origins[i] = {x, y};
        x += sizes[i].x;
        *widthUsed = std::max(*widthUsed, x);
        shelf = std::max(shelf, sizes[i].y);
    }
    if (y + shelf > kAtlasMaxSide) return std::nullopt;
    return std::max(y + shelf, 1);
}

// Gives every atlas face its place (a texel of gutter round it, its texels
// aligned to multiples of its texel in pattern coordinates, so a hashed
// cell is one texel) and its vertices their atlas coordinates. Runs after
// the light map's layout: the bake reads the light map at each texel.
void layOutAtlas(RoomMesh& mesh, const std::vector<AtlasSource>& sources) {
    RoomAtlasLayout& layout = mesh.atlas;
    if (sources.empty()) return;
    std::vector<glm::ivec2> sizes, origins;
    std::vector<Vector2> starts, texels;
    // A face wider than the atlas (a garden's lawn) gets coarser texels of
    // its own; a room whose faces do not fit, coarser texels for all.
    std::vector<float> own(sources.size(), 1.0f);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Vector2 extent = sources[i].high - sources[i].low;
        while (glm::any(glm::greaterThan(extent / (atlasTexel(sources[i].pattern) * own[i]) + 4.0f, Vector2(kAtlasMaxSide)))) own[i] *= 1.25f;
    }
    float scale = 1.0f;
    int width = 1, height = 1;
    for (;;) {
        sizes.clear();
        starts.clear();
        texels.clear();
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const AtlasSource& source = sources[i];
            const Vector2 t = atlasTexel(source.pattern) * scale * own[i];
            const Vector2 start = glm::floor(source.low / t) * t;
            const Vector2 count = glm::max(glm::ceil((source.high - start) / t - 1e-3f), Vector2(1.0f));
            sizes.emplace_back(static_cast<int>(count.x) + 2, static_cast<int>(count.y) + 2);
            starts.push_back(start);
            texels.push_back(t);
        }
        if (auto used = packAtlas(sizes, origins, &width)) {
            height = *used;
            break;
        }
        scale *= 1.25f;
    }
    layout.width = width;
    layout.height = height;
    layout.scale = scale;
    const Vector2 atlasSize(static_cast<float>(width), static_cast<float>(height));
    const RoomLightMapLayout& light = mesh.lightMap;
    const Vector2 lightSize(static_cast<float>(light.width), static_cast<float>(light.height));
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const AtlasSource& source = sources[i];
        const Vector2 origin(origins[i]);
        const Vector2 t = texels[i];
        const auto texelOf = [&](const Vector2& p) { return origin + Vector2(1.0f) + (p - starts[i]) / t; };
        for (std::uint32_t c = 0; c < source.vertexCount; ++c) {
            RoomVertex& vertex = mesh.vertices[source.firstVertex + c];
            vertex.atlasUv = texelOf(vertex.uv) / atlasSize;
        }
        // The light map's coordinates run with the pattern's across a face (the same axes, one light texel apart).
        const RoomVertex& first = mesh.vertices[source.firstVertex];
        const bool lightMapped = first.lightUv != Vector2(0.0f);
        RoomAtlasFace face;
        face.pattern = source.pattern;
        face.base = source.base;
        face.accent = source.accent;
        const Vector2 size(sizes[i]);
        for (std::size_t c = 0; c < 4; ++c) {
            const Vector2 corner((c == 1 || c == 2) ? size.x : 0.0f, c >= 2 ? size.y : 0.0f);
            face.texels[c] = origin + corner;
            face.uv[c] = starts[i] + (corner - Vector2(1.0f)) * t;
            face.lightUv[c] = lightMapped ? first.lightUv + (face.uv[c] - first.uv) / (light.texelSize * lightSize) : Vector2(0.0f);
        }
        layout.faces.push_back(face);
    }
}

int dominantAxis(const Vector3& v) {
    const Vector3 a = glm::abs(v);
    return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
}

// A mesh's texture runs along the two room axes across each triangle's
// facing, like the faces of a box, so boards and bricks keep their size. A
// triangle that lies flat in a room axis' plane (most of a piece of
// furniture: tops, sides, a rug) and faces the key light gets its bounds in
// the light map, so a shadow falls across it as on a floor; the others
// carry the key light's visibility at their corners.
void addTriangles(RoomMesh& mesh, std::vector<std::uint32_t>& indices, std::vector<MappedFace>& mapped, std::vector<AtlasSource>& atlas,
                  const RoomSurface& surface, const RoomLighting& lighting) {
    const float pattern = static_cast<float>(roomPatternNamed(surface.texture.pattern));
    const bool keyLight = lighting.keyStrength > 0.0f && glm::length(lighting.towardsKey) > 1e-6f;
    // The previous triangle's place, when it was flat: a flat triangle in
    // its plane that shares a corner with it (the other half of a quad)
    // joins its place in the light map and atlas instead of taking a
    // second one of the same size.
    struct Previous {
        int axis = -1;
        float at = 0.0f;
        bool lightMapped = false;
        std::array<Vector3, 3> corners;
    };
    std::optional<Previous> previous;
    for (std::size_t i = 0; i + 2 < surface.triangles.size(); i += 3) {
        const Vector3 face = glm::cross(surface.triangles[i + 1] - surface.triangles[i], surface.triangles[i + 2] - surface.triangles[i]);
        const int axis = dominantAxis(face);
        const auto [u, v] = textureAxes(axis);
        const Vector3* corners = &surface.triangles[i];
        const bool flat = glm::abs(corners[1][axis] - corners[0][axis]) < 1e-5f && glm::abs(corners[2][axis] - corners[0][axis]) < 1e-5f &&
                          glm::length(face) > 1e-12f;
        const Vector3 shading = i < surface.normals.size() ? surface.normals[i] : glm::normalize(face);
        const bool lightMapped = keyLight && flat && glm::dot(shading, glm::normalize(lighting.towardsKey)) > 1e-4f;
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        const Vector3 low = glm::min(corners[0], glm::min(corners[1], corners[2]));
        const Vector3 high = glm::max(corners[0], glm::max(corners[1], corners[2]));
        const auto sharesCorner = [&](const Previous& p) {
            for (const Vector3& a : p.corners) {
                for (int c = 0; c < 3; ++c) {
                    if (a == corners[c]) return true;
                }
            }
            return false;
        };
        const bool joins = flat && previous && previous->axis == axis && glm::abs(previous->at - corners[0][axis]) < 1e-5f &&
                           previous->lightMapped == lightMapped && sharesCorner(*previous) &&
                           (isBakedInAtlas(roomPatternNamed(surface.texture.pattern)) || lightMapped);
        if (lightMapped) {
            if (joins) {
                mapped.back().vertexCount += 3;
                mapped.back().min = glm::min(mapped.back().min, low);
                mapped.back().max = glm::max(mapped.back().max, high);
            } else {
                mapped.push_back({first, 3, axis, corners[0][axis], low, high});
            }
        }
        for (std::size_t c = i; c < i + 3; ++c) {
            const Vector3& p = surface.triangles[c];
            const Vector3 normal = c < surface.normals.size() ? surface.normals[c] : glm::normalize(face);
            indices.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
            mesh.vertices.push_back({p, normal, Vector2(p[u], p[v]), surface.texture.baseColor, surface.texture.accentColor, pattern});
        }
        // A slanted triangle's pattern runs over its projection on the plane
        // it faces most, as a flat one's: the atlas holds it by those bounds.
        if (joins && isBakedInAtlas(roomPatternNamed(surface.texture.pattern))) {
            AtlasSource& joined = atlas.back();
            joined.vertexCount += 3;
            for (std::uint32_t c = first; c < first + 3; ++c) {
                joined.low = glm::min(joined.low, mesh.vertices[c].uv);
                joined.high = glm::max(joined.high, mesh.vertices[c].uv);
            }
        } else if (glm::length(face) > 1e-12f) {
            addAtlasSource(atlas, mesh, first, 3, surface);
        }
        if (flat) {
            previous = Previous{axis, corners[0][axis], lightMapped, {corners[0], corners[1], corners[2]}};
        } else {
            previous.reset();
        }
    }
}

int flatAxis(const RoomSurface& surface) {
    const Vector3 extent = surface.max - surface.min;
    int axis = 0;
    for (int i = 1; i < 3; ++i) {
        if (glm::abs(extent[i]) < glm::abs(extent[axis])) axis = i;
    }
    return axis;
}

// Regroups whole triangles of indices[first, last) by pattern, keeping the
// order within a pattern, and appends a draw range per pattern.
void groupByPattern(RoomMesh& mesh, std::size_t first, std::size_t last) {
    std::vector<std::uint32_t> grouped;
    grouped.reserve(last - first);
    // A pattern's baked triangles and its others (a mesh's slanted ones) are drawn apart.
    using Key = std::pair<RoomPattern, bool>;
    std::vector<Key> order;
    const auto keyOf = [&](std::size_t i) {
        const RoomVertex& v = mesh.vertices[mesh.indices[i]];
        return Key{static_cast<RoomPattern>(static_cast<int>(v.pattern)), v.atlasUv != Vector2(0.0f)};
    };
    for (std::size_t i = first; i < last; i += 3) {
        if (std::find(order.begin(), order.end(), keyOf(i)) == order.end()) order.push_back(keyOf(i));
    }
    for (const Key& key : order) {
        const std::size_t start = first + grouped.size();
        for (std::size_t i = first; i < last; i += 3) {
            if (keyOf(i) == key) grouped.insert(grouped.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(i),
                                                mesh.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
        }
        mesh.ranges.push_back({key.first, key.second, start, first + grouped.size() - start});
    }
    std::copy(grouped.begin(), grouped.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(first));
}

}  // namespace

RoomMesh buildRoomMesh(const Room& room, bool bakePatterns) {
    RoomMesh mesh;
    std::vector<std::uint32_t> others;
    std::vector<MappedFace> mapped;
    std::vector<AtlasSource> atlas;
    for (const auto& surface : room.surfaces) {
        auto& indices = castsShadow(surface) ? mesh.indices : others;
        switch (surface.shape) {
            case SurfaceShape::rectangle: {
                const int axis = flatAxis(surface);
                Vector3 normal = surface.normal;
                if (glm::length(normal) < 1e-6f) normal[axis] = 1.0f;
                addQuad(mesh, indices, mapped, atlas, surface, axis, surface.min[axis], glm::normalize(normal), room.lighting);
                break;
            }
            case SurfaceShape::box:
                for (int axis = 0; axis < 3; ++axis) {
                    for (const int side : {-1, 1}) {
                        Vector3 normal(0.0f);
                        normal[axis] = static_cast<float>(side);
                        addQuad(mesh, indices, mapped, atlas, surface, axis, side < 0 ? surface.min[axis] : surface.max[axis], normal, room.lighting);
                    }
                }
                break;
            case SurfaceShape::mesh:
                addTriangles(mesh, indices, mapped, atlas, surface, room.lighting);
                break;
        }
    }
    for (const auto& decoration : room.decorations) addTriangles(mesh, others, mapped, atlas, decoration, room.lighting);
    layOutLightMap(mesh, mapped);
    if (!bakePatterns) atlas.clear();
    layOutAtlas(mesh, atlas);
    mesh.casterIndexCount = mesh.indices.size();
    mesh.indices.insert(mesh.indices.end(), others.begin(), others.end());
    groupByPattern(mesh, 0, mesh.casterIndexCount);
    groupByPattern(mesh, mesh.casterIndexCount, mesh.indices.size());
    return mesh;
}

}  // namespace vantiro
