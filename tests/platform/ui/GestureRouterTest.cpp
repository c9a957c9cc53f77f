// Where touches go: chrome buttons (topmost visible first) or the AR view's
// recognisers, button tracking, and recognisers attached to a button.
#include "platform/ui/ChromeRoot.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIVisualEffectView.h"
#include "platform/ui/gestures/TouchSynthesizer.h"
#include "platform/ui/gestures/UILongPressGestureRecognizer.h"
#include "platform/ui/gestures/UITapGestureRecognizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantiro {
namespace {

// A small panel over the AR view: a menu column with an item and its label,
// and a main button, plus a tap recogniser on the AR view.
class ChromeTouches : public ::testing::Test {
protected:
    // Builds the tree and makes every button event and the AR tap write to one list, so a test can
    // check both who got a touch and in what order. The label is a child of the item, which is how
    // a touch on it can lead to that button.
    void SetUp() override {
        chrome.rootView().addSubview(menu);
        menu->addSubview(menuItem);
        menuItem->addSubview(menuLabel);
        menuLabel->setCenter({155, 19});  // beside the item, outside its frame
        chrome.rootView().addSubview(mainButton);
        for (const auto& [button, name] : {std::pair{menuItem, "item"}, std::pair{mainButton, "main"}}) {
            // The name goes into the lambda as a string of its own, since the structured binding
            // lasts only for this pass of the loop.
            button->addAction(ControlEvent::touchDown, [this, n = std::string(name)](UIButton&) { calls.push_back(n + " down"); });
            button->addAction(ControlEvent::touchUpInside, [this, n = std::string(name)](UIButton&) { calls.push_back(n + " up"); });
            button->addAction(ControlEvent::touchUpOutside, [this, n = std::string(name)](UIButton&) { calls.push_back(n + " outside"); });
            button->addAction(ControlEvent::touchCancel, [this, n = std::string(name)](UIButton&) { calls.push_back(n + " cancel"); });
        }
        arTap->setHandler([this](UIGestureRecognizer&) { calls.push_back("AR tap"); });
        chrome.gestures().addGestureRecognizer(arTap);
    }

    void tapAt(Vector2 p) {
        playTouches(chrome.gestures(), fingers.tap(p, time));
        // Two seconds between taps keep each one a separate gesture on a clock that only moves
        // forward.
        time += 2.0;
    }

    ChromeRoot chrome;
    std::shared_ptr<UIView> menu = std::make_shared<UIView>(Rect{20, 500, 50, 250});
    std::shared_ptr<UIButton> menuItem = std::make_shared<UIButton>(Rect{0, 0, 50, 50});
    std::shared_ptr<UILabel> menuLabel = std::make_shared<UILabel>(Rect{0, 0, 180, 30});
    std::shared_ptr<UIButton> mainButton = std::make_shared<UIButton>(Rect{160, 740, 70, 70});
    std::shared_ptr<UITapGestureRecognizer> arTap = std::make_shared<UITapGestureRecognizer>();
    TouchSynthesizer fingers;
    std::vector<std::string> calls;
    double time = 0.0;
};

TEST_F(ChromeTouches, ButtonTakesItsTouchAndTheARViewGetsTheRest) {
    // This is the centre of the main button: 160 + 35 and 740 + 35. The absence of "AR tap" shows
    // that the view underneath did not hear the touch as well.
    tapAt({195, 775});
    EXPECT_EQ(calls, (std::vector<std::string>{"main down", "main up"}));
    calls.clear();
    tapAt({195, 300});
    EXPECT_EQ(calls, (std::vector<std::string>{"AR tap"}));
}

TEST_F(ChromeTouches, ATapOnAMenuLabelReachesItsItem) {
    // The label's centre is (20 + 155, 500 + 19) = (175, 519), while the item and its menu both
    // end at x = 70. The touch is therefore found although it lies outside the bounds of both
    // parents.
    const Vector2 onLabel = menuLabel->frameInScreen().center();
    ASSERT_FALSE(menuItem->frameInScreen().contains(onLabel));
    tapAt(onLabel);
    EXPECT_EQ(calls, (std::vector<std::string>{"item down", "item up"}));
}

TEST_F(ChromeTouches, InvisibleOrDisabledButtonsLetTheTouchThrough) {
    const std::function<void()> hide[] = {
        [&] { menu->setHidden(true); },          // hidden parent
        [&] { menuItem->setAlpha(0.005f); },      // practically transparent
        [&] { menuItem->setEnabled(false); },
    };
    for (const auto& h : hide) {
        // Each entry changes one property and leaves it changed, so all three are restored first;
        // otherwise a later case could pass because of an earlier one.
        menu->setHidden(false);
        menuItem->setAlpha(1.0f);
        menuItem->setEnabled(true);
        h();
        calls.clear();
        // The centre of the item. In the last two cases the menu itself is still visible under the
        // finger, so a plain view does not hold the touch back from the AR view.
        tapAt({45, 525});
        EXPECT_EQ(calls, (std::vector<std::string>{"AR tap"}));
    }
}

TEST_F(ChromeTouches, TopmostElementWins) {
    // The cover spans 150 to 250 by 730 to 830 and so contains the whole main button, which must
    // hear nothing while the cover is visible.
    auto cover = std::make_shared<UIButton>(Rect{150, 730, 100, 100});
    cover->addAction(ControlEvent::touchUpInside, [this](UIButton&) { calls.push_back("cover up"); });
    chrome.rootView().addSubview(cover);  // added last: drawn over the main button
    tapAt({195, 775});
    EXPECT_EQ(calls, (std::vector<std::string>{"cover up"}));

    // Hiding is enough to give the button its touches back; the cover stays in the tree.
    cover->setHidden(true);
    calls.clear();
    tapAt({195, 775});
    EXPECT_EQ(calls, (std::vector<std::string>{"main down", "main up"}));

    // An info sheet over everything absorbs touches: neither the button nor the AR view.
    auto sheet = std::make_shared<UIVisualEffectView>(Rect{0, 600, 390, 244});
    // The sheet starts at y = 600, so it lies over the tap at 775. It has no actions, yet it takes
    // the touch, unlike the plain menu view in the test above.
    chrome.rootView().addSubview(sheet);
    calls.clear();
    tapAt({195, 775});
    EXPECT_TRUE(calls.empty());
}

TEST_F(ChromeTouches, ButtonHighlightsWhileHeldAndLiftingAwayIsOutside) {
    auto& router = chrome.gestures();
    router.handleTouch({7, TouchPhase::began, {195, 775}, 0.0});
    EXPECT_TRUE(mainButton->isHighlighted());
    // The move off the button drops the highlight at once, before the lift decides which event is
    // sent.
    router.handleTouch({7, TouchPhase::moved, {195, 400}, 0.1});
    EXPECT_FALSE(mainButton->isHighlighted());
    router.handleTouch({7, TouchPhase::ended, {195, 400}, 0.2});
    // The touch still belongs to the button it began on, so the button hears of the lift even
    // though the finger is far away.
    EXPECT_EQ(calls, (std::vector<std::string>{"main down", "main outside"}));
    // The lift must also release the router's own record of the finger.
    EXPECT_EQ(router.activeTouchCount(), 0u);
}

TEST_F(ChromeTouches, LongPressOnAButtonCancelsItsTap) {
    auto press = std::make_shared<UILongPressGestureRecognizer>();
    press->setMinimumPressDuration(0.2);
    press->setHandler([this](UIGestureRecognizer& r) { calls.push_back(std::string("press ") + gestureStateName(r.state())); });
    // The recogniser is added to the button, not to the router, so it follows touches that land on
    // this button.
    mainButton->addGestureRecognizer(press);

    playTouches(chrome.gestures(), fingers.longPress({195, 775}, 0.6, 0.0));
    // The press has to begin before the button is cancelled, since its beginning is what takes the
    // touch over. Lifting at 0.6 s then ends the press and sends no "main up".
    EXPECT_EQ(calls, (std::vector<std::string>{"main down", "press began", "main cancel", "press ended"}));
    EXPECT_FALSE(mainButton->isHighlighted());

    // A quick tap on the same button is still a tap.
    calls.clear();
    // This tap starts long after the press has ended and shows that the cancellation did not leave
    // the button unable to take touches.
    playTouches(chrome.gestures(), fingers.tap({195, 775}, 5.0));
    EXPECT_EQ(calls, (std::vector<std::string>{"main down", "main up"}));
}

TEST_F(ChromeTouches, AFingerOnAButtonIsNotPartOfAnARGesture) {
    // One finger holds the main button while another taps the AR view.
    const auto events = mergeTouchStreams({fingers.longPress({195, 775}, 0.5, 0.0), fingers.tap({195, 300}, 0.1)});
    playTouches(chrome.gestures(), events);
    EXPECT_EQ(calls, (std::vector<std::string>{"main down", "AR tap", "main up"}));
}

TEST(GestureRouter, RefusesNullAndDuplicateRecognisersAndIgnoresStrayTouches) {
    GestureRouter router;
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->setName("Tapped");
    EXPECT_TRUE(router.addGestureRecognizer(tap));
    // The same object may be registered only once.
    EXPECT_FALSE(router.addGestureRecognizer(tap));
    EXPECT_FALSE(router.addGestureRecognizer(nullptr));
    EXPECT_EQ(router.recognizerNamed("Tapped"), tap);

    int taps = 0;
    tap->setHandler([&](UIGestureRecognizer&) { ++taps; });
    // A lift for an unknown finger must neither fire the tap nor disturb the touch that follows.
    router.handleTouch({99, TouchPhase::ended, {10, 10}, 0.0});  // never began
    router.handleTouch({1, TouchPhase::began, {10, 10}, 1.0});
    router.handleTouch({1, TouchPhase::began, {10, 10}, 1.01});  // repeated began
    router.handleTouch({1, TouchPhase::ended, {10, 10}, 1.05});
    // The repeated began for finger 1 is ignored and does not count as a second touch, so the
    // single lift gives exactly one tap.
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(router.removeGestureRecognizer(*tap));
    // The test still owns the recogniser, so a null result means that the router has dropped it,
    // not that the object is gone.
    EXPECT_EQ(router.recognizerNamed("Tapped"), nullptr);
}

}  // namespace
}  // namespace vantiro
