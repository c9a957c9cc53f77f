// The platform as one object: one frame runs the session, moves the camera,
// runs the scene, then the will-render callback, then the main queue.
#include "platform/Platform.h"

#include "foundation/TempFolder.h"
#include "platform/scene/Action.h"
#include "platform/services/RecordingAudioEngine.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

// Platform::create gives either a message or a platform. A message becomes a test failure and a
// null result, so callers assert the pointer before using it. ADD_FAILURE is used because the
// fatal assertions can't return from a function that has a return value.
std::unique_ptr<Platform> makePlatform(const std::filesystem::path& dataDirectory, std::string room = "living-room") {
    PlatformOptions options;
    options.dataDirectory = dataDirectory;
    options.roomName = std::move(room);
    auto created = Platform::create(std::move(options),
                                    [](const DataPaths&, const ContentLocator&) { return makeRecordingServices(); });
    if (auto* error = std::get_if<std::string>(&created)) {
        ADD_FAILURE() << *error;
        return nullptr;
    }
    // std::get yields a reference into the variant, and a unique_ptr can't be copied, so it has to
    // be moved out.
    return std::move(std::get<std::unique_ptr<Platform>>(created));
}

ARWorldTrackingConfiguration planesEverywhere() {
    ARWorldTrackingConfiguration configuration;
    configuration.planeDetection = ARPlaneDetection::horizontal | ARPlaneDetection::vertical;
    return configuration;
}

TEST(Platform, AFrameRunsSessionCameraSceneThenRenderCallbackThenMainQueue) {
    testing::TempFolder folder;
    auto platform = makePlatform(folder.path());
    ASSERT_TRUE(platform);
    platform->session().run(planesEverywhere());

    auto node = Node::make();
    platform->scene().rootNode()->addChildNode(node);
    // Moves the node by 1 along x over one second, so the x seen in the callback tells how far the
    // scene had run by then.
    node->runAction(Action::moveBy(Vector3(1, 0, 0), 1.0));

    // The callback and the lambda it queues hold this list by reference, so no frame may run once
    // it has gone out of scope.
    std::vector<std::string> order;
    platform->setWillRenderCallback([&](double) {
        // Hundredths rounded to a whole number, so an x of 0.983 reads as 98 and float noise can't
        // change the text.
        order.push_back("render sees x=" + std::to_string(static_cast<int>(std::lround(node->position().x * 100))));
        platform->runLoop().dispatchAsync([&] { order.push_back("main queue"); });
    });
    platform->simulation().setDevicePose(glm::translate(Matrix4(1.0f), Vector3(0.5f, 0.0f, 0.0f)));

    platform->runLoop().runFrames(60);
    // Guards the index below, which looks two entries back. Both entries must come from the last
    // frame: had the main queue waited a frame, the list would end with a render entry instead.
    ASSERT_GE(order.size(), 2u);
    // The queued tick runs in the frame it was queued in, after the render callback.
    EXPECT_EQ(order[order.size() - 2], "render sees x=98");
    EXPECT_EQ(order.back(), "main queue");
    // The camera took its place from the simulated device pose, which was shifted by 0.5 along x.
    EXPECT_NEAR(platform->cameraNode()->worldPosition().x, 0.5f, 1e-4f);

    // World tracking begins as limited while it initializes, so the state is checked only after
    // these further frames, 90 in all.
    platform->runLoop().runFrames(30);
    EXPECT_EQ(platform->session().trackingState(), ARTrackingState::normal());
}

TEST(Platform, PlanesFoundWhileLookingAtTheFloorAppearAsAnchors) {
    testing::TempFolder folder;
    auto platform = makePlatform(folder.path());
    ASSERT_TRUE(platform);
    platform->session().run(planesEverywhere());
    // Look down at the floor in front of the coffee table.
    platform->simulation().setDevicePose(glm::rotate(Matrix4(1.0f), glm::radians(-50.0f), Vector3(1, 0, 0)));
    // The pose stays still for 150 frames, because planes are found over time and not in the first
    // frame.
    platform->runLoop().runFrames(150);
    EXPECT_FALSE(platform->session().anchors().empty());
}

TEST(Platform, RefusesAnUnknownRoomAndAnUnsafeOne) {
    testing::TempFolder folder;
    // The first name is well formed but has no room. The second ends in a room that does exist, so
    // it must be refused for its form.
    for (const char* room : {"no-such-room", "../rooms/living-room"}) {
        PlatformOptions options;
        options.dataDirectory = folder.path();
        options.roomName = room;
        auto created = Platform::create(std::move(options),
                                        [](const DataPaths&, const ContentLocator&) { return makeRecordingServices(); });
        // Asserted because std::get on the other alternative would throw. The message must then
        // quote the room, so a user can tell which name was refused.
        ASSERT_TRUE(std::holds_alternative<std::string>(created)) << room;
        EXPECT_NE(std::get<std::string>(created).find(room), std::string::npos);
    }
}

TEST(Platform, NodeAudioPlaysThroughTheDeviceAudioEngine) {
    testing::TempFolder folder;
    auto platform = makePlatform(folder.path());
    ASSERT_TRUE(platform);
    auto& engine = dynamic_cast<RecordingAudioEngine&>(*platform->services().audio);
    engine.setDuration("sounds/hum.mp3", 2.0);

    auto node = Node::make();
    node->setPosition(Vector3(0, 0, -2));
    // The player is attached before the node joins the scene, and a single frame must then be
    // enough to start it.
    node->addAudioPlayer(AudioPlayer::make(AudioSource::make("sounds/hum.mp3")));
    platform->scene().rootNode()->addChildNode(node);
    platform->runLoop().runFrame();

    ASSERT_EQ(engine.played().size(), 1u);
    EXPECT_EQ(engine.played()[0].logicalName, "sounds/hum.mp3");
    // A node's sound carries a position, here the node's own z of -2.
    ASSERT_TRUE(engine.played()[0].position.has_value());
    EXPECT_FLOAT_EQ(engine.played()[0].position->z, -2.0f);
}

TEST(Platform, SettingsWrittenBeforeAReloadAreReadBack) {
    testing::TempFolder folder;
    auto platform = makePlatform(folder.path());
    ASSERT_TRUE(platform);
    platform->defaults().setBool("leftyMode", true);
    ASSERT_TRUE(platform->defaults().synchronize());
    // Set after synchronize, so this value was never saved. The reload must drop it and keep
    // leftyMode, which shows that settings are read back from storage and not from memory.
    platform->defaults().setBool("unsaved", true);
    platform->reloadDefaults();
    EXPECT_TRUE(platform->defaults().boolForKey("leftyMode"));
    EXPECT_FALSE(platform->defaults().boolForKey("unsaved"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "pictures"));
}

}  // namespace
}  // namespace vantiro
