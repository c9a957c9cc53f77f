// Constraint resolution: the winning constraint per axis, the left-handed
// swap by priority, references to other views, and refused constraints.
#include "platform/foundation/PlatformLog.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutSolver.h"
#include "platform/ui/UIButton.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

// A right corner button with a normal (trailing) and an alternative (leading)
// horizontal constraint, as the panel has for the left-handed layout.
class HandednessLayout : public ::testing::Test {
protected:
    void SetUp() override {
        root->addSubview(rightButton);
        rightButton->setFrame({0, 0, 60, 60});
        // With a 60 wide button, this constraint puts x at 390 - 20 - 60 = 310 while the
        // alternative puts it at 20. Both cannot hold, so the horizontal position shows directly
        // which of the two was applied.
        normal = LayoutConstraint::toSuperview(rightButton, LayoutAttribute::trailing, -20.0f, 750.0f,
                                               "rightButtonConstraint");
        alternative = LayoutConstraint::toSuperview(rightButton, LayoutAttribute::leading, 20.0f, 250.0f,
                                                    "rightButtonAltConstraint");
        // The only vertical constraint in the fixture, so it has no rival and the horizontal swaps
        // leave y at 844 - 40 - 60 = 744.
        bottom = LayoutConstraint::toSuperview(rightButton, LayoutAttribute::bottom, -40.0f);
        root->addConstraint(normal);
        root->addConstraint(alternative);
        root->addConstraint(bottom);
    }

    std::shared_ptr<UIView> root = std::make_shared<UIView>(Rect{0, 0, 390, 844});
    // Made without a frame; SetUp gives it 60 by 60. No constraint sets its size, so the solver
    // has to keep that size when it turns a trailing or bottom edge into an origin.
    std::shared_ptr<UIButton> rightButton = std::make_shared<UIButton>();
    std::shared_ptr<LayoutConstraint> normal, alternative, bottom;
};

TEST_F(HandednessLayout, HigherPriorityConstraintWinsAndSwappingPrioritiesMovesTheButton) {
    root->layoutIfNeeded();
    EXPECT_EQ(rightButton->frame(), (Rect{390 - 20 - 60, 844 - 40 - 60, 60, 60}));

    // Left-handed: the alternative takes over.
    normal->setPriority(250.0f);
    // Between the two setters both constraints stand at 250. No layout is requested in that state,
    // so the test does not depend on how a tie is settled.
    alternative->setPriority(750.0f);
    root->layoutIfNeeded();
    EXPECT_EQ(rightButton->frame().x, 20.0f);
    // Asks for the chosen constraint itself, since a matching x alone would not prove which object
    // supplied it.
    EXPECT_EQ(winningConstraint(*root, *rightButton, LayoutAxis::horizontal), alternative);

    // Applying the same priorities again changes nothing; back to right-handed restores.
    alternative->setPriority(750.0f);
    root->layoutIfNeeded();
    EXPECT_EQ(rightButton->frame().x, 20.0f);
    normal->setPriority(750.0f);
    alternative->setPriority(250.0f);
    root->layoutIfNeeded();
    EXPECT_EQ(rightButton->frame().x, 310.0f);
}

TEST_F(HandednessLayout, InactiveConstraintsDoNotCountAndConstantsMove) {
    // Priorities stay at 750 and 250 here. Taking the stronger constraint out of the contest is
    // enough for the weaker one to decide x.
    normal->setActive(false);
    root->layoutIfNeeded();
    EXPECT_EQ(rightButton->frame().x, 20.0f);
    // A leading constant is measured from the superview's left edge, so the new constant becomes x
    // unchanged: 35.
    alternative->setConstant(35.0f);
    root->layoutIfNeeded();
    EXPECT_EQ(rightButton->frame().x, 35.0f);
}

TEST(LayoutSolver, ResolvesReferencesToOtherViewsWhateverTheOrder) {
    auto root = std::make_shared<UIView>(Rect{0, 0, 390, 844});
    auto sheet = std::make_shared<UIView>();
    auto header = std::make_shared<UIView>();
    // The header is added first but depends on the sheet, which comes later.
    root->addSubview(header);
    root->addSubview(sheet);
    // The header's bottom needs the sheet's top, which follows only from the sheet's own height
    // and bottom. A single pass in subview order would read the sheet's frame before it was set.
    root->addConstraint(LayoutConstraint::toView(header, LayoutAttribute::bottom, sheet, LayoutAttribute::top, -8.0f));
    root->addConstraint(LayoutConstraint::fixedSize(header, LayoutAttribute::height, 30.0f));
    root->addConstraint(LayoutConstraint::toView(header, LayoutAttribute::centerX, sheet, LayoutAttribute::centerX, 0.0f));
    root->addConstraint(LayoutConstraint::fixedSize(header, LayoutAttribute::width, 100.0f));
    // For a size attribute the constant is added to the superview's size: 390 - 40 = 350.
    root->addConstraint(LayoutConstraint::toSuperview(sheet, LayoutAttribute::width, -40.0f));
    root->addConstraint(LayoutConstraint::fixedSize(sheet, LayoutAttribute::height, 300.0f));
    root->addConstraint(LayoutConstraint::toSuperview(sheet, LayoutAttribute::centerX, 0.0f));
    root->addConstraint(LayoutConstraint::toSuperview(sheet, LayoutAttribute::bottom, -20.0f));
    resolveLayout(*root);
    // The sheet is centred at 195, so x = 195 - 175 = 20. Its bottom is 844 - 20 = 824, so y = 824
    // - 300 = 524.
    EXPECT_EQ(sheet->frame(), (Rect{20, 524, 350, 300}));
    // The header's bottom is 524 - 8 = 516, so y = 516 - 30 = 486. It shares the centre 195, so x
    // = 195 - 50 = 145.
    EXPECT_EQ(header->frame(), (Rect{145, 486, 100, 30}));
}

// A sheet pinned by "superview.bottom = sheet.bottom + inset": a positive
// inset lifts it above the edge, a negative one of its height hides it below.
TEST(LayoutSolver, AReversedConstraintCountsFromTheItemToTheSuperview) {
    auto root = std::make_shared<UIView>(Rect{0, 0, 390, 844});
    auto sheet = std::make_shared<UIView>(Rect{0, 0, 370, 300});
    sheet->setName("sheet");
    root->addSubview(sheet);
    // The sign is opposite to toSuperview: solving 844 = sheet.bottom + 20 gives a bottom of 824,
    // where toSuperview would need -20 for the same place.
    auto inset = LayoutConstraint::superviewToItem(sheet, LayoutAttribute::bottom, 20.0f);
    root->addConstraint(inset);
    root->layoutIfNeeded();
    EXPECT_EQ(sheet->frame().maxY(), 844.0f - 20.0f);
    // Now 844 = sheet.bottom - 300, so the bottom is 1144 and the top, 300 higher, lies exactly on
    // the superview's lower edge.
    inset->setConstant(-300.0f);
    root->layoutIfNeeded();
    EXPECT_EQ(sheet->frame().minY(), 844.0f);
    // The sign is printed as an operator with spaces. No identifier was given, so no bracketed
    // part follows the priority, which defaults to 1000.
    EXPECT_EQ(inset->description(), "superview.bottom = sheet.bottom - 300 @1000");
}

TEST(LayoutConstraint, RefusesMismatchedAxesAndClampsPriority) {
    // Must exist before the constraints are made, so that the message checked at the end is
    // captured.
    ScopedPlatformLogCapture log;
    auto a = std::make_shared<UIView>();
    auto b = std::make_shared<UIView>();
    // Each refused request yields null instead of a constraint: a horizontal attribute tied to a
    // vertical one, a fixed size for an edge, and a missing item. Callers must therefore be ready
    // for a null result.
    EXPECT_EQ(LayoutConstraint::toView(a, LayoutAttribute::leading, b, LayoutAttribute::top, 0.0f), nullptr);
    EXPECT_EQ(LayoutConstraint::fixedSize(a, LayoutAttribute::leading, 10.0f), nullptr);
    EXPECT_EQ(LayoutConstraint::toSuperview(nullptr, LayoutAttribute::top, 0.0f), nullptr);
    // The view has no superview here, and the constraint is still created. The priority is clamped
    // rather than refused, both in the factory (5000 becomes 1000) and in the setter (0 becomes
    // 1).
    auto c = LayoutConstraint::toSuperview(a, LayoutAttribute::top, 0.0f, 5000.0f);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->priority(), 1000.0f);
    c->setPriority(0.0f);
    EXPECT_EQ(c->priority(), 1.0f);
    EXPECT_TRUE(log.contains("priority outside 1..1000"));
}

TEST(LayoutConstraint, DescriptionNamesWhatItPositions) {
    auto button = std::make_shared<UIButton>();
    button->setName("rightButton");
    const auto c = LayoutConstraint::toSuperview(button, LayoutAttribute::trailing, -20.0f, 750.0f,
                                                 "rightButtonConstraint");
    // The button was never added to a view, so "superview" is fixed wording and not the name of a
    // parent. Whole numbers are printed without decimals.
    EXPECT_EQ(c->description(), "rightButton.trailing = superview.trailing - 20 @750 [rightButtonConstraint]");
}

TEST(LayoutSolver, ConstraintOfADestroyedViewIsSkipped) {
    auto root = std::make_shared<UIView>(Rect{0, 0, 390, 844});
    auto kept = std::make_shared<UIView>(Rect{0, 0, 10, 10});
    root->addSubview(kept);
    {
        auto gone = std::make_shared<UIView>(Rect{100, 100, 10, 10});
        root->addSubview(gone);
        root->addConstraint(LayoutConstraint::toView(kept, LayoutAttribute::leading, gone, LayoutAttribute::trailing, 5.0f));
        // Drops the root's hold on the view, and the closing brace drops the test's. The
        // constraint stays behind in the root with a target that no longer exists.
        gone->removeFromSuperview();
    }
    root->layoutIfNeeded();
    // Had the old target still counted, x would be 100 + 10 + 5 = 115. The view keeps its own
    // frame instead.
    EXPECT_EQ(kept->frame().x, 0.0f);
}

}  // namespace
}  // namespace vantiro
