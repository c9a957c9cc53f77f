// The session's anchors in the scene: a plane node per detected plane that
// follows its anchor as it grows and leaves with it, visible only in
// developer view; the face anchor recorded for the selfie.
#include "PointerFixture.h"

#include <map>

namespace vantiro::testing {
namespace {

// Runs the controller against a simulated room and compares the session's anchors with the nodes
// the controller keeps for them. A test starts tracking, aims the device at a surface and lets
// time run until planes are found, then checks the scene against the session's current anchors.
// The session is the reference throughout: expected positions and sizes are read from it rather
// than written down as numbers. Rerunning the session is how the tests make anchors disappear.
class AnchorNodesTest : public PointerFixture {
protected:
    std::vector<std::shared_ptr<const ARPlaneAnchor>> planeAnchors() {
        std::vector<std::shared_ptr<const ARPlaneAnchor>> planes;
        for (const auto& anchor : platform->session().anchors()) {
            // The session holds anchors of several kinds in one list; the cast gives null for the
            // others, which are skipped.
            if (auto plane = std::dynamic_pointer_cast<const ARPlaneAnchor>(anchor)) planes.push_back(plane);
        }
        return planes;
    }

    // Every plane anchor has exactly one plane node, placed and sized as the anchor says now.
    void expectPlaneNodesMatchAnchors() {
        const auto planes = planeAnchors();
        // Equal counts here, together with exactly one match per anchor below, rule out both
        // leftover and doubled nodes. A failed ASSERT leaves only this helper, and the calling
        // test goes on.
        ASSERT_EQ(vc->pointer.planesInScene.size(), planes.size());
        for (const auto& plane : planes) {
            SCOPED_TRACE(plane->identifier());
            int matches = 0;
            for (const auto& node : vc->pointer.planesInScene) {
                // The plane node hangs on a parent that carries the anchor's transform. The pair
                // is recognised by position, to within 1e-4, so a node without a parent matches
                // nothing.
                const auto parent = node->parent();
                if (!parent || glm::distance(translationOf(parent->worldTransform()),
                                             translationOf(plane->transform())) > 1e-4f) {
                    continue;
                }
                ++matches;
                EXPECT_TRUE(node->isInScene());
                expectNear(node->position(), {plane->center().x, 0.0f, plane->center().z});
                // A plane geometry stands upright in x and y. The quarter turn about x lays it
                // into the anchor's x-z plane, which is why its height is compared with extent.z.
                expectNear(node->eulerAngles(), {-glm::half_pi<float>(), 0.0f, 0.0f});
                ASSERT_EQ(node->geometry()->kind(), GeometryKind::plane);
                expectNear(node->geometry()->dimensions(), {plane->extent().x, plane->extent().z, 0.0f});
                expectNear(Vector3(*node->geometry()->firstMaterial()->diffuse.color()), {1.0f, 1.0f, 0.0f});
            }
            EXPECT_EQ(matches, 1);
        }
    }

    std::map<std::string, Vector3> extents() {
        std::map<std::string, Vector3> out;
        // Extents are copied by value, so a later snapshot can be compared with this one even
        // though the anchors have changed since.
        for (const auto& plane : planeAnchors()) out[plane->identifier()] = plane->extent();
        return out;
    }
};

TEST_F(AnchorNodesTest, PlaneNodesFollowTheirAnchorsAsTheyAppearGrowAndGo) {
    startTracking();
    look({0.0f, 0.0f, 0.0f}, {0.0f, kFloorY, -1.5f});
    runFor(1.0);
    ASSERT_FALSE(planeAnchors().empty()) << "the floor was found";
    expectPlaneNodesMatchAnchors();
    const auto before = extents();

    // Looking further across the floor shows more of it: the anchors grow.
    for (float z : {-2.0f, -2.6f, -3.2f}) {
        // Each step aims further away and a little to the right, bringing floor into view that the
        // first look did not cover.
        look({0.0f, 0.0f, 0.0f}, {0.8f, kFloorY, z});
        runFor(0.5);
    }
    const auto after = extents();
    bool grew = false;
    for (const auto& [id, extent] : before) {
        // An anchor missing from the second snapshot is passed over; at() would throw for it.
        if (after.count(id) && after.at(id) != extent) grew = true;
    }
    ASSERT_TRUE(grew) << "some plane was updated";
    expectPlaneNodesMatchAnchors();

    // The controller empties its own list on the rerun. This copy keeps the nodes reachable, so
    // the test can check that they left the scene and not just the list.
    std::vector<NodePtr> nodes = vc->pointer.planesInScene;
    vc->rerunSession(ARRunOptions::resetTracking | ARRunOptions::removeExistingAnchors);
    EXPECT_TRUE(vc->pointer.planesInScene.empty());
    for (const auto& node : nodes) EXPECT_FALSE(node->isInScene());
}

TEST_F(AnchorNodesTest, PlaneNodesShowOnlyInDeveloperView) {
    startTracking();
    look({0.0f, 0.0f, 0.0f}, {0.0f, kFloorY, -1.5f});
    runFor(1.0);
    ASSERT_FALSE(vc->pointer.planesInScene.empty());
    // Outside developer view the nodes exist and are tracked but are fully transparent, so
    // switching the view on needs no new detection.
    for (const auto& node : vc->pointer.planesInScene) EXPECT_EQ(node->opacity(), 0.0f);

    // Developer view on: the existing planes show, and so does one found afterwards.
    vc->sceneView->debugOptions = 0x20;
    vc->setPlaneNodesVisible(true);
    const std::size_t seenBefore = vc->pointer.planesInScene.size();
    // Moves the device and turns it to the left, so that a plane is found while the nodes are
    // visible.
    look({0.0f, 0.0f, -1.0f}, {-2.5f, -0.3f, -1.0f});
    runFor(1.0);
    // Without a new plane, the loop below would only check again the nodes that were already
    // there.
    ASSERT_GT(vc->pointer.planesInScene.size(), seenBefore) << "the left wall was found";
    for (const auto& node : vc->pointer.planesInScene) EXPECT_FLOAT_EQ(node->opacity(), 0.13f);

    vc->sceneView->debugOptions = 0;
    vc->setPlaneNodesVisible(false);
    // The list now includes the wall found in the meantime, so hiding must reach late arrivals
    // too.
    for (const auto& node : vc->pointer.planesInScene) EXPECT_EQ(node->opacity(), 0.0f);
}

TEST_F(AnchorNodesTest, TheFaceAnchorIsRecordedWithTheFaceModelOnItsNode) {
    startTracking();
    // Switches the session directly, not through the controller, so the controller has to learn of
    // the face from the anchor that appears.
    platform->session().run(ARFaceTrackingConfiguration{});
    runFrames(2);
    std::string faceId;
    for (const auto& anchor : platform->session().anchors()) {
        if (anchor->kind() == ARAnchorKind::face) faceId = anchor->identifier();
    }
    ASSERT_FALSE(faceId.empty());
    EXPECT_EQ(vc->camera.faceAnchor, faceId);
    ASSERT_TRUE(vc->camera.faceNode);
    EXPECT_TRUE(vc->camera.faceNode->isInScene());
    EXPECT_EQ(vc->camera.faceNode->childNodes().size(), 1u) << "the face model hangs on the face's node";

    // Leaving face tracking takes the face away.
    const NodePtr node = vc->camera.faceNode;
    // No option to remove anchors is passed, yet the face must go. The node was saved beforehand
    // because the controller clears its own pointer.
    vc->rerunSession(ARRunOptions::none);
    EXPECT_FALSE(vc->camera.faceAnchor);
    EXPECT_FALSE(vc->camera.faceNode);
    EXPECT_FALSE(node->isInScene());
}

}  // namespace
}  // namespace vantiro::testing
