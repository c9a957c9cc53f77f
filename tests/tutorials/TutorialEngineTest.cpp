// The tutorial engine: the intro at every start, advancing, completion that
// is stored and survives a restart, the reset, an unknown step, and the
// blinking button with its one timer.
#include "ControllerFixture.h"
#include "TapThrough.h"

#include "tools/ClockTool.h"
#include "tutorials/Tutorials.h"

#include "platform/services/WebView.h"

#include <algorithm>

namespace vantiro::testing {
namespace {

// Drives the tutorial engine by button taps and run-loop time, then reads what it leaves behind in
// the controller. The steps vector is a queue of the ids still to come: a start shows the first id
// and keeps the rest, and an advance takes the one at the front. In the intro the last id
// completes the tutorial, which stores its flag and empties both tutName and the queue. A fresh
// startUp tells stored state from state held only in memory. The blink runs on a timer that is
// counted by name, which is how a second chain would show.
class TutorialEngineTest : public ControllerFixture {
protected:
    std::optional<std::string> tip() const { return vc->tutorialButton->title(ControlState::normal); }
    const std::vector<std::string>& steps() const { return vc->tutorials.steps; }
    bool logged(const std::string& line) const {
        const auto& log = vc->vantiroCrashLog;
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    std::size_t timersNamed(const std::string& name) const {
        const auto counts = platform->runLoop().scheduledTimersByTarget();
        const auto it = counts.find(name);
        return it == counts.end() ? 0 : it->second;
    }
};

TEST_F(TutorialEngineTest, TheIntroRunsAtStartUpAndItsFourStepsLeadHome) {
    startUpInIntro();
    EXPECT_EQ(vc->currentApp, microapps::Intro);
    EXPECT_EQ(vc->lastApp, microapps::Home);
    EXPECT_EQ(vc->tutorials.tutName, "Intro");
    EXPECT_EQ(tip(), "Open your Bookbag to make art and more!");
    EXPECT_FALSE(vc->tutorialButton->isHidden());
    EXPECT_TRUE(vc->mainButton->isHidden());
    EXPECT_TRUE(vc->rightButton->isHidden());
    EXPECT_FALSE(vc->leftButton->isHidden());
    // The first step is already on show, so only three of the intro's four ids still wait.
    EXPECT_EQ(steps(), (std::vector<std::string>{"intro2/4", "intro3/4", "intro4/4"}));
    EXPECT_TRUE(logged("--> Vantiro: Intro Tutorial started!\n"));

    const std::size_t agentsBefore = vc->agents.agentsInScene.size();
    vc->leftButtonTapped();  // in the intro every big button advances
    EXPECT_EQ(tip(), "Make new UFOs in Safari Mode!");
    EXPECT_FALSE(vc->mainButton->isHidden());
    auto& web = dynamic_cast<RecordingWebView&>(*platform->services().webView);
    // The home page is optional, so the request is compared only when there is an address to load.
    if (vc->homepage) {
        ASSERT_FALSE(web.requests().empty());
        EXPECT_EQ(web.requests().back().url, *vc->homepage);
        EXPECT_EQ(web.requests().back().timeoutSeconds, 60.0);
    }

    // A non-zero value goes in first, so that the 0 after the tap proves the step cleared it.
    vc->sceneView->debugOptions = 1;
    vc->mainButtonTapped();
    EXPECT_EQ(tip(), "Step forward, then tap anywhere to begin!");
    EXPECT_EQ(vc->agents.agentsInScene.size(), agentsBefore + 1) << "one saucer joins ahead";
    EXPECT_EQ(vc->sceneView->debugOptions, 0u);
    EXPECT_FALSE(vc->rightButton->isHidden());

    vc->rightButtonTapped();
    EXPECT_EQ(vc->currentApp, microapps::Home);
    EXPECT_TRUE(vc->tutorials.tutName.empty());
    EXPECT_TRUE(steps().empty());
    EXPECT_TRUE(vc->tutorialButton->isHidden());
    EXPECT_EQ(tip(), "");
    EXPECT_TRUE(vc->tutorials.introTutComplete);
    EXPECT_TRUE(platform->defaults().boolForKey("introTutComplete"));
    EXPECT_TRUE(logged("--> Vantiro: Intro Tutorial completed!\n"));

    vc->launchHome();
    EXPECT_TRUE(vc->tutorials.tutName.empty()) << "Home starts the intro only while it is not complete";

    // The intro runs at every start, whatever its flag says.
    startUpInIntro();
    EXPECT_EQ(vc->currentApp, microapps::Intro);
    EXPECT_TRUE(vc->tutorials.introTutComplete);
}

TEST_F(TutorialEngineTest, HomeRestartsAnUnfinishedIntro) {
    startUpInIntro();
    vc->launchHome();  // left half-way through
    EXPECT_EQ(vc->tutorials.tutName, "Intro");
    EXPECT_EQ(vc->currentApp, microapps::Intro);
    // Three ids wait, as right after a first start: the intro is back at its first step with
    // nothing used up.
    EXPECT_EQ(steps().size(), 3u);
}

TEST_F(TutorialEngineTest, AnUnknownStepIsLoggedAndTheTutorialStaysWhereItIs) {
    startUp();
    // The start shows ruler1/5 and the first tap takes ruler2/5, which leaves rular3/5 at the
    // front. An unknown id is not removed from the queue, so both later taps meet it again and
    // ruler4/5 stays behind it.
    Tutorials(*vc).startTutorial({"ruler1/5", "ruler2/5", "rular3/5", "ruler4/5"});
    // The tutorial is started directly and not by entering its mode, so the mode is set by hand;
    // the warning names it.
    vc->currentApp = microapps::Ruler;
    vc->tutorialButtonTapped();  // ruler2/5
    const auto before = steps();
    const auto tipBefore = tip();
    vc->tutorialButtonTapped();  // the misspelt id
    vc->tutorialButtonTapped();
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(tip(), tipBefore);
    EXPECT_TRUE(logged("-> Vantiro Warning: Decoded an unknown tutorial step in Ruler!"));
}

TEST_F(TutorialEngineTest, CompletionIsStoredAndTheResetBringsEveryTutorialBack) {
    startUp();
    ASSERT_TRUE(vc->launch(microapps::Art));
    EXPECT_EQ(vc->tutorials.tutName, "Art");
    tapThrough(*vc);
    EXPECT_TRUE(vc->tutorials.artTutComplete);

    startUp();  // a restart reads the stored flag
    EXPECT_TRUE(vc->tutorials.artTutComplete);
    ASSERT_TRUE(vc->launch(microapps::Art));
    EXPECT_TRUE(vc->tutorials.tutName.empty()) << "a completed tutorial does not start again";
    EXPECT_TRUE(vc->tutorialButton->isHidden());

    vc->resetTutorials();
    EXPECT_FALSE(vc->tutorials.artTutComplete);
    EXPECT_FALSE(platform->defaults().boolForKey("artTutComplete"));
    vc->launchHome();
    EXPECT_EQ(vc->tutorials.tutName, "Intro") << "the intro too comes back";
    // With the intro's flag cleared as well, Home leads into the intro. It is tapped to its end
    // first, so that the name read after entering Art can only come from Art's own tutorial.
    tapThrough(*vc);
    ASSERT_TRUE(vc->launch(microapps::Art));
    EXPECT_EQ(vc->tutorials.tutName, "Art");
}

TEST_F(TutorialEngineTest, TheSettingsBlinkShowsTheStepsItemAndStopsAtTheLastStep) {
    startUp();
    ASSERT_TRUE(vc->launch(microapps::Settings));
    EXPECT_EQ(timersNamed("blinkForTutorial"), 1u);
    vc->tutorialButtonTapped();  // settings2/7: the reset button
    vc->tutorialButtonTapped();  // settings3/7: the flash button
    vc->tutorialButtonTapped();  // settings4/7: the advanced settings
    EXPECT_EQ(vc->statusLabel->text(), "Advanced Settings");
    // settings4/7 is on show, so the front of the queue is the next id to come: 5/7 has already
    // been dropped.
    EXPECT_EQ(steps().front(), "settings6/7") << "outside a virtual world the flight step is skipped";

    // Sampled between blinks, the item on show (the second) is dimmed and
    // lit in turn; the hidden first one stays as it is.
    const float firstItemAlpha = vc->rightMenuItemOne->alpha();
    // An offset of 0.3 s, half a blink, puts the samples at 0.9, 1.5, 2.1 and 2.7 s from here,
    // away from the change itself, where the alpha could be part-way.
    runFor(0.3);
    std::vector<std::pair<float, float>> seen;  // alpha and border width
    for (int tick = 0; tick < 4; ++tick) {
        runFor(0.6);
        seen.emplace_back(vc->rightMenuItemTwo->alpha(), vc->rightMenuItemTwo->layer().borderWidth);
    }
    EXPECT_EQ(vc->rightMenuItemOne->alpha(), firstItemAlpha);
    for (std::size_t k = 0; k < seen.size(); ++k) {
        // The phase is taken from the first sample and not fixed: if that reads 1.0, samples 0 and
        // 2 must be lit and 1 and 3 dimmed; if it reads 0.4, it is the other way round.
        const bool lit = (k % 2 == 0) == (seen[0].first > 0.5f);
        EXPECT_NEAR(seen[k].first, lit ? 1.0f : 0.4f, 1e-5f) << "0.6 s lit, 0.6 s dimmed; sample " << k;
        EXPECT_EQ(seen[k].second, lit ? 2.0f : 0.0f) << "the border only while lit; sample " << k;
    }

    vc->tutorialButtonTapped();  // settings6/7: the loop has nothing left to blink
    // 1.5 s covers two blink periods, enough for a timer already waiting to fire, find no button
    // to blink and schedule no successor.
    runFor(1.5);
    EXPECT_EQ(timersNamed("blinkForTutorial"), 0u);
    EXPECT_EQ(vc->rightMenuItemTwo->alpha(), 1.0f);
}

TEST_F(TutorialEngineTest, OneBlinkChainOverAMinuteAndTheClockKeepsItsTimer) {
    startUp();
    ASSERT_TRUE(vc->launch(microapps::Clock));
    vc->mainButtonTapped();  // a stopwatch runs
    ASSERT_TRUE(vc->clock.clockTimer->isValid());
    // Kept for comparison: after the blinking, the clock must still hold this same timer, and the
    // timer must still be valid.
    const auto stopwatch = vc->clock.clockTimer;

    vc->exitButtonTapped();
    ASSERT_TRUE(vc->launch(microapps::Settings));
    vc->exitButtonTapped();  // left at its first step...
    ASSERT_TRUE(vc->launch(microapps::Settings));  // ...and started again
    EXPECT_EQ(timersNamed("blinkForTutorial"), 1u) << "a second start does not add a second chain";
    runFor(3.0);  // the one-shot status refreshes of the entries run out
    // The baseline is taken once the short-lived timers have gone. A chain that scheduled more
    // timers than it used up would raise the count, and the ASSERT in the loop stops at the first
    // second where it differs.
    const std::size_t timers = platform->runLoop().scheduledTimerCount();
    for (int second = 0; second < 60; ++second) {
        runFor(1.0);
        ASSERT_EQ(platform->runLoop().scheduledTimerCount(), timers) << "at " << second << " s";
    }
    EXPECT_EQ(vc->clock.clockTimer, stopwatch);
    EXPECT_TRUE(stopwatch->isValid()) << "the blink never takes the clock's timer";
}

TEST_F(TutorialEngineTest, ABlinkOutsideABlinkingTutorialWarnsAndStops) {
    startUp();
    // Called with no blinking tutorial running, the loop logs its warning and returns without
    // scheduling itself, so no timer is left.
    Tutorials(*vc).blinkForTutorial();
    EXPECT_TRUE(logged("-> Vantiro Warning: Blink animation does not work in unnamed tutorials!\n"));
    EXPECT_EQ(timersNamed("blinkForTutorial"), 0u);

    // A recording blinks the main button with a red border.
    vc->tutorials.tutName = "Recording";
    Tutorials(*vc).blinkForTutorial();
    // The blink starts with its dimmed half: at 0.3 s the alpha is 0.4, and at 0.9 s the lit half
    // has brought it to 1.0 and the border to 4.
    runFor(0.3);
    EXPECT_NEAR(vc->mainButton->alpha(), 0.4f, 1e-5f);
    runFor(0.6);
    EXPECT_NEAR(vc->mainButton->alpha(), 1.0f, 1e-5f);
    EXPECT_EQ(vc->mainButton->layer().borderWidth, 4.0f);
    EXPECT_EQ(timersNamed("blinkForTutorial"), 1u);
}

}  // namespace
}  // namespace vantiro::testing
