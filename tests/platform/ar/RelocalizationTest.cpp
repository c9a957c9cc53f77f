// A run with an initial world map: relocalizing until a mapped plane is seen
// again, then the saved world frame and the mapped anchors come back.
#include <gtest/gtest.h>

#include <algorithm>

#include "ARTestSupport.h"

namespace vantiro::testing {
namespace {

const ARTrackingState kRelocalizing = ARTrackingState::limited(ARTrackingStateReason::relocalizing);

// Maps the living room from a start pose turned away from the room frame, and
// returns the map with a content position placed in its world frame.
struct MappedRoom {
    std::shared_ptr<const ARWorldMap> map;
    Vector3 contentInWorld{0.0f};   // where content was placed, session world frame
    Vector3 contentInRoom{0.0f};    // the same spot in the room
};

MappedRoom mapLivingRoom() {
    SessionDriver mapper{loadTestRoom("living-room")};
    mapper.session.setDevicePose(glm::translate(Matrix4(1.0f), Vector3(0.4f, 0.0f, 0.3f)) *
                                 glm::rotate(Matrix4(1.0f), glm::radians(20.0f), Vector3(0, 1, 0)) *
                                 glm::rotate(Matrix4(1.0f), glm::radians(-35.0f), Vector3(1, 0, 0)));
    mapper.start();
    mapper.step(3.0);
    MappedRoom mapped;
    // Content sits on the first hit plane at the screen centre, held by an app anchor.
    const Vector2 centre(mapper.session.viewport().width / 2, mapper.session.viewport().height / 2);
    const auto hits = mapper.session.hitTest(centre, ARHitTestResultType::existingPlaneUsingExtent);
    EXPECT_FALSE(hits.empty());
    if (!hits.empty()) mapped.contentInWorld = translationOf(hits[0].worldTransform);
    const ARAnchorPtr content = mapper.session.addAnchor("sticker", glm::translate(Matrix4(1.0f), mapped.contentInWorld));
    const ARAnchorPtr dropped = mapper.session.addAnchor("dropped", Matrix4(1.0f));
    mapper.session.removeAnchor(dropped->identifier());
    WorldMapResult captured = mapper.session.getCurrentWorldMap();
    EXPECT_TRUE(captured.ok()) << (captured.ok() ? "" : captured.error().message);
    if (!captured.ok()) return mapped;
    mapped.contentInRoom = Vector3(mapper.session.worldOrigin() * Vector4(mapped.contentInWorld, 1.0f));
    mapped.map = std::make_shared<const ARWorldMap>(std::move(captured.map()));
    return mapped;
}

ARWorldTrackingConfiguration withMap(std::shared_ptr<const ARWorldMap> map) {
    ARWorldTrackingConfiguration configuration = worldTracking();
    configuration.initialWorldMap = std::move(map);
    return configuration;
}

class RelocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        mapped = mapLivingRoom();
        ASSERT_NE(mapped.map, nullptr);
        ASSERT_FALSE(mapped.map->anchors.empty());
    }
    MappedRoom mapped;
};

TEST_F(RelocalizationTest, RelocalizingUntilAMappedPlaneIsSeenThenTheFrameIsRestored) {
    SessionDriver driver{loadTestRoom("living-room")};
    // Start elsewhere, looking at the plain wall and ceiling: nothing mapped in view.
    driver.session.setDevicePose(poseLookingAt({-1.0f, 0.2f, -2.0f}, {2.5f, 1.0f, -2.5f}));
    driver.start(withMap(mapped.map), kResetAll);
    driver.step(1.2);
    EXPECT_EQ(driver.session.trackingState(), kRelocalizing);
    driver.step(3.0);
    EXPECT_EQ(driver.session.trackingState(), kRelocalizing);
    EXPECT_TRUE(driver.session.anchors().empty());
    ASSERT_FALSE(driver.session.getCurrentWorldMap().ok());

    // Turn to the floor: recognised after about half a second.
    driver.session.setDevicePose(poseLookingAt({-1.0f, 0.2f, -2.0f}, {0.0f, -1.4f, -2.0f}));
    driver.step(0.4);
    EXPECT_EQ(driver.session.trackingState(), kRelocalizing);
    driver.step(0.2);
    EXPECT_EQ(driver.session.trackingState(), ARTrackingState::normal());

    // The world origin is the map's again: content placed before lines up.
    const Matrix4 origin = driver.session.worldOrigin();
    EXPECT_EQ(origin, mapped.map->worldOrigin);
    const Vector3 contentNow = Vector3(origin * Vector4(mapped.contentInWorld, 1.0f));
    EXPECT_NEAR(glm::distance(contentNow, mapped.contentInRoom), 0.0f, 1e-4f);
    const Matrix4 expectedCamera = glm::inverse(mapped.map->worldOrigin) * driver.session.devicePose();
    const Matrix4 camera = driver.session.currentFrame()->cameraTransform;
    EXPECT_NEAR(glm::distance(translationOf(camera), translationOf(expectedCamera)), 0.0f, 1e-4f);

    // The mapped anchors came back, with their identifiers.
    std::vector<std::string> expected, restored;
    for (const auto& a : mapped.map->anchors) expected.push_back(a->identifier());
    for (const auto& a : driver.observer.added) restored.push_back(a->identifier());
    ASSERT_GE(restored.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), restored.begin()));
    const auto app = std::find_if(driver.observer.added.begin(), driver.observer.added.end(),
                                  [](const ARAnchorPtr& a) { return !a->name().empty(); });
    ASSERT_NE(app, driver.observer.added.end()) << "the app's anchor comes back with the map";
    EXPECT_EQ((*app)->name(), "sticker");
    EXPECT_EQ(translationOf((*app)->transform()), mapped.contentInWorld);
    EXPECT_EQ(std::count_if(mapped.map->anchors.begin(), mapped.map->anchors.end(),
                            [](const ARAnchorPtr& a) { return a->name() == "dropped"; }),
              0) << "a removed anchor is not mapped";
    EXPECT_TRUE(driver.session.getCurrentWorldMap().ok()) << "the map's points count as seen";

    // Tracking goes on: restored planes keep growing, new anchors get fresh identifiers.
    driver.session.moveDevice(Vector3(0.0f), glm::radians(120.0f), 0.0f, 3.0);
    driver.step(4.0);
    for (const auto& a : driver.observer.added) {
        EXPECT_EQ(std::count_if(driver.observer.added.begin(), driver.observer.added.end(),
                                [&](const ARAnchorPtr& b) { return b->identifier() == a->identifier(); }),
                  1);
    }
}

TEST_F(RelocalizationTest, StateSequenceIsInitializingRelocalizingNormal) {
    SessionDriver driver{loadTestRoom("living-room")};
    driver.session.setDevicePose(poseOverTable());
    driver.start(withMap(mapped.map), kResetAll);
    driver.step(3.0);
    EXPECT_EQ(driver.observer.states,
              (std::vector<ARTrackingState>{ARTrackingState::limited(ARTrackingStateReason::initializing), kRelocalizing,
                                            ARTrackingState::normal()}));
}

TEST_F(RelocalizationTest, AMapOfAnotherRoomNeverRelocalizes) {
    SessionDriver driver{loadTestRoom("office")};
    driver.session.setDevicePose(poseLookingAt({0.0f, 0.0f, 0.0f}, {0.0f, -1.3f, -2.0f}));
    driver.start(withMap(mapped.map), kResetAll);
    driver.step(5.0);
    EXPECT_EQ(driver.session.trackingState(), kRelocalizing);
    EXPECT_TRUE(driver.session.anchors().empty());
}

TEST_F(RelocalizationTest, SavedFileRelocalizesLikeTheMapItself) {
    const auto file = std::filesystem::temp_directory_path() / "vantiro-ar-relocalization-map";
    ASSERT_FALSE(mapped.map->save(file).has_value());
    WorldMapResult loaded = ARWorldMap::load(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded.ok());

    SessionDriver driver{loadTestRoom("living-room")};
    driver.session.setDevicePose(poseOverTable());
    driver.start(withMap(std::make_shared<const ARWorldMap>(std::move(loaded.map()))), kResetAll);
    driver.step(3.0);
    EXPECT_EQ(driver.session.trackingState(), ARTrackingState::normal());
    EXPECT_EQ(driver.session.worldOrigin(), mapped.map->worldOrigin);
}

}  // namespace
}  // namespace vantiro::testing
