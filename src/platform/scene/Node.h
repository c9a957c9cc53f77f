// A node of the scene graph: a transform in its parent's space, optional
// geometry, and what hangs off it (children, actions, constraints, physics
// body, audio players). Nodes are always held by std::shared_ptr; a node owns
// its children and knows its parent by a plain pointer that the parent
// clears when it goes.
//
// Transforms: local = T(position) * R(orientation) * S(scale) * inverse(pivot).
// World matrices are cached (the local matrix is composed when one is
// computed) and go stale lazily: changing a node marks only that node, and
// each node remembers which version of its parent's world matrix its own was
// computed from, so a read finds out by comparing up the parent chain. A
// moved saucer then costs the same whatever hangs below it; reading many
// world transforms per frame costs one multiply per changed node.
//
// Not thread-safe: the scene graph belongs to the main thread.
#pragma once

#include "Action.h"
#include "ActionKeys.h"
#include "Audio.h"
#include "BoundingBox.h"
#include "Constraint.h"
#include "Geometry.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

class PhysicsBody;
class Scene;

class Node : public std::enable_shared_from_this<Node> {
public:
    Node();
    explicit Node(std::shared_ptr<Geometry> geometry);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> make(std::shared_ptr<Geometry> geometry = nullptr) {
        return std::make_shared<Node>(std::move(geometry));
    }

    // --- identity and appearance
    const std::string& name() const;
    void setName(std::string name);
    // The scene file this tree was cloned from (empty for a tree built in
    // code): what lets an archive name a loaded model instead of copying it.
    const std::string& sourceScene() const;
    void setSourceScene(std::string logicalName);
    float opacity() const { return opacity_; }
    void setOpacity(float opacity) { opacity_ = opacity; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) {
        hidden_ = hidden;
        if (!hidden && constraintsWaitForShow_) listConstraintsAgain();
    }
    int renderingOrder() const;
    void setRenderingOrder(int order);
    std::uint32_t categoryBitMask() const;
    void setCategoryBitMask(std::uint32_t mask);
    // Whether scene hit tests can find this node's own geometry (its children
    // decide for themselves). Off keeps the node out of the hit-test tree
    // altogether, so a node that follows the pointer every frame, like a
    // placement preview, neither blocks the hits under it nor costs refits.
    bool isHitTestable() const { return hitTestable_; }
    void setHitTestable(bool hitTestable);

    // --- transform in the parent's space
    Vector3 position() const { return position_; }
    void setPosition(const Vector3& position);
    // Pitch, yaw, roll (radians), composed R = Ry * Rx * Rz.
    Vector3 eulerAngles() const {
        if (eulerStale_) refreshEuler();
        return euler_;
    }
    void setEulerAngles(const Vector3& euler);
    Quaternion orientation() const { return orientation_; }
    void setOrientation(const Quaternion& orientation);
    Vector3 scale() const { return scale_; }
    void setScale(const Vector3& scale);
    const Matrix4& pivot() const;
    void setPivot(const Matrix4& pivot);
    // The matrix from this node's space to its parent's.
    const Matrix4& transform() const;
    // Decomposed into position, orientation and scale (shear is dropped); the pivot stays.
    void setTransform(const Matrix4& transform);

    // --- transform in world (root) space
    const Matrix4& worldTransform() const { return worldIsCurrent() ? world_ : refreshWorld(); }
    // Whether worldTransform() would hand out its cached matrix as it is.
    // Reading it then changes nothing, which threads that leave the graph
    // alone meanwhile may do at once.
    bool worldTransformIsCached() const { return worldIsCurrent(); }
    void setWorldTransform(const Matrix4& transform);
    // Where the node's position lies in world space.
    Vector3 worldPosition() const;
    void setWorldPosition(const Vector3& position);
    // The orientations up the parent chain combined (scale and pivot are not part of it).
    Quaternion worldOrientation() const;
    void setWorldOrientation(const Quaternion& orientation);
    // Turns the node so its local -z points at `worldTarget`, with world y as up.
    void lookAt(const Vector3& worldTarget);

    // --- hierarchy
    std::shared_ptr<Node> parent() const { return parentRaw_ ? parentRaw_->weak_from_this().lock() : nullptr; }
    const std::vector<std::shared_ptr<Node>>& childNodes() const {
        if (!children_) return noChildren_;
        compactChildren();
        return children_->nodes;
    }
    // Moves `child` here from wherever it was. Refuses this node itself or an ancestor.
    void addChildNode(const std::shared_ptr<Node>& child);
    void insertChildNode(const std::shared_ptr<Node>& child, std::size_t index);
    void removeFromParentNode();
    // First node with the name: among the children, or, recursively, depth-first.
    std::shared_ptr<Node> childNodeWithName(std::string_view name, bool recursively) const;
    // Every descendant depth-first (parents before children); set `stop` to end early.
    void enumerateChildNodes(const std::function<void(const std::shared_ptr<Node>&, bool& stop)>& visit) const;
    // Deep copy of this subtree. Geometry, materials and constraints are shared
    // with the original; physics bodies are copied; actions and audio players are not.
    std::shared_ptr<Node> clone() const;

    // --- content
    const std::shared_ptr<Geometry>& geometry() const { return geometry_; }
    void setGeometry(std::shared_ptr<Geometry> geometry);
    const std::vector<std::shared_ptr<Constraint>>& constraints() const;
    void setConstraints(std::vector<std::shared_ptr<Constraint>> constraints);
    const std::shared_ptr<PhysicsBody>& physicsBody() const;
    void setPhysicsBody(std::shared_ptr<PhysicsBody> body);
    const std::vector<std::shared_ptr<AudioPlayer>>& audioPlayers() const;
    void addAudioPlayer(std::shared_ptr<AudioPlayer> player);
    void removeAudioPlayer(const std::shared_ptr<AudioPlayer>& player);
    void removeAllAudioPlayers();

    // --- bounds, in this node's own space
    // Of this node's geometry only (empty without geometry).
    BoundingBox geometryBoundingBox() const;
    // Of the geometry and every descendant's geometry.
    BoundingBox boundingBox() const;

    // --- actions
    // Runs from the next scene update. A non-empty key replaces the action
    // running under the same key.
    void runAction(ActionPtr action, std::string key = "");
    void removeActionForKey(std::string_view key);
    void removeAllActions();
    bool hasActions() const;
    ActionPtr actionForKey(std::string_view key) const;

    // --- membership
    bool isInScene() const { return scene_ != nullptr; }
    Scene* scene() const { return scene_; }
    // Changes every time the node joins or leaves a scene: a record that kept
    // (node, generation) can tell that the node it saw has since left.
    std::uint64_t sceneGeneration() const { return sceneGeneration_; }

private:
    friend class Scene;
    friend class SceneBvh;
    friend class PhysicsWorld;

    // Simple timed actions keep their progress inline (`simple`) and have no
    // runner, so starting one allocates nothing once the list has room.
    struct RunningAction {
        ActionPtr action;
        std::unique_ptr<ActionRunner> runner;  // composite and instant actions only
        SimpleActionRun simple;  // simple timed actions only
        double startTime = std::numeric_limits<double>::quiet_NaN();
        ActionKey key = noActionKey;
        bool done = false;  // finished or removed; erased once no update is iterating
    };

    // What most nodes never have (a name, a pivot, a rendering order or
    // category mask other than the default, constraints, audio players, a
    // physics body), kept out of line so a plain node stays small; made on first use.
    struct Extras;
    Extras& extras();
    // A node's children and the slots removals left among them. Most nodes
    // are leaves and never make one; a node that once had children keeps it,
    // empty or not, until it goes.
    struct ChildList {
        std::vector<std::shared_ptr<Node>> nodes;
        std::uint32_t emptySlots = 0;
    };
    static const std::vector<std::shared_ptr<Node>> noChildren_;
    ChildList& childList();

    void markActionsDone(std::optional<ActionKey> key);
    // A hidden node whose constraints leave hidden nodes alone is taken off
    // the scene's per-frame list; it goes back on when shown, so that the
    // update before the frame that shows it turns it.
    void listConstraintsAgain();

    // Two kinds of own change: a new position moves the world matrix's
    // translation only (its other columns stay valid, so recomputing it is a
    // matrix-vector product), anything else replaces the whole matrix.
    // Descendants are not told: they see the parent's version change.
    void markTranslationStale();
    void markBasisStale();
    // Tells the hit-test tree (this node's leaf now, the descendants' through
    // the scene) that this world matrix changed.
    void worldMoved();
    bool worldIsFresh() const { return !translationStale_ && !basisStale_; }
    // Whether world_ is up to date: this node and every ancestor unchanged
    // since, each computed from its parent's present version. Inline, as most
    // reads find a root-level node or a short clean chain.
    bool worldIsCurrent() const {
        for (const Node* node = this;; node = node->parentRaw_) {
            if (!node->worldIsFresh()) return false;
            const Node* parent = node->parentRaw_;
            if (!parent) return true;
            if (node->parentWorldVersion_ != parent->worldVersion_) return false;
        }
    }
    const Matrix4& refreshWorld() const;
    void attachChild(const std::shared_ptr<Node>& child, std::size_t index);
    // Runs this node's actions up to `now`; false once it has none left.
    bool advanceActions(ActionContext& context);
    void eraseDoneActions();
    void compactChildren() const;
    void cloneInto(Node& copy) const;

    // Which scene's per-frame list holds this node, and the last update pass
    // that visited it (so a node listed twice is still visited once).
    struct Membership {
        Scene* owner = nullptr;
        std::uint64_t pass = 0;
    };

    Membership& constraintMembership();
    Membership& audioMembership();

    Matrix4 composeLocal() const;
    void refreshEuler() const;

    // Hot members first, in the order a frame touches them: a move rewrites
    // the world matrix's translation (its last column, so that column comes
    // right before the position, the flags, the parent and the versions a
    // read compares), then tells the hit-test leaf, the action entry's scene
    // and the children. A read of a current world matrix needs 48 bytes, a
    // move 96 (one or two cache lines each); what most nodes never touch
    // comes after, and what few nodes have is in extras_.
    mutable Matrix4 world_{1.0f};
    Vector3 position_{0.0f};
    mutable bool translationStale_ = false;  // the position changed since world_ was computed
    mutable bool basisStale_ = false;  // the orientation, scale, pivot or parent changed since
    bool pivotIsIdentity_ = true;
    bool actionInEntry_ = false;  // see actionEntry_
    Node* parentRaw_ = nullptr;  // the parent while attached; cleared by the parent's destructor
    // Bumped whenever world_ is recomputed; parentWorldVersion_ is the
    // parent's version world_ was computed from. 32 bits: a child would have
    // to miss 2^32 of its parent's recomputations to be fooled.
    mutable std::uint32_t worldVersion_ = 0;
    mutable std::uint32_t parentWorldVersion_ = 0;
    int bvhLeaf_ = -1;  // index in the scene's hit-test tree, -1 when not in it
    // The entry of the scene's action list that runs this node's actions
    // (the scene it belongs to, and its index there). A node whose only
    // action is a simple timed one keeps that run in the entry itself,
    // actionInEntry_, and then actions_ is empty.
    int actionEntry_ = -1;
    Scene* actionOwner_ = nullptr;
    Scene* scene_ = nullptr;
    // Removal leaves an empty slot (found through indexInParent_, so removing
    // one of many children is O(1)); slots are compacted on the next read or
    // insertion before the end.
    mutable std::unique_ptr<ChildList> children_;
    std::shared_ptr<Geometry> geometry_;  // refitting the hit-test tree reads it with world_

    Vector3 scale_{1.0f};
    Quaternion orientation_{1.0f, 0.0f, 0.0f, 0.0f};
    float opacity_ = 1.0f;
    std::vector<RunningAction> actions_;
    // Worked out from the orientation only when asked for: a billboard turns
    // its node every frame and nobody reads the angles.
    mutable Vector3 euler_{0.0f};
    std::uint32_t indexInParent_ = 0;
    // 32 bits keep the node and its shared_ptr control block within a
    // 272-byte heap block; one node would have to join and leave scenes 2^32
    // times to repeat a generation.
    std::uint32_t sceneGeneration_ = 0;
    std::uint16_t actionIterationDepth_ = 0;
    // One byte for the four, for the same reason.
    mutable bool eulerStale_ : 1 = false;
    bool hidden_ : 1 = false;
    bool hitTestable_ : 1 = true;
    bool movedSubtreeListed_ : 1 = false;  // in the scene's list of moved subtrees (see Scene::subtreeMoved)
    // Taken off the scene's constraint list while hidden (see setHidden), so
    // that showing a node that never left it reads nothing more.
    bool constraintsWaitForShow_ : 1 = false;
    mutable std::unique_ptr<Extras> extras_;  // mutable: transform() keeps the matrix it returns there
};

}  // namespace vantiro
