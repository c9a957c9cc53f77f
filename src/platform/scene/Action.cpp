// Map: factories -> duration -> one runner type per kind of action.
#include "Action.h"

#include "Audio.h"
#include "Node.h"
#include "Scene.h"

#include <algorithm>
#include <limits>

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

// moveBy and rotateBy: each update applies the increment since the previous one.
class RelativeRunner : public ActionRunner {
public:
    RelativeRunner(const Action& action, bool rotation) : action_(action), rotation_(rotation) {}
    std::optional<double> step(Node& node, double localTime, ActionContext&) override {
        const double now = progress(localTime, action_.seconds());
        const Vector3 delta = action_.vector() * static_cast<float>(now - done_);
        done_ = now;
        if (delta != Vector3(0.0f)) {
            if (rotation_) node.setEulerAngles(node.eulerAngles() + delta);
            else node.setPosition(node.position() + delta);
        }
        return finishedAt(localTime, action_.seconds());
    }
    void restart() override { done_ = 0.0; }

private:
    const Action& action_;
    bool rotation_;
    double done_ = 0.0;
};

// moveTo, scaleTo, fadeOpacityTo: interpolate from the value found at the start.
class AbsoluteRunner : public ActionRunner {
public:
    explicit AbsoluteRunner(const Action& action) : action_(action) {}
    std::optional<double> step(Node& node, double localTime, ActionContext&) override {
        if (!started_) {
            started_ = true;
            switch (action_.kind()) {
                case Action::Kind::moveTo: from_ = node.position(); break;
                case Action::Kind::scaleTo: from_ = node.scale(); break;
                default: from_ = Vector3(node.opacity()); break;
            }
        }
        const auto t = static_cast<float>(progress(localTime, action_.seconds()));
        switch (action_.kind()) {
            case Action::Kind::moveTo: node.setPosition(glm::mix(from_, action_.vector(), t)); break;
            case Action::Kind::scaleTo: node.setScale(glm::mix(from_, Vector3(action_.scalar()), t)); break;
            default: node.setOpacity(glm::mix(from_.x, action_.scalar(), t)); break;
        }
        return finishedAt(localTime, action_.seconds());
    }
    void restart() override { started_ = false; }

private:
    const Action& action_;
    bool started_ = false;
    Vector3 from_{0.0f};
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
    explicit GroupRunner(const Action& action) : action_(action) {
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
    const Action& action_;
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

std::shared_ptr<Action> makeAction(Action::Kind kind) { return std::make_shared<Action>(kind); }

}  // namespace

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
    action->children_ = std::move(actions);
    return action;
}

ActionPtr Action::group(std::vector<ActionPtr> actions) {
    auto action = makeAction(Kind::group);
    std::erase(actions, nullptr);
    action->children_ = std::move(actions);
    return action;
}

ActionPtr Action::repeatForever(ActionPtr child) {
    if (!child) return wait(0.0);
    auto action = makeAction(Kind::repeatForever);
    action->children_ = {std::move(child)};
    return action;
}

ActionPtr Action::repeat(ActionPtr child, int count) {
    if (!child) return wait(0.0);
    auto action = makeAction(Kind::repeat);
    action->children_ = {std::move(child)};
    action->count_ = std::max(0, count);
    return action;
}

ActionPtr Action::wait(double duration) { return timed(Kind::wait, duration); }

ActionPtr Action::runBlock(std::function<void(Node&)> block) {
    auto action = makeAction(Kind::runBlock);
    action->block_ = std::move(block);
    return action;
}

ActionPtr Action::playAudio(std::shared_ptr<AudioSource> source, bool waitForCompletion) {
    auto action = makeAction(Kind::playAudio);
    action->audio_ = std::move(source);
    action->waitForCompletion_ = waitForCompletion;
    return action;
}

ActionPtr Action::removeFromParentNode() { return makeAction(Kind::removeFromParentNode); }

double Action::duration() const {
    switch (kind_) {
        case Kind::sequence: {
            double total = 0.0;
            for (const auto& child : children_) total += child->duration();
            return total;
        }
        case Kind::group: {
            double longest = 0.0;
            for (const auto& child : children_) longest = std::max(longest, child->duration());
            return longest;
        }
        case Kind::repeatForever: return kForever;
        case Kind::repeat: return children_.front()->duration() * count_;
        case Kind::runBlock:
        case Kind::playAudio:
        case Kind::removeFromParentNode: return 0.0;
        default: return duration_;
    }
}

std::unique_ptr<ActionRunner> Action::makeRunner() const {
    switch (kind_) {
        case Kind::moveBy: return std::make_unique<RelativeRunner>(*this, false);
        case Kind::rotateBy: return std::make_unique<RelativeRunner>(*this, true);
        case Kind::moveTo:
        case Kind::scaleTo:
        case Kind::fadeOpacityTo: return std::make_unique<AbsoluteRunner>(*this);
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
