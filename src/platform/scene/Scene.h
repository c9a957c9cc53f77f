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
#include <optional>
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
    // which is the order they are updated in. A node whose actions are all
    // simple timed ones (moves, turns, scales and fades: most of a large
    // scene's) has them run from here, so stepping it reads this record and
    // the node, with no visit of the node's own list and no runner. The
    // first run sits in the entry itself; further ones (a wandering saucer's
    // drifts overlap) are chained from it, in the order they were run,
    // through a second table. The entry keeps the size of a sole run's, so
    // a brain cycle renewing every node's only move touches no more memory.
    struct SceneRun {
        SimpleActionRun run;
        double startTime = 0.0;
        ActionPtr action;
        ActionKey key = noActionKey;
        int next = -1;  // the node's next run in laterRuns_, -1 for none
    };
    struct ActionEntry {
        std::shared_ptr<Node> node;  // keeps a node that leaves mid-update alive until its entry is dropped
        SceneRun first;              // the node's first run, while its actionInEntry_ says so
    };
    const ActionEntry& actionEntry(const Node& node) const { return actionEntries_[static_cast<std::size_t>(node.actionEntry_)]; }
    ActionEntry& actionEntry(const Node& node) { return actionEntries_[static_cast<std::size_t>(node.actionEntry_)]; }
    // Moves the node's actions into its entry if they are all simple timed ones.
    void inlineActions(Node& node);
    // The node has no actions; `action` is simple and timed and becomes its first run in the entry.
    void runInEntry(Node& node, ActionKey key, ActionPtr action);
    ActionEntry& listedEntry(Node& node);
    // The run of `action` starts at the next step, replacing what `run`
    // held; `action` is left holding the run's previous action.
    static void startRun(SceneRun& run, ActionPtr& action);
    void moveEntry(std::size_t from, std::size_t to);
    // A brain cycle renewing a node's only move under its key: the same as
    // dropping it and running `action`. False (nothing changed) for any other case.
    bool renewSoleRunInEntry(Node& node, ActionKey key, ActionPtr& action);
    // Runs the simple timed `action` after the node's runs in its entry,
    // replacing those under the same key, as the node's own list would.
    void addToEntry(Node& node, ActionKey key, ActionPtr& action);
    void prefetchRenewalsAhead(std::size_t index) const;
    void prefetchStepsAhead(std::size_t index) const;
    // The entry's runs go back to the node's own list, in order (they keep their progress).
    void moveActionsOutOfEntry(Node& node);
    // Drops the node's runs under `key`, or all of them without one.
    void dropActionsInEntry(Node& node, std::optional<ActionKey> key);
    // The first of the node's runs under `key`, as the node's own list would find it.
    ActionPtr actionInEntryForKey(const Node& node, ActionKey key) const;
    // Drops the entry's runs that `ends` picks, visiting them in the order
    // they were run, and closes up the rest in that order; false once none
    // is left.
    template <typename Ends>
    bool keepRunsInEntry(ActionEntry& entry, Ends&& ends);
    int takeLaterRun();
    void releaseLaterRun(int index);
    // Chains the later run at `later` after the entry's last run.
    void appendLaterRun(ActionEntry& entry, int later);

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
    // The runs after each node's first, chained; free slots are chained from
    // freeLaterRun_, so starting a run allocates nothing once the table has grown.
    std::vector<SceneRun> laterRuns_;
    int freeLaterRun_ = -1;
    std::size_t laterRunsInUse_ = 0;
    std::vector<std::shared_ptr<Node>> constraintNodes_;
    std::vector<std::shared_ptr<Node>> audioNodes_;
    // Every node listed here is in this scene: one that leaves empties the
    // list first (its leaves are noted a little early).
    std::vector<Node*> movedSubtrees_;
    bool hitTestedSinceUpdate_ = false;
    bool updating_ = false;
};

}  // namespace vantiro
