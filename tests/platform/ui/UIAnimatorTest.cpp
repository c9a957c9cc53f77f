// Animations under explicit run-loop time: capture of the block's changes,
// curves, completion exactly once, replacement, direct writes, zero duration.
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/UIAnimator.h"
#include "platform/ui/UIView.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantiro {
namespace {

// Drives a UIAnimator by hand: nothing moves until a test calls update with a time, so every
// intermediate value can be worked out exactly. animate runs its block at once, notes the changed
// values and puts the old ones back; later updates then write the values in between. An
// animation's clock starts at the first update after animate, not at the call itself. Completions
// go into a shared list through record(), which shows both how often they ran and whether the
// animation finished.
class Animations : public ::testing::Test {
protected:
    std::shared_ptr<UIView> root = std::make_shared<UIView>(Rect{0, 0, 390, 844});
    std::shared_ptr<UIView> view = std::make_shared<UIView>(Rect{0, 0, 100, 100});
    UIAnimator animator;
    std::vector<bool> completions;

    void SetUp() override { root->addSubview(view); }
    UIAnimator::Completion record() {
        // A list rather than a flag, so that a completion running twice shows up as a second
        // entry.
        return [this](bool finished) { completions.push_back(finished); };
    }
};

TEST_F(Animations, BlockChangesAreRestoredThenInterpolatedAlongTheCurve) {
    struct Case {
        AnimationOptions options;
        float midpoint;
    };
    // Ease-out (0, 0, 0.58, 1) at half time is about 0.6846 of the way.
    const Case cases[] = {{AnimationOptions::curveLinear(), 0.5f}, {AnimationOptions::curveEaseOut(), 0.6846f}};
    for (const auto& c : cases) {
        // The previous case left alpha at 1, so it is set back outside any block. The times may
        // also go back from 11 to 10, because each animation counts from its own first update.
        view->setAlpha(0.0f);
        animator.animate(1.0, 0.0, c.options, [&] { view->setAlpha(1.0f); });
        EXPECT_EQ(view->alpha(), 0.0f) << "the block's value is held back until time moves";
        animator.update(10.0);  // the clock starts here
        EXPECT_EQ(view->alpha(), 0.0f);
        animator.update(10.5);
        EXPECT_NEAR(view->alpha(), c.midpoint, 1e-3);
        animator.update(11.0);
        // Exact equality is intended: the last update writes the target itself, not a value
        // rounded by the curve.
        EXPECT_EQ(view->alpha(), 1.0f);
        EXPECT_EQ(animator.runningCount(), 0u);
    }
}

TEST_F(Animations, CompletionRunsOnceAtTheEndInRunLoopTime) {
    view->setAlpha(1.0f);
    animator.animate(0.2, 0.0, AnimationOptions::curveEaseOut(), [&] { view->setAlpha(0.4f); }, record());
    // The last step is 11/60, about 0.183, just short of the 0.2 duration. The first step, at 0,
    // starts the clock.
    for (double t = 0.0; t < 0.19; t += 1.0 / 60.0) animator.update(t);
    EXPECT_TRUE(completions.empty());
    animator.update(0.2);
    // Two further updates after the end give a completion the chance to run again, which it must
    // not.
    animator.update(0.3);
    animator.update(0.4);
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(view->alpha(), 0.4f);
}

TEST_F(Animations, DelayHoldsTheStartValue) {
    view->setAlpha(0.0f);
    animator.animate(1.0, 0.5, AnimationOptions::curveLinear(), [&] { view->setAlpha(1.0f); }, record());
    animator.update(0.0);
    animator.update(0.4);
    EXPECT_EQ(view->alpha(), 0.0f);
    // The delay ends at 0.5 and the animation lasts until 1.5, so 1.0 is its halfway point and a
    // linear curve gives 0.5.
    animator.update(1.0);
    EXPECT_NEAR(view->alpha(), 0.5f, 1e-5);
    animator.update(1.5);
    EXPECT_EQ(completions, std::vector<bool>{true});
}

TEST_F(Animations, ZeroDurationCompletesOnTheNextUpdate) {
    view->setAlpha(0.4f);
    animator.animate(0.0, 0.0, AnimationOptions::curveEaseOut(), [&] { view->setAlpha(1.0f); }, record());
    // Even with no duration, the block's value is held back and the completion waits for an
    // update. Callers therefore get the same order of events as with a longer animation.
    EXPECT_EQ(view->alpha(), 0.4f);
    EXPECT_TRUE(completions.empty());
    animator.update(3.0);
    EXPECT_EQ(view->alpha(), 1.0f);
    EXPECT_EQ(completions, std::vector<bool>{true});
}

TEST_F(Animations, NewAnimationOfTheSamePropertyReplacesTheOldFromItsCurrentValue) {
    view->setAlpha(0.0f);
    std::vector<bool> first;
    animator.animate(1.0, 0.0, AnimationOptions::curveLinear(), [&] { view->setAlpha(1.0f); },
                     [&](bool finished) { first.push_back(finished); });
    animator.update(0.0);
    animator.update(0.5);
    ASSERT_NEAR(view->alpha(), 0.5f, 1e-5);

    // The start value is read from the view as it is now, 0.5, not from the old animation's target
    // of 1. This avoids a visible jump.
    animator.animate(1.0, 0.0, AnimationOptions::curveLinear(), [&] { view->setAlpha(0.0f); }, record());
    EXPECT_NEAR(view->alpha(), 0.5f, 1e-5) << "takes over where the old one was";
    animator.update(0.6);  // starts the new one; the old one's completion is due
    EXPECT_EQ(first, std::vector<bool>{false});
    // The new animation began at 0.6, so this is halfway from 0.5 to 0: 0.25.
    animator.update(1.1);
    EXPECT_NEAR(view->alpha(), 0.25f, 1e-5);
    animator.update(1.6);
    EXPECT_EQ(view->alpha(), 0.0f);
    EXPECT_EQ(first, std::vector<bool>{false}) << "the replaced completion ran once only";
    EXPECT_EQ(completions, std::vector<bool>{true});
}

TEST_F(Animations, DirectSetOutsideABlockWinsOverTheAnimation) {
    view->setAlpha(1.0f);
    animator.animate(1.0, 0.0, AnimationOptions::curveLinear(), [&] { view->setAlpha(0.0f); }, record());
    animator.update(0.0);
    animator.update(0.5);
    // At 0.7 the animation would have written 0.3. The direct write ends its claim on the
    // property, and its completion reports false.
    view->setAlpha(0.9f);
    animator.update(0.7);
    EXPECT_EQ(view->alpha(), 0.9f);
    animator.update(1.0);
    EXPECT_EQ(completions, std::vector<bool>{false});
}

TEST_F(Animations, ConstraintConstantsAnimateAndMoveTheFrame) {
    // A bottom of 844 + 100 = 944 and a height of 100 put the top at 844, just below the root.
    auto sheetBottom = LayoutConstraint::toSuperview(view, LayoutAttribute::bottom, 100.0f);
    root->addConstraint(sheetBottom);
    root->layoutIfNeeded();
    ASSERT_EQ(view->frame().y, 844.0f);  // off screen below

    animator.animate(0.2, [&] {
        sheetBottom->setConstant(-20.0f);
        // The layout has to run inside the block, so that the frame change is captured along with
        // the constant.
        root->layoutIfNeeded();
    });
    EXPECT_EQ(sheetBottom->constant(), 100.0f);
    EXPECT_EQ(view->frame().y, 844.0f) << "the block's layout is put back to the start";
    animator.update(0.0);
    animator.update(0.1);
    // This overload names no curve, so the test asks only that the frame lie strictly between its
    // end, 724, and its start, 844.
    EXPECT_GT(view->frame().y, 844.0f - 120.0f);
    EXPECT_LT(view->frame().y, 844.0f);
    animator.update(0.2);
    EXPECT_EQ(sheetBottom->constant(), -20.0f);
    EXPECT_EQ(view->frame().y, 844.0f - 20.0f - 100.0f);
}

TEST_F(Animations, ViewGoneMidAnimationEndsUnfinishedWithoutTouchingIt) {
    // Never added to the root, so the test holds the only lasting reference. The reset below
    // really destroys the view, provided the animator does not keep it alive.
    auto doomed = std::make_shared<UIView>();
    animator.animate(1.0, 0.0, AnimationOptions::curveLinear(), [&] { doomed->setAlpha(0.0f); }, record());
    animator.update(0.0);
    doomed.reset();
    animator.update(0.5);
    animator.update(1.0);
    // The completion still runs, once and with false, so callers waiting for it are not left
    // hanging.
    EXPECT_EQ(completions, std::vector<bool>{false});
}

TEST_F(Animations, CompletionMayStartTheNextAnimation) {
    view->setAlpha(1.0f);
    animator.animate(0.2, 0.0, AnimationOptions::curveEaseOut(), [&] { view->setAlpha(0.4f); }, [&](bool) {
        // Starts an animation from inside update, while the animator is handling the one that just
        // ended. The new one must wait for the following update, which is why alpha is still 0.4
        // at 0.2 and becomes 1 at 0.25.
        animator.animate(0.0, 0.0, AnimationOptions::curveEaseOut(), [&] { view->setAlpha(1.0f); }, record());
    });
    animator.update(0.0);
    animator.update(0.2);
    EXPECT_FLOAT_EQ(view->alpha(), 0.4f);
    animator.update(0.25);
    EXPECT_EQ(view->alpha(), 1.0f);
    EXPECT_EQ(completions, std::vector<bool>{true});
}

}  // namespace
}  // namespace vantiro
