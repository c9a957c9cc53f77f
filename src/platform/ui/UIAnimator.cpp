/*
 * Animates alphas and constraint constants by letting a block set the end values, rewinding them
 * to the start and then stepping towards the end. animate() records, rewinds and queues; update()
 * must then be called regularly with a running clock, as no step is made and no completion runs
 * outside it. A newer animation takes a property over from an older one, and a different value set
 * from outside wins over both. A completion gets true only if its animation lost no property on
 * the way.
 */
#include "UIAnimator.h"

#include "AnimationCapture.h"
#include "LayoutConstraint.h"
#include "LayoutSolver.h"
#include "UIView.h"
#include "platform/foundation/PlatformLog.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vantiro {

// One animated property. `key` identifies the property's owner even after it is gone.
struct UIAnimator::Track {
    enum class Kind { alpha, constant };
    Kind kind = Kind::alpha;
    const void* key = nullptr;
    std::weak_ptr<UIView> view;
    std::weak_ptr<LayoutConstraint> constraint;
    float from = 0.0f;
    float to = 0.0f;
    // The value read back after the last write, so update() can tell a change made by others from
    // an alpha that was clamped.
    float lastWritten = 0.0f;

    bool sameProperty(const Track& other) const { return kind == other.kind && key == other.key; }
};

struct UIAnimator::Animation {
    double duration = 0.0;
    double delay = 0.0;
    TimingCurve curve = TimingCurve::of(AnimationCurve::easeInOut);
    std::vector<Track> tracks;
    Completion completion;
    // Empty until the first update() after animate(), so the delay counts from there and not from
    // the call.
    std::optional<double> start;
    bool interrupted = false;
};

// Collects the first old value of every property the block sets.
class UIAnimator::Recorder : public AnimationRecorder {
public:
    struct Captured {
        Track::Kind kind;
        UIView* view = nullptr;
        LayoutConstraint* constraint = nullptr;
        float before = 0.0f;
    };

    void willSetAlpha(UIView& view, float oldValue) override {
        // Later writes in the same block are ignored, as only the value before the first one is
        // the start.
        if (seen(Track::Kind::alpha, &view)) return;
        captured.push_back({Track::Kind::alpha, &view, nullptr, oldValue});
    }
    void willSetConstant(LayoutConstraint& constraint, float oldValue) override {
        if (seen(Track::Kind::constant, &constraint)) return;
        captured.push_back({Track::Kind::constant, nullptr, &constraint, oldValue});
    }

    std::vector<Captured> captured;

private:
    bool seen(Track::Kind kind, const void* key) const {
        return std::any_of(captured.begin(), captured.end(), [&](const Captured& c) {
            return c.kind == kind && (c.view == key || c.constraint == key);
        });
    }
};

namespace {

double sanitizedSeconds(double seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0) return seconds;
    platformLog("UIAnimator::animate()", std::string(what) + " must be finite and not negative; using 0");
    return 0.0;
}

float readValue(const std::shared_ptr<UIView>& view, const std::shared_ptr<LayoutConstraint>& constraint) {
    return view ? view->alpha() : constraint->constant();
}

// Writes and returns what the property holds afterwards (alpha clamps).
float writeValue(const std::shared_ptr<UIView>& view, const std::shared_ptr<LayoutConstraint>& constraint, float v) {
    if (view) {
        view->setAlpha(v);
        return view->alpha();
    }
    constraint->setConstant(v);
    return constraint->constant();
}

// Views of one tree share a root, which is solved once however many of them moved.
void relayoutAround(const std::vector<std::shared_ptr<UIView>>& items) {
    std::vector<UIView*> roots;
    for (const auto& item : items) {
        UIView* root = &item->rootView();
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    for (UIView* root : roots) resolveLayout(*root);
}

}  // namespace

// Defined here, where Animation is complete, as destroying the list deletes its elements.
UIAnimator::UIAnimator() = default;
UIAnimator::~UIAnimator() = default;

// A block that is empty or changes nothing still makes an animation, one without tracks, whose
// completion gets true once delay and duration have passed.
void UIAnimator::animate(double duration, double delay, AnimationOptions options, const Animations& animations,
                         Completion completion) {
    auto animation = std::make_unique<Animation>();
    animation->duration = sanitizedSeconds(duration, "duration");
    animation->delay = sanitizedSeconds(delay, "delay");
    animation->curve = TimingCurve::of(options.curve);
    animation->completion = std::move(completion);

    Recorder recorder;
    if (animations) {
        ScopedAnimationRecorder scope(recorder);
        animations();
    }

    std::vector<std::shared_ptr<UIView>> movedItems;
    for (const auto& captured : recorder.captured) {
        Track track;
        track.kind = captured.kind;
        std::shared_ptr<UIView> view;
        std::shared_ptr<LayoutConstraint> constraint;
        if (captured.view != nullptr) {
            view = captured.view->weak_from_this().lock();
            track.key = captured.view;
        } else {
            constraint = captured.constraint->weak_from_this().lock();
            track.key = captured.constraint;
        }
        // Without shared ownership there is no way to notice that the element is gone, so the
        // property keeps the value the block gave it.
        if (!view && !constraint) {
            platformLog("UIAnimator::animate()", "a property of an element not held by shared_ptr changed at once");
            continue;
        }
        track.view = view;
        track.constraint = constraint;
        track.from = captured.before;
        // The end must be read before the next line rewinds the property: a block that takes a
        // constant from 20 to 60 yields from 20 and to 60, and 20 is put back.
        track.to = readValue(view, constraint);
        track.lastWritten = writeValue(view, constraint, track.from);
        if (constraint) {
            if (auto item = constraint->item()) movedItems.push_back(std::move(item));
        }
        // Done before the new animation joins the list, or it would lose its own tracks.
        takeOver(track);
        animation->tracks.push_back(track);
    }
    // Frames laid out inside the block show the end; put them back to the start.
    relayoutAround(movedItems);
    animations_.push_back(std::move(animation));
}

// The property's value at that moment is already the new start, so a fade reversed at 0.4 goes on
// from 0.4. An older animation with tracks left keeps running but will report false. One with none
// left is removed, and its completion waits for the next update(), so that it doesn't run inside
// animate().
void UIAnimator::takeOver(const Track& track) {
    for (auto it = animations_.begin(); it != animations_.end();) {
        Animation& older = **it;
        const auto before = older.tracks.size();
        std::erase_if(older.tracks, [&](const Track& t) { return t.sameProperty(track); });
        if (older.tracks.size() != before) {
            older.interrupted = true;
            if (older.tracks.empty()) {
                interruptedCompletions_.push_back(std::move(older.completion));
                it = animations_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void UIAnimator::update(double now) {
    std::vector<std::pair<Completion, bool>> due;
    for (auto& completion : interruptedCompletions_) due.emplace_back(std::move(completion), false);
    interruptedCompletions_.clear();

    std::vector<std::shared_ptr<UIView>> movedItems;
    for (auto it = animations_.begin(); it != animations_.end();) {
        Animation& a = **it;
        if (!a.start) a.start = now;
        // With delay 0.1, duration 0.4 and a first update at 10.0, time 10.3 gives elapsed 0.2 and
        // progress 0.5. easeInOut maps that to 0.5, so a constant going from 20 to 60 stands at
        // 40.
        const double elapsed = now - *a.start - a.delay;
        if (elapsed < 0.0) {
            ++it;
            continue;
        }
        // A zero duration goes straight to the end, which also avoids dividing by zero.
        const double progress = a.duration > 0.0 ? std::min(1.0, elapsed / a.duration) : 1.0;
        const float eased = progress >= 1.0 ? 1.0f : a.curve.valueAt(static_cast<float>(progress));

        for (auto track = a.tracks.begin(); track != a.tracks.end();) {
            const auto view = track->view.lock();
            const auto constraint = track->constraint.lock();
            if ((!view && !constraint) || readValue(view, constraint) != track->lastWritten) {
                // Gone, or set directly by someone else: that value wins.
                a.interrupted = true;
                track = a.tracks.erase(track);
                continue;
            }
            track->lastWritten = writeValue(view, constraint, track->from + (track->to - track->from) * eased);
            if (constraint) {
                if (auto item = constraint->item()) movedItems.push_back(std::move(item));
            }
            ++track;
        }

        // An animation that lost all its tracks in the loop above still waits out its time before
        // it reports false.
        if (progress >= 1.0) {
            due.emplace_back(std::move(a.completion), !a.interrupted);
            it = animations_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs once after all tracks, so constants that move together are laid out together, and
    // before the completions, which then find current frames.
    relayoutAround(movedItems);
    // Last: a completion may start new animations.
    for (auto& [completion, finished] : due) {
        if (completion) completion(finished);
    }
}

// Also true while the animation is still waiting out its delay.
bool UIAnimator::isAnimatingAlpha(const UIView& view) const {
    return std::any_of(animations_.begin(), animations_.end(), [&](const auto& a) {
        return std::any_of(a->tracks.begin(), a->tracks.end(),
                           [&](const Track& t) { return t.kind == Track::Kind::alpha && t.key == &view; });
    });
}

// After a direct setConstant() to another value this stays true until an update() past the delay
// drops the track.
bool UIAnimator::isAnimatingConstant(const LayoutConstraint& constraint) const {
    return std::any_of(animations_.begin(), animations_.end(), [&](const auto& a) {
        return std::any_of(a->tracks.begin(), a->tracks.end(),
                           [&](const Track& t) { return t.kind == Track::Kind::constant && t.key == &constraint; });
    });
}

}  // namespace vantiro
