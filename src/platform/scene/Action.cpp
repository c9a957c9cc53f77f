// Map: recycled action blocks -> runner types -> factories -> duration ->
// stepping a simple timed action -> choosing a runner.
#include "Action.h"

#include "Audio.h"
#include "Node.h"
#include "Scene.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>

namespace vantiro {
namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

double progress(double localTime, double duration) {
    if (duration <= 0.0) return 1.0;
    return std::clamp(localTime / duration, 0.0, 1.0);
}

std::optional<double> finishedAt(double localTime, double duration) {
    if (localTime >= duration) return duration;
    return std::nullopt;
}

// The simple timed actions inside composite ones (sequences, groups, repeats).
class SimpleRunner : public ActionRunner {
public:
    explicit SimpleRunner(const Action& action) : action_(action), run_(action) {}
    std::optional<double> step(Node& node, double localTime, ActionContext&) override {
        if (run_.step(node, localTime)) return run_.duration;
        return std::nullopt;
    }
    void restart() override { run_.start(action_); }

private:
    const Action& action_;
    SimpleActionRun run_;
};

class WaitRunner : public ActionRunner {
public:
    explicit WaitRunner(double duration) : duration_(duration) {}
    std::optional<double> step(Node&, double localTime, ActionContext&) override { return finishedAt(localTime, duration_); }
    void restart() override {}

private:
    double duration_;
};

// Instant actions with an effect: run a block, remove the node, start a sound.
class InstantRunner : public ActionRunner {
public:
    explicit InstantRunner(const Action& action) : action_(action) {}
    std::optional<double> step(Node& node, double localTime, ActionContext& context) override {
        if (!fired_) {
            fired_ = true;
            switch (action_.kind()) {
                case Action::Kind::runBlock:
                    if (action_.block()) action_.block()(node);
                    break;
                case Action::Kind::removeFromParentNode: node.removeFromParentNode(); break;
                case Action::Kind::playAudio: {
                    std::optional<double> length;
                    if (context.scene && action_.audioSource()) length = context.scene->playOneShot(node, *action_.audioSource());
                    if (action_.waitsForCompletion()) duration_ = std::max(0.0, length.value_or(0.0));
                    break;
                }
                default: break;
            }
        }
        return finishedAt(localTime, duration_);
    }
    void restart() override {
        fired_ = false;
        duration_ = 0.0;
    }

private:
    const Action& action_;
    bool fired_ = false;
    double duration_ = 0.0;
};

// Children one after another; each starts when the previous one finished,
// so time left over in an update carries into the next child.
class SequenceRunner : public ActionRunner {
public:
    // Child runners are made up front, next to each other in memory, and reused by restarts.
    explicit SequenceRunner(const Action& action) : action_(action) {
        for (const auto& child : action.children()) runners_.push_back(child->makeRunner());
    }
    std::optional<double> step(Node& node, double localTime, ActionContext& context) override {
        const auto& children = action_.children();
        while (index_ < children.size()) {
            const auto finished = runners_[index_]->step(node, localTime - offset_, context);
            if (!finished) return std::nullopt;
            offset_ += *finished;
            ++index_;
        }
        return offset_;
    }
    void restart() override {
        for (auto& runner : runners_) runner->restart();
        index_ = 0;
        offset_ = 0.0;
    }

private:
    const Action& action_;
    std::size_t index_ = 0;
    double offset_ = 0.0;
    std::vector<std::unique_ptr<ActionRunner>> runners_;
};

class GroupRunner : public ActionRunner {
public:
    explicit GroupRunner(const Action& action) {
        for (const auto& child : action.children()) runners_.push_back(child->makeRunner());
        finished_.resize(runners_.size());
    }
    std::optional<double> step(Node& node, double localTime, ActionContext& context) override {
        bool all = true;
        for (std::size_t i = 0; i < runners_.size(); ++i) {
            if (!finished_[i]) finished_[i] = runners_[i]->step(node, localTime, context);
            all = all && finished_[i].has_value();
        }
        if (!all) return std::nullopt;
        double end = 0.0;
        for (const auto& f : finished_) end = std::max(end, *f);
        return end;
    }
    void restart() override {
        for (auto& runner : runners_) runner->restart();
        for (auto& f : finished_) f.reset();
    }

private:
    std::vector<std::unique_ptr<ActionRunner>> runners_;
    std::vector<std::optional<double>> finished_;
};

// repeat and repeatForever: restart the child whenever it finishes, catching
// up on whole rounds a long update skipped; forever, a child that takes no
// time runs one round per update so it cannot spin.
class RepeatRunner : public ActionRunner {
public:
    explicit RepeatRunner(const Action& action) : action_(action), current_(action.children().front()->makeRunner()) {}
    std::optional<double> step(Node& node, double localTime, ActionContext& context) override {
        const bool forever = action_.kind() == Action::Kind::repeatForever;
        while (forever || rounds_ < action_.count()) {
            const auto finished = current_->step(node, localTime - offset_, context);
            if (!finished) return std::nullopt;
            offset_ += *finished;
            current_->restart();
            ++rounds_;
            if (forever && *finished <= 0.0) return std::nullopt;
        }
        return offset_;
    }
    void restart() override {
        current_->restart();
        rounds_ = 0;
        offset_ = 0.0;
    }

private:
    const Action& action_;
    int rounds_ = 0;
    double offset_ = 0.0;
    std::unique_ptr<ActionRunner> current_;
};

// Actions are made in bursts (a brain cycle gives thousands of nodes a new
// move each) and each replaces one that dies at once, so their blocks (the
// action and its shared count, allocated together) are recycled through a
// small per-thread free list instead of going back to the heap: starting a
// move then allocates nothing. A block freed on another thread joins that
// thread's list. Blocks are one cache line, aligned to it: a simple action
// with its count fits, so making one and reading it touches a single line.
// The list keeps up to one block per mover of a crowd of 131,072 (8 MB):
// moves that all end before the next cycle starts them again (a crowd of
// wandering agents) would otherwise go back to the heap and come out of it
// again every cycle.
constexpr std::size_t kRecycledBlockSize = 64;
constexpr std::align_val_t kRecycledBlockAlignment{64};
constexpr std::size_t kMaxRecycledBlocks = std::size_t{1} << 17;
constexpr std::size_t kRecycledBlocksReserved = 4096;

// Set once a thread's list is gone (actions held by statics die after it);
// a plain flag, so it can still be read then.
thread_local bool recyclingEnded = false;

struct RecycledBlocks {
    std::vector<void*> free;
    RecycledBlocks() { free.reserve(kRecycledBlocksReserved); }
    ~RecycledBlocks() {
        for (void* block : free) ::operator delete(block, kRecycledBlockAlignment);
        free.clear();
        recyclingEnded = true;
    }
};

RecycledBlocks& recycledBlocks() {
    thread_local RecycledBlocks blocks;
    return blocks;
}

// Whether an allocation takes a block (allocated aligned, whether recycled or
// not, so it is freed the same way even after its thread's list has gone).
bool fitsBlock(std::size_t bytes, std::size_t alignment) {
    return bytes <= kRecycledBlockSize && alignment <= static_cast<std::size_t>(kRecycledBlockAlignment);
}

template <typename T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <typename U>
    RecyclingAllocator(const RecyclingAllocator<U>&) {}  // NOLINT: converting, as allocators must be

    T* allocate(std::size_t count) {
        if (!fitsBlock(count * sizeof(T), alignof(T))) return static_cast<T*>(::operator new(count * sizeof(T)));
        if (!recyclingEnded) {
            auto& blocks = recycledBlocks().free;
            if (!blocks.empty()) {
                void* block = blocks.back();
                blocks.pop_back();
                return static_cast<T*>(block);
            }
        }
        return static_cast<T*>(::operator new(kRecycledBlockSize, kRecycledBlockAlignment));
    }
    void deallocate(T* pointer, std::size_t count) {
        if (!fitsBlock(count * sizeof(T), alignof(T))) {
            ::operator delete(pointer);
            return;
        }
        if (!recyclingEnded) {
            auto& blocks = recycledBlocks().free;
            if (blocks.size() < kMaxRecycledBlocks) {
                blocks.push_back(pointer);
                return;
            }
        }
        ::operator delete(pointer, kRecycledBlockAlignment);
    }
    template <typename U>
    bool operator==(const RecyclingAllocator<U>&) const { return true; }
};

// Only the simple timed actions are recycled: they are what a cycle makes by
// the thousand, and a node's run copies what it needs from them. Composite
// actions are read by their runners every frame, so they come from the heap
// in the order they were made rather than in whatever order the list
// returns blocks (which, for 100,000 repeating sequences, cost a fifth more
// per frame).
std::shared_ptr<Action> makeAction(Action::Kind kind) {
    if (Action::isSimpleTimed(kind)) return std::allocate_shared<Action>(RecyclingAllocator<Action>(), kind);
    return std::make_shared<Action>(kind);
}

}  // namespace

struct Action::Parts {
    std::vector<ActionPtr> children;
    std::function<void(Node&)> block;
    std::shared_ptr<AudioSource> audio;
    int count = 0;
    bool waitForCompletion = false;
};

Action::Action(Kind kind) : kind_(kind) {}

Action::~Action() = default;

const Action::Parts& Action::noParts() {
    static const Parts none;
    return none;
}

Action::Parts& Action::parts() {
    if (!parts_) parts_ = std::make_unique<Parts>();
    return *parts_;
}

int Action::count() const { return parts_ ? parts_->count : 0; }
const std::vector<ActionPtr>& Action::children() const { return (parts_ ? *parts_ : noParts()).children; }
const std::function<void(Node&)>& Action::block() const { return (parts_ ? *parts_ : noParts()).block; }
const std::shared_ptr<AudioSource>& Action::audioSource() const { return (parts_ ? *parts_ : noParts()).audio; }
bool Action::waitsForCompletion() const { return parts_ && parts_->waitForCompletion; }

// Durations below zero count as instant.
std::shared_ptr<Action> Action::timed(Kind kind, double duration) {
    auto action = makeAction(kind);
    action->duration_ = std::max(0.0, duration);
    return action;
}

ActionPtr Action::moveBy(Vector3 delta, double duration) {
    auto action = timed(Kind::moveBy, duration);
    action->vector_ = delta;
    return action;
}

ActionPtr Action::moveTo(Vector3 position, double duration) {
    auto action = timed(Kind::moveTo, duration);
    action->vector_ = position;
    return action;
}

ActionPtr Action::rotateBy(float x, float y, float z, double duration) {
    auto action = timed(Kind::rotateBy, duration);
    action->vector_ = Vector3(x, y, z);
    return action;
}

ActionPtr Action::scaleTo(float scale, double duration) {
    auto action = timed(Kind::scaleTo, duration);
    action->scalar_ = scale;
    return action;
}

ActionPtr Action::fadeOpacityTo(float opacity, double duration) {
    auto action = timed(Kind::fadeOpacityTo, duration);
    action->scalar_ = opacity;
    return action;
}

ActionPtr Action::sequence(std::vector<ActionPtr> actions) {
    auto action = makeAction(Kind::sequence);
    std::erase(actions, nullptr);
    action->parts().children = std::move(actions);
    return action;
}

ActionPtr Action::group(std::vector<ActionPtr> actions) {
    auto action = makeAction(Kind::group);
    std::erase(actions, nullptr);
    action->parts().children = std::move(actions);
    return action;
}

ActionPtr Action::repeatForever(ActionPtr child) {
    if (!child) return wait(0.0);
    auto action = makeAction(Kind::repeatForever);
    action->parts().children = {std::move(child)};
    return action;
}

ActionPtr Action::repeat(ActionPtr child, int count) {
    if (!child) return wait(0.0);
    auto action = makeAction(Kind::repeat);
    action->parts().children = {std::move(child)};
    action->parts().count = std::max(0, count);
    return action;
}

ActionPtr Action::wait(double duration) { return timed(Kind::wait, duration); }

ActionPtr Action::runBlock(std::function<void(Node&)> block) {
    auto action = makeAction(Kind::runBlock);
    action->parts().block = std::move(block);
    return action;
}

ActionPtr Action::playAudio(std::shared_ptr<AudioSource> source, bool waitForCompletion) {
    auto action = makeAction(Kind::playAudio);
    action->parts().audio = std::move(source);
    action->parts().waitForCompletion = waitForCompletion;
    return action;
}

ActionPtr Action::removeFromParentNode() { return makeAction(Kind::removeFromParentNode); }

double Action::duration() const {
    switch (kind_) {
        case Kind::sequence: {
            double total = 0.0;
            for (const auto& child : children()) total += child->duration();
            return total;
        }
        case Kind::group: {
            double longest = 0.0;
            for (const auto& child : children()) longest = std::max(longest, child->duration());
            return longest;
        }
        case Kind::repeatForever: return kForever;
        case Kind::repeat: return children().front()->duration() * count();
        case Kind::runBlock:
        case Kind::playAudio:
        case Kind::removeFromParentNode: return 0.0;
        default: return duration_;
    }
}

// Relative actions (moveBy, rotateBy) apply the increment since the previous
// step; absolute ones interpolate from the value found on their first step.
bool SimpleActionRun::step(Node& node, double localTime) {
    const double now = progress(localTime, duration);
    switch (kind) {
        case Action::Kind::moveBy:
        case Action::Kind::rotateBy: {
            const Vector3 delta = target * static_cast<float>(now - done);
            done = now;
            if (delta != Vector3(0.0f)) {
                if (kind == Action::Kind::rotateBy) node.setEulerAngles(node.eulerAngles() + delta);
                else node.setPosition(node.position() + delta);
            }
            break;
        }
        default: {
            if (!started) {
                started = true;
                switch (kind) {
                    case Action::Kind::moveTo: from = node.position(); break;
                    case Action::Kind::scaleTo: from = node.scale(); break;
                    default: from = Vector3(node.opacity()); break;
                }
            }
            const auto t = static_cast<float>(now);
            switch (kind) {
                case Action::Kind::moveTo: node.setPosition(glm::mix(from, target, t)); break;
                case Action::Kind::scaleTo: node.setScale(glm::mix(from, Vector3(scalar), t)); break;
                default: node.setOpacity(glm::mix(from.x, scalar, t)); break;
            }
            break;
        }
    }
    return localTime >= duration;
}

std::unique_ptr<ActionRunner> Action::makeRunner() const {
    switch (kind_) {
        case Kind::moveBy:
        case Kind::rotateBy:
        case Kind::moveTo:
        case Kind::scaleTo:
        case Kind::fadeOpacityTo: return std::make_unique<SimpleRunner>(*this);
        case Kind::wait: return std::make_unique<WaitRunner>(duration_);
        case Kind::runBlock:
        case Kind::playAudio:
        case Kind::removeFromParentNode: return std::make_unique<InstantRunner>(*this);
        case Kind::sequence: return std::make_unique<SequenceRunner>(*this);
        case Kind::group: return std::make_unique<GroupRunner>(*this);
        case Kind::repeatForever:
        case Kind::repeat: return std::make_unique<RepeatRunner>(*this);
    }
    return std::make_unique<WaitRunner>(0.0);
}

}  // namespace vantiro
