// Element state the renderer and the router rely on: visibility through the
// tree, which buttons take touches, per-state images and target-action.
#include "platform/ui/TouchAcceptance.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantiro {
namespace {

// One row of the touch table: the button's own state, its parent's state, and whether a touch
// should be accepted. The first field is printed when a row fails.
struct AcceptanceCase {
    const char* what;
    bool hidden;
    bool parentHidden;
    bool enabled;
    float alpha;
    float parentAlpha;
    bool accepts;
};

TEST(TouchAcceptance, OnlyVisibleEnabledButtonsAcceptTouches) {
    // The rows at 0.005 and 0.01 sit on either side of the alpha limit and show that the limit
    // itself still accepts touches. The last row has an opaque button in a transparent parent, so
    // the button's own alpha is not enough to decide.
    const AcceptanceCase cases[] = {
        {"plain", false, false, true, 1.0f, 1.0f, true},
        {"hidden", true, false, true, 1.0f, 1.0f, false},
        {"inside a hidden view", false, true, true, 1.0f, 1.0f, false},
        {"disabled", false, false, false, 1.0f, 1.0f, false},
        {"alpha 0.005", false, false, true, 0.005f, 1.0f, false},
        {"alpha 0.01 exactly", false, false, true, 0.01f, 1.0f, true},
        {"faded to 0.4", false, false, true, 0.4f, 1.0f, true},
        {"inside a transparent view", false, false, true, 1.0f, 0.0f, false},
    };
    for (const auto& c : cases) {
        // Each case builds a new pair, so no flag or alpha carries over from the row before.
        auto parent = std::make_shared<UIView>(Rect{0, 0, 100, 100});
        auto button = std::make_shared<UIButton>(Rect{0, 0, 50, 50});
        parent->addSubview(button);
        button->setHidden(c.hidden);
        parent->setHidden(c.parentHidden);
        button->setEnabled(c.enabled);
        button->setAlpha(c.alpha);
        parent->setAlpha(c.parentAlpha);
        EXPECT_EQ(acceptsTouches(*button), c.accepts) << c.what;
    }
}

TEST(UIView, EffectivelyHiddenFollowsAnyAncestorAndTreeRefusesCycles) {
    auto root = std::make_shared<UIView>();
    auto panel = std::make_shared<UIView>();
    auto item = std::make_shared<UIButton>();
    ASSERT_TRUE(root->addSubview(panel));
    ASSERT_TRUE(panel->addSubview(item));
    EXPECT_FALSE(item->isEffectivelyHidden());
    root->setHidden(true);
    EXPECT_TRUE(item->isEffectivelyHidden());
    // The button's own flag is untouched; the hidden state is worked out through the ancestors, so
    // showing the root again needs no change to its descendants.
    EXPECT_FALSE(item->isHidden());

    // Accepting this would make the parent chain run item, panel, root and back to item, and a
    // walk up it would not end.
    EXPECT_FALSE(item->addSubview(root));  // root is an ancestor: a cycle
    EXPECT_FALSE(item->addSubview(item));
    EXPECT_FALSE(panel->addSubview(nullptr));

    // Moving a child takes it out of its old parent.
    ASSERT_TRUE(root->addSubview(item));
    // A view left in two child lists would be found twice in the tree while pointing to only one
    // parent.
    EXPECT_TRUE(panel->subviews().empty());
    EXPECT_EQ(item->superview(), root.get());
}

TEST(UIView, FrameInScreenAddsParentOriginsAndAlphaClamps) {
    auto root = std::make_shared<UIView>(Rect{0, 0, 390, 844});
    auto panel = std::make_shared<UIView>(Rect{20, 600, 300, 200});
    auto item = std::make_shared<UIView>(Rect{10, 15, 50, 50});
    root->addSubview(panel);
    panel->addSubview(item);
    // The origins add up along the chain: x is 0 + 20 + 10 = 30 and y is 0 + 600 + 15 = 615. The
    // size is the item's own.
    EXPECT_EQ(item->frameInScreen(), (Rect{30, 615, 50, 50}));
    // Values outside 0 to 1 are clamped, not refused: 1.7 becomes 1 and -2 becomes 0.
    item->setAlpha(1.7f);
    EXPECT_EQ(item->alpha(), 1.0f);
    item->setAlpha(-2.0f);
    EXPECT_EQ(item->alpha(), 0.0f);
}

TEST(UIButton, ShowsTheCurrentStatesImageElseTheNormalOne) {
    UIButton button;
    button.setBackgroundImage("Vantiro Main Button");
    // Only the normal and highlighted states get an image, which leaves selected without one for
    // the fallback check below.
    button.setBackgroundImage("Pressed", ControlState::highlighted);
    EXPECT_EQ(button.currentBackgroundImage(), "Vantiro Main Button");
    button.setHighlighted(true);
    EXPECT_EQ(button.currentBackgroundImage(), "Pressed");
    button.setHighlighted(false);
    button.setSelected(true);  // no selected image: falls back to normal
    EXPECT_EQ(button.currentBackgroundImage(), "Vantiro Main Button");

    // Clears the normal image only. Once the button is neither highlighted nor selected there is
    // nothing to fall back to, so the current image is absent, although "Pressed" was set for
    // another state.
    button.setBackgroundImage(std::nullopt);  // "loses its image"
    button.setSelected(false);
    EXPECT_EQ(button.currentBackgroundImage(), std::nullopt);
    button.setTitle("CM");
    EXPECT_EQ(button.currentTitle(), "CM");
}

TEST(UIButton, ActionsRunPerEventInOrderAndCanBeRemoved) {
    UIButton button;
    std::vector<std::string> calls;
    // The returned value is the only handle for removing this action later, so it is kept; the
    // other two actions are not removed.
    const auto first = button.addAction(ControlEvent::touchUpInside, [&](UIButton&) { calls.push_back("up1"); });
    button.addAction(ControlEvent::touchUpInside, [&](UIButton&) { calls.push_back("up2"); });
    button.addAction(ControlEvent::touchDown, [&](UIButton&) { calls.push_back("down"); });

    button.sendActions(ControlEvent::touchUpInside);
    EXPECT_EQ(calls, (std::vector<std::string>{"up1", "up2"}));

    calls.clear();
    EXPECT_TRUE(button.removeAction(first));
    // The handle is spent after the first removal; a second try reports false and must not take
    // "up2" with it.
    EXPECT_FALSE(button.removeAction(first));
    button.sendActions(ControlEvent::touchUpInside);
    EXPECT_EQ(calls, (std::vector<std::string>{"up2"}));
    // A null action is refused and yields 0, so the count below stays at 1, the "down" action
    // added earlier.
    EXPECT_EQ(button.addAction(ControlEvent::touchDown, nullptr), 0u);
    EXPECT_EQ(button.actionCount(ControlEvent::touchDown), 1u);
}

TEST(UILabel, AbsentTextDiffersFromEmptyText) {
    UILabel label;
    EXPECT_FALSE(label.text().has_value());
    // An empty string is a value, so the label now has text of length zero; only nullopt takes it
    // back to having none.
    label.setText(std::string());
    ASSERT_TRUE(label.text().has_value());
    EXPECT_TRUE(label.text()->empty());
    label.setText(std::nullopt);
    EXPECT_FALSE(label.text().has_value());
}

}  // namespace
}  // namespace vantiro
