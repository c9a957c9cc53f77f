/*
 * Checks how audio players attached to a node are started, moved, finished and stopped by the
 * scene. Adding a player just registers it; scene.update starts it on the output, passes on
 * position changes and notices when its time is up. Removing the player or its node stops the
 * sound without waiting for another update. FakeAudioOutput records the calls so that the tests
 * can compare them.
 */
#include "FakeAudioOutput.h"

#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

class NodeAudio : public ::testing::Test {
protected:
    // No output is attached here, so each test chooses when the scene gets one.
    NodeAudio() {
        node->setPosition(Vector3(1, 0, -2));
        scene.rootNode()->addChildNode(node);
    }

    Scene scene;
    std::shared_ptr<Node> node = Node::make();
    std::shared_ptr<testing::FakeAudioOutput> output = std::make_shared<testing::FakeAudioOutput>();
};

TEST_F(NodeAudio, NothingPlaysOrBreaksWithoutAnOutput) {
    auto player = AudioPlayer::make(AudioSource::make("VRFloor.mp3"));
    node->addAudioPlayer(player);
    scene.update(0.0);
    EXPECT_FALSE(player->playing());
    // Attaching an output later starts it.
    scene.setAudioOutput(output);
    scene.update(1.0);
    EXPECT_TRUE(player->playing());
    EXPECT_EQ(output->played, (std::vector<std::string>{"VRFloor.mp3"}));
}

TEST_F(NodeAudio, PositionalPlayersFollowTheirNodeAndStopWhenItLeaves) {
    scene.setAudioOutput(output);
    auto source = AudioSource::make("hum.mp3");
    source->loops = true;
    auto player = AudioPlayer::make(source);
    node->addAudioPlayer(player);
    scene.update(0.0);
    ASSERT_EQ(output->playedAt.size(), 1u);
    EXPECT_EQ(output->playedAt[0], Vector3(1, 0, -2));
    node->setPosition(Vector3(4, 0, 0));
    scene.update(0.1);
    ASSERT_FALSE(output->positions.empty());
    EXPECT_EQ(output->positions.back(), Vector3(4, 0, 0));
    EXPECT_GT(output->listenerUpdates, 0);

    node->removeFromParentNode();
    // The fake numbers its sounds from 1, so this is the handle of the sound started above. No
    // update runs between the removal and this check.
    EXPECT_EQ(output->stopped, (std::vector<AudioHandle>{1}));
    EXPECT_FALSE(player->playing());
}

TEST_F(NodeAudio, NonLoopingSoundsOfKnownLengthFinish) {
    scene.setAudioOutput(output);
    // The end is counted from the update that started the sound: 10.0 + 1.5 = 11.5. At 11.0 it
    // must still play.
    output->duration = 1.5;
    auto player = AudioPlayer::make(AudioSource::make("chime.mp3"));
    node->addAudioPlayer(player);
    scene.update(10.0);
    EXPECT_TRUE(player->playing());
    scene.update(11.0);
    EXPECT_TRUE(player->playing());
    scene.update(11.5);
    EXPECT_FALSE(player->playing());
    EXPECT_TRUE(player->finished());
    scene.update(12.0);
    EXPECT_EQ(output->played.size(), 1u);  // not restarted
}

TEST_F(NodeAudio, RemovingAPlayerStopsIt) {
    scene.setAudioOutput(output);
    auto player = AudioPlayer::make(AudioSource::make("a.mp3"));
    node->addAudioPlayer(player);
    scene.update(0.0);
    node->removeAudioPlayer(player);
    EXPECT_EQ(output->stopped.size(), 1u);
    EXPECT_TRUE(node->audioPlayers().empty());
}

}  // namespace
}  // namespace vantiro
