// Map: lifetime -> membership bookkeeping (called by Node) -> update passes
// (actions, physics, constraints, audio) -> hit testing.
#include "Scene.h"

#include "PhysicsBody.h"
#include "PhysicsWorld.h"
#include "RayIntersect.h"

#include "platform/foundation/Prefetch.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace vantiro {
namespace {

// One counter serves every scene, so a stamp left on a node by another scene's pass cannot match
// the current one. It counts up before returning, so 0 is not handed out.
std::uint64_t nextPass() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Calls fn on a node before its descendants are looked up, with siblings after the first level
// also taken from the end of the list. The stack holds raw pointers, so fn must not add, remove or
// free nodes in the subtree.
template <typename Fn>
void forEachInSubtree(Node& top, Fn&& fn) {
    fn(top);
    // Most nodes join and leave alone (a brush tip, a node made and placed
    // one by one): no stack to allocate for them.
    const auto& children = top.childNodes();
    if (children.empty()) return;
    std::vector<Node*> stack;
    for (const auto& child : children) stack.push_back(child.get());
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        fn(*node);
        for (const auto& child : node->childNodes()) stack.push_back(child.get());
    }
}

}  // namespace

// ---------------------------------------------------------------- lifetime

Scene::Scene() : root_(Node::make()) {
    // The root never passes through subtreeAttached here, so its scene pointer and generation are
    // set by hand.
    root_->scene_ = this;
    ++root_->sceneGeneration_;
}

Scene::~Scene() {
    // Nothing is going to hit-test this tree again.
    for (Node* node : movedSubtrees_) node->movedSubtreeListed_ = false;
    movedSubtrees_.clear();
    if (physics_) {
        forEachInSubtree(*root_, [&](Node& node) {
            if (node.physicsBody()) physics_->removeBody(*node.physicsBody());
        });
    }
    subtreeDetached(*root_);
    // A node outliving the scene must not take a later scene at the same address for this one.
    for (const auto& entry : actionEntries_) {
        if (entry.node && entry.node->actionOwner_ == this) entry.node->actionOwner_ = nullptr;
    }
    physics_.reset();
}

Matrix4 Scene::cameraTransform() const { return pointOfView_ ? pointOfView_->worldTransform() : Matrix4(1.0f); }

PhysicsWorld& Scene::physicsWorld() {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>(*this);
    return *physics_;
}

// ---------------------------------------------------------------- membership

void Scene::subtreeAttached(Node& top) {
    forEachInSubtree(top, [&](Node& node) {
        node.scene_ = this;
        ++node.sceneGeneration_;
        if (node.geometry_ && node.hitTestable_) bvh_.nodeAdded(node);
        if (!node.actions_.empty()) wantsActionUpdates(node);
        if (!node.constraints().empty()) wantsConstraintUpdates(node);
        if (!node.audioPlayers().empty()) wantsAudioUpdates(node);
        if (node.physicsBody()) physicsWorld().addBody(node);
    });
}

void Scene::subtreeDetached(Node& top) {
    forEachInSubtree(top, [&](Node& node) {
        if (node.movedSubtreeListed_) noteMovedSubtrees();
        bvh_.nodeRemoved(node);
        // Its actions wait in the node until it is back; the entry goes at the next update.
        if (node.actionInEntry_ && node.actionOwner_ == this) moveActionsOutOfEntry(node);
        if (physics_ && node.physicsBody()) physics_->removeBody(*node.physicsBody());
        for (auto& player : node.audioPlayers()) audioPlayerRemoved(*player);
        node.scene_ = nullptr;
        ++node.sceneGeneration_;
    });
}

// A bvhLeaf_ below 0 means the node has no leaf in the hierarchy. A node that stays eligible keeps
// its leaf and only has its bounds marked for recomputing.
void Scene::hitTestEligibilityChanged(Node& node) {
    if (!node.geometry_ || !node.hitTestable_) {
        bvh_.nodeRemoved(node);
    } else if (node.bvhLeaf_ < 0) {
        bvh_.nodeAdded(node);
    } else {
        bvh_.noteMoved(node.bvhLeaf_);  // new geometry, new bounds
    }
}

void Scene::subtreeMoved(Node& node) {
    if (node.movedSubtreeListed_) return;
    node.movedSubtreeListed_ = true;
    movedSubtrees_.push_back(&node);
}

void Scene::noteMovedSubtrees() {
    // A node's own leaf was noted when it moved; its descendants' are noted
    // here. A listed descendant is walked with its ancestor and skipped when
    // its own turn comes.
    std::vector<Node*> stack;
    for (Node* top : movedSubtrees_) {
        if (!top->movedSubtreeListed_) continue;
        top->movedSubtreeListed_ = false;
        for (const auto& child : top->childNodes()) stack.push_back(child.get());
        while (!stack.empty()) {
            Node* node = stack.back();
            stack.pop_back();
            if (node->bvhLeaf_ >= 0) bvh_.noteMoved(node->bvhLeaf_);
            node->movedSubtreeListed_ = false;
            for (const auto& child : node->childNodes()) stack.push_back(child.get());
        }
    }
    movedSubtrees_.clear();
}

Scene::ActionEntry& Scene::listedEntry(Node& node) {
    const auto listedAt = static_cast<std::size_t>(node.actionEntry_);
    if (node.actionOwner_ == this && listedAt < actionEntries_.size() && actionEntries_[listedAt].node.get() == &node) {
        return actionEntries_[listedAt];
    }
    node.actionOwner_ = this;
    node.actionEntry_ = static_cast<int>(actionEntries_.size());
    ActionEntry& entry = actionEntries_.emplace_back();
    entry.node = node.shared_from_this();
    return entry;
}

void Scene::wantsActionUpdates(Node& node) {
    listedEntry(node);
    inlineActions(node);
}

void Scene::startRun(SceneRun& run, ActionPtr& action) {
    run.run.start(*action);
    run.startTime = std::numeric_limits<double>::quiet_NaN();
    // A swap moves the pointer and its count one word at a time; a move
    // assignment loads both words at once from the caller's fresh stores,
    // which the processor cannot forward (a stall per renewed move).
    run.action.swap(action);
}

void Scene::runInEntry(Node& node, ActionKey key, ActionPtr action) {
    ActionEntry& entry = listedEntry(node);
    startRun(entry.first, action);
    entry.first.key = key;
    entry.first.next = -1;
    node.actionInEntry_ = true;
}

int Scene::takeLaterRun() {
    if (freeLaterRun_ < 0) {
        laterRuns_.emplace_back();
        ++laterRunsInUse_;
        return static_cast<int>(laterRuns_.size() - 1);
    }
    ++laterRunsInUse_;
    const int index = freeLaterRun_;
    freeLaterRun_ = laterRuns_[static_cast<std::size_t>(index)].next;
    laterRuns_[static_cast<std::size_t>(index)].next = -1;
    return index;
}

void Scene::releaseLaterRun(int index) {
    SceneRun& run = laterRuns_[static_cast<std::size_t>(index)];
    run.action.reset();
    run.next = freeLaterRun_;
    freeLaterRun_ = index;
    --laterRunsInUse_;
}

template <typename Ends>
bool Scene::keepRunsInEntry(ActionEntry& entry, Ends&& ends) {
    // `ends` never starts runs, so the table does not move under the links in hand.
    const bool firstEnds = ends(entry.first);
    int* link = &entry.first.next;
    while (*link >= 0) {
        const int index = *link;
        SceneRun& later = laterRuns_[static_cast<std::size_t>(index)];
        if (!ends(later)) {
            link = &later.next;
            continue;
        }
        *link = later.next;
        releaseLaterRun(index);
    }
    if (!firstEnds) return true;
    const int second = entry.first.next;
    if (second < 0) {
        entry.first.action.reset();
        return false;
    }
    entry.first = std::move(laterRuns_[static_cast<std::size_t>(second)]);
    releaseLaterRun(second);
    return true;
}

void Scene::appendLaterRun(ActionEntry& entry, int later) {
    int* link = &entry.first.next;
    while (*link >= 0) link = &laterRuns_[static_cast<std::size_t>(*link)].next;
    *link = later;
}

void Scene::inlineActions(Node& node) {
    // Not while the node's own list is being stepped: the entry in hand must stay.
    if (node.actionInEntry_ || node.actionIterationDepth_ != 0 || node.actions_.empty()) return;
    const auto simple = [](const Node::RunningAction& r) { return !r.done && !r.runner && r.action->isSimpleTimed(); };
    if (!std::all_of(node.actions_.begin(), node.actions_.end(), simple)) return;
    const auto copyInto = [](SceneRun& run, Node::RunningAction& running) {
        run.run = running.simple;
        run.startTime = running.startTime;
        run.key = running.key;
        run.action = std::move(running.action);
        run.next = -1;
    };
    ActionEntry& entry = actionEntry(node);  // taking later runs leaves the entries where they are
    copyInto(entry.first, node.actions_.front());
    for (std::size_t i = 1; i < node.actions_.size(); ++i) {
        const int later = takeLaterRun();
        copyInto(laterRuns_[static_cast<std::size_t>(later)], node.actions_[i]);
        appendLaterRun(entry, later);
    }
    node.actionInEntry_ = true;
    node.actions_.clear();
}

bool Scene::renewSoleRunInEntry(Node& node, ActionKey key, ActionPtr& action) {
    const auto index = static_cast<std::size_t>(node.actionEntry_);
    ActionEntry& entry = actionEntries_[index];
    if (entry.first.key != key || entry.first.next >= 0) return false;
    prefetchRenewalsAhead(index);
    startRun(entry.first, action);
    return true;
}

void Scene::addToEntry(Node& node, ActionKey key, ActionPtr& action) {
    const auto index = static_cast<std::size_t>(node.actionEntry_);
    if (key != noActionKey) {
        ActionEntry& entry = actionEntries_[index];
        if (!keepRunsInEntry(entry, [key](const SceneRun& run) { return run.key == key; })) {
            startRun(entry.first, action);
            entry.first.key = key;
            return;
        }
    }
    const int later = takeLaterRun();
    SceneRun& run = laterRuns_[static_cast<std::size_t>(later)];
    startRun(run, action);
    run.key = key;
    appendLaterRun(actionEntries_[index], later);
}

void Scene::prefetchRenewalsAhead(std::size_t index) const {
    // A brain cycle renews its nodes' moves in the order they first ran one,
    // which is the entries' order: each renewal waits on the node, its entry
    // and the released action's block, so those of renewals a few entries on
    // are asked for now (the entry further ahead, since the others are found
    // through it). A cycle in another order only loses the few instructions.
    // A few thousand entries and their nodes stay in cache between cycles,
    // and there the requests cost more than they save.
    constexpr std::size_t kEntriesWorthIt = 4096;
    constexpr std::size_t kEntryAhead = 16;
    constexpr std::size_t kNodeAhead = 8;
    if (actionEntries_.size() < kEntriesWorthIt) return;
    if (index + kEntryAhead < actionEntries_.size()) {
        prefetchRange(&actionEntries_[index + kEntryAhead], sizeof(ActionEntry));
    }
    if (index + kNodeAhead < actionEntries_.size()) {
        const ActionEntry& ahead = actionEntries_[index + kNodeAhead];
        if (const Node* node = ahead.node.get()) {
            // The flags, the entry's index and the scene runAction reads.
            prefetch(&node->actionInEntry_);
            prefetch(&node->scene_);
        }
        if (const Action* released = ahead.first.action.get()) prefetch(released);
    }
}

void Scene::moveActionsOutOfEntry(Node& node) {
    keepRunsInEntry(actionEntry(node), [&node](SceneRun& run) {
        Node::RunningAction& running = node.actions_.emplace_back();
        running.action = std::move(run.action);
        running.simple = run.run;
        running.startTime = run.startTime;
        running.key = run.key;
        return true;
    });
    node.actionInEntry_ = false;
}

void Scene::dropActionsInEntry(Node& node, std::optional<ActionKey> key) {
    if (!keepRunsInEntry(actionEntry(node), [key](const SceneRun& run) { return !key || run.key == *key; })) {
        node.actionInEntry_ = false;
    }
}

ActionPtr Scene::actionInEntryForKey(const Node& node, ActionKey key) const {
    for (const SceneRun* run = &actionEntry(node).first;;) {
        if (run->key == key) return run->action;
        if (run->next < 0) return nullptr;
        run = &laterRuns_[static_cast<std::size_t>(run->next)];
    }
}

void Scene::wantsConstraintUpdates(Node& node) {
    auto& membership = node.constraintMembership();
    if (membership.owner == this) return;
    membership.owner = this;
    constraintNodes_.push_back(node.shared_from_this());
}

void Scene::wantsAudioUpdates(Node& node) {
    auto& membership = node.audioMembership();
    if (membership.owner == this) return;
    membership.owner = this;
    audioNodes_.push_back(node.shared_from_this());
}

void Scene::physicsBodyChanged(Node& node, PhysicsBody* previous) {
    if (previous && physics_) physics_->removeBody(*previous);
    if (node.physicsBody()) physicsWorld().addBody(node);
}

// Leaves finished_ as it is, so a player cut off when its node leaves starts its sound again from
// updateAudio once the node is back in a scene with an output.
void Scene::audioPlayerRemoved(AudioPlayer& player) {
    if (player.playing_ && audioOutput_) audioOutput_->stop(player.handle_);
    player.playing_ = false;
}

// ---------------------------------------------------------------- update

// Visits each listed node that is still in this scene once, compacting the
// list in place. `visit` returns false to drop the node from the list. Nodes
// the visits add to the list are kept for the next update. The list's entry
// keeps the node alive during its visit (a visit may remove it from the
// scene); entries are only moved to close gaps, not per visit.
template <typename MembershipOf, typename Visit>
void Scene::visitListed(std::vector<std::shared_ptr<Node>>& list, MembershipOf&& membershipOf, Visit&& visit) {
    Scene* scene = this;
    const std::uint64_t pass = nextPass();
    // Fixed before the loop, so nodes appended by a visit wait for the next update.
    const std::size_t count = list.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the node and not to the list slot, so it stays valid when a visit appends to
        // the list and the vector reallocates.
        Node& node = *list[i];
        Node::Membership& member = membershipOf(node);
        bool keep = false;
        // Duplicates arise when a node moves to another scene and back between updates: the other
        // scene takes the owner mark, so the return adds a second entry here. The pass stamp lets
        // only the first one through.
        if (member.owner != scene || member.pass == pass) {
            // listed elsewhere now, or a duplicate: drop the entry
        } else if (node.scene() != scene) {
            // Clearing the owner lets the node be listed again if it comes back.
            member.owner = nullptr;
        } else {
            member.pass = pass;
            keep = visit(node);
            if (!keep) member.owner = nullptr;
        }
        if (!keep) continue;
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
    }
    // Closes the gap before the entries added during the pass. With 5 entries at the start, 2
    // dropped and 1 added, the entry at index 5 moves to index 3 and the list shrinks to 4.
    for (std::size_t i = count; i < list.size(); ++i) list[kept++] = std::move(list[i]);
    list.resize(kept);
}

void Scene::update(double now) {
    runActions(now);
    if (physics_) physics_->step(now);
    applyConstraints();
    updateAudio(now);
    // The tree refits only when it was queried since the last update (see
    // SceneBvh::refitMovedLeaves); the moved subtrees wait for the same.
    if (hitTestedSinceUpdate_) noteMovedSubtrees();
    hitTestedSinceUpdate_ = false;
    bvh_.refitMovedLeaves();
}

inline void Scene::prefetchStepsAhead(std::size_t index) const {
    // A node with several runs at once (a wandering saucer's overlapping
    // drifts) waits on its later runs, which lie wherever they were made,
    // and on its own lines, rewritten once per run; a saucer has children,
    // so each move also reads the moved-subtree flag near the node's end.
    // Those of the entries some way ahead are asked for now. Entries with a
    // sole run, of nodes made one after another (most large scenes'), come
    // in fast enough on their own: even with nothing asked for them, looking
    // here made such a frame a tenth slower, so runActions comes here only
    // when many nodes have several runs.
    constexpr std::size_t kAhead = 8;
    if (index + kAhead >= actionEntries_.size()) return;
    const ActionEntry& ahead = actionEntries_[index + kAhead];
    if (ahead.first.next >= 0 && ahead.node) {
        // From the translation to the children, which tell whether the move goes on to the scene.
        const auto* from = reinterpret_cast<const char*>(&ahead.node->world_[3]);
        prefetchRange(from, static_cast<std::size_t>(reinterpret_cast<const char*>(&ahead.node->children_ + 1) - from));
        prefetchRange(&laterRuns_[static_cast<std::size_t>(ahead.first.next)], sizeof(SceneRun));
    }
    // Asked for above some entries ago, so in by now.
    const ActionEntry& nearer = actionEntries_[index + kAhead / 2];
    if (nearer.first.next >= 0 && nearer.node && nearer.node->children_) prefetch(&nearer.node->actionIterationDepth_);
}

// Like visitListed, with the node's index kept in step as entries close up.
// Actions may add entries (kept for the next update, and the vector may
// grow, so entries are reached by index after any visit), renew or take out
// inline runs of entries before or after the current one, and take nodes out
// of the scene. An inline step only sets its node's transform or opacity.
void Scene::runActions(double now) {
    ActionContext context{this, now};
    const std::size_t count = actionEntries_.size();
    // A few thousand entries and their nodes stay in cache between updates,
    // and where most nodes have a sole run the requests cost more than they
    // save (see prefetchStepsAhead).
    const bool askAhead = count >= 4096 && laterRunsInUse_ >= count / 4;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (askAhead) prefetchStepsAhead(i);
        bool keep = false;
        {
            ActionEntry& entry = actionEntries_[i];
            Node& node = *entry.node;
            if (node.actionOwner_ != this || node.actionEntry_ != static_cast<int>(i)) {
                // listed by another scene now: the entry is stale
            } else if (node.scene_ != this) {
                node.actionOwner_ = nullptr;
            } else if (node.actionInEntry_) {
                const auto stepEnds = [&node, now](SceneRun& run) {
                    if (std::isnan(run.startTime)) run.startTime = now;
                    return run.run.step(node, now - run.startTime);
                };
                // Most entries hold a sole run, with no chain to walk.
                keep = entry.first.next < 0 ? !stepEnds(entry.first) : keepRunsInEntry(entry, stepEnds);
                if (!keep) {
                    entry.first.action.reset();
                    node.actionInEntry_ = false;
                    node.actionOwner_ = nullptr;
                }
            } else {
                keep = node.advanceActions(context);
                if (!keep && node.actionOwner_ == this && node.actionEntry_ == static_cast<int>(i)) node.actionOwner_ = nullptr;
            }
        }
        if (!keep) {
            actionEntries_[i].node.reset();
            continue;
        }
        if (kept != i) moveEntry(i, kept);
        ++kept;
    }
    for (std::size_t i = count; i < actionEntries_.size(); ++i) {
        const Node& node = *actionEntries_[i].node;
        if (node.actionOwner_ != this || node.actionEntry_ != static_cast<int>(i)) continue;  // gone elsewhere already
        if (kept != i) moveEntry(i, kept);
        ++kept;
    }
    actionEntries_.resize(kept);
}

void Scene::moveEntry(std::size_t from, std::size_t to) {
    actionEntries_[to] = std::move(actionEntries_[from]);
    actionEntries_[to].node->actionEntry_ = static_cast<int>(to);
}

void Scene::applyConstraints() {
    if (constraintNodes_.empty()) return;
    const Matrix4 camera = cameraTransform();
    visitListed(constraintNodes_, [](Node& node) -> Node::Membership& { return node.constraintMembership(); }, [&](Node& node) {
        const auto& constraints = node.constraints();
        // A crowd's hidden nametags keep their billboards: off the list until
        // Node::setHidden(false) puts them back.
        if (node.isHidden() && std::none_of(constraints.begin(), constraints.end(), [](const auto& c) { return c->actsOnHiddenNodes(); })) {
            node.constraintsWaitForShow_ = true;
            return false;
        }
        for (const auto& constraint : constraints) constraint->apply(node, camera);
        return !constraints.empty();
    });
}

// Empty both without an output and when the output does not know the duration. The playback handle
// is not kept, so the sound neither follows the node nor stops when the node leaves.
std::optional<double> Scene::playOneShot(const Node& node, const AudioSource& source) {
    if (!audioOutput_) return std::nullopt;
    return audioOutput_->play(source, node.worldPosition()).duration;
}

void Scene::updateAudio(double now) {
    // Returning before the visit keeps waiting players listed and unstarted until an output is
    // set.
    if (!audioOutput_) return;
    audioOutput_->setListener(cameraTransform());
    visitListed(audioNodes_, [](Node& node) -> Node::Membership& { return node.audioMembership(); }, [&](Node& node) {
        bool active = false;
        for (auto& player : node.audioPlayers()) {
            if (player->finished_ || !player->source_) continue;
            const AudioSource& source = *player->source_;
            if (!player->playing_) {
                const AudioPlayback playback = audioOutput_->play(source, node.worldPosition());
                player->handle_ = playback.handle;
                player->playing_ = true;
                player->endTime_.reset();
                // A sound of 2.5 seconds started at 10 finishes in the first update at or after
                // 12.5. Looping sounds and those of unknown length get no end time, so they stay
                // active and keep the node listed.
                if (!source.loops && playback.duration) player->endTime_ = now + *playback.duration;
            } else if (player->endTime_ && now >= *player->endTime_) {
                player->playing_ = false;
                player->finished_ = true;
                // Skips the active mark, so a node whose last player has just ended leaves the
                // list in this same update.
                continue;
            } else if (source.positional) {
                audioOutput_->setPosition(player->handle_, node.worldPosition());
            }
            active = true;
        }
        return active;
    });
}

// ---------------------------------------------------------------- hit testing

std::vector<HitTestResult> Scene::hitTest(Vector2 screenPoint, const Viewport& viewport, const HitTestOptions& options) {
    return hitTest(viewport.rayThrough(cameraTransform(), screenPoint), options);
}

namespace {

// Walks up to the root, since a hidden or fully transparent ancestor hides everything below it. An
// opacity just above 0 still counts as visible.
bool visibleForHitTest(const Node& node) {
    for (const Node* n = &node; n; n = n->parent().get()) {
        if (n->isHidden() || n->opacity() <= 0.0f) return false;
    }
    return true;
}

// Nearest hit of the ray on the node's own geometry, in the node's space.
struct LocalHit {
    float t = 0.0f;
    Vector3 normal{0.0f};
    // Position of the triangle in the mesh's index list, or -1 for a hit on the bounding box.
    int face = -1;
};

std::optional<LocalHit> intersectNode(const Node& node, const Vector3& origin, const Vector3& direction, bool boundsOnly,
                                      float maxT) {
    const Geometry& geometry = *node.geometry();
    const BoundingBox& bounds = geometry.boundingBox();
    const Vector3 inverse = safeInverse(direction);
    const auto boxT = intersectRayBox(origin, inverse, bounds, maxT);
    if (!boxT) return std::nullopt;
    if (boundsOnly) {
        // The face of the box the ray enters through.
        const Vector3 p = origin + direction * *boxT;
        const Vector3 size = glm::max(bounds.size(), Vector3(1e-6f));
        const Vector3 rel = (p - bounds.center()) / size;
        const int axis = std::abs(rel.x) >= std::abs(rel.y) && std::abs(rel.x) >= std::abs(rel.z) ? 0 : (std::abs(rel.y) >= std::abs(rel.z) ? 1 : 2);
        Vector3 normal(0.0f);
        normal[axis] = rel[axis] >= 0.0f ? 1.0f : -1.0f;
        return LocalHit{*boxT, normal, -1};
    }
    const TriangleMesh& mesh = geometry.triangleMesh();
    const auto hit = geometry.triangleTree().nearest(mesh, origin, direction, maxT);
    if (!hit) return std::nullopt;
    const std::size_t first = 3 * static_cast<std::size_t>(hit->triangle);
    const Vector3& a = mesh.positions[mesh.indices[first]];
    const Vector3& b = mesh.positions[mesh.indices[first + 1]];
    const Vector3& c = mesh.positions[mesh.indices[first + 2]];
    return LocalHit{hit->t, glm::cross(b - a, c - a), static_cast<int>(hit->triangle)};
}

}  // namespace

std::vector<HitTestResult> Scene::hitTest(const Ray& worldRay, const HitTestOptions& options) {
    std::vector<HitTestResult> results;
    const float length = glm::length(worldRay.direction);
    if (!(length > 0.0f)) return results;
    Ray ray = worldRay;
    ray.direction /= length;
    noteMovedSubtrees();
    hitTestedSinceUpdate_ = true;
    bvh_.prepare();
    const auto visit = [&](Node& node, float maxDistance) -> float {
        if ((node.categoryBitMask() & options.categoryBitMask) == 0) return maxDistance;
        if (options.ignoreHidden && !visibleForHitTest(node)) return maxDistance;
        const Matrix4& world = node.worldTransform();
        if (std::abs(glm::determinant(Matrix3(world))) < 1e-18f) return maxDistance;
        const Matrix4 toLocal = glm::inverse(world);
        // Not normalised, so the local distance equals the world distance.
        const Vector3 origin(toLocal * Vector4(ray.origin, 1.0f));
        const Vector3 direction(toLocal * Vector4(ray.direction, 0.0f));
        const float limit = options.firstFoundOnly ? maxDistance : std::numeric_limits<float>::max();
        const auto hit = intersectNode(node, origin, direction, options.boundingBoxOnly, limit);
        if (!hit) return maxDistance;
        HitTestResult result;
        result.node = node.shared_from_this();
        result.localCoordinates = origin + direction * hit->t;
        result.worldCoordinates = ray.origin + ray.direction * hit->t;
        result.distance = hit->t;
        result.faceIndex = hit->face;
        Vector3 normal = glm::transpose(Matrix3(toLocal)) * hit->normal;
        if (glm::dot(normal, ray.direction) > 0.0f) normal = -normal;
        result.worldNormal = glm::length(normal) > 0.0f ? glm::normalize(normal) : Vector3(0.0f);
        results.push_back(std::move(result));
        return options.firstFoundOnly ? -1.0f : maxDistance;
    };
    constexpr float kUnbounded = std::numeric_limits<float>::max();
    if (options.firstFoundOnly) {
        bvh_.traverse(ray, kUnbounded, visit);
    } else {
        bvh_.visitAllMet(ray, [&](Node& node) { visit(node, kUnbounded); });
    }
    std::sort(results.begin(), results.end(), [](const HitTestResult& a, const HitTestResult& b) { return a.distance < b.distance; });
    return results;
}

}  // namespace vantiro
