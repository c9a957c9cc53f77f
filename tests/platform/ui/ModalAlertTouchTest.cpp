// While an alert is up, touches reach only its action rows: buttons,
// recognisers and views behind it hear nothing. Answering it lets touches
// flow again.
#include "platform/ui/ChromeRoot.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/gestures/TouchSynthesizer.h"
#include "platform/ui/gestures/UILongPressGestureRecognizer.h"
#include "platform/ui/gestures/UITapGestureRecognizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantiro {
namespace {

// Plays synthetic touches through the gesture router of a complete ChromeRoot and records every
// callback, in order, as a string in one shared list. Buttons, a long press on one of them, a tap
// recogniser on the router and the alert's actions all write to that list, so an exact comparison
// shows both who heard a touch and who did not. SetUp only prepares the alert; each test presents
// it, and until then row() has no action rows to aim at. The shared time moves on after every
// played gesture, so successive gestures do not overlap.
class ModalAlertTouches : public ::testing::Test {
protected:
    void SetUp() override {
        // One button at the bottom, one right under where the sheet will be.
        for (const auto& [button, name] : {std::pair{bottomButton, "bottom"}, std::pair{middleButton, "middle"}}) {
            chrome.rootView().addSubview(button);
            // The name is copied into the handler as a string of its own, because the handler runs
            // long after the loop variable is gone. Down and up are recorded separately, so a
            // press that never completes is noticed too.
            button->addAction(ControlEvent::touchDown, [this, n = std::string(name)](UIButton&) { calls.push_back(n + " down"); });
            button->addAction(ControlEvent::touchUpInside, [this, n = std::string(name)](UIButton&) { calls.push_back(n + " up"); });
        }
        auto hold = std::make_shared<UILongPressGestureRecognizer>();
        hold->setHandler([this](UIGestureRecognizer& r) { calls.push_back(std::string("hold ") + gestureStateName(r.state())); });
        // This recogniser belongs to the button, while the AR tap below is registered with the
        // router itself. The two cover both ways a recogniser could hear a touch behind the alert.
        bottomButton->addGestureRecognizer(hold);
        arTap->setHandler([this](UIGestureRecognizer&) { calls.push_back("AR tap"); });
        chrome.gestures().addGestureRecognizer(arTap);

        // The order of adding is the order of the rows: OK is row 0 and Again is row 1.
        alert->addAction({"OK", AlertActionStyle::defaultStyle, [this](const UIAlertAction&) { calls.push_back("alert OK"); }});
        alert->addAction({"Again", AlertActionStyle::defaultStyle, [this](const UIAlertAction&) { calls.push_back("alert Again"); }});
    }

    void play(const std::vector<TouchEvent>& events) {
        // The extra second separates this gesture from the next one, which is built from the
        // updated time.
        time = playTouches(chrome.gestures(), events) + 1.0;
    }
    void tapAt(Vector2 p) { play(fingers.tap(p, time)); }
    // Reads the layout afresh at each call, so it follows whichever alert is up. An index without
    // a row throws instead of giving a wrong point.
    Vector2 row(std::size_t index) const { return chrome.alerts().layout().actionRows.at(index).center(); }

    ChromeRoot chrome;
    std::shared_ptr<UIButton> bottomButton = std::make_shared<UIButton>(Rect{160, 740, 70, 70});
    // Its centre is (195, 422), chosen to lie beneath the sheet. The bottom button's centre, (195,
    // 775), is used as a point outside it.
    std::shared_ptr<UIButton> middleButton = std::make_shared<UIButton>(Rect{95, 322, 200, 200});
    std::shared_ptr<UITapGestureRecognizer> arTap = std::make_shared<UITapGestureRecognizer>();
    std::shared_ptr<UIAlertController> alert =
        UIAlertController::make("Hard Reset Vantiro!", "The world and all tutorial progress has been reset!");
    TouchSynthesizer fingers;
    std::vector<std::string> calls;
    double time = 0.0;
};

TEST_F(ModalAlertTouches, TouchesBehindTheAlertChangeNothing) {
    ASSERT_TRUE(chrome.alerts().present(alert));
    const AlertSheetLayout sheet = chrome.alerts().layout();
    // Without this overlap, the title case below would not show that the sheet shields a button
    // beneath it.
    ASSERT_TRUE(middleButton->frameInScreen().contains(sheet.title.center())) << "the sheet lies over the middle button";

    // The points cover touches outside the sheet as well as touches on the sheet but off its rows.
    // The second kind must neither answer the alert nor fall through to what lies below.
    const struct {
        const char* where;
        Vector2 point;
    } behind[] = {
        {"a button", bottomButton->frameInScreen().center()},
        {"the AR view", {195, 100}},
        {"the sheet's title over a button", sheet.title.center()},
        {"the sheet's edge beside the rows", {sheet.sheet.x + 2.0f, sheet.title.maxY()}},
    };
    for (const auto& touch : behind) {
        tapAt(touch.point);
        // The list is not cleared between points, so it has to stay empty through the whole loop.
        EXPECT_TRUE(calls.empty()) << touch.where;
        EXPECT_EQ(chrome.alerts().presented(), alert) << touch.where;
    }
    play(fingers.longPress(bottomButton->frameInScreen().center(), 1.0, time));
    EXPECT_TRUE(calls.empty()) << "a button's own recogniser hears nothing either";
    // A swallowed touch must also leave no state behind: no button stuck in its pressed look and
    // no finger still counted by the router.
    EXPECT_FALSE(bottomButton->isHighlighted());
    EXPECT_EQ(chrome.gestures().activeTouchCount(), 0u);
}

TEST_F(ModalAlertTouches, TappingAnActionRowAnswersTheAlertAndTouchesFlowAgain) {
    ASSERT_TRUE(chrome.alerts().present(alert));
    tapAt(row(1));
    // Exact equality rules out a second answer from OK and a press reaching the middle button
    // under the sheet.
    EXPECT_EQ(calls, (std::vector<std::string>{"alert Again"}));
    EXPECT_FALSE(chrome.alerts().isPresenting());

    calls.clear();
    tapAt(bottomButton->frameInScreen().center());
    tapAt({195, 100});
    // The tap on the button does not also count as an AR tap, and it is too short to trigger the
    // button's long press.
    EXPECT_EQ(calls, (std::vector<std::string>{"bottom down", "bottom up", "AR tap"}));
}

TEST_F(ModalAlertTouches, OnlyTheRowUnderTheLiftingFingerOfTheSameAlertAnswers) {
    ASSERT_TRUE(chrome.alerts().present(alert));
    // Down on OK, slid off the sheet, lifted: nothing is chosen.
    play(fingers.pan(row(0), {0.0f, 300.0f}, 0.3, time));
    EXPECT_EQ(chrome.alerts().presented(), alert);
    // Down on OK, slid onto Again, lifted: Again.
    play(fingers.pan(row(0), row(1) - row(0), 0.2, time));
    EXPECT_EQ(calls, (std::vector<std::string>{"alert Again"}));

    // A finger that went down on one alert does not answer the next one.
    calls.clear();
    // The same alert object can be presented again after it has been answered.
    ASSERT_TRUE(chrome.alerts().present(alert));
    auto& router = chrome.gestures();
    // Fed by hand, because the alert must change between down and up, and a played gesture would
    // run to its end first. Both events carry the id 50, which makes them one finger.
    router.handleTouch({50, TouchPhase::began, row(0), time});
    ASSERT_TRUE(chrome.alerts().dismiss());
    auto next = UIAlertController::make("Next", std::nullopt);
    next->addAction({"OK", AlertActionStyle::defaultStyle, [this](const UIAlertAction&) { calls.push_back("next OK"); }});
    ASSERT_TRUE(chrome.alerts().present(next));
    // The rows are looked up again, since the new alert has its own layout. The finger lifts
    // squarely on its OK row, so only where the touch began can explain the silence.
    router.handleTouch({50, TouchPhase::ended, chrome.alerts().layout().actionRows.at(0).center(), time + 0.1});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(chrome.alerts().presented(), next);
}

}  // namespace
}  // namespace vantiro
