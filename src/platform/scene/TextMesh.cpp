// Map: decode UTF-8 -> per glyph, flatten the outline into closed contours
// (font units scaled to scene units) -> tessellate the filled area -> emit
// front, back and side triangles.
#include "TextMesh.h"

#include "platform/foundation/PlatformLog.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace vantiro {
namespace {

using Contour = std::vector<Vector2>;

// Collects an outline's contours, replacing curves by straight segments.
struct OutlineFlattener {
    // One entry per contour. New points go to the last entry, so moveTo has to open a contour
    // before any line or curve callback adds to it.
    std::vector<Contour> contours;
    // Last point reached, in font units and without the pen offset. The curve callbacks take it as
    // their start point, so it must not hold the scene coordinates stored in contours.
    Vector2 current{0.0f};
    Vector2 offset{0.0f};   // pen position of the glyph, in font units
    float scale = 1.0f;     // font units -> scene units
    float tolerance = 1.0f; // in font units

    // The offset is added before scaling because both it and the point are in font units. At scale
    // 0.002, a point at x = 500 with the pen at 600 lands at (500 + 600) * 0.002 = 2.2.
    Vector2 toScene(Vector2 fontUnits) const { return (fontUnits + offset) * scale; }
    void lineTo(Vector2 point) {
        contours.back().push_back(toScene(point));
        current = point;
    }
    // Segments for a curve whose control polygon bends by `bend`: the chord
    // error of n segments shrinks as bend / n^2.
    int segmentsFor(float bend) const {
        // A bend of 9 with tolerance 1 gives 3 segments. A straight curve has bend 0, which yields
        // 0 and is raised to 1 so the end point is still emitted; the upper limit of 64 bounds the
        // vertex count for very fine tolerances.
        const int n = static_cast<int>(std::ceil(std::sqrt(bend / std::max(tolerance, 1e-6f))));
        return std::clamp(n, 1, 64);
    }
};

Vector2 vec(const FT_Vector* v) { return {static_cast<float>(v->x), static_cast<float>(v->y)}; }
OutlineFlattener& flattener(void* user) { return *static_cast<OutlineFlattener*>(user); }

// FreeType calls this at the start of each contour. Like the other outline callbacks it returns 0,
// since any other value would stop the decomposition.
int moveTo(const FT_Vector* to, void* user) {
    auto& f = flattener(user);
    f.contours.emplace_back();
    f.lineTo(vec(to));
    return 0;
}
int lineTo(const FT_Vector* to, void* user) {
    flattener(user).lineTo(vec(to));
    return 0;
}
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto& f = flattener(user);
    // The start point is copied before the loop because each lineTo overwrites current.
    const Vector2 p0 = f.current, p1 = vec(control), p2 = vec(to);
    // A quarter of this second difference is the distance between curve and chord at t = 0.5. For
    // (0,0), (100,200), (200,0) the length is 400 and the bend 100, so a tolerance of 10 gives
    // ceil(3.16) = 4 segments.
    const int n = f.segmentsFor(glm::length(p0 - 2.0f * p1 + p2) * 0.25f);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float u = 1.0f - t;
        f.lineTo(u * u * p0 + 2.0f * u * t * p1 + t * t * p2);
    }
    return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto& f = flattener(user);
    const Vector2 p0 = f.current, p1 = vec(c1), p2 = vec(c2), p3 = vec(to);
    // A cubic has two second differences; the larger one bounds the curvature along the whole
    // curve. The factor 0.75 is the cubic's 6 from the second derivative times the 1/8 of the
    // chord error bound.
    const float bend = 0.75f * std::max(glm::length(p0 - 2.0f * p1 + p2), glm::length(p1 - 2.0f * p2 + p3));
    const int n = f.segmentsFor(bend);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float u = 1.0f - t;
        f.lineTo(u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3);
    }
    return 0;
}

// GLU tessellation state: vertices stay at stable addresses (deque) because
// the tessellator hands their pointers back.
struct Tessellation {
    std::deque<std::array<GLdouble, 3>> vertices;
    std::vector<Vector2> triangles;  // three per triangle
    bool failed = false;
};

// The vertex pointer is one that tessellate or onCombine stored in the deque. Its z is dropped
// because the whole polygon lies in z = 0; addFaces supplies the depth later.
void GLAPIENTRY onVertex(void* vertex, void* user) {
    const auto* v = static_cast<const GLdouble*>(vertex);
    static_cast<Tessellation*>(user)->triangles.emplace_back(static_cast<float>(v[0]), static_cast<float>(v[1]));
}
// GLU asks for a new vertex where edges cross or points coincide. Only the position matters here,
// so the weights are ignored, and the vertex joins the same deque to stay valid until the polygon
// ends.
void GLAPIENTRY onCombine(GLdouble coords[3], void* /*data*/[4], GLfloat /*weights*/[4], void** out, void* user) {
    auto& tess = *static_cast<Tessellation*>(user);
    tess.vertices.push_back({coords[0], coords[1], coords[2]});
    *out = tess.vertices.back().data();
}
// Without it GLU could send fans and strips, and onVertex, which is not told the primitive type,
// would read them wrongly as separate triangles.
void GLAPIENTRY onEdgeFlag(GLboolean /*flag*/, void* /*user*/) {}  // its presence makes GLU emit plain triangles
void GLAPIENTRY onError(GLenum /*error*/, void* user) { static_cast<Tessellation*>(user)->failed = true; }

template <typename Fn>
_GLUfuncptr callback(Fn fn) {
    // GLU takes every callback as void(*)(void) and calls it with the right arguments.
    return reinterpret_cast<_GLUfuncptr>(fn);
}

std::vector<Vector2> tessellate(const std::vector<Contour>& contours) {
    Tessellation tess;
    GLUtesselator* tessellator = gluNewTess();
    if (!tessellator) return {};
    gluTessCallback(tessellator, GLU_TESS_VERTEX_DATA, callback(&onVertex));
    gluTessCallback(tessellator, GLU_TESS_COMBINE_DATA, callback(&onCombine));
    gluTessCallback(tessellator, GLU_TESS_EDGE_FLAG_DATA, callback(&onEdgeFlag));
    gluTessCallback(tessellator, GLU_TESS_ERROR_DATA, callback(&onError));
    // Overlapping contours that run the same way stay filled, while a hole running the opposite
    // way sums to zero and stays open.
    gluTessProperty(tessellator, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tessellator, 0.0, 0.0, 1.0);
    gluTessBeginPolygon(tessellator, &tess);
    for (const auto& contour : contours) {
        gluTessBeginContour(tessellator);
        for (const auto& point : contour) {
            // Stored first, so that one address can serve as both the coordinates and the data
            // pointer returned to onVertex. It has to remain valid until gluTessEndPolygon, not
            // just for this call.
            tess.vertices.push_back({point.x, point.y, 0.0});
            gluTessVertex(tessellator, tess.vertices.back().data(), tess.vertices.back().data());
        }
        gluTessEndContour(tessellator);
    }
    gluTessEndPolygon(tessellator);
    gluDeleteTess(tessellator);
    // Checked after the tessellator is deleted so that both outcomes release it. A failed glyph
    // gets no faces rather than a partial set.
    if (tess.failed) return {};
    // Make every triangle counter-clockwise seen from +z, whatever GLU chose.
    for (std::size_t i = 0; i + 2 < tess.triangles.size(); i += 3) {
        const Vector2 a = tess.triangles[i], b = tess.triangles[i + 1], c = tess.triangles[i + 2];
        // Twice the signed area, negative when clockwise. For a = (0,0), b = (0,1), c = (1,0) it
        // is 0 * 0 - 1 * 1 = -1, so b and c are swapped. addFaces relies on this order.
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (area < 0.0f) std::swap(tess.triangles[i + 1], tess.triangles[i + 2]);
    }
    // The explicit move is needed because a member of a local object would otherwise be copied on
    // return.
    return std::move(tess.triangles);
}

// Unicode code points of UTF-8 text; malformed bytes become U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 0x6, so 2 bytes. A
        // continuation byte in lead position matches no case and gives 0.
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload, 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. Bytes
        // C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// The first pass writes the front at z = depth, the second the back at z = 0. They cannot share
// vertices because their normals are opposite.
void addFaces(TriangleMesh& mesh, const std::vector<Vector2>& triangles, float depth) {
    for (int side = 0; side < 2; ++side) {
        const float z = side == 0 ? depth : 0.0f;
        const Vector3 normal(0.0f, 0.0f, side == 0 ? 1.0f : -1.0f);
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        for (const auto& p : triangles) {
            mesh.positions.emplace_back(p, z);
            mesh.normals.push_back(normal);
            // Texture coordinates are the scene x and y, so they run on across the text and are
            // not limited to 0..1.
            mesh.texcoords.push_back(p);
        }
        for (std::uint32_t i = 0; i + 2 < static_cast<std::uint32_t>(triangles.size()); i += 3) {
            // Input triangles are counter-clockwise seen from +z. The back swaps its last two
            // indices so that it is counter-clockwise seen from -z.
            if (side == 0) mesh.indices.insert(mesh.indices.end(), {base + i, base + i + 1, base + i + 2});
            else mesh.indices.insert(mesh.indices.end(), {base + i, base + i + 2, base + i + 1});
        }
    }
}

// Side walls: one flat quad per contour edge, facing away from the filled area.
void addSides(TriangleMesh& mesh, const std::vector<Contour>& contours, bool fillOnRight, float depth) {
    for (const auto& contour : contours) {
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const Vector2 a = contour[i];
            // The modulo joins the last point to the first, which is why the caller removes a
            // repeated closing point.
            const Vector2 b = contour[(i + 1) % contour.size()];
            const Vector2 d = b - a;
            // A zero-length edge has no direction, and normalizing it would divide by zero.
            if (glm::length(d) < 1e-9f) continue;
            // The edge turned a quarter counter-clockwise: (1,0) becomes (0,1). Holes run opposite
            // to outer contours, so the fill stays on the same side and one flag serves both.
            const Vector2 left(-d.y, d.x);
            const Vector3 normal(glm::normalize(fillOnRight ? left : -left), 0.0f);
            const auto base = static_cast<std::uint32_t>(mesh.positions.size());
            // Each edge gets four vertices of its own, so neighbouring walls keep separate normals
            // and corners look sharp.
            mesh.positions.insert(mesh.positions.end(), {Vector3(a, 0.0f), Vector3(b, 0.0f), Vector3(b, depth), Vector3(a, depth)});
            mesh.normals.insert(mesh.normals.end(), 4, normal);
            mesh.texcoords.insert(mesh.texcoords.end(), {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)});
            // Wind the quad counter-clockwise as seen from its outward normal.
            const Vector3 winding = glm::cross(Vector3(d, 0.0f), Vector3(0, 0, depth));
            if (glm::dot(winding, normal) >= 0.0f) mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            else mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
    }
}

}  // namespace

TriangleMesh makeTextMesh(const TextParameters& parameters, const std::filesystem::path& fontFile) {
    TriangleMesh mesh;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        platformLog("makeTextMesh()", "FreeType did not start");
        return mesh;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0) {
        platformLog("makeTextMesh()", "cannot read font " + fontFile.string());
        FT_Done_FreeType(library);
        return mesh;
    }
    const float unitsPerEm = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 1000.0f;
    const float scale = parameters.fontSize / unitsPerEm;
    const float depth = std::max(parameters.extrusionDepth, 0.0f);
    // Without a positive flatness, one percent of the font size is used: a size of 2 gives 0.02
    // scene units.
    const float flatness = parameters.flatness > 0.0f ? parameters.flatness : 0.01f * parameters.fontSize;
    const float lineHeight = static_cast<float>(face->height > 0 ? face->height : face->units_per_EM);

    // Zero initialization also clears the shift and delta fields, so FreeType passes the outline
    // points on unchanged.
    FT_Outline_Funcs funcs{};
    funcs.move_to = &moveTo;
    funcs.line_to = &lineTo;
    funcs.conic_to = &conicTo;
    funcs.cubic_to = &cubicTo;

    // Kept in font units, like the kerning and advances added to it; scaling happens only in
    // toScene.
    Vector2 pen(0.0f);
    FT_UInt previous = 0;
    for (const char32_t code : decodeUtf8(parameters.string)) {
        if (code == U'\n') {
            pen = Vector2(0.0f, pen.y - lineHeight);
            // Clearing the previous glyph prevents kerning across a line break.
            previous = 0;
            continue;
        }
        const FT_UInt glyph = FT_Get_Char_Index(face, code);
        if (previous != 0 && glyph != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kerning{};
            if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNSCALED, &kerning) == 0) pen.x += static_cast<float>(kerning.x);
        }
        previous = glyph;
        // Unscaled loading keeps outline and advance in font units, so the face needs no size set.
        // A glyph that fails to load is skipped without moving the pen.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) continue;
        FT_GlyphSlot slot = face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_contours > 0) {
            OutlineFlattener flattener;
            flattener.offset = pen;
            flattener.scale = scale;
            // Turns flatness from scene units into font units, where curves are measured: 0.02 /
            // 0.002 = 10.
            flattener.tolerance = flatness / scale;
            FT_Outline_Decompose(&slot->outline, &funcs, &flattener);
            // Outlines repeat their first point at the end; drop it so edges are not degenerate.
            for (auto& contour : flattener.contours) {
                if (contour.size() > 1 && glm::length(contour.front() - contour.back()) < 1e-9f) contour.pop_back();
            }
            // Runs after the closing points are dropped, since that can leave a contour with two
            // points, which encloses no area. Faces and sides then use the same list.
            std::erase_if(flattener.contours, [](const Contour& c) { return c.size() < 3; });
            // TrueType outlines have their fill to the right of the drawing direction, PostScript
            // ones to the left; addSides needs this to point its normals outward.
            const bool fillOnRight = FT_Outline_Get_Orientation(&slot->outline) == FT_ORIENTATION_TRUETYPE;
            addFaces(mesh, tessellate(flattener.contours), depth);
            if (depth > 0.0f) addSides(mesh, flattener.contours, fillOnRight, depth);
        }
        // Outside the outline test, so a space, which has no contours, still moves the pen.
        pen.x += static_cast<float>(slot->advance.x);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return mesh;
}

}  // namespace vantiro
