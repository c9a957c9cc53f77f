// The world reset: the point of view and what hangs on it survive, with the
// sound playing on it; everything else leaves the scene and stops.
#include "FakeAudioOutput.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneContentReset.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

// Each test starts with a camera as point of view directly under the root, holding one prop and
// one sound. The members' initializers run before the constructor's body, so the nodes and the
// audio output already exist when it links them.
class SceneContentReset : public ::testing::Test {
protected:
    SceneContentReset() {
        scene.setAudioOutput(output);
        scene.rootNode()->addChildNode(camera);
        scene.setPointOfView(camera);
        camera->addChildNode(heldProp);
        camera->addAudioPlayer(AudioPlayer::make(AudioSource::make("music/radio.mp3")));
    }

    // Collects descendants at any depth, parents before their children, so the expected lists
    // check both what survived and how it is nested.
    std::vector<std::string> namesUnderRoot() const {
        std::vector<std::string> names;
        scene.rootNode()->enumerateChildNodes([&](const std::shared_ptr<Node>& node, bool&) { names.push_back(node->name()); });
        return names;
    }

    static std::shared_ptr<Node> named(std::string name) {
        auto node = Node::make();
        node->setName(std::move(name));
        return node;
    }

    Scene scene;
    std::shared_ptr<testing::FakeAudioOutput> output = std::make_shared<testing::FakeAudioOutput>();
    std::shared_ptr<Node> camera = named("camera");
    std::shared_ptr<Node> heldProp = named("held prop");
};

TEST_F(SceneContentReset, KeepsTheCameraItsChildrenAndItsSoundAndRemovesEverythingElse) {
    auto creature = named("creature");
    creature->addChildNode(named("creature's hat"));
    creature->addAudioPlayer(AudioPlayer::make(AudioSource::make("sounds/purr.mp3")));
    scene.rootNode()->addChildNode(creature);
    scene.rootNode()->addChildNode(named("plane"));
    // This update starts both sounds, the camera's first, which is why the handles below are 1 and
    // 2.
    scene.update(0.0);
    ASSERT_EQ(output->played, (std::vector<std::string>{"music/radio.mp3", "sounds/purr.mp3"}));

    // Counts removed subtrees, not nodes: the creature and the plane make 2, and the hat leaves
    // with the creature uncounted.
    EXPECT_EQ(removeAllContentKeepingPointOfView(scene), 2u);
    scene.update(0.1);

    EXPECT_EQ(namesUnderRoot(), (std::vector<std::string>{"camera", "held prop"}));
    EXPECT_EQ(scene.pointOfView(), camera);
    EXPECT_TRUE(camera->isInScene());
    EXPECT_FALSE(creature->isInScene());
    // The creature's sound (handle 2) stopped; the camera's (handle 1) plays on.
    EXPECT_EQ(output->stopped, (std::vector<AudioHandle>{2}));
    ASSERT_EQ(camera->audioPlayers().size(), 1u);
    EXPECT_TRUE(camera->audioPlayers().front()->playing());
}

TEST_F(SceneContentReset, ACameraDeeperDownKeepsOnlyTheNodesOnItsWayToTheRoot) {
    auto rig = named("rig");
    scene.rootNode()->addChildNode(rig);
    // Adding the camera here moves it out from under the root, taking the held prop along; the
    // list below names it once, beneath the rig.
    rig->addChildNode(camera);
    rig->addChildNode(named("rig's other child"));
    scene.rootNode()->addChildNode(named("statue"));

    // The two are the rig's other child and the statue. The rig stays only because the camera
    // hangs on it.
    EXPECT_EQ(removeAllContentKeepingPointOfView(scene), 2u);
    EXPECT_EQ(namesUnderRoot(), (std::vector<std::string>{"rig", "camera", "held prop"}));
}

TEST_F(SceneContentReset, WithoutAPointOfViewInTheSceneEverythingGoes) {
    scene.rootNode()->addChildNode(named("statue"));
    camera->removeFromParentNode();  // the point of view is no longer in this scene

    // Only the statue counts: the camera took its prop along when it left, and being the scene's
    // point of view does not bring it back.
    EXPECT_EQ(removeAllContentKeepingPointOfView(scene), 1u);
    EXPECT_TRUE(namesUnderRoot().empty());
}

}  // namespace
}  // namespace vantiro
