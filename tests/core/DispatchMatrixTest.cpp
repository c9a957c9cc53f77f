// The dispatch matrix: what every panel button, every gesture and a tap do
// in each of the 36 modes. Each cell is one of
//   a  acts: something changes and no warning is written,
//   w  warns: exactly the control's warning line, nothing else changes,
//   -  silent: nothing changes and nothing is written
// (a row still waiting for its tool is silent). A tool that fills a row
// turns its cell from - to a, and the table shows it.
#include "ControllerFixture.h"
#include "ScriptedGesture.h"

#include "platform/services/RecordingAudioEngine.h"

#include <functional>
#include <set>

namespace vantiro::testing {
namespace {

struct Control {
    const char* name;
    std::function<void(ViewController&, UIGestureRecognizer&)> fire;
    // The warning the control writes in a mode without a meaning, or empty for none.
    std::function<std::string(const std::string& mode)> warning;
    GestureState state = GestureState::ended;
};

auto button(void (ViewController::*action)(), const char* code) {
    return Control{code, [action](ViewController& c, UIGestureRecognizer&) { (c.*action)(); },
                   [code](const std::string& mode) {
                       return std::string("-> Vantiro Warning: ") + code + " failed to do anything in " + mode + "\n";
                   }};
}

auto silentButton(void (ViewController::*action)(), const char* name) {
    return Control{name, [action](ViewController& c, UIGestureRecognizer&) { (c.*action)(); },
                   [](const std::string&) { return std::string(); }};
}

auto gesture(void (ViewController::*handler)(UIGestureRecognizer&), const char* name, const char* verb,
             GestureState state = GestureState::ended) {
    return Control{name, [handler](ViewController& c, UIGestureRecognizer& g) { (c.*handler)(g); },
                   [verb](const std::string& mode) {
                       return std::string("-> Vantiro Warning: Did nothing when ") + verb + " in " + mode + "!\n";
                   },
                   state};
}

const std::vector<Control>& controls() {
    using VC = ViewController;
    static const std::vector<Control> all = {
        button(&VC::mainButtonTapped, "MB"),
        button(&VC::leftButtonTapped, "LB"),
        button(&VC::rightButtonTapped, "RB"),
        button(&VC::leftScreenCenterButtonTapped, "LSC"),
        button(&VC::screenCenterRightButtonTapped, "RSC"),
        button(&VC::leftMenuItemOneTapped, "LMI1"),
        button(&VC::leftMenuItemTwoTapped, "LMI2"),
        button(&VC::leftMenuItemThreeTapped, "LMI3"),
        button(&VC::leftMenuItemFourTapped, "LMI4"),
        button(&VC::rightMenuItemOneTapped, "RMI1"),
        button(&VC::rightMenuItemTwoTapped, "RMI2"),
        button(&VC::rightMenuItemThreeTapped, "RMI3"),
        button(&VC::rightMenuItemFourTapped, "RMI4"),
        Control{"option", [](ViewController& c, UIGestureRecognizer&) { c.optionButtonTapped(); },
                [](const std::string& mode) {
                    return "-> Vantiro Warning: Did nothing when the option button was tapped in " + mode + "!\n";
                }},
        silentButton(&VC::tutorialButtonTapped, "tutorial"),
        silentButton(&VC::infoLabelButtonTapped, "infoLabel"),
        button(&VC::infoLeftButtonTapped, "LIB"),
        button(&VC::infoRightButtonTapped, "RIB"),
        gesture(&VC::pan, "pan", "the user panned", GestureState::changed),
        gesture(&VC::pinch, "pinch", "the user pinched", GestureState::changed),
        gesture(&VC::longPress, "longPress", "the user long pressed", GestureState::began),
        gesture(&VC::doubleTapped, "doubleTap", "the user double tapped"),
        gesture(&VC::swipeLeft, "swipeLeft", "the user swiped left"),
        gesture(&VC::swipeRight, "swipeRight", "the user swiped right"),
        gesture(&VC::swipeUp, "swipeUp", "the user swiped up"),
        gesture(&VC::swipeDown, "swipeDown", "the user swiped down"),
        gesture(&VC::handleTap, "tap", "the user tapped"),
    };
    return all;
}

// One row per mode, one column per control in the order above:
//   MB LB RB LSC RSC LMI1-4 RMI1-4 option tutorial infoLabel LIB RIB | pan pinch longPress doubleTap
//   swipeLeft swipeRight swipeUp swipeDown tap
struct Row {
    microapps app;
    const char* cells;
};

const Row kMatrix[] = {
    {microapps::Intro, "---wwwwwwwwwww--wwwwwwwwwww"},
    {microapps::Home, "aaawwwwwwwwwww--wwwwww----a"},
    {microapps::Bookbag, "aaawwaaaawwwww--wwwwwwaaaaa"},
    {microapps::Settings, "aaawwwwwwaaaaw--wwwwwwaaaaa"},
    {microapps::Web, "awwwwwwwwwwwww--wwwwwwwwww-"},
    {microapps::Art, "aaawwwwwwwwwww--wwwwwwwwwwa"},
    {microapps::Minigames, "wwwwwwwwwwwwww--wwwwwwwwwww"},
    {microapps::Camera, "a--wwwwaawww-w--wwwwaaww--a"},
    {microapps::Selfie, "a--wwwwaawwawwa-wwwwwaww--a"},
    {microapps::Brush, "-aawwaaaawww-w--www-awaa---"},
    {microapps::Sticker, "-aawwwwaawww-w--www-wwaa---"},
    {microapps::Decoration, "-aawwwwaawww-w--ww--w-aawwa"},
    {microapps::Palette, "wwwwwwwwawwwww--wwwwwwwwww-"},
    // The third left item is hidden in the wand; fired anyway, its common first
    // step (the right button back to full strength) runs before the warning.
    {microapps::Wand, "aaawwwwXawww-w--wwwwwwwwwwa"},
    {microapps::Positioning, "awwwwwwwawwwww--wwwwwwwwwww"},
    {microapps::Scaling, "awwwwwwwawwwww--www-wwwwwww"},
    {microapps::Rotating, "awwwwwwwawwwww--ww-wwwwwwww"},
    {microapps::Coupon, "wwwwwwwwwwwwww--wwwwwwwwwww"},
    // The pan turns the grabbed agent to the angle the finger gives, which for
    // a pan that has not moved is the angle it already has (as in Rotating).
    {microapps::Grab, "awwwwwwwwwwwww-aaa-wwwwwwwa"},
    {microapps::Safari, "awwwwwwwawwwaw--wwwwawaa--a"},
    {microapps::AdvancedSettings, "wwwwwwwwwwwwww--wwaww-wwww-"},
    {microapps::BackgroundMusic, "aaawwwwwwwwwww--ww-wwwwwwwa"},
    {microapps::Multiplayer, "wwwwwwwwwwwwww--ww-wwwwwwww"},
    {microapps::Cinematic, "wwwwwwwwwwwwww--ww-waaww--w"},
    {microapps::SaveLoad, "aaaaawwwwwwwww--ww-wwwwwwww"},
    {microapps::Ruler, "a--wwwwaawww-w--wwwwwwwwwwa"},
    // Each control of a row starts again on the same data folder: the stopwatch
    // the main button starts is restored, so plus and minus find it running.
    {microapps::Clock, "a--wwwwwwwwwwa--wwawwwwwwww"},
    {microapps::DevSettings, "aaaaawwwwwwwwa--ww-wwawwwww"},
    {microapps::DevTools, "aaaaawwwwwwwwa--ww-wwawwwwa"},
    {microapps::ModelViewer, "wwwwwwwwwwwwww--wwwwwwwwwww"},
    {microapps::VR, "wwwaawwwwwwwww--aawwwwaa--a"},
    {microapps::Predict, "wwwwwwwwwwwwww--wwwwwwwwwwa"},
    // The rate button asks the store for a review, which this state leaves out.
    {microapps::Credits, "wwwwwwwwwwwwww-aa---wwwwwwa"},
    {microapps::FlightMode, "aaawwwwwwwwwww--wwwwww----a"},
    {microapps::MLTrainer, "aaawwwwwwwwwwa--wwwwwwwwwww"},
    {microapps::Advertisement, "wwwwwwwwwwwwww--wwwwwwwwwww"},
};

class DispatchMatrixTest : public ControllerFixture {
protected:
    void enter(microapps app) {
        // Grab is entered by picking an agent up: the newest one here.
        if (app == microapps::Grab) vc->agents.grabbedAgent = vc->agents.agentsInScene.back();
        // The player's songs are files the engine knows, as on a device.
        if (app == microapps::BackgroundMusic) {
            auto& audio = dynamic_cast<RecordingAudioEngine&>(*platform->services().audio);
            for (const char* song : {"Space Brothers.mp3", "Neon Slippers.mp3", "The Planet Venus.mp3"}) {
                audio.setDuration(std::string("art.scnassets/#Music/") + song, 150.0);
            }
        }
        if (!vc->launch(app)) vc->currentApp = app;
    }

    // Animations finish at once: a sheet sliding in counts as shown.
    void settleChrome() {
        drain();
        UIAnimator& animator = platform->chrome().animator();
        animator.update(platform->runLoop().now());
        animator.update(platform->runLoop().now() + 5.0);
    }

    nlohmann::json state() {
        auto fields = vc->fieldsState();
        fields.erase("vantiroCrashLog");
        nlohmann::json gestures = vc->gestureSwitches();
        return {{"fields", fields}, {"chrome", vc->chromeState()}, {"gestures", gestures},
                {"alerts", platform->chrome().alerts().presented() != nullptr}};
    }

    // Fires one control in a freshly started controller in `app`.
    char outcome(microapps app, const Control& control) {
        startUp();
        markTutorialsComplete();  // the tutorials' own steps are their tests' business
        enter(app);
        settleChrome();
        const nlohmann::json before = state();
        vc->vantiroCrashLog.clear();
        auto sender = std::make_shared<ScriptedGesture>();
        sender->force(control.state);
        control.fire(*vc, *sender);
        settleChrome();
        const nlohmann::json after = state();
        const auto& log = vc->vantiroCrashLog;
        const std::string warning = control.warning(std::string(microappName(app)));
        if (!warning.empty() && log.size() == 1 && log.front() == warning) return after == before ? 'w' : 'X';
        for (const auto& line : log) {
            if (line.find("Warning") != std::string::npos && line.find("Safely exiting") == std::string::npos) {
                ADD_FAILURE() << "unexpected warning: " << line;
            }
        }
        return (after != before || !log.empty()) ? 'a' : '-';
    }
};

class DispatchMatrixRow : public DispatchMatrixTest, public ::testing::WithParamInterface<Row> {};

TEST_P(DispatchMatrixRow, EveryControlActsWarnsOrStaysSilentAsTheTableSays) {
    const Row& expected = GetParam();
    std::string row;
    for (const Control& control : controls()) row += outcome(expected.app, control);
    EXPECT_EQ(row, expected.cells) << "    {microapps::" << microappName(expected.app) << ", \"" << row << "\"},";
}

INSTANTIATE_TEST_SUITE_P(AllModes, DispatchMatrixRow, ::testing::ValuesIn(kMatrix),
                         [](const ::testing::TestParamInfo<Row>& row) {
                             return std::string(microappName(row.param.app));
                         });

TEST(DispatchMatrix, NamesEveryModeOnce) {
    std::set<microapps> seen;
    for (const Row& row : kMatrix) EXPECT_TRUE(seen.insert(row.app).second) << microappName(row.app);
    EXPECT_EQ(seen.size(), allMicroapps().size());
}

}  // namespace
}  // namespace vantiro::testing
