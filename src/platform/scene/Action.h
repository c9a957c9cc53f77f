// Actions: descriptions of changes over time that nodes run. An Action is
// immutable once made and may be run by many nodes at once; each run keeps
// its own progress: a plain SimpleActionRun record for the simple timed
// actions (moveBy, moveTo, rotateBy, scaleTo, fadeOpacityTo) a node runs
// directly, an ActionRunner for everything else and for whatever runs
// inside a composite action.
//
// Relative actions (moveBy, rotateBy) apply only their own increment each
// update, so several of them on one node add up; absolute ones (moveTo,
// scaleTo, fadeOpacityTo) interpolate from the value found when they start.
#pragma once

#include "platform/foundation/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vantiro {

class Node;
class Scene;
struct AudioSource;

struct ActionContext {
    Scene* scene = nullptr;
    double now = 0.0;
};

class ActionRunner {
public:
    virtual ~ActionRunner() = default;
    // Advances to `localTime` seconds after this run started. Returns the
    // local time at which the run finished, or nullopt while it goes on.
    virtual std::optional<double> step(Node& node, double localTime, ActionContext& context) = 0;
    // Back to the state of a fresh run, so repeats reuse runners instead of reallocating them.
    virtual void restart() = 0;
};

class Action;
using ActionPtr = std::shared_ptr<const Action>;

struct SimpleActionRun;

class Action {
public:
    enum class Kind : std::uint8_t {
        moveBy, moveTo, rotateBy, scaleTo, fadeOpacityTo, sequence, group,
        repeatForever, repeat, wait, runBlock, playAudio, removeFromParentNode
    };

    static ActionPtr moveBy(Vector3 delta, double duration);
    static ActionPtr moveTo(Vector3 position, double duration);
    // Adds (x, y, z) radians to the node's Euler angles over the duration.
    static ActionPtr rotateBy(float x, float y, float z, double duration);
    static ActionPtr scaleTo(float scale, double duration);
    static ActionPtr fadeOpacityTo(float opacity, double duration);
    static ActionPtr sequence(std::vector<ActionPtr> actions);
    static ActionPtr group(std::vector<ActionPtr> actions);
    static ActionPtr repeatForever(ActionPtr action);
    static ActionPtr repeat(ActionPtr action, int count);
    static ActionPtr wait(double duration);
    static ActionPtr runBlock(std::function<void(Node&)> block);
    // Finishes at once, or, with waitForCompletion, after the sound's
    // duration as the audio output reports it (at once when unknown).
    static ActionPtr playAudio(std::shared_ptr<AudioSource> source, bool waitForCompletion);
    static ActionPtr removeFromParentNode();

    Kind kind() const { return kind_; }
    // Seconds; infinity for repeatForever; audio counts as 0 (its length is
    // known only once it plays).
    double duration() const;

    std::unique_ptr<ActionRunner> makeRunner() const;

    // moveBy, moveTo, rotateBy, scaleTo and fadeOpacityTo: run as a plain
    // SimpleActionRun record instead of a runner.
    bool isSimpleTimed() const { return isSimpleTimed(kind_); }
    static bool isSimpleTimed(Kind kind) {
        return kind == Kind::moveBy || kind == Kind::moveTo || kind == Kind::rotateBy || kind == Kind::scaleTo ||
               kind == Kind::fadeOpacityTo;
    }

    // Parameters, read by the runners.
    Vector3 vector() const { return vector_; }
    float scalar() const { return scalar_; }
    double seconds() const { return duration_; }
    int count() const;
    const std::vector<ActionPtr>& children() const;
    const std::function<void(Node&)>& block() const;
    const std::shared_ptr<AudioSource>& audioSource() const;
    bool waitsForCompletion() const;

    explicit Action(Kind kind);
    ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

private:
    // What composite, block and audio actions carry, out of line: a simple
    // action (a brain cycle makes thousands) is then small enough that its
    // block, shared count included, fills one cache line.
    struct Parts;
    static std::shared_ptr<Action> timed(Kind kind, double duration);
    Parts& parts();
    static const Parts& noParts();

    Kind kind_;
    Vector3 vector_{0.0f};
    float scalar_ = 0.0f;
    double duration_ = 0.0;
    std::unique_ptr<Parts> parts_;
};

// One run of a simple timed action as plain data: the action's parameters
// copied in, so stepping reads only this record (no virtual call, no trip to
// the shared Action), and a node keeps it inline, so starting a move
// allocates nothing.
struct SimpleActionRun {
    // Ordered so the record packs into 48 bytes: a frame reads one per moving node.
    double duration = 0.0;
    double done = 0.0;      // relative actions: the fraction applied so far
    Vector3 target{0.0f};   // moveBy/rotateBy: the whole change; moveTo: the end position
    float scalar = 0.0f;    // scaleTo, fadeOpacityTo: the end value
    Vector3 from{0.0f};     // absolute actions: the value found on the first step
    Action::Kind kind = Action::Kind::moveBy;
    bool started = false;

    SimpleActionRun() = default;
    explicit SimpleActionRun(const Action& action) { start(action); }

    // A fresh run of `action`, written field by field where the run lives.
    // Assigning a new record instead builds it on the stack with narrow
    // stores and copies it with wide loads, which cannot be forwarded from
    // those stores: a stall on every move a brain cycle renews.
    void start(const Action& action) {
        duration = action.seconds();
        done = 0.0;
        target = action.vector();
        scalar = action.scalar();
        from = Vector3(0.0f);
        kind = action.kind();
        started = false;
    }

    // Advances to `localTime` seconds after the run started; true once it
    // has finished, which it does at `duration`. A plain bool: an optional
    // double comes back through memory, and reading it whole right after its
    // flag byte was written stalled every step.
    bool step(Node& node, double localTime);
};

}  // namespace vantiro
