// Screen hit tests: plane extents, infinite planes, order, feature points
// and the estimated horizontal plane.
#include <gtest/gtest.h>

#include "ARTestSupport.h"

namespace vantiro::testing {
namespace {

// Runs a simulated session over the living room until it has found two planes, then asks its
// screen hit tests what lies at known points. The fixture keeps the table and floor anchors. Tests
// turn positions in an anchor's frame into screen points and compare the results with the geometry
// they started from. Tests that change the light, pose or configuration step the session again
// before their next query.
class HitTestTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.session.setDevicePose(poseOverTable());
        driver.start();
        driver.step(2.0);
        for (const auto& plane : driver.planes()) {
            // Plane transforms are in the session's world frame, so worldOrigin() takes them into
            // the room frame, where kTableY is given. Element [3][1] is the y of the translation
            // column. A plane more than 1 mm off the table's height is taken for the floor, so the
            // fixture relies on these two being the planes in view.
            const float y = (driver.session.worldOrigin() * plane->transform())[3][1];
            (std::abs(y - kTableY) < 1e-3f ? table : floor) = plane;
        }
        // A fatal failure in SetUp() makes gtest skip the test body, so the tests use both
        // pointers without checking them.
        ASSERT_NE(table, nullptr);
        ASSERT_NE(floor, nullptr);
    }

    // The screen point of a position given in a plane anchor's frame.
    Vector2 screenPointOn(const ARPlaneAnchor& plane, const Vector3& local) const {
        const Vector3 world = Vector3(plane.transform() * Vector4(local, 1.0f));
        bool inFront = false;
        const Vector2 point = driver.session.viewport().project(driver.session.currentFrame()->cameraTransform, world, &inFront);
        // EXPECT rather than ASSERT, because an ASSERT returns without a value and this function
        // must return a point.
        EXPECT_TRUE(inFront);
        return point;
    }

    // The result points into `results`, so that vector must outlive its use. Null means that no
    // hit belongs to the anchor.
    static const ARHitTestResult* resultFor(const std::vector<ARHitTestResult>& results, const ARAnchorPtr& anchor) {
        for (const auto& r : results)
            if (r.anchor == anchor) return &r;
        return nullptr;
    }

    SessionDriver driver{loadTestRoom("living-room")};
    std::shared_ptr<const ARPlaneAnchor> table, floor;
};

TEST_F(HitTestTest, ExtentDecidesInsideAndJustOutside) {
    // The extent is a full width around center(), so half of it reaches the edge. For a 1 m extent
    // the two points lie 0.48 m and 0.52 m from the centre.
    const float halfX = table->extent().x * 0.5f;
    const Vector3 inside = table->center() + Vector3(halfX - 0.02f, 0.0f, 0.0f);
    const Vector3 outside = table->center() + Vector3(halfX + 0.02f, 0.0f, 0.0f);

    const auto hitsInside = driver.session.hitTest(screenPointOn(*table, inside), ARHitTestResultType::existingPlaneUsingExtent);
    const auto* hit = resultFor(hitsInside, table);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->type, ARHitTestResultType::existingPlaneUsingExtent);
    const Vector3 expected = Vector3(table->transform() * Vector4(inside, 1.0f));
    EXPECT_NEAR(glm::distance(translationOf(hit->worldTransform), expected), 0.0f, 2e-3f);

    const auto screenOutside = screenPointOn(*table, outside);
    // The vector is a temporary, but the pointer into it is only compared with null and not
    // followed.
    EXPECT_EQ(resultFor(driver.session.hitTest(screenOutside, ARHitTestResultType::existingPlaneUsingExtent), table), nullptr);
    // The screen point is the same as before, so the changed result comes from the type asked for.
    const auto infinite = driver.session.hitTest(screenOutside, ARHitTestResultType::existingPlane);
    ASSERT_NE(resultFor(infinite, table), nullptr);
    EXPECT_EQ(resultFor(infinite, table)->type, ARHitTestResultType::existingPlane);
}

TEST_F(HitTestTest, NearestFirstTheTableBeforeTheFloor) {
    const Vector2 centre = screenPointOn(*table, table->center());
    // The ray meets the table and then the floor behind it. The table must answer once, with the
    // extent type, as the next result already belongs to the floor.
    const auto results = driver.session.hitTest(centre, ARHitTestResultType::existingPlaneUsingExtent |
                                                            ARHitTestResultType::existingPlane);
    ASSERT_GE(results.size(), 2u);
    EXPECT_EQ(results[0].anchor, table);
    EXPECT_EQ(results[0].type, ARHitTestResultType::existingPlaneUsingExtent);
    EXPECT_EQ(results[1].anchor, floor);
    for (std::size_t i = 1; i < results.size(); ++i) EXPECT_LE(results[i - 1].distance, results[i].distance);
    const Vector3 camera = translationOf(driver.session.currentFrame()->cameraTransform);
    // Distance is the straight line from the camera to the hit, not the depth along the view
    // direction.
    EXPECT_NEAR(results[0].distance, glm::distance(camera, translationOf(results[0].worldTransform)), 1e-3f);
    // A plane hit keeps the plane's orientation: local y up.
    EXPECT_NEAR(results[0].worldTransform[1][1], 1.0f, 1e-5f);
}

TEST_F(HitTestTest, FeaturePointHitIsAVisiblePointCloseToTheRay) {
    const auto frame = driver.session.currentFrame();
    ASSERT_GT(frame->rawFeaturePoints.size(), 50u);
    // The count checked above keeps this index in range.
    const Vector3 target = frame->rawFeaturePoints[frame->rawFeaturePoints.size() / 2];
    const Vector2 screen = driver.session.viewport().project(frame->cameraTransform, target);
    const auto results = driver.session.hitTest(screen, ARHitTestResultType::featurePoint);
    ASSERT_EQ(results.size(), 1u);
    const Vector3 hit = translationOf(results[0].worldTransform);
    // The comparison is exact: the hit must be one of the frame's raw points, not a position
    // computed on the ray.
    EXPECT_NE(std::find(frame->rawFeaturePoints.begin(), frame->rawFeaturePoints.end(), hit), frame->rawFeaturePoints.end());
    const Ray ray = driver.session.viewport().rayThrough(frame->cameraTransform, screen);
    // The dot product of two unit vectors can round to slightly over 1, for which acos gives NaN
    // and the check below would fail.
    const float angle = std::acos(std::min(1.0f, glm::dot(glm::normalize(hit - ray.origin), ray.direction)));
    EXPECT_LE(angle, SimulatedARSession::kFeaturePointHitAngle + 1e-4f);
    // The target lies on the ray itself, so it is in the cone and bounds the distance of the
    // nearest point.
    EXPECT_LE(results[0].distance, glm::distance(ray.origin, target) + 1e-4f) << "the nearest point in the cone";
    EXPECT_EQ(results[0].anchor, nullptr);
}

TEST_F(HitTestTest, NoFeaturePointOnThePlainWallOrInTheDark) {
    const auto frame = driver.session.currentFrame();
    ASSERT_FALSE(frame->rawFeaturePoints.empty());
    const Vector2 onPoint = driver.session.viewport().project(frame->cameraTransform, frame->rawFeaturePoints[0]);
    // Shows that this screen point does hit in good light, so the empty result below is due to the
    // dark.
    EXPECT_EQ(driver.session.hitTest(onPoint, ARHitTestResultType::featurePoint).size(), 1u);
    driver.session.setLightLevel(0.0f);
    driver.step(1.0 / 60.0);
    EXPECT_TRUE(driver.session.hitTest(onPoint, ARHitTestResultType::featurePoint).empty());

    const Vector2 centre(driver.session.viewport().width / 2, driver.session.viewport().height / 2);

    driver.session.setLightLevel(1.0f);
    // Looks straight at the wall at x = 2.5 from one metre away. The light is back on, so an empty
    // result is due to the wall.
    driver.session.setDevicePose(poseLookingAt({1.5f, 0.0f, -1.5f}, {2.5f, 0.0f, -1.5f}));
    driver.step(1.0 / 60.0);
    EXPECT_TRUE(driver.session.hitTest(centre, ARHitTestResultType::featurePoint).empty());
}

TEST_F(HitTestTest, EstimatedHorizontalPlaneNeedsNoAnchor) {
    driver.session.run(worldTracking(ARPlaneDetection::none), kResetAll);
    // The view centre is aimed at (1.5, -1.4, -2.0), a spot on the floor, which is where the x and
    // y expected below come from.
    driver.session.setDevicePose(poseLookingAt({0.0f, 0.0f, 0.0f}, {1.5f, -1.4f, -2.0f}));
    driver.step(1.5);
    ASSERT_TRUE(driver.session.anchors().empty());
    const Vector2 centre(driver.session.viewport().width / 2, driver.session.viewport().height / 2);
    const auto results = driver.session.hitTest(centre, ARHitTestResultType::estimatedHorizontalPlane);
    ASSERT_EQ(results.size(), 1u);
    // Column 3 of the transform is the hit position with w = 1, so the matrix product also applies
    // the origin's translation.
    const Vector3 inRoom = Vector3(driver.session.worldOrigin() * results[0].worldTransform[3]);
    EXPECT_NEAR(inRoom.y, kFloorY, 1e-3f);
    EXPECT_NEAR(inRoom.x, 1.5f, 1e-2f);
}

TEST_F(HitTestTest, NothingWithoutWorldTracking) {
    driver.session.run(ARFaceTrackingConfiguration{});
    driver.step(0.1);
    const Vector2 centre(driver.session.viewport().width / 2, driver.session.viewport().height / 2);
    EXPECT_TRUE(driver.session.hitTest(centre, ARHitTestResultType::existingPlane | ARHitTestResultType::featurePoint).empty());
}

}  // namespace
}  // namespace vantiro::testing
