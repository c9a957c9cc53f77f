// One alert at a time: a second presentation is refused and logged; choosing
// dismisses first, then runs the handler.
#include "platform/foundation/PlatformLog.h"
#include "platform/ui/AlertPresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantiro {
namespace {

const Rect screen{0.0f, 0.0f, 390.0f, 844.0f};

// The handler keeps a reference to calls, so that vector must outlive the alert; the title is
// copied because the caller's string may be a temporary.
std::shared_ptr<UIAlertController> okAlert(const std::string& title, std::vector<std::string>& calls) {
    auto alert = UIAlertController::make(title, "message");
    alert->addAction({"OK", AlertActionStyle::defaultStyle, [&calls, title](const UIAlertAction& a) {
                          calls.push_back(title + ":" + a.title);
                      }});
    return alert;
}

TEST(AlertPresenter, ASecondAlertIsRefusedAndLoggedWhileOneIsUp) {
    ScopedPlatformLogCapture log;
    AlertPresenter presenter(screen);
    std::vector<std::string> calls;
    const auto first = okAlert("Map Saved", calls);
    int completions = 0;
    ASSERT_TRUE(presenter.present(first, true, [&] { ++completions; }));
    // The count is already 1 here, so the completion runs inside present() and needs no later
    // frame.
    EXPECT_EQ(completions, 1);

    EXPECT_FALSE(presenter.present(okAlert("Switched to Left Hand Mode", calls), true, [&] { ++completions; }));
    // Identity makes no difference: presenting the same object again is refused like any other
    // alert while one is up.
    EXPECT_FALSE(presenter.present(first)) << "not even the alert already on screen";
    EXPECT_EQ(completions, 1) << "a refused presentation never completes";
    EXPECT_EQ(presenter.presented(), first);
    EXPECT_TRUE(log.contains("AlertPresenter::present(): refused alert \"Switched to Left Hand Mode\": "
                             "alert \"Map Saved\" is already presented"));

    // Choosing runs the handler, which records "Map Saved:OK", and also frees the presenter for
    // the alert presented below.
    EXPECT_TRUE(presenter.choose("OK"));
    EXPECT_EQ(calls, (std::vector<std::string>{"Map Saved:OK"}));
    EXPECT_TRUE(presenter.present(okAlert("Switched to Left Hand Mode", calls))) << "once it is gone, the next one shows";
}

TEST(AlertPresenter, HandlerRunsAfterDismissalSoItCanPresentAnother) {
    AlertPresenter presenter(screen);
    auto first = UIAlertController::make("Reset", std::nullopt);
    bool sawItselfGone = false;
    first->addAction({"OK", AlertActionStyle::defaultStyle, [&](const UIAlertAction&) {
                          // The handler runs inside choose(). If dismissal came afterwards, this
                          // flag would stay false and the nested present() below would be refused,
                          // because "Reset" would still be up.
                          sawItselfGone = !presenter.isPresenting();
                          presenter.present(UIAlertController::make("Next", std::nullopt));
                      }});
    presenter.present(first);
    EXPECT_TRUE(presenter.choose("OK"));
    EXPECT_TRUE(sawItselfGone);
    ASSERT_TRUE(presenter.presented());
    // The alert presented by the handler must survive the rest of choose(); clearing the presenter
    // after the handler returned would lose it.
    EXPECT_EQ(presenter.presented()->title(), "Next");
}

TEST(AlertPresenter, ChoosingAMissingActionChangesNothing) {
    ScopedPlatformLogCapture log;
    AlertPresenter presenter(screen);
    std::vector<std::string> calls;
    // With no alert up, both calls report false rather than failing.
    EXPECT_FALSE(presenter.choose("OK"));  // nothing presented
    EXPECT_FALSE(presenter.dismiss());

    auto alert = okAlert("Countdown Finished!", calls);
    alert->addAction({"Cancel", AlertActionStyle::cancel, nullptr});  // no handler is fine
    presenter.present(alert);
    // An unknown title must leave the alert up and run no handler, so the user can still choose a
    // real action.
    EXPECT_FALSE(presenter.choose("Delete"));
    EXPECT_EQ(presenter.presented(), alert);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.contains("has no action \"Delete\""));

    // An action with a null handler still dismisses the alert and counts as chosen.
    EXPECT_TRUE(presenter.choose("Cancel"));
    EXPECT_FALSE(presenter.isPresenting());
}

}  // namespace
}  // namespace vantiro
