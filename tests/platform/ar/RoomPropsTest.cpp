// Props: furniture models placed in a room file. They load as meshes fitted
// into their boxes, carry feature points on their surfaces, make their tops
// into planes the session finds, and a bad prop is refused with a reason.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "ARTestSupport.h"
#include "platform/foundation/PlatformLog.h"

namespace vantiro::testing {
namespace {

// Follows furniture props from the room file's text to the planes a session finds on their tops.
// parseRoom() checks the description, loadPropMeshes() adds the models, and the geometry tests
// then look at the finished rooms. A prop's mesh parts are named "prop/part", while a flat top
// carries the bare prop name, and the lookups here depend on that. The BadProps tests write broken
// models to a temporary folder and expect a refusal whose error text holds a given reason.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The pointers go into room.surfaces, so the room must outlive them and its surfaces must not be
// changed meanwhile. The added slash leaves out the top rectangle, which has the bare name, and
// props whose names merely begin the same way.
std::vector<const RoomSurface*> partsOf(const Room& room, const std::string& prop) {
    std::vector<const RoomSurface*> parts;
    for (const auto& s : room.surfaces)
        if (startsWith(s.name, prop + "/")) parts.push_back(&s);
    return parts;
}

// Whether `p` lies on the triangle a, b, c (in its plane, inside its edges).
bool onTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 normal = glm::cross(b - a, c - a);
    const float area2 = glm::length(normal);
    // A triangle without area has no normal, and the division below would give NaN.
    if (area2 < 1e-12f) return false;
    if (std::abs(glm::dot(p - a, normal / area2)) > 1e-4f) return false;
    // Each edge test below is twice the area between p and that edge, times area2. Scaling the
    // slack by area2 leaves an allowance of 1e-4 square metres, so beside a 0.1 m edge a point may
    // lie 1 mm outside.
    const float slack = 1e-4f * area2;
    return glm::dot(glm::cross(b - a, p - a), normal) >= -slack && glm::dot(glm::cross(c - b, p - b), normal) >= -slack &&
           glm::dot(glm::cross(a - c, p - c), normal) >= -slack;
}

// Adds up the triangles whose three corners all satisfy `corner`. A triangle that touches the
// wanted plane with just an edge or one corner adds nothing, so the sum is the area of the faces
// lying in that plane.
float areaWhere(const RoomSurface& mesh, const std::function<bool(const Vector3&)>& corner) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const Vector3 *t = &mesh.triangles[i];
        if (corner(t[0]) && corner(t[1]) && corner(t[2])) area += 0.5f * glm::length(glm::cross(t[1] - t[0], t[2] - t[0]));
    }
    return area;
}

TEST(RoomProps, EveryPropFillsItsBoxExactly) {
    for (const char* name : {"living-room", "office", "garden"}) {
        const Room room = loadTestRoom(name);
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(room.props.empty()) << name;
        for (const RoomProp& prop : room.props) {
            SCOPED_TRACE(std::string(name) + " / " + prop.name);
            Vector3 lo(1e9f), hi(-1e9f);
            // Checks that a surface stays inside the prop's box and widens lo and hi by it. Once
            // all parts are in, lo and hi must equal the box, so the prop neither sticks out nor
            // falls short.
            const auto include = [&](const RoomSurface& s) {
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(s.min, prop.min)) && glm::all(glm::lessThanEqual(s.max, prop.max)));
                lo = glm::min(lo, s.min);
                hi = glm::max(hi, s.max);
            };
            std::size_t meshes = 0;
            // Tracked props put their meshes among the surfaces, untracked ones among the
            // decorations.
            for (const auto& s : prop.tracked ? room.surfaces : room.decorations) {
                if (!startsWith(s.name, prop.name + "/")) continue;
                EXPECT_EQ(s.shape, SurfaceShape::mesh);
                // Triangles are a flat list of corners, three to a triangle, with one normal for
                // each corner.
                EXPECT_EQ(s.triangles.size(), s.normals.size());
                EXPECT_EQ(s.triangles.size() % 3, 0u);
                include(s);
                ++meshes;
            }
            EXPECT_GT(meshes, 0u);
            // A flat top is a separate rectangle under the prop's bare name and counts towards the
            // box too.
            for (const auto& s : room.surfaces)
                if (s.name == prop.name) include(s);
            // Compared exactly, with no tolerance: the outermost corners must land on the very
            // numbers of the box.
            EXPECT_EQ(lo, prop.min);
            EXPECT_EQ(hi, prop.max);
        }
    }
}

TEST(RoomProps, TheCoffeeTableIsATableWithLegsUnderTheTopTheFileGives) {
    const Room room = loadTestRoom("living-room");
    const auto top = std::find_if(room.surfaces.begin(), room.surfaces.end(), [](const RoomSurface& s) { return s.name == "coffee-table"; });
    ASSERT_NE(top, room.surfaces.end());
    EXPECT_EQ(top - room.surfaces.begin(), 5) << "the table top keeps its place among the surfaces";
    // Minimum and maximum share y = -1.0, so the top is a flat rectangle 1.0 m by 0.6 m.
    EXPECT_EQ(top->min, Vector3(-0.5f, -1.0f, -2.0f));
    EXPECT_EQ(top->max, Vector3(0.5f, -1.0f, -1.4f));
    EXPECT_TRUE(top->detectable);
    EXPECT_EQ(top->texture.pattern, "wood") << "the top takes the model's material";

    struct Case {
        const char* name;
        Ray ray;
        const char* surface;  // the name's start
        float distance, tolerance;
    };
    // The rays give origin and direction, and the distances follow from the origins. The leg ray
    // starts at x = 2.0 and hits after 1.54 m, at x = 0.46, which is 4 cm in from the top's edge
    // at 0.5. The sofa ray passes the legs and ends at x = -1.55. The pot's tolerance of 0.25 only
    // places the hit between x = -2.3 and -1.8.
    const Case cases[] = {
        {"down onto the top", {{0.1f, 0.0f, -1.7f}, {0, -1, 0}}, "coffee-table", 1.0f, 1e-5f},
        {"level under the top, between the legs, on to the sofa", {{2.0f, -1.2f, -1.7f}, {-1, 0, 0}}, "sofa/", 3.55f, 0.01f},
        {"level under the top, into a front leg", {{2.0f, -1.2f, -1.465f}, {-1, 0, 0}}, "coffee-table/", 1.54f, 0.01f},
        {"into the pot by the left wall", {{0.0f, -1.3f, -2.75f}, {-1, 0, 0}}, "potted-plant/", 2.05f, 0.25f},
        {"through the rug to the floor", {{0.0f, 0.0f, -1.0f}, {0, -1, 0}}, "floor", 1.4f, 1e-5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 6 m reach is longer than the farthest hit expected, 3.55 m.
        const auto hit = castRay(room, c.ray, 6.0f);
        ASSERT_TRUE(hit.has_value());
        // The hit holds an index into room.surfaces. The rug is a decoration and so cannot be what
        // the last ray meets.
        const std::string& name = room.surfaces[hit->surface].name;
        // A trailing slash in the expected name asks for any mesh part of that prop. Without it
        // the whole name must match, so "coffee-table" does not accept "coffee-table/wood".
        EXPECT_TRUE(std::string(c.surface).back() == '/' ? startsWith(name, c.surface) : name == c.surface) << name;
        EXPECT_NEAR(hit->distance, c.distance, c.tolerance);
    }
    // The model's own upward faces at the top's height are left to the rectangle.
    for (const RoomSurface* part : partsOf(room, "coffee-table")) {
        EXPECT_EQ(areaWhere(*part, [](const Vector3& p) { return p.y == -1.0f; }) , 0.0f) << part->name;
    }
}

TEST(RoomProps, TurnsFaceAPropIntoTheRoom) {
    // The office's bookshelf (open along the model's +z) is turned 90 degrees
    // to stand with its back panel on the left wall at x = -2.
    const Room room = loadTestRoom("office");
    const auto parts = partsOf(room, "bookshelf");
    ASSERT_FALSE(parts.empty());
    float back = 0.0f, front = 0.0f;
    for (const RoomSurface* part : parts) {
        // The exact comparison with -2.0f relies on fitted corners landing on the box's own
        // numbers.
        back += areaWhere(*part, [](const Vector3& p) { return p.x == -2.0f; });
        front += areaWhere(*part, [](const Vector3& p) { return p.x == -1.6f; });
    }
    // The panel is 2.0 x 1.2 = 2.4 square metres. The two side edges are 0.025 wide before the
    // stretch by 1.2 / 0.9 and add about 0.133, so some 2.533 is expected.
    EXPECT_NEAR(back, 2.0f * 1.2f + 2.0f * 0.025f * 2.0f * 1.2f / 0.9f, 0.01f) << "the back panel and the sides' back edges";
    // A shelf turned the wrong way round would have its 2.4 square metre panel on this side.
    EXPECT_LT(front, 0.5f) << "only the edges of the boards";
}

TEST(RoomProps, FeaturePointsLieOnPropSurfaces) {
    const Room room = loadTestRoom("living-room");
    const auto points = generateFeaturePoints(room);
    std::map<std::string, int> counts;
    for (const auto& p : points) {
        const RoomSurface& s = room.surfaces[p.surface];
        // Points on plain rectangles are skipped; this test is about the meshes.
        if (s.shape != SurfaceShape::mesh) continue;
        ++counts[s.name];
        bool on = false;
        // Ends at the first triangle that holds the point, as one is enough.
        for (std::size_t i = 0; i + 2 < s.triangles.size() && !on; i += 3) {
            on = onTriangle(p.position, s.triangles[i], s.triangles[i + 1], s.triangles[i + 2]);
        }
        ASSERT_TRUE(on) << s.name << " point off its surface";
    }
    for (const char* part : {"sofa/fabric", "shelf/books", "potted-plant/leaves", "potted-plant/terracotta", "coffee-table/wood"}) {
        // operator[] gives 0 for a part without points, so a missing part fails here like one with
        // too few.
        EXPECT_GT(counts[part], 5) << part;
    }
    // A part gets a key only when a point is found on it, so count() being 0 means there was none.
    EXPECT_EQ(counts.count("window/daylight"), 0u) << "glass shows nothing to track";
    EXPECT_TRUE(partsOf(room, "rug").empty()) << "the rug is a decoration: the tracker sees the floor through it";
    ASSERT_FALSE(room.decorations.empty());
    EXPECT_EQ(room.decorations.front().texture.featureDensity, 0.0f);
}

TEST(RoomProps, PropTopsBecomePlanesExactlyWhereTheFilesPutThem) {
    struct Case {
        const char* room;
        const char* top;
        float height;
        Vector3 min, max;
    };
    const Case cases[] = {
        {"living-room", "coffee-table", -1.0f, {-0.5f, -1.0f, -2.0f}, {0.5f, -1.0f, -1.4f}},
        {"office", "desk", -0.55f, {-1.0f, -0.55f, -2.2f}, {0.6f, -0.55f, -1.5f}},
        {"garden", "garden-table", -0.8f, {0.5f, -0.8f, -3.0f}, {1.7f, -0.8f, -2.2f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        SessionDriver driver{loadTestRoom(c.room)};
        const Vector3 centre = (c.min + c.max) * 0.5f;
        // The camera stands 0.9 m above the top's centre and 0.7 m towards +z, looking down at it.
        driver.session.setDevicePose(poseLookingAt(centre + Vector3(0.0f, 0.9f, 0.7f), centre));
        driver.start();
        driver.step(3.0);
        bool found = false;
        for (const auto& plane : driver.planes()) {
            const Matrix4 inRoom = driver.session.worldOrigin() * plane->transform();
            // Column 3 is the anchor's position, here in the room frame in which the cases are
            // written.
            const Vector3 at(inRoom[3]);
            // Planes at the same height elsewhere (the office's second desk) are not this one.
            const bool onThisTop = std::abs(at.y - c.height) < 0.05f && at.x > c.min.x - 0.05f && at.x < c.max.x + 0.05f &&
                                   at.z > c.min.z - 0.05f && at.z < c.max.z + 0.05f;
            if (!onThisTop) continue;
            // Without this flag the corner checks would pass when no plane was found at all.
            found = true;
            for (const float sx : {-0.5f, 0.5f}) {
                for (const float sz : {-0.5f, 0.5f}) {
                    // The four corners of the detected rectangle, in the anchor's own plane.
                    const Vector3 local = plane->center() + Vector3(sx * plane->extent().x, 0.0f, sz * plane->extent().z);
                    const Vector3 corner = Vector3(inRoom * Vector4(local, 1.0f));
                    EXPECT_NEAR(corner.y, c.height, 1e-4f);
                    // The plane may cover less than the top but not reach past it by more than 1
                    // mm. On the desk, which ends at x = 0.6, a corner at 0.5 passes and one at
                    // 0.61 fails.
                    EXPECT_GE(corner.x, c.min.x - 1e-3f);
                    EXPECT_LE(corner.x, c.max.x + 1e-3f);
                    EXPECT_GE(corner.z, c.min.z - 1e-3f);
                    EXPECT_LE(corner.z, c.max.z + 1e-3f);
                }
            }
        }
        EXPECT_TRUE(found) << "no plane on " << c.top;
    }
}

class BadProps : public ::testing::Test {
protected:
    void SetUp() override {
        // Creates the missing parent folders as well. It has to come before the writes, since an
        // ofstream does not create folders and write() would not report the failure.
        std::filesystem::create_directories(folder_ / "rooms/props");
        write("rooms/props/garbage.gltf", "this is not glTF");
        // Well-formed glTF whose scene has no nodes, so it can be read but yields no triangles.
        write("rooms/props/empty.gltf", R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": []}]})");
        // Three positions (36 bytes) announced over a 12-byte buffer.
        write("rooms/props/short.gltf", R"({"asset": {"version": "2.0"},
            "buffers": [{"byteLength": 12, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAA"}],
            "bufferViews": [{"buffer": 0, "byteLength": 12}],
            "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
            "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
            "nodes": [{"mesh": 0}], "scenes": [{"nodes": [0]}]})");
        // 2^62 + 1 positions: twelve bytes apart, the last would start 2^64
        // bytes after the first, which a wrapping sum puts inside the buffer.
        write("rooms/props/wrapping.gltf", R"({"asset": {"version": "2.0"},
            "buffers": [{"byteLength": 12, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAA"}],
            "bufferViews": [{"buffer": 0, "byteLength": 12}],
            "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4611686018427387905, "type": "VEC3"}],
            "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
            "nodes": [{"mesh": 0}], "scenes": [{"nodes": [0]}]})");
        // A 2 x 2 PNG whose image data chunk claims 1.7 GB (found by the fuzzer).
        write("rooms/props/liar.gltf", R"({"asset": {"version": "2.0"},
            "images": [{"uri": "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kaAAAFklEQVR4nGNgYGj4rwHEDAw2QAYQAwAz9AbF4/etzAAAAABJRU5ErkJggg=="}]})");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read straight away.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }

    // The test folder first, then the real content roots (for real models).
    ContentLocator locator() const {
        std::vector<std::filesystem::path> roots{folder_};
        // Kept in a named variable so that it outlives the loop over its roots.
        const ContentLocator environment = ContentLocator::fromEnvironment();
        for (const auto& root : environment.roots()) roots.push_back(root);
        return ContentLocator(roots);
    }

    // Wraps one prop in a room that is otherwise complete, so a refusal comes down to the prop.
    // The surface is called "floor", which the duplicate name case makes use of.
    static std::string roomWith(const std::string& prop) {
        return R"({"name": "test", "lightLevel": 0.5, "surfaces": [{"name": "floor", "kind": "floor",
                   "rectangle": {"min": [-1, 0, -1], "max": [1, 0, 1]},
                   "texture": {"pattern": "wood", "baseColor": "#aabbcc", "featureDensity": 10}, "detectable": true}],
                   "props": [)" + prop + "]}";
    }

    // The process id keeps test processes running at the same time apart. Tests within one process
    // share the path, so TearDown() has to clear it between them.
    std::filesystem::path folder_ = std::filesystem::temp_directory_path() / ("vantiro-bad-props-" + std::to_string(::getpid()));
};

TEST_F(BadProps, AreRefusedWithAReasonWhenParsed) {
    // Correct pieces for the cases to build on, so that a case differs from a good prop in the
    // point it is about.
    const std::string box = R"("box": {"min": [0, 0, 0], "max": [1, 1, 1]})";
    const std::string model = R"("model": "rooms/props/sofa.gltf")";
    struct Case {
        const char* name;
        std::string prop;
        // A piece of text that the error must contain, not the whole message.
        const char* reason;
    };
    // The untracked case gives a featureDensity, so that the lack of one, refused in the case
    // before it, cannot be the reason.
    const Case cases[] = {
        {"no model", R"({"name": "p", )" + box + "}", "model"},
        {"model outside the content", R"({"name": "p", "model": "../etc/x.gltf", )" + box + "}", "inside the content"},
        {"no box", R"({"name": "p", )" + model + "}", "box"},
        {"flat box", R"({"name": "p", )" + model + R"(, "box": {"min": [0, 0, 0], "max": [1, 0, 1]}})", "positive size"},
        {"odd turn", R"({"name": "p", )" + model + ", " + box + R"(, "turn": 45})", "turn"},
        {"turn as text", R"({"name": "p", )" + model + ", " + box + R"(, "turn": "90"})", "turn"},
        {"featureless detectable top", R"({"name": "p", )" + model + ", " + box + R"(, "detectableTop": true})", "featureDensity"},
        {"untracked detectable top",
         R"({"name": "p", )" + model + ", " + box + R"(, "featureDensity": 5, "detectableTop": true, "tracked": false})", "untracked"},
        {"slash in the name", R"({"name": "a/b", )" + model + ", " + box + "}", "'/'"},
        {"name of a surface", R"({"name": "floor", )" + model + ", " + box + "}", "twice"},
        {"not an object", R"(["p"])", "object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedPlatformLogCapture log;
        std::string error;
        // parseRoom() is given no content locator; the model files are looked up later, by
        // loadPropMeshes().
        EXPECT_FALSE(parseRoom(roomWith(c.prop), &error).has_value());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    // Written out in full because roomWith() puts its prop inside an array, and here "props"
    // itself must be an object.
    EXPECT_FALSE(parseRoom(R"({"name": "t", "lightLevel": 0.5, "surfaces": [{"name": "f", "kind": "floor",
        "rectangle": {"min": [-1, 0, -1], "max": [1, 0, 1]}, "texture": {"pattern": "x", "baseColor": "#000000", "featureDensity": 1}}],
        "props": {"name": "p"}})", &error));
    EXPECT_NE(error.find("props must be an array"), std::string::npos) << error;
}

TEST_F(BadProps, AreRefusedWithAReasonWhenTheirModelsLoad) {
    struct Case {
        const char* name;
        std::string model;
        std::string extra;
        const char* reason;  // nullptr: loads
    };
    // The first two cases are real models that must load in the same room and box, which shows
    // that the later refusals come from the model files or, in the last case, from the model's
    // shape.
    const Case cases[] = {
        {"a real model", "rooms/props/sofa.gltf", "", nullptr},
        {"a real model with its top", "rooms/props/desk.gltf", R"(, "featureDensity": 5, "detectableTop": true)", nullptr},
        {"missing file", "rooms/props/nothing.gltf", "", "no model file"},
        {"not glTF", "rooms/props/garbage.gltf", "", "not a readable glTF file"},
        {"no triangles", "rooms/props/empty.gltf", "", "no triangles"},
        {"accessor past its buffer", "rooms/props/short.gltf", "", "past its buffer"},
        {"accessor whose length wraps around", "rooms/props/wrapping.gltf", "", "past its buffer"},
        {"an image with a chunk longer than itself", "rooms/props/liar.gltf", "", "claims more bytes"},
        {"no flat top for a detectable top", "rooms/props/potted-plant.gltf", R"(, "featureDensity": 5, "detectableTop": true)", "flat top"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedPlatformLogCapture log;
        auto room = parseRoom(roomWith(R"({"name": "p", "model": ")" + c.model + R"(", "box": {"min": [0, 0, 0], "max": [1, 1, 1]})" + c.extra + "}"));
        // Parsing has to succeed even for the broken models, so that the failure checked below
        // belongs to the loading step.
        ASSERT_TRUE(room.has_value());
        std::string error;
        const bool loaded = loadPropMeshes(*room, locator(), &error);
        if (!c.reason) {
            EXPECT_TRUE(loaded) << error;
            // Loading adds the mesh parts to the room passed in, under the prop's name.
            EXPECT_FALSE(partsOf(*room, "p").empty());
            continue;
        }
        EXPECT_FALSE(loaded);
        // The message has to say which prop is at fault, by its index in the file and its name.
        EXPECT_NE(error.find("props[0] (\"p\")"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The refusal must also reach the platform log under the function's name, besides being
        // returned in `error`.
        EXPECT_TRUE(log.contains("loadPropMeshes()"));
    }
}

}  // namespace
}  // namespace vantiro::testing
