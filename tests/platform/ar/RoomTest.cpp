// Room files: the shipped rooms, validation of bad files, unsafe names,
// ray casts, the deterministic feature points and what a camera sees of them.
// Props: RoomPropsTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ARTestSupport.h"
#include "platform/ar/RoomView.h"
#include "platform/foundation/PlatformLog.h"

namespace vantiro::testing {
namespace {

// Returns the first match as a pointer into room.surfaces, so it is good only while that room
// lives and its list stays unchanged. A name that is not there gives null, which callers must
// check before they dereference.
const RoomSurface* surfaceNamed(const Room& room, const std::string& name) {
    for (const auto& s : room.surfaces)
        if (s.name == name) return &s;
    return nullptr;
}

// Pins the exact numbers of the shared room, because other tests compute from them: the ray cases
// below expect the table top at y -1.0 and the front wall at z -4.0. A change to the room file has
// to be carried through to those tests too.
TEST(RoomFiles, LivingRoomIsTheRoomTheTestsAssume) {
    const Room room = loadTestRoom("living-room");
    EXPECT_EQ(room.name, "living-room");
    struct Expected {
        const char* name;
        SurfaceKind kind;
        Vector3 min, max, normal;
        bool textured, detectable;
    };
    // Each rectangle has min equal to max on one axis, and its normal lies along that axis,
    // pointing into the room. The front wall has z -4.0 in both corners and faces +z, back towards
    // the origin; the ceiling at y 1.2 faces down.
    const Expected expected[] = {
        {"floor", SurfaceKind::floor, {-2.5f, -1.4f, -4.0f}, {2.5f, -1.4f, 1.5f}, {0, 1, 0}, true, true},
        {"front-wall", SurfaceKind::wall, {-2.5f, -1.4f, -4.0f}, {2.5f, 1.2f, -4.0f}, {0, 0, 1}, true, true},
        {"left-wall", SurfaceKind::wall, {-2.5f, -1.4f, -4.0f}, {-2.5f, 1.2f, 1.5f}, {1, 0, 0}, true, true},
        {"right-wall", SurfaceKind::wall, {2.5f, -1.4f, -4.0f}, {2.5f, 1.2f, 1.5f}, {-1, 0, 0}, false, false},
        {"ceiling", SurfaceKind::ceiling, {-2.5f, 1.2f, -4.0f}, {2.5f, 1.2f, 1.5f}, {0, -1, 0}, false, false},
        {"coffee-table", SurfaceKind::table, {-0.5f, -1.0f, -2.0f}, {0.5f, -1.0f, -1.4f}, {0, 1, 0}, true, true},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const RoomSurface* s = surfaceNamed(room, e.name);
        // Ends the test on a missing surface, as the lines below dereference the pointer.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->kind, e.kind);
        EXPECT_EQ(s->shape, SurfaceShape::rectangle);
        // Corners and normal are compared exactly, without a tolerance, so a loader that
        // recomputed these values instead of storing them could fail here by a rounding step.
        EXPECT_EQ(s->min, e.min);
        EXPECT_EQ(s->max, e.max);
        EXPECT_EQ(s->normal, e.normal);
        EXPECT_EQ(s->isTextured(), e.textured);
        EXPECT_EQ(s->detectable, e.detectable);
        // Holds for the untextured right wall and ceiling as well, so a surface can name a pattern
        // and still not count as textured.
        EXPECT_FALSE(s->texture.pattern.empty());
    }
    // The potted plant is a prop: its model's parts, textured, never planes.
    const auto plant = std::find_if(room.props.begin(), room.props.end(), [](const RoomProp& p) { return p.name == "potted-plant"; });
    ASSERT_NE(plant, room.props.end());
    EXPECT_LT(plant->min.x, -1.5f) << "near the left wall";
    EXPECT_EQ(plant->min.y, -1.4f) << "standing on the floor";
    int parts = 0;
    for (const auto& s : room.surfaces) {
        // rfind() with position 0 tries a match only at the start, which makes it a prefix test.
        // The slash in the prefix separates the plant's parts from a surface that merely has a
        // similar name.
        if (s.name.rfind("potted-plant/", 0) != 0) continue;
        ++parts;
        EXPECT_EQ(s.shape, SurfaceShape::mesh);
        EXPECT_TRUE(s.isTextured()) << s.name;
        EXPECT_FALSE(s.detectable) << s.name;
    }
    // Also keeps the loop honest: if no surface had the prefix, the checks inside it would never
    // have run.
    EXPECT_GE(parts, 2) << "pot and leaves";
}

// Checks what a session needs from a room to be usable at all: enough light to be above the dark
// limit, and a horizontal surface that can be detected as a plane.
TEST(RoomFiles, EveryShippedRoomLoads) {
    for (const char* name : {"living-room", "office", "garden"}) {
        SCOPED_TRACE(name);
        const Room room = loadTestRoom(name);
        EXPECT_EQ(room.name, name);
        EXPECT_GT(room.lightLevel, SimulatedARSession::kDarkLightLevel);
        // any_of() is false for an empty list, so a room that loads without surfaces fails here
        // too.
        EXPECT_TRUE(std::any_of(room.surfaces.begin(), room.surfaces.end(),
                                [](const RoomSurface& s) { return s.detectable && s.isHorizontal(); }));
    }
}

// Each bad room should carry a single fault in otherwise valid JSON, and the error text must
// mention that fault. A refusal for some other reason therefore does not pass.
TEST(RoomFiles, BadRoomsAreRefusedWithAReason) {
    // A valid surface that every built room starts with. The duplicate name case also passes it in
    // as the second surface, so the name "floor" occurs twice.
    const std::string floor =
        R"({"name": "floor", "kind": "floor", "rectangle": {"min": [-1, -1, -1], "max": [1, -1, 1]},
            "texture": {"pattern": "wood", "baseColor": "#aabbcc", "featureDensity": 10}, "detectable": true})";
    // Puts the surface under test after the valid floor, so it is always surfaces[1] in the parsed
    // room.
    const auto roomWith = [&](const std::string& surface) {
        return R"({"name": "test", "lightLevel": 0.5, "surfaces": [)" + floor + "," + surface + "]}";
    };
    // The control for the table below: the wrapper and the floor parse, so a refusal there comes
    // from the surface that was added. It also shows that "detectable" may be left out.
    ASSERT_TRUE(parseRoom(roomWith(R"({"name": "b", "kind": "object", "box": {"min": [0,0,0], "max": [1,1,1]},
                                      "texture": {"pattern": "x", "baseColor": "#000000", "featureDensity": 5}})")));
    // A wall beyond the origin faces it unless the file says otherwise.
    const auto wallAt2 = [&](const std::string& facing) {
        // The raw string closes the texture but not the surface, and facing is spliced in before
        // the last brace. It must therefore be empty or start with its own comma.
        return parseRoom(roomWith(R"({"name": "w", "kind": "wall", "rectangle": {"min": [0,0,2], "max": [1,1,2]},
                                      "texture": {"pattern": "x", "baseColor": "#000000", "featureDensity": 1})" +
                                  facing + "}"));
    };
    ASSERT_TRUE(wallAt2(""));
    // The wall lies at z 2 and the origin is on its lower z side, so the default normal is (0, 0,
    // -1).
    EXPECT_EQ(wallAt2("")->surfaces[1].normal, Vector3(0, 0, -1));
    // An explicit facing overrides that default, here turning the wall's normal away from the
    // origin.
    EXPECT_EQ(wallAt2(R"(, "facing": "+z")")->surfaces[1].normal, Vector3(0, 0, 1));

    struct Case {
        const char* name;
        std::string json;
        const char* reason;
    };
    // The reason is a fragment to look for in the error, not the full message. Some faults are
    // easy to misread: "rectangle not flat" has extent 1 on all three axes, "flat box" has none on
    // y, and "both shapes" gives a box and a rectangle that would each be valid alone. The two
    // "detectable" cases differ as well: one has no features to detect, the other is a box.
    const Case cases[] = {
        {"not JSON", "{\"name\": ", "JSON"},
        {"not an object", "[1, 2]", "object"},
        {"no name", R"({"lightLevel": 0.5, "surfaces": [)" + floor + "]}", "name"},
        {"light out of range", R"({"name": "t", "lightLevel": 3, "surfaces": [)" + floor + "]}", "lightLevel"},
        {"no surfaces", R"({"name": "t", "lightLevel": 0.5, "surfaces": []})", "surfaces"},
        {"unknown kind", roomWith(R"({"name": "s", "kind": "sofa", "box": {"min": [0,0,0], "max": [1,1,1]},
                                      "texture": {"pattern": "x", "baseColor": "#000000", "featureDensity": 1}})"), "sofa"},
        {"rectangle not flat", roomWith(R"({"name": "s", "kind": "wall", "rectangle": {"min": [0,0,0], "max": [1,1,1]},
                                      "texture": {"pattern": "x", "baseColor": "#000000", "featureDensity": 1}})"), "exactly one axis"},
        {"flat box", roomWith(R"({"name": "s", "kind": "object", "box": {"min": [0,0,0], "max": [1,0,1]},
                                      "texture": {"pattern": "x", "baseColor": "#000000", "featureDensity": 1}})"), "box"},
        {"both shapes", roomWith(R"({"name": "s", "kind": "object", "box": {"min": [0,0,0], "max": [1,1,1]},
                                      "rectangle": {"min": [0,0,0], "max": [1,0,1]},
                                      "texture": {"pattern": "x", "baseColor": "#000000", "featureDensity": 1}})"), "exactly one"},
        {"min above max", roomWith(R"({"name": "s", "kind": "object", "box": {"min": [0,2,0], "max": [1,1,1]},
                                      "texture": {"pattern": "x", "baseColor": "#000000", "featureDensity": 1}})"), "min exceeds max"},
        {"facing off the normal axis", roomWith(R"({"name": "s", "kind": "wall", "rectangle": {"min": [0,0,2], "max": [1,1,2]},
                                      "texture": {"pattern": "x", "baseColor": "#000000", "featureDensity": 1}, "facing": "+x"})"), "facing"},
        {"bad colour", roomWith(R"({"name": "s", "kind": "object", "box": {"min": [0,0,0], "max": [1,1,1]},
                                      "texture": {"pattern": "x", "baseColor": "red", "featureDensity": 1}})"), "colour"},
        {"negative density", roomWith(R"({"name": "s", "kind": "object", "box": {"min": [0,0,0], "max": [1,1,1]},
                                      "texture": {"pattern": "x", "baseColor": "#000000", "featureDensity": -1}})"), "featureDensity"},
        {"detectable but featureless", roomWith(R"({"name": "s", "kind": "wall", "rectangle": {"min": [0,0,2], "max": [1,1,2]},
                                      "texture": {"pattern": "x", "baseColor": "#000000", "featureDensity": 0}, "detectable": true})"), "detectable"},
        {"detectable box", roomWith(R"({"name": "s", "kind": "object", "box": {"min": [0,0,0], "max": [1,1,1]},
                                      "texture": {"pattern": "x", "baseColor": "#000000", "featureDensity": 3}, "detectable": true})"), "detectable"},
        {"duplicate name", roomWith(floor), "twice"},
        {"coordinates as text", roomWith(R"({"name": "s", "kind": "object", "box": {"min": ["0",0,0], "max": [1,1,1]},
                                      "texture": {"pattern": "x", "baseColor": "#000000", "featureDensity": 1}})"), "number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the parseRoom() line has to come from this case and not
        // an earlier one.
        ScopedPlatformLogCapture log;
        std::string error;
        EXPECT_FALSE(parseRoom(c.json, &error).has_value());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(log.contains("parseRoom()"));
    }
}

// Tells two failures apart by their message: a name of the wrong form is "refused", while a
// well-formed name without a room gives "no room named". Slashes, spaces, dots and the empty name
// are refused even where the text contains the name of a real room.
TEST(RoomFiles, UnsafeOrUnknownNamesAreRefused) {
    const ContentLocator locator = ContentLocator::fromEnvironment();  // the rooms, and their props' generated models
    for (const char* name : {"../rooms/living-room", "/etc/passwd", "rooms/living-room", "", "living room", "living-room.json"}) {
        SCOPED_TRACE(name);
        ScopedPlatformLogCapture log;
        std::string error;
        EXPECT_FALSE(roomNamed(locator, name, &error).has_value());
        EXPECT_NE(error.find("refused"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(roomNamed(locator, "attic", &error).has_value());
    EXPECT_NE(error.find("no room named"), std::string::npos);
    // The same locator does find a real room, so the refusals above are not caused by a wrong
    // content folder.
    EXPECT_TRUE(roomNamed(locator, "living-room").has_value());
}

TEST(RoomGeometry, RaysFindTheNearestSurface) {
    const Room room = loadTestRoom("living-room");
    struct Case {
        const char* name;
        Ray ray;
        float range;
        const char* surface;  // nullptr: nothing
        float distance;
    };
    // Distances follow from the room's coordinates. From y 0 the table at y -1.0 is 1.0 away and
    // hides the floor at 1.4; at x 1.0 the ray is past the table's edge at x 0.5 and reaches the
    // floor. The front wall is 4.0 away, so a range of 3.0 ends before it.
    const Case cases[] = {
        {"straight down onto the table", {{0.0f, 0.0f, -1.7f}, {0, -1, 0}}, 6.0f, "coffee-table", 1.0f},
        {"straight down beside it", {{1.0f, 0.0f, -1.7f}, {0, -1, 0}}, 6.0f, "floor", 1.4f},
        {"ahead to the front wall", {{0.0f, 0.0f, 0.0f}, {0, 0, -1}}, 6.0f, "front-wall", 4.0f},
        {"the front wall out of range", {{0.0f, 0.0f, 0.0f}, {0, 0, -1}}, 3.0f, nullptr, 0.0f},
        {"out of the open back", {{0.0f, 0.0f, 0.0f}, {0, 0, 1}}, 6.0f, nullptr, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = castRay(room, c.ray, c.range);
        if (!c.surface) {
            EXPECT_FALSE(hit.has_value());
            // A miss has no surface or distance to compare, so the checks below must be skipped.
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        // The hit carries an index into the surfaces of the room that was cast against, so it
        // means nothing for another room.
        EXPECT_EQ(room.surfaces[hit->surface].name, c.surface);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    }
}

TEST(RoomGeometry, FeaturePointsAreDeterministicAndOnTexturedSurfaces) {
    const Room room = loadTestRoom("living-room");
    const auto points = generateFeaturePoints(room);
    const auto again = generateFeaturePoints(room);
    ASSERT_EQ(points.size(), again.size());
    // Compares index by index, so the order must repeat as well as the positions. The size check
    // before it keeps again[i] in bounds.
    for (std::size_t i = 0; i < points.size(); ++i) ASSERT_EQ(points[i].position, again[i].position);

    // A surface without points never gets an entry, since names are added only while walking the
    // points.
    std::map<std::string, int> counts;
    for (const auto& p : points) {
        const RoomSurface& s = room.surfaces[p.surface];
        ++counts[s.name];
        ASSERT_TRUE(s.isTextured()) << s.name;
        for (int axis = 0; axis < 3; ++axis) {
            // On a rectangle's flat axis min equals max, so there the two checks hold the point to
            // the plane within 1e-5. For mesh parts they only test the bounds.
            ASSERT_GE(p.position[axis], s.min[axis] - 1e-5f) << s.name;
            ASSERT_LE(p.position[axis], s.max[axis] + 1e-5f) << s.name;
        }
    }
    // count() looks without inserting, unlike the operator used for the floor and table below.
    EXPECT_EQ(counts.count("right-wall"), 0u);
    EXPECT_EQ(counts.count("ceiling"), 0u);
    // The floor runs from -2.5 to 2.5 and from -4.0 to 1.5, so 40 * 5 * 5.5 gives 1100 points.
    EXPECT_EQ(counts["floor"], 40 * 5 * 5.5);  // density times area
    // 60 * 1.0 * 0.6 gives 36 points, again compared exactly.
    EXPECT_EQ(counts["coffee-table"], 60 * 1.0 * 0.6);
    int onThePlant = 0;
    for (const auto& [name, count] : counts)
        if (name.rfind("potted-plant/", 0) == 0) onThePlant += count;
    // Only the sum over all the plant's parts is checked, so a single part may have no points.
    EXPECT_GT(onThePlant, 0);

    // Another room name moves the points even for identical surfaces.
    Room renamed = room;
    // The name is the one thing changed, so any difference in the points comes from it.
    renamed.name = "living-room-copy";
    EXPECT_NE(generateFeaturePoints(renamed)[0].position, points[0].position);
}

// A still camera keeps the last frame's results; a change of light or a
// cleared view (another room) must be seen afresh, never the old room's. The
// other room has the same surfaces, but its name scatters its points anew.
TEST(RoomGeometry, AStillCameraSeesAfreshWhenTheLightOrTheRoomChanges) {
    const Room living = loadTestRoom("living-room");
    Room other = living;
    other.name = "living-room-next-door";
    const auto livingPoints = generateFeaturePoints(living);
    const auto otherPoints = generateFeaturePoints(other);
    // One pose serves every observation, so what changes between them is only the light or the
    // room.
    const Matrix4 pose = poseLookingAt(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, -1.4f, -1.0f));

    RoomView view(Viewport{}, 8.0f);
    view.observe(living, livingPoints, pose, true);
    const auto seenLit = view.visiblePoints();
    // Without points in the first view, the empty result in the dark would prove nothing.
    ASSERT_FALSE(seenLit.empty());

    // Only the last argument, the light, differs from the call before. Results kept for an
    // unchanged pose would still show the lit points.
    view.observe(living, livingPoints, pose, false);
    EXPECT_TRUE(view.visiblePoints().empty());
    view.observe(living, livingPoints, pose, true);
    EXPECT_EQ(view.visiblePoints(), seenLit);

    // Pose and light are the same for the next observation, so the view is cleared before it is
    // given another room.
    view.clear();
    view.observe(other, otherPoints, pose, true);
    // A view that never saw the first room supplies the expected result. The inequality at the end
    // shows that the two rooms really look different, without which the match would say little.
    RoomView fresh(Viewport{}, 8.0f);
    fresh.observe(other, otherPoints, pose, true);
    EXPECT_EQ(view.visiblePoints(), fresh.visiblePoints());
    EXPECT_NE(view.visiblePoints(), seenLit);
}

}  // namespace
}  // namespace vantiro::testing
