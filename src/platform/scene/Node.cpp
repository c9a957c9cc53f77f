// Map: construction -> local transform -> world transform -> hierarchy ->
// search and cloning -> content setters -> bounds -> actions.
#include "Node.h"

#include "PhysicsBody.h"
#include "Scene.h"

#include "platform/foundation/PlatformLog.h"

#include <algorithm>
#include <cmath>

namespace vantiro {
namespace {

Quaternion quaternionFromEuler(const Vector3& euler) {
    // R = Ry(yaw) * Rx(pitch) * Rz(roll)
    return glm::angleAxis(euler.y, Vector3(0, 1, 0)) * glm::angleAxis(euler.x, Vector3(1, 0, 0)) *
           glm::angleAxis(euler.z, Vector3(0, 0, 1));
}

Vector3 eulerFromRotation(const Matrix3& r) {
    // Entries of Ry*Rx*Rz (r[column][row]): r[2][1] = -sin(pitch),
    // (r[0][1], r[1][1]) = cos(pitch) * (sin, cos)(roll), (r[2][0], r[2][2]) = cos(pitch) * (sin, cos)(yaw).
    const float sinPitch = std::clamp(-r[2][1], -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    if (std::abs(sinPitch) < 0.99999f) {
        return {pitch, std::atan2(r[2][0], r[2][2]), std::atan2(r[0][1], r[1][1])};
    }
    // Looking straight up or down: roll folds into yaw.
    return {pitch, std::atan2(-r[0][2], r[0][0]), 0.0f};
}

}  // namespace

struct Node::Extras {
    Matrix4 pivot{1.0f};
    int renderingOrder = 0;
    std::uint32_t categoryBitMask = 1;
    std::string name;
    std::string sourceScene;
    std::vector<std::shared_ptr<Constraint>> constraints;
    std::vector<std::shared_ptr<AudioPlayer>> audioPlayers;
    std::shared_ptr<PhysicsBody> physicsBody;
    // The matrix transform() returned last. Few callers ask for a node's local
    // matrix (world matrices are composed without it), so a node does not
    // carry one.
    Matrix4 local{1.0f};
    // Only nodes with constraints or audio players are listed for them, and
    // those have extras anyway.
    Membership constraintMembership;
    Membership audioMembership;
};

namespace {

const std::string noName;
const Matrix4 identityPivot{1.0f};
const std::vector<std::shared_ptr<Constraint>> noConstraints;
const std::vector<std::shared_ptr<AudioPlayer>> noAudioPlayers;
const std::shared_ptr<PhysicsBody> noPhysicsBody;

}  // namespace

const std::vector<std::shared_ptr<Node>> Node::noChildren_;

Node::Node() = default;

Node::Node(std::shared_ptr<Geometry> geometry) : geometry_(std::move(geometry)) {}

Node::~Node() {
    if (children_) {
        for (auto& child : children_->nodes) {
            if (!child) continue;
            child->parentRaw_ = nullptr;
            child->markBasisStale();
        }
    }
    const auto& body = physicsBody();
    if (body && body->node_ == this) body->node_ = nullptr;
}

Node::ChildList& Node::childList() {
    if (!children_) children_ = std::make_unique<ChildList>();
    return *children_;
}

Node::Extras& Node::extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

Node::Membership& Node::constraintMembership() { return extras().constraintMembership; }

Node::Membership& Node::audioMembership() { return extras().audioMembership; }

const std::string& Node::name() const { return extras_ ? extras_->name : noName; }

void Node::setName(std::string name) {
    if (name.empty() && !extras_) return;
    extras().name = std::move(name);
}

const std::string& Node::sourceScene() const { return extras_ ? extras_->sourceScene : noName; }

void Node::setSourceScene(std::string logicalName) {
    if (logicalName.empty() && !extras_) return;
    extras().sourceScene = std::move(logicalName);
}

// A node keeps the defaults without extras: setting one needs none.
int Node::renderingOrder() const { return extras_ ? extras_->renderingOrder : 0; }

void Node::setRenderingOrder(int order) {
    if (order == 0 && !extras_) return;
    extras().renderingOrder = order;
}

std::uint32_t Node::categoryBitMask() const { return extras_ ? extras_->categoryBitMask : 1; }

void Node::setCategoryBitMask(std::uint32_t mask) {
    if (mask == 1 && !extras_) return;
    extras().categoryBitMask = mask;
}

const Matrix4& Node::pivot() const { return extras_ ? extras_->pivot : identityPivot; }

const std::vector<std::shared_ptr<Constraint>>& Node::constraints() const { return extras_ ? extras_->constraints : noConstraints; }

const std::shared_ptr<PhysicsBody>& Node::physicsBody() const { return extras_ ? extras_->physicsBody : noPhysicsBody; }

const std::vector<std::shared_ptr<AudioPlayer>>& Node::audioPlayers() const {
    return extras_ ? extras_->audioPlayers : noAudioPlayers;
}

// ---------------------------------------------------------------- local transform

void Node::markTranslationStale() {
    const bool wasFresh = worldIsFresh();
    translationStale_ = true;
    if (wasFresh) worldMoved();  // a stale node was reported when it went stale
}

void Node::markBasisStale() {
    const bool wasFresh = worldIsFresh();
    basisStale_ = true;
    if (wasFresh) worldMoved();
}

void Node::worldMoved() {
    if (!scene_) return;
    if (bvhLeaf_ >= 0) scene_->nodeMoved(bvhLeaf_);
    // A list emptied by removals still lists the node: walking it costs
    // less than a look into the list on every move of a parent.
    if (children_) scene_->subtreeMoved(*this);
}

void Node::setPosition(const Vector3& position) {
    position_ = position;
    // With the rest of the chain current the new translation is one product
    // away, and the node is in cache now; a frame that moves every node and
    // then reads every world matrix would otherwise fetch each node again to
    // compute it.
    if (worldIsFresh() && pivotIsIdentity_) {
        const Node* parent = parentRaw_;
        if (!parent) {
            world_[3] = Vector4(position_, 1.0f);
        } else if (parentWorldVersion_ == parent->worldVersion_ && parent->worldIsCurrent()) {
            world_[3] = parent->world_ * Vector4(position_, 1.0f);
        } else {
            markTranslationStale();
            return;
        }
        ++worldVersion_;
        worldMoved();
        return;
    }
    markTranslationStale();
}

void Node::listConstraintsAgain() {
    constraintsWaitForShow_ = false;
    if (scene_ && !constraints().empty()) scene_->wantsConstraintUpdates(*this);
}

void Node::setEulerAngles(const Vector3& euler) {
    euler_ = euler;
    eulerStale_ = false;
    orientation_ = quaternionFromEuler(euler);
    markBasisStale();
}

void Node::setOrientation(const Quaternion& orientation) {
    const float length = glm::length(orientation);
    const Quaternion normalized = length > 0.0f ? orientation / length : Quaternion(1, 0, 0, 0);
    eulerStale_ = true;  // the angles become the orientation's own, even when it stays the same
    // A billboard sets its node's orientation every frame; while neither the
    // camera nor the parent turns it is the same, and the world matrices stay.
    if (normalized == orientation_) return;
    orientation_ = normalized;
    markBasisStale();
}

void Node::setScale(const Vector3& scale) {
    scale_ = scale;
    markBasisStale();
}

void Node::setPivot(const Matrix4& pivot) {
    const bool identity = pivot == Matrix4(1.0f);
    if (identity && !extras_) return;
    extras().pivot = pivot;
    pivotIsIdentity_ = identity;
    markBasisStale();
}

void Node::refreshEuler() const {
    euler_ = eulerFromRotation(glm::mat3_cast(orientation_));
    eulerStale_ = false;
}

Matrix4 Node::composeLocal() const {
    // Most nodes are never turned; skip the quaternion's expansion for them.
    const Matrix3 rotation = orientation_ == Quaternion(1.0f, 0.0f, 0.0f, 0.0f) ? Matrix3(1.0f) : glm::mat3_cast(orientation_);
    const Matrix4 local(Vector4(rotation[0] * scale_.x, 0.0f), Vector4(rotation[1] * scale_.y, 0.0f),
                        Vector4(rotation[2] * scale_.z, 0.0f), Vector4(position_, 1.0f));
    return pivotIsIdentity_ ? local : local * glm::inverse(extras_->pivot);
}

const Matrix4& Node::transform() const {
    if (!extras_) extras_ = std::make_unique<Extras>();
    extras_->local = composeLocal();
    return extras_->local;
}

void Node::setTransform(const Matrix4& transform) {
    const Matrix4 withoutPivot = pivotIsIdentity_ ? transform : transform * extras_->pivot;
    Vector3 scale(glm::length(Vector3(withoutPivot[0])), glm::length(Vector3(withoutPivot[1])),
                  glm::length(Vector3(withoutPivot[2])));
    if (glm::determinant(Matrix3(withoutPivot)) < 0.0f) scale.x = -scale.x;
    Matrix3 rotation(1.0f);
    for (int i = 0; i < 3; ++i) {
        if (scale[i] != 0.0f) rotation[i] = Vector3(withoutPivot[i]) / scale[i];
    }
    position_ = Vector3(withoutPivot[3]);
    scale_ = scale;
    orientation_ = glm::normalize(glm::quat_cast(rotation));
    euler_ = eulerFromRotation(rotation);
    eulerStale_ = false;
    markBasisStale();
}

// ---------------------------------------------------------------- world transform

const Matrix4& Node::refreshWorld() const {
    const Matrix4* parentWorld = parentRaw_ ? &parentRaw_->worldTransform() : nullptr;
    const bool parentChanged = parentRaw_ && parentWorldVersion_ != parentRaw_->worldVersion_;
    if (basisStale_ || parentChanged || (translationStale_ && !pivotIsIdentity_)) {
        const Matrix4 local = composeLocal();
        world_ = parentWorld ? *parentWorld * local : local;
    } else if (translationStale_) {
        // Only the position changed, and with no pivot it is the local matrix's translation.
        world_[3] = parentWorld ? *parentWorld * Vector4(position_, 1.0f) : Vector4(position_, 1.0f);
    } else {
        return world_;
    }
    translationStale_ = false;
    basisStale_ = false;
    if (parentRaw_) parentWorldVersion_ = parentRaw_->worldVersion_;
    ++worldVersion_;
    return world_;
}

void Node::setWorldTransform(const Matrix4& transform) {
    setTransform(parentRaw_ ? glm::inverse(parentRaw_->worldTransform()) * transform : transform);
}

Vector3 Node::worldPosition() const {
    return parentRaw_ ? Vector3(parentRaw_->worldTransform() * Vector4(position_, 1.0f)) : position_;
}

void Node::setWorldPosition(const Vector3& position) {
    setPosition(parentRaw_ ? Vector3(glm::inverse(parentRaw_->worldTransform()) * Vector4(position, 1.0f)) : position);
}

Quaternion Node::worldOrientation() const {
    return parentRaw_ ? parentRaw_->worldOrientation() * orientation_ : orientation_;
}

void Node::setWorldOrientation(const Quaternion& orientation) {
    setOrientation(parentRaw_ ? glm::inverse(parentRaw_->worldOrientation()) * orientation : orientation);
}

void Node::lookAt(const Vector3& worldTarget) {
    const Vector3 direction = worldTarget - worldPosition();
    const float length = glm::length(direction);
    if (length < 1e-7f) return;
    const Vector3 forward = direction / length;
    // Straight up or down the world y axis has no heading; use -z as "up" then.
    const Vector3 up = std::abs(forward.y) > 0.9999f ? Vector3(0, 0, -1) : Vector3(0, 1, 0);
    setWorldOrientation(glm::quatLookAtRH(forward, up));
}

// ---------------------------------------------------------------- hierarchy

void Node::addChildNode(const std::shared_ptr<Node>& child) { insertChildNode(child, static_cast<std::size_t>(-1)); }

void Node::insertChildNode(const std::shared_ptr<Node>& child, std::size_t index) {
    if (!child) return;
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->parentRaw_) {
        if (ancestor == child.get()) {
            platformLog("Node::addChildNode()", "refused: a node cannot become its own descendant");
            return;
        }
    }
    // `child` may be a reference into the old parent's child list, which the
    // removal rewrites, and that list may hold the last reference: work on a copy.
    const std::shared_ptr<Node> keep = child;
    if (keep->parentRaw_) keep->removeFromParentNode();
    attachChild(keep, index);
}

void Node::attachChild(const std::shared_ptr<Node>& child, std::size_t index) {
    ChildList& list = childList();
    auto& children = list.nodes;
    const std::size_t live = children.size() - list.emptySlots;
    if (index >= live && list.emptySlots <= live) {
        // Appending leaves the slots of earlier removals for the next read to
        // compact, so a node joining a parent of many children while others
        // leave costs O(1); at most as many empty slots as live children are
        // kept, which bounds both the memory and the later compaction.
        child->indexInParent_ = static_cast<std::uint32_t>(children.size());
        children.push_back(child);
    } else {
        compactChildren();
        index = std::min(index, children.size());
        children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), child);
        for (std::size_t i = index; i < children.size(); ++i) children[i]->indexInParent_ = static_cast<std::uint32_t>(i);
    }
    child->parentRaw_ = this;
    child->markBasisStale();
    if (scene_) scene_->subtreeAttached(*child);
}

void Node::removeFromParentNode() {
    Node* parent = parentRaw_;
    if (!parent) return;
    const std::shared_ptr<Node> keep = shared_from_this();
    ChildList& list = *parent->children_;
    auto& siblings = list.nodes;
    if (indexInParent_ < siblings.size() && siblings[indexInParent_] == keep) {
        siblings[indexInParent_].reset();
        ++list.emptySlots;
    } else {
        std::erase(siblings, keep);  // not expected: slots and indices are kept in step
    }
    parentRaw_ = nullptr;
    if (scene_) scene_->subtreeDetached(*this);
    markBasisStale();
}

void Node::compactChildren() const {
    if (!children_ || children_->emptySlots == 0) return;
    auto& children = children_->nodes;
    std::erase(children, nullptr);
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->indexInParent_ = static_cast<std::uint32_t>(i);
    children_->emptySlots = 0;
}

std::shared_ptr<Node> Node::childNodeWithName(std::string_view name, bool recursively) const {
    for (const auto& child : childNodes()) {
        if (child->name() == name) return child;
        if (recursively) {
            if (auto found = child->childNodeWithName(name, true)) return found;
        }
    }
    return nullptr;
}

void Node::enumerateChildNodes(const std::function<void(const std::shared_ptr<Node>&, bool& stop)>& visit) const {
    // Depth-first over a copy of each child list, so the visitor may change the tree.
    bool stop = false;
    const auto& children = childNodes();
    std::vector<std::shared_ptr<Node>> stack(children.rbegin(), children.rend());
    while (!stack.empty() && !stop) {
        auto node = std::move(stack.back());
        stack.pop_back();
        visit(node, stop);
        const auto& grandchildren = node->childNodes();
        stack.insert(stack.end(), grandchildren.rbegin(), grandchildren.rend());
    }
}

void Node::cloneInto(Node& copy) const {
    if (extras_) {
        copy.extras().name = extras_->name;
        copy.extras_->sourceScene = extras_->sourceScene;
        copy.extras_->pivot = extras_->pivot;
        copy.extras_->constraints = extras_->constraints;
        copy.extras_->renderingOrder = extras_->renderingOrder;
        copy.extras_->categoryBitMask = extras_->categoryBitMask;
    }
    copy.position_ = position_;
    copy.euler_ = eulerAngles();
    copy.orientation_ = orientation_;
    copy.scale_ = scale_;
    copy.pivotIsIdentity_ = pivotIsIdentity_;
    copy.opacity_ = opacity_;
    copy.hidden_ = hidden_;
    copy.hitTestable_ = hitTestable_;
    if (const auto& body = physicsBody()) copy.setPhysicsBody(body->copy());
    copy.basisStale_ = true;
}

std::shared_ptr<Node> Node::clone() const {
    auto copy = Node::make(geometry_);
    cloneInto(*copy);
    const auto& children = childNodes();
    if (children.empty()) return copy;
    auto& copies = copy->childList().nodes;
    copies.reserve(children.size());
    for (const auto& child : children) copy->attachChild(child->clone(), copies.size());
    return copy;
}

// ---------------------------------------------------------------- content

void Node::setGeometry(std::shared_ptr<Geometry> geometry) {
    geometry_ = std::move(geometry);
    if (scene_) scene_->hitTestEligibilityChanged(*this);
}

void Node::setHitTestable(bool hitTestable) {
    if (hitTestable_ == hitTestable) return;
    hitTestable_ = hitTestable;
    if (scene_) scene_->hitTestEligibilityChanged(*this);
}

void Node::setConstraints(std::vector<std::shared_ptr<Constraint>> constraints) {
    std::erase(constraints, nullptr);
    if (constraints.empty() && !extras_) return;
    extras().constraints = std::move(constraints);
    if (scene_ && !extras_->constraints.empty()) scene_->wantsConstraintUpdates(*this);
}

void Node::setPhysicsBody(std::shared_ptr<PhysicsBody> body) {
    if (body && body->node_ && body->node_ != this) {
        platformLog("Node::setPhysicsBody()", "refused: the body already belongs to another node");
        return;
    }
    if (!body && !extras_) return;
    std::shared_ptr<PhysicsBody>& held = extras().physicsBody;
    std::shared_ptr<PhysicsBody> previous = std::move(held);
    held = std::move(body);
    if (previous && previous != held) previous->node_ = nullptr;
    if (held) held->node_ = this;
    if (scene_) scene_->physicsBodyChanged(*this, previous.get());
}

void Node::addAudioPlayer(std::shared_ptr<AudioPlayer> player) {
    if (!player) return;
    extras().audioPlayers.push_back(std::move(player));
    if (scene_) scene_->wantsAudioUpdates(*this);
}

void Node::removeAudioPlayer(const std::shared_ptr<AudioPlayer>& player) {
    if (!extras_) return;
    auto& players = extras_->audioPlayers;
    auto it = std::find(players.begin(), players.end(), player);
    if (it == players.end()) return;
    if (scene_) scene_->audioPlayerRemoved(**it);
    players.erase(it);
}

void Node::removeAllAudioPlayers() {
    if (scene_) {
        for (const auto& player : audioPlayers()) scene_->audioPlayerRemoved(*player);
    }
    if (extras_) extras_->audioPlayers.clear();
}

// ---------------------------------------------------------------- bounds

BoundingBox Node::geometryBoundingBox() const { return geometry_ ? geometry_->boundingBox() : BoundingBox{}; }

BoundingBox Node::boundingBox() const {
    BoundingBox box = geometryBoundingBox();
    for (const auto& child : childNodes()) box.expand(child->boundingBox().transformed(child->composeLocal()));
    return box;
}

// ---------------------------------------------------------------- actions

void Node::runAction(ActionPtr action, std::string key) {
    if (!action) return;
    const ActionKey number = internActionKey(key);
    if (actionInEntry_) {
        if (action->isSimpleTimed()) {
            if (number == noActionKey || !scene_->renewSoleRunInEntry(*this, number, action)) scene_->addToEntry(*this, number, action);
            return;
        }
        scene_->moveActionsOutOfEntry(*this);  // they go first in the node's own list, where they were run first
    } else if (scene_ && actions_.empty() && actionIterationDepth_ == 0 && action->isSimpleTimed()) {
        scene_->runInEntry(*this, number, std::move(action));  // never touches the node's own list
        return;
    }
    RunningAction* running = nullptr;
    if (number != noActionKey) {
        // Renewing the newest action under its key outside an update (a brain
        // cycle giving each node its next move) reuses that entry: it was
        // last and the new action would be appended last, so the order of the
        // node's actions is the same as erasing it and appending.
        const auto sameKey = [&](const RunningAction& r) { return r.key == number; };
        if (actionIterationDepth_ == 0 && !actions_.empty() && actions_.back().key == number &&
            std::none_of(actions_.begin(), actions_.end() - 1, sameKey)) {
            running = &actions_.back();
            running->runner.reset();
            running->startTime = std::numeric_limits<double>::quiet_NaN();
            running->done = false;
        } else {
            markActionsDone(number);
        }
    }
    if (!running) {
        running = &actions_.emplace_back();
        running->key = number;
    }
    if (action->isSimpleTimed()) running->simple.start(*action);
    else running->runner = action->makeRunner();
    running->action = std::move(action);
    if (scene_) scene_->wantsActionUpdates(*this);
}

// nullopt (a key never used) matches nothing; noActionKey matches the unkeyed actions.
void Node::markActionsDone(std::optional<ActionKey> key) {
    if (!key) return;
    for (auto& running : actions_) {
        if (running.key == *key) running.done = true;
    }
    if (actionIterationDepth_ == 0) eraseDoneActions();
}

void Node::removeActionForKey(std::string_view key) {
    const auto number = findActionKey(key);
    if (actionInEntry_) {
        if (number) scene_->dropActionsInEntry(*this, *number);
        return;
    }
    markActionsDone(number);
}

void Node::removeAllActions() {
    if (actionInEntry_) scene_->dropActionsInEntry(*this, std::nullopt);
    for (auto& running : actions_) running.done = true;
    if (actionIterationDepth_ == 0) eraseDoneActions();
}

bool Node::hasActions() const {
    if (actionInEntry_) return true;
    return std::any_of(actions_.begin(), actions_.end(), [](const RunningAction& r) { return !r.done; });
}

ActionPtr Node::actionForKey(std::string_view key) const {
    const auto number = findActionKey(key);
    if (!number) return nullptr;
    if (actionInEntry_) return scene_->actionInEntryForKey(*this, *number);
    for (const auto& running : actions_) {
        if (!running.done && running.key == *number) return running.action;
    }
    return nullptr;
}

void Node::eraseDoneActions() {
    std::erase_if(actions_, [](const RunningAction& r) { return r.done; });
}

bool Node::advanceActions(ActionContext& context) {
    // Runners may run blocks that add or remove actions on this node: removal
    // only marks entries done while we iterate, and actions added now start next
    // update. The caller holds a reference, so the node outlives its own removal.
    ++actionIterationDepth_;
    const std::size_t count = actions_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (actions_[i].done) continue;
        RunningAction& running = actions_[i];
        if (std::isnan(running.startTime)) running.startTime = context.now;
        const double localTime = context.now - running.startTime;
        // A simple action's step cannot add actions to this node, so `running` stays valid.
        const bool finished = running.runner ? running.runner->step(*this, localTime, context).has_value()
                                             : running.simple.step(*this, localTime);
        if (finished) actions_[i].done = true;
        if (scene_ != context.scene) break;  // left the scene: the rest waits until it is back
    }
    --actionIterationDepth_;
    if (actionIterationDepth_ == 0) eraseDoneActions();
    return !actions_.empty();
}

}  // namespace vantiro
