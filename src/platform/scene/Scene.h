// A scene: the root of a node tree, the camera it is seen through
// (`pointOfView`), and what runs over it every frame.
//
// update(now), called once per frame with the run loop's time, does in order:
//   1. actions of every node in the scene (in the order they were run),
//   2. the physics world (fixed steps) and node <-> body syncing,
//   3. constraints (billboards) against the point of view,
//   4. audio: start new players, follow moving ones, place the listener,
//   5. the hit-test tree's leaves that moved are refitted, if the tree was
//      queried since the last update.
// Hit tests query a bounding-volume hierarchy that is updated in place:
// moves are refitted at the end of an update (or by the next query), joins
// are inserted just before the next query.
#pragma once

#include "Audio.h"
#include "HitTest.h"
#include "Node.h"
#include "SceneBvh.h"

#include "platform/foundation/Viewport.h"

#include <memory>
#include <vector>

namespace vantiro {

class PhysicsWorld;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::shared_ptr<Node>& rootNode() const { return root_; }

    // The camera node; without one the camera sits at the origin looking along -z.
    const std::shared_ptr<Node>& pointOfView() const { return pointOfView_; }
    void setPointOfView(std::shared_ptr<Node> camera) { pointOfView_ = std::move(camera); }
    Matrix4 cameraTransform() const;

    void update(double now);

    std::vector<HitTestResult> hitTest(Vector2 screenPoint, const Viewport& viewport, const HitTestOptions& options = {});
    std::vector<HitTestResult> hitTest(const Ray& worldRay, const HitTestOptions& options = {});

    // Created on first use.
    PhysicsWorld& physicsWorld();

    void setAudioOutput(std::shared_ptr<SceneAudioOutput> output) { audioOutput_ = std::move(output); }
    const std::shared_ptr<SceneAudioOutput>& audioOutput() const { return audioOutput_; }
    // Plays a one-shot sound at the node; the sound's duration when known. Used by playAudio actions.
    std::optional<double> playOneShot(const Node& node, const AudioSource& source);

    // Number of hit-test tree rebuilds so far (lets tests see that queries reuse the tree).
    std::size_t hitTestTreeRebuilds() const { return bvh_.rebuildCount(); }

private:
    friend class Node;

    // Called by Node as the tree changes.
    void subtreeAttached(Node& top);
    void subtreeDetached(Node& top);
    // The node's geometry or hit-testable flag changed.
    void hitTestEligibilityChanged(Node& node);
    void nodeMoved(int hitTestLeaf) { bvh_.noteMoved(hitTestLeaf); }
    // A node with children moved: the hit-test leaves below it moved too.
    // Nodes are listed once until the hit-test tree next needs its leaves
    // (a hit test, or an update after one), so moving a saucer many times a
    // frame, or in frames nobody hit-tests, never visits what hangs below it.
    void subtreeMoved(Node& node);
    void noteMovedSubtrees();
    void wantsActionUpdates(Node& node);
    void wantsConstraintUpdates(Node& node);
    void wantsAudioUpdates(Node& node);
    void physicsBodyChanged(Node& node, PhysicsBody* previous);
    void audioPlayerRemoved(AudioPlayer& player);

    // One entry per node with actions, in the order the nodes first ran one,
    // which is the order they are updated in. A node whose only action is a
    // simple timed one (a move, a turn, a scale or a fade: most of a large
    // scene's) has that run inline here, so stepping it reads this record and
    // the node, with no visit of the node's own list and no runner.
    struct ActionEntry {
        std::shared_ptr<Node> node;  // keeps a node that leaves mid-update alive until its entry is dropped
        SimpleActionRun run;         // the inline run, while the node's actionInEntry_ says so
        double startTime = 0.0;
        ActionPtr action;
        ActionKey key = noActionKey;
    };
    const ActionEntry& actionEntry(const Node& node) const { return actionEntries_[static_cast<std::size_t>(node.actionEntry_)]; }
    // Moves the node's only action into its entry if it is a simple timed one.
    void inlineSoleAction(Node& node);
    // The node has no actions; `action` is simple and timed and becomes its inline run.
    void runInEntry(Node& node, ActionKey key, ActionPtr action);
    ActionEntry& listedEntry(Node& node);
    // The run of `action` starts at the next step, replacing what the entry
    // held; `action` is left holding the entry's previous action.
    static void startRun(ActionEntry& entry, ActionPtr& action);
    void moveEntry(std::size_t from, std::size_t to);
    // Replaces the entry's run in place when `action` runs under the same key.
    bool renewActionInEntry(Node& node, ActionKey key, ActionPtr& action);
    void prefetchRenewalsAhead(std::size_t index) const;
    // The entry's run goes back to the node's own list (it keeps its progress).
    void moveActionOutOfEntry(Node& node);
    void dropActionInEntry(Node& node);

    template <typename MembershipOf, typename Visit>
    void visitListed(std::vector<std::shared_ptr<Node>>& list, MembershipOf&& membershipOf, Visit&& visit);
    void runActions(double now);
    void applyConstraints();
    void updateAudio(double now);

    std::shared_ptr<Node> root_;
    std::shared_ptr<Node> pointOfView_;
    SceneBvh bvh_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::shared_ptr<SceneAudioOutput> audioOutput_;
    std::vector<ActionEntry> actionEntries_;
    std::vector<std::shared_ptr<Node>> constraintNodes_;
    std::vector<std::shared_ptr<Node>> audioNodes_;
    // Every node listed here is in this scene: one that leaves empties the
    // list first (its leaves are noted a little early).
    std::vector<Node*> movedSubtrees_;
    bool hitTestedSinceUpdate_ = false;
    bool updating_ = false;
};

}  // namespace vantiro
