// Entry and exit mirror each other: entering a mode from its parent and
// pressing exit leaves the gestures and the chrome as entering the parent
// did, apart from what the exit deliberately leaves behind (listed per mode).
// And from every mode the exit leads to the parent.
#include "ControllerFixture.h"

#include <set>

namespace vantiro::testing {
namespace {

struct Mirror {
    microapps app;
    microapps parent;
    // JSON pointers (into {"gestures", "chrome"}) where the state after the
    // exit may differ from the parent's own entry.
    std::set<std::string> leftBehind;
};

// Home, as the intro's last step leaves it, has the vertical swipes off; the
// hubs that switch them on leave them on.
const Mirror kMirrors[] = {
    {microapps::Intro, microapps::Home, {}},
    {microapps::Home, microapps::Home, {}},
    // the exit empties the menu labels and leaves the vertical swipes on
    {microapps::Bookbag, microapps::Home,
     {"/chrome/elements/leftMenuItemFour/label",
      "/chrome/elements/leftMenuItemOne/label",
      "/chrome/elements/leftMenuItemThree/label",
      "/chrome/elements/leftMenuItemTwo/label",
      "/chrome/gestures/Down Swipe",
      "/chrome/gestures/Up Swipe",
      "/gestures/swipeDown",
      "/gestures/swipeUp"}},
    // the exit hides the menu labels and leaves the vertical swipes on
    {microapps::Settings, microapps::Home,
     {"/chrome/elements/rightMenuItemFour/label",
      "/chrome/elements/rightMenuItemOne/label",
      "/chrome/elements/rightMenuItemThree/label",
      "/chrome/elements/rightMenuItemTwo/label",
      "/chrome/gestures/Down Swipe",
      "/chrome/gestures/Up Swipe",
      "/gestures/swipeDown",
      "/gestures/swipeUp"}},
    {microapps::Web, microapps::Home, {}},
    {microapps::Art, microapps::Home, {}},
    {microapps::Minigames, microapps::Home, {}},
    // the entry empties the delete button's label and the exit leaves it empty
    {microapps::Camera, microapps::Bookbag, {"/chrome/elements/rightMenuItemFour/label"}},
    {microapps::Selfie, microapps::Bookbag, {}},
    // the brush switches the sideways swipes on and its exit leaves them; the
    // entry empties both fourth menu labels and the exit leaves them empty
    {microapps::Brush, microapps::Home,
     {"/chrome/elements/leftMenuItemFour/label",
      "/chrome/elements/rightMenuItemFour/label",
      "/chrome/gestures/Left Swipe",
      "/chrome/gestures/Right Swipe",
      "/gestures/swipeLeft",
      "/gestures/swipeRight"}},
    // the entry empties the delete button's label and the exit leaves it empty
    {microapps::Sticker, microapps::Bookbag,
     {"/chrome/elements/rightMenuItemFour/label"}},
    // the entry empties the delete button's label and the exit leaves it empty
    {microapps::Decoration, microapps::Bookbag,
     {"/chrome/elements/rightMenuItemFour/label"}},
    // leaving the palette opens the catalogue's sub-panel
    {microapps::Palette, microapps::Decoration,
     {"/chrome/elements/leftMenuItemFour/image",
      "/chrome/elements/leftMenuItemFour/label",
      "/chrome/elements/leftMenuItemThree/hidden",
      "/chrome/elements/leftMenuItemThree/image",
      "/chrome/elements/leftMenuItemThree/label"}},
    // the wand closes the sub-panel on entry, which empties the item's label
    {microapps::Wand, microapps::Decoration,
     {"/chrome/elements/leftMenuItemThree/label"}},
    // back in the wand a piece counts as selected: the three buttons at full strength
    {microapps::Positioning, microapps::Wand,
     {"/chrome/elements/leftButton/alpha",
      "/chrome/elements/mainButton/alpha",
      "/chrome/elements/rightButton/alpha"}},
    {microapps::Scaling, microapps::Wand,
     {"/chrome/elements/leftButton/alpha",
      "/chrome/elements/mainButton/alpha",
      "/chrome/elements/rightButton/alpha"}},
    {microapps::Rotating, microapps::Wand,
     {"/chrome/elements/leftButton/alpha",
      "/chrome/elements/mainButton/alpha",
      "/chrome/elements/rightButton/alpha"}},
    {microapps::Coupon, microapps::Home, {}},
    // the sheet keeps the agent's name, pictures and text; the exit switches
    // the sideways swipes on
    {microapps::Grab, microapps::Home,
     {"/chrome/elements/infoLabelButton/title",
      "/chrome/elements/infoLeftButton/image",
      "/chrome/elements/infoRightButton/image",
      "/chrome/elements/infoTextView/text",
      "/chrome/gestures/Left Swipe",
      "/chrome/gestures/Right Swipe",
      "/gestures/swipeLeft",
      "/gestures/swipeRight"}},
    // the entry empties the delete button's label and the exit leaves it empty
    {microapps::Safari, microapps::Bookbag,
     {"/chrome/elements/rightMenuItemFour/label"}},
    // the exit leaves the double tap on
    {microapps::AdvancedSettings, microapps::Home,
     {"/chrome/gestures/Double Tap",
      "/gestures/doubleTap"}},
    {microapps::BackgroundMusic, microapps::Home, {}},
    {microapps::Multiplayer, microapps::Home, {}},
    // the entry switches the vertical swipes on and the exit leaves them
    {microapps::Cinematic, microapps::Home,
     {"/chrome/gestures/Down Swipe",
      "/chrome/gestures/Up Swipe",
      "/gestures/swipeDown",
      "/gestures/swipeUp"}},
    {microapps::SaveLoad, microapps::Home, {}},
    // the entry empties the delete button's label and the exit leaves it empty
    {microapps::Ruler, microapps::Home, {"/chrome/elements/rightMenuItemFour/label"}},
    // without a running timer the exit hides the tips label; the cleared
    // timer's "00:00:00" stays its text
    {microapps::Clock, microapps::Home,
     {"/chrome/labels/tipsLabel/hidden",
      "/chrome/labels/tipsLabel/text"}},
    // the exit empties the main button's title; the hidden option button
    // keeps its battery image until a mode shows it with its own
    {microapps::DevSettings, microapps::Home,
     {"/chrome/elements/mainButton/title",
      "/chrome/elements/optionButton/image"}},
    {microapps::DevTools, microapps::Home,
     {"/chrome/elements/mainButton/title",
      "/chrome/elements/optionButton/image"}},
    {microapps::ModelViewer, microapps::Home, {}},
    // the world's swipes stay on; back Home, the flight tutorial's first tip
    // shows with the exit button; the info sheet keeps the world's title and
    // images and the main button its cleared title until a mode sets its own
    {microapps::VR, microapps::Home,
     {"/chrome/elements/exitButton/hidden",
      "/chrome/elements/infoLabelButton/title",
      "/chrome/elements/infoLeftButton/image",
      "/chrome/elements/infoRightButton/image",
      "/chrome/elements/mainButton/title",
      "/chrome/gestures/Down Swipe",
      "/chrome/gestures/Left Swipe",
      "/chrome/gestures/Right Swipe",
      "/chrome/gestures/Up Swipe",
      "/chrome/labels/tipsLabel/text",
      "/gestures/swipeDown",
      "/gestures/swipeLeft",
      "/gestures/swipeRight",
      "/gestures/swipeUp"}},
    // the exit leaves an empty status text
    {microapps::Predict, microapps::Home,
     {"/chrome/labels/statusLabel/text"}},
    // the hidden info sheet keeps the credits' texts and images until the
    // next sheet sets its own
    {microapps::Credits, microapps::Home,
     {"/chrome/elements/infoLabelButton/title",
      "/chrome/elements/infoLeftButton/image",
      "/chrome/elements/infoRightButton/image",
      "/chrome/elements/infoTextView/text"}},
    {microapps::FlightMode, microapps::Home, {}},
    {microapps::MLTrainer, microapps::Home, {}},
    {microapps::Advertisement, microapps::Home, {}},
};

class EntryExitMirrorTest : public ControllerFixture {
protected:
    nlohmann::json state() {
        nlohmann::json gestures = vc->gestureSwitches();
        return {{"gestures", gestures}, {"chrome", vc->chromeState()}};
    }

    void enter(microapps app) {
        // Grab is entered by picking an agent up: the newest one here.
        if (app == microapps::Grab) vc->agents.grabbedAgent = vc->agents.agentsInScene.back();
        if (!vc->launch(app)) vc->currentApp = app;
        settleChrome();
    }

    void settleChrome() {
        drain();
        UIAnimator& animator = platform->chrome().animator();
        animator.update(platform->runLoop().now());
        animator.update(platform->runLoop().now() + 5.0);
    }
};

TEST_F(EntryExitMirrorTest, TheExitLeadsToTheParentAndUndoesTheEntry) {
    std::string table;
    for (const microapps app : allMicroapps()) {
        const Mirror* mirror = nullptr;
        for (const Mirror& m : kMirrors) {
            if (m.app == app) mirror = &m;
        }
        startUp();
        markTutorialsComplete();
        enter(mirror ? mirror->parent : microapps::Home);
        const nlohmann::json parentState = state();
        enter(app);
        vc->exitButtonTapped();
        settleChrome();
        const nlohmann::json afterExit = state();

        std::set<std::string> differing;
        for (const auto& op : nlohmann::json::diff(parentState, afterExit)) differing.insert(op["path"].get<std::string>());
        std::string listed;
        for (const auto& path : differing) listed += "\"" + path + "\", ";
        table += "    {microapps::" + std::string(microappName(app)) + ", microapps::" +
                 std::string(microappName(vc->currentApp)) + ", {" + listed + "}},\n";
        if (!mirror) {
            ADD_FAILURE() << microappName(app) << " has no row";
            continue;
        }
        EXPECT_EQ(vc->currentApp, mirror->parent) << microappName(app);
        EXPECT_EQ(differing, mirror->leftBehind) << microappName(app);
    }
    if (::testing::Test::HasFailure()) std::cout << "As it stands:\n" << table;
}

}  // namespace
}  // namespace vantiro::testing
