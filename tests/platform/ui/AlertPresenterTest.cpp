// Alerts stack oldest first and are answered topmost first.
#include "platform/foundation/PlatformLog.h"
#include "platform/ui/AlertPresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantiro {
namespace {

std::shared_ptr<UIAlertController> okAlert(const std::string& title, std::vector<std::string>& calls) {
    auto alert = UIAlertController::make(title, "message");
    alert->addAction({"OK", AlertActionStyle::defaultStyle, [&calls, title](const UIAlertAction& a) {
                          calls.push_back(title + ":" + a.title);
                      }});
    return alert;
}

TEST(AlertPresenter, StackedAlertsAreChosenTopmostFirst) {
    AlertPresenter presenter;
    std::vector<std::string> calls;
    ASSERT_TRUE(presenter.present(okAlert("Map Saved", calls)));
    ASSERT_TRUE(presenter.present(okAlert("Switched to Left Hand Mode", calls)));
    ASSERT_EQ(presenter.presented().size(), 2u);
    EXPECT_EQ(presenter.presented().front()->title(), "Map Saved");

    EXPECT_TRUE(presenter.choose("OK"));
    EXPECT_TRUE(presenter.choose("OK"));
    EXPECT_EQ(calls, (std::vector<std::string>{"Switched to Left Hand Mode:OK", "Map Saved:OK"}));
    EXPECT_FALSE(presenter.isPresenting());
}

TEST(AlertPresenter, HandlerRunsAfterDismissalSoItCanPresentAnother) {
    AlertPresenter presenter;
    auto first = UIAlertController::make("Reset", std::nullopt);
    bool sawItselfGone = false;
    first->addAction({"OK", AlertActionStyle::defaultStyle, [&](const UIAlertAction&) {
                          sawItselfGone = !presenter.isPresenting();
                          presenter.present(UIAlertController::make("Next", std::nullopt));
                      }});
    presenter.present(first);
    EXPECT_TRUE(presenter.choose("OK"));
    EXPECT_TRUE(sawItselfGone);
    ASSERT_EQ(presenter.presented().size(), 1u);
    EXPECT_EQ(presenter.topmost()->title(), "Next");
}

TEST(AlertPresenter, ChoosingAMissingActionChangesNothing) {
    ScopedPlatformLogCapture log;
    AlertPresenter presenter;
    std::vector<std::string> calls;
    EXPECT_FALSE(presenter.choose("OK"));  // nothing presented

    auto alert = okAlert("Countdown Finished!", calls);
    alert->addAction({"Cancel", AlertActionStyle::cancel, nullptr});  // no handler is fine
    presenter.present(alert);
    EXPECT_FALSE(presenter.present(alert)) << "the same alert cannot be shown twice";
    EXPECT_FALSE(presenter.choose("Delete"));
    EXPECT_EQ(presenter.presented().size(), 1u);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.contains("has no action \"Delete\""));

    EXPECT_TRUE(presenter.choose("Cancel"));
    EXPECT_FALSE(presenter.isPresenting());
}

}  // namespace
}  // namespace vantiro
