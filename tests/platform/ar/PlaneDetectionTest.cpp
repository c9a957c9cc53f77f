// Plane discovery: timing, alignment filters, extent growth within the
// surface's bounds, and which surfaces are never planes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ARTestSupport.h"

namespace vantiro::testing {
namespace {

// Room-frame bounds of a plane anchor's detected rectangle.
struct Bounds {
    // Smallest and largest value per axis, so a rectangle turned in the room gets the box around
    // it.
    Vector3 low, high;
};

Bounds roomBounds(const SimulatedARSession& session, const ARPlaneAnchor& plane) {
    const Matrix4 inRoom = session.worldOrigin() * plane.transform();
    // Starts inside out, so that the first corner sets both ends.
    Bounds bounds{Vector3(1e9f), Vector3(-1e9f)};
    for (const float sx : {-0.5f, 0.5f}) {
        for (const float sz : {-0.5f, 0.5f}) {
            // The rectangle lies in the anchor's local x-z plane. With a centre x of 0.5 and an
            // extent x of 2, the corners are at x = -0.5 and 1.5.
            const Vector3 local = plane.center() + Vector3(sx * plane.extent().x, 0.0f, sz * plane.extent().z);
            const Vector3 corner = Vector3(inRoom * Vector4(local, 1.0f));
            bounds.low = glm::min(bounds.low, corner);
            bounds.high = glm::max(bounds.high, corner);
        }
    }
    return bounds;
}

// Which room surface a plane lies on, by its height or wall position.
std::string surfaceOf(const SimulatedARSession& session, const ARPlaneAnchor& plane) {
    const Vector3 at = translationOf(session.worldOrigin() * plane.transform());
    for (const auto& surface : session.room().surfaces) {
        if (surface.shape != SurfaceShape::rectangle) continue;
        const Vector3 offset = at - surface.min;
        // Measures the distance to the surface's endless plane, not to its rectangle, so the first
        // surface in room order within 1 mm wins. An anchor at floor height y = -1.4 is 0.4 m off
        // a table top at y = -1.0 and so does not match it.
        if (std::abs(glm::dot(offset, surface.normal)) < 1e-3f) return surface.name;
    }
    // An unmatched plane shows up under this key and makes an exact comparison of the counts fail.
    return "?";
}

class PlaneDetectionTest : public ::testing::Test {
protected:
    // A surface without a plane has no key, so comparing whole maps catches both missing and extra
    // planes.
    std::map<std::string, int> planesBySurface() {
        std::map<std::string, int> counts;
        for (const auto& plane : driver.planes()) ++counts[surfaceOf(driver.session, *plane)];
        return counts;
    }
    // Looks around the whole room slowly: every wall, the floor and the ceiling.
    void lookAround() {
        // The moves run one after another while the session is stepped: 0.5 + 8 + 1 + 8 = 17.5
        // seconds, the length of the step below. The first full turn is made 25 degrees below the
        // starting pitch, the second 25 degrees above it.
        driver.session.moveDevice(Vector3(0.0f), 0.0f, glm::radians(-25.0f), 0.5);
        driver.session.moveDevice(Vector3(0.0f), glm::radians(360.0f), 0.0f, 8.0);
        driver.session.moveDevice(Vector3(0.0f), 0.0f, glm::radians(50.0f), 1.0);
        driver.session.moveDevice(Vector3(0.0f), glm::radians(360.0f), 0.0f, 8.0);
        driver.step(17.5);
    }
    SessionDriver driver{loadTestRoom("living-room")};
};

TEST_F(PlaneDetectionTest, FloorBecomesAPlaneAfterHalfASecondOfNormalTracking) {
    driver.session.setDevicePose(poseOverTable());
    driver.start();
    double normalSince = -1.0;
    double addedAt = -1.0;
    driver.step(3.0, [&] {
        // Negative means not seen yet, so both times keep the first moment their condition held.
        if (normalSince < 0 && driver.session.trackingState() == ARTrackingState::normal()) normalSince = driver.now;
        if (addedAt < 0 && !driver.observer.added.empty()) addedAt = driver.now;
    });
    ASSERT_GT(normalSince, 0.0);
    ASSERT_GT(addedAt, 0.0);
    EXPECT_GE(addedAt - normalSince, PlaneTracker::kDiscoverySeconds - 1e-6);
    // Allows two frames of 1/60 s, about 0.033 s, on top of the discovery time.
    EXPECT_LE(addedAt - normalSince, PlaneTracker::kDiscoverySeconds + 2.0 / 60.0);

    EXPECT_EQ(planesBySurface(), (std::map<std::string, int>{{"coffee-table", 1}, {"floor", 1}}));
    for (const auto& plane : driver.planes()) {
        EXPECT_EQ(plane->alignment(), ARPlaneAlignment::horizontal);
        EXPECT_NEAR(plane->transform()[1][1], 1.0f, 1e-5f) << "local y is up";
        EXPECT_GT(plane->extent().x, 0.0f);
        EXPECT_EQ(plane->center().y, 0.0f);
    }
}

TEST_F(PlaneDetectionTest, NothingIsDiscoveredWhileTrackingIsLimited) {
    driver.session.setDevicePose(poseOverTable());
    driver.start();
    driver.session.setLightLevel(0.0f);
    // Longer than the three seconds in which the lit run above finds both planes.
    driver.step(4.0);
    EXPECT_TRUE(driver.observer.added.empty());
}

TEST_F(PlaneDetectionTest, ExtentGrowsWithWhatIsSeenButNeverBeyondTheSurface) {
    driver.session.setDevicePose(poseLookingAt({0.0f, 0.0f, 0.0f}, {0.0f, -1.4f, -1.0f}));
    driver.start();
    driver.step(2.0);
    // Looks the floor up afresh on each call instead of holding on to one anchor object, and gives
    // null when there is none.
    const auto floorOf = [&]() -> std::shared_ptr<const ARPlaneAnchor> {
        for (const auto& plane : driver.planes())
            if (surfaceOf(driver.session, *plane) == "floor") return plane;
        return nullptr;
    };
    const auto first = floorOf();
    ASSERT_NE(first, nullptr);
    const Vector3 firstExtent = first->extent();

    // Walk and turn around the room, checking every frame.
    driver.session.moveDevice({-1.5f, 0.0f, -1.5f}, glm::radians(90.0f), 0.0f, 3.0);
    driver.session.moveDevice({2.5f, 0.0f, 0.0f}, glm::radians(-180.0f), 0.0f, 4.0);
    Vector3 previous = firstExtent;
    // Seven seconds cover the two moves above, 3 s and 4 s.
    driver.step(7.0, [&] {
        const auto floor = floorOf();
        // Inside the lambda a failed ASSERT leaves only this call; the stepping goes on with the
        // next one.
        ASSERT_NE(floor, nullptr);
        // Compared with the last extent seen, not the first, so that a shrink between two calls
        // shows up even after much growth.
        EXPECT_GE(floor->extent().x, previous.x - 1e-5f);
        EXPECT_GE(floor->extent().z, previous.z - 1e-5f);
        previous = floor->extent();
        const Bounds bounds = roomBounds(driver.session, *floor);
        // The limits are the floor's own edges in the room frame, with 1 mm of slack.
        EXPECT_GE(bounds.low.x, -2.5f - 1e-3f);
        EXPECT_LE(bounds.high.x, 2.5f + 1e-3f);
        EXPECT_GE(bounds.low.z, -4.0f - 1e-3f);
        EXPECT_LE(bounds.high.z, 1.5f + 1e-3f);
    });
    // Without these two checks a plane that never grew would pass everything above.
    EXPECT_GT(previous.x, firstExtent.x + 0.5f);
    EXPECT_GT(previous.z, firstExtent.z + 0.5f);
    EXPECT_FALSE(driver.observer.updated.empty());
    for (const auto& update : driver.observer.updated) {
        const bool known = std::any_of(driver.observer.added.begin(), driver.observer.added.end(),
                                       [&](const ARAnchorPtr& a) { return a->identifier() == update->identifier(); });
        EXPECT_TRUE(known) << "an update names an anchor that was added";
    }
    EXPECT_EQ(planesBySurface()["floor"], 1) << "updates keep one anchor per surface";
}

TEST_F(PlaneDetectionTest, DetectionFlagsChooseTheAlignments) {
    struct Case {
        const char* name;
        ARPlaneDetection detection;
        std::map<std::string, int> expected;
    };
    const Case cases[] = {
        {"horizontal only", ARPlaneDetection::horizontal, {{"coffee-table", 1}, {"floor", 1}}},
        {"vertical only", ARPlaneDetection::vertical, {{"front-wall", 1}, {"left-wall", 1}}},
        {"both", ARPlaneDetection::horizontal | ARPlaneDetection::vertical,
         {{"coffee-table", 1}, {"floor", 1}, {"front-wall", 1}, {"left-wall", 1}}},
        {"none", ARPlaneDetection::none, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one driver, so the exact comparison below also needs the planes of the
        // previous case to be gone, most clearly for "none", which follows "both".
        driver.session.setDevicePose(Matrix4(1.0f));
        driver.start(worldTracking(c.detection));
        driver.step(1.0);
        lookAround();
        // The plain right wall and the ceiling are never planes; nor is the plant.
        EXPECT_EQ(planesBySurface(), c.expected);
        for (const auto& plane : driver.planes()) {
            const bool vertical = plane->alignment() == ARPlaneAlignment::vertical;
            // Relies on the room naming its vertical surfaces with "wall" and no horizontal one
            // so.
            EXPECT_EQ(vertical, surfaceOf(driver.session, *plane).find("wall") != std::string::npos);
        }
    }
}

TEST_F(PlaneDetectionTest, WallPlaneNormalFacesTheRoom) {
    // From the room's origin, looking along -z, the world frame lines up with the room's. The
    // checks below can therefore read the plane's transform without worldOrigin().
    driver.session.setDevicePose(poseLookingAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -4.0f}));
    driver.start(worldTracking(ARPlaneDetection::vertical));
    driver.step(2.0);
    const auto planes = driver.planes();
    ASSERT_EQ(planes.size(), 1u);
    // Column 1 is the anchor's local y axis, which is the plane's normal. The wall at z = -4 must
    // point back along +z.
    const Vector3 normal = Vector3(planes[0]->transform()[1]);
    EXPECT_NEAR(normal.z, 1.0f, 1e-5f);
    EXPECT_NEAR(translationOf(planes[0]->transform()).z, -4.0f, 1e-4f);
}

TEST_F(PlaneDetectionTest, RemovingAnchorsNotifiesAndPlanesComeBack) {
    driver.session.setDevicePose(poseOverTable());
    driver.start();
    driver.step(2.0);
    const auto before = driver.planes();
    ASSERT_EQ(before.size(), 2u);
    driver.session.run(worldTracking(), ARRunOptions::removeExistingAnchors);
    // No step comes between run() and this check, so the removals must be reported during run()
    // itself.
    EXPECT_EQ(driver.observer.removed.size(), 2u);
    EXPECT_TRUE(driver.session.anchors().empty());
    driver.step(1.0);
    const auto after = driver.planes();
    ASSERT_EQ(after.size(), 2u);
    // Checked against both old identifiers, as the planes may come back in another order.
    EXPECT_NE(after[0]->identifier(), before[0]->identifier());
    EXPECT_NE(after[0]->identifier(), before[1]->identifier());
}

}  // namespace
}  // namespace vantiro::testing
