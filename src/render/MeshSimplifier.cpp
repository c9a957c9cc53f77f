#include "render/MeshSimplifier.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <limits>

namespace vantiro {
namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
// A simplified part keeps at least this share of its surface, or the part is kept whole.
constexpr float kKeptSurface = 0.9f;

float surfaceOf(const std::vector<Vector3>& positions, const std::uint32_t* indices, std::size_t count) {
    float area = 0.0f;
    for (std::size_t t = 0; t + 2 < count; t += 3) {
        const Vector3& a = positions[indices[t]];
        area += 0.5f * glm::length(glm::cross(positions[indices[t + 1]] - a, positions[indices[t + 2]] - a));
    }
    return area;
}

// The original vertices at each welded position, grouped: members[first[w] .. first[w + 1]).
struct PositionGroups {
    std::vector<std::uint32_t> first, members;
};

PositionGroups groupsOf(const std::vector<unsigned int>& welded, std::size_t weldedCount) {
    PositionGroups groups;
    groups.first.assign(weldedCount + 1, 0);
    groups.members.assign(welded.size(), 0u);
    for (const unsigned int w : welded) {
        if (w != ~0u) ++groups.first[w + 1];
    }
    for (std::size_t w = 0; w < weldedCount; ++w) groups.first[w + 1] += groups.first[w];
    std::vector<std::uint32_t> fill(groups.first.begin(), groups.first.end() - 1);
    for (std::size_t v = 0; v < welded.size(); ++v) {
        if (welded[v] != ~0u) groups.members[fill[welded[v]]++] = static_cast<std::uint32_t>(v);
    }
    return groups;
}

// Which original vertex a corner of a kept triangle takes (its normal and
// texcoord): among those at its position, the one whose normal lies closest
// to the new face's. A smooth surface has one normal there and keeps it; a
// faceted one (a vertex per face, as flat-shaded models are stored) takes
// the facet facing most like the triangle that replaces it.
std::uint32_t closestVertex(const PositionGroups& groups, std::uint32_t welded, const std::vector<Vector3>* normals, const Vector3& face) {
    std::uint32_t best = groups.members[groups.first[welded]];
    if (!normals) return best;
    float bestDot = -std::numeric_limits<float>::max();
    for (std::uint32_t k = groups.first[welded]; k < groups.first[welded + 1]; ++k) {
        const float d = glm::dot((*normals)[groups.members[k]], face);
        if (d > bestDot) {
            bestDot = d;
            best = groups.members[k];
        }
    }
    return best;
}

// Builds the output mesh, sharing a vertex between triangles that take the same original one.
class MeshWriter {
public:
    MeshWriter(const TriangleMesh& source, std::size_t count)
        : source_(source), made_(count, kNone),
          normals_(source.normals.size() == count), texcoords_(source.texcoords.size() == count) {}

    void corner(std::uint32_t vertex) {
        if (made_[vertex] == kNone) {
            made_[vertex] = static_cast<std::uint32_t>(out.positions.size());
            out.positions.push_back(source_.positions[vertex]);
            if (normals_) out.normals.push_back(source_.normals[vertex]);
            if (texcoords_) out.texcoords.push_back(source_.texcoords[vertex]);
        }
        out.indices.push_back(made_[vertex]);
    }

    TriangleMesh out;

private:
    const TriangleMesh& source_;
    std::vector<std::uint32_t> made_;  // original vertex -> its copy in `out`
    bool normals_, texcoords_;
};

}  // namespace

TriangleMesh simplifiedMesh(const TriangleMesh& mesh, float relativeError) {
    const std::size_t count = mesh.positions.size();
    // Indices past the vertex list are dropped with their triangles, as the upload does.
    std::vector<std::uint32_t> indices;
    std::vector<MeshElement> elements = mesh.elements;
    if (elements.empty()) elements.push_back({0, static_cast<std::uint32_t>(mesh.indices.size()), 0});
    std::vector<std::pair<std::size_t, std::size_t>> ranges;  // each element's run in `indices`
    for (const MeshElement& element : elements) {
        const std::size_t first = std::min<std::size_t>(element.firstIndex, mesh.indices.size());
        const std::size_t end = first + std::min<std::size_t>(element.indexCount, mesh.indices.size() - first);
        const std::size_t start = indices.size();
        for (std::size_t i = first; i + 2 < end; i += 3) {
            if (mesh.indices[i] < count && mesh.indices[i + 1] < count && mesh.indices[i + 2] < count) {
                indices.insert(indices.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
            }
        }
        ranges.emplace_back(start, indices.size());
    }
    if (indices.empty()) return mesh;

    // Welded by position, so the simplifier sees one surface and not loose faces.
    std::vector<unsigned int> welded(count);
    const std::size_t weldedCount =
        meshopt_generateVertexRemap(welded.data(), indices.data(), indices.size(), mesh.positions.data(), count, sizeof(Vector3));
    std::vector<Vector3> weldedPositions(weldedCount);
    meshopt_remapVertexBuffer(weldedPositions.data(), mesh.positions.data(), count, sizeof(Vector3), welded.data());
    const PositionGroups groups = groupsOf(welded, weldedCount);
    const std::vector<Vector3>* normals = mesh.normals.size() == count ? &mesh.normals : nullptr;

    MeshWriter writer(mesh, count);
    std::vector<unsigned int> source, kept;
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const auto [start, end] = ranges[e];
        // Welding turns triangles with two corners at one point (a sphere's poles) into ones with a repeated index: left out.
        source.clear();
        for (std::size_t i = start; i + 2 < end; i += 3) {
            const unsigned int a = welded[indices[i]], b = welded[indices[i + 1]], c = welded[indices[i + 2]];
            if (a != b && b != c && a != c) source.insert(source.end(), {a, b, c});
        }
        kept.resize(source.size());
        float error = 0.0f;
        kept.resize(meshopt_simplify(kept.data(), source.data(), source.size(), &weldedPositions[0].x, weldedCount, sizeof(Vector3), 0,
                                     relativeError, meshopt_SimplifyLockBorder, &error));
        const auto firstIndex = static_cast<std::uint32_t>(writer.out.indices.size());
        if (surfaceOf(weldedPositions, kept.data(), kept.size()) < kKeptSurface * surfaceOf(weldedPositions, source.data(), source.size())) {
            for (std::size_t i = start; i < end; ++i) writer.corner(indices[i]);
        } else {
            for (std::size_t t = 0; t + 2 < kept.size(); t += 3) {
                const Vector3 a = weldedPositions[kept[t]], b = weldedPositions[kept[t + 1]], c = weldedPositions[kept[t + 2]];
                const Vector3 cross = glm::cross(b - a, c - a);
                const float length = glm::length(cross);
                if (!(length > 0.0f)) continue;  // a sliver of no area draws nothing
                const Vector3 face = cross / length;
                for (std::size_t k = 0; k < 3; ++k) writer.corner(closestVertex(groups, kept[t + k], normals, face));
            }
        }
        writer.out.elements.push_back({firstIndex, static_cast<std::uint32_t>(writer.out.indices.size()) - firstIndex, elements[e].materialIndex});
    }
    return std::move(writer.out);
}

}  // namespace vantiro
