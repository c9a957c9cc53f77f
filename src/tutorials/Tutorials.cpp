/*
 * Runs the tutorials from a queue of step ids kept in the controller's TutorialState.
 * startTutorial fills the queue and decodes its first id; each nextStep decodes the head, and the
 * decoder removes it before calling the function from the step table. The final step calls back
 * into completeTutorial, which clears the queue and the name and may enter the current mode again.
 * Beside this, blinkForTutorial reschedules itself on a timer and reads the same queue and name to
 * choose its button.
 */
#include "tutorials/Tutorials.h"

#include "core/ViewController.h"
#include "tutorials/OneShotTimer.h"
#include "tutorials/TutorialSteps.h"

#include "platform/Platform.h"

#include <array>

namespace vantiro {

namespace {

// stepPrefix and stepCount generate the step ids; flagKey names the completion flag looked up by
// startUnlessComplete.
struct TutorialScript {
    tutorial which;
    std::string_view stepPrefix;
    int stepCount;
    std::string_view flagKey;
};

constexpr std::array<TutorialScript, 10> kScripts = {{
    {tutorial::Intro, "intro", 4, "introTutComplete"},
    {tutorial::Art, "art", 5, "artTutComplete"},
    {tutorial::PlantID, "prediction", 4, "predictTutComplete"},
    {tutorial::Settings, "settings", 7, "settingsTutComplete"},
    {tutorial::Cinematic, "cinematic", 4, "cinematicTutComplete"},
    {tutorial::Ruler, "ruler", 5, "rulerTutComplete"},
    {tutorial::AdvancedSettings, "advancedSettings", 3, "advancedSettingsTutComplete"},
    {tutorial::Stickers, "sticker", 3, "stickerTutComplete"},
    {tutorial::Decoration, "decoration", 3, "decorationTutComplete"},
    {tutorial::Brush, "brush", 3, "brushTutComplete"},
}};

// Each enumerator of tutorial has a row, so the fallback to the intro is reached only if one is
// added without a row.
const TutorialScript& scriptOf(tutorial which) {
    for (const auto& script : kScripts) {
        if (script.which == which) return script;
    }
    return kScripts.front();
}

constexpr double kBlinkInterval = 0.6;

}  // namespace

// For the ruler this yields "ruler1/5" to "ruler5/5": numbering starts at 1 and the last number
// equals the count.
std::vector<std::string> tutorialSteps(tutorial which) {
    const TutorialScript& script = scriptOf(which);
    std::vector<std::string> ids;
    for (int step = 1; step <= script.stepCount; ++step) {
        ids.push_back(std::string(script.stepPrefix) + std::to_string(step) + "/" + std::to_string(script.stepCount));
    }
    return ids;
}

void Tutorials::startIntro() { startTutorial(tutorialSteps(tutorial::Intro)); }

void Tutorials::startUnlessComplete(tutorial which) {
    const bool* complete = vc.tutorialFlag(scriptOf(which).flagKey);
    // A null pointer means no flag has that key; the tutorial then doesn't start.
    if (complete && !*complete) startTutorial(tutorialSteps(which));
}

void Tutorials::startTutorial(std::vector<std::string> queue) {
    if (queue.empty()) return;
    vc.tutorials.steps = std::move(queue);
    // A copy, because decodeTutorialStep takes the id by reference and erases the very element it
    // would refer to.
    const std::string first = vc.tutorials.steps.front();
    decodeTutorialStep(first);
    vc.tutorialButton->setBackgroundImage(std::nullopt);
    vc.tutorialButton->setHidden(false);
    // Logged after decoding, since tutName is set by the first step.
    vc.logLine("--> Vantiro: " + vc.tutorials.tutName + " Tutorial started!\n");
}

void Tutorials::nextStep() {
    if (vc.tutorials.steps.empty()) return;
    const std::string head = vc.tutorials.steps.front();
    decodeTutorialStep(head);
}

bool Tutorials::headIs(std::string_view id) const {
    return !vc.tutorials.steps.empty() && vc.tutorials.steps.front() == id;
}

// The headIs test below lets an id be decoded that isn't at the head without dropping some other
// pending step.
void Tutorials::decodeTutorialStep(const std::string& id) {
    const TutorialStep* step = findTutorialStep(id);
    if (!step) {
        vc.logLine("-> Vantiro Warning: Decoded an unknown tutorial step in " +
                   std::string(ViewController::nameOf(vc.currentApp)) + "!");
        return;
    }
    // The step leaves the queue before it acts: completing the tutorial or
    // entering a mode that starts another one owns the queue from then on.
    if (headIs(id)) vc.tutorials.steps.erase(vc.tutorials.steps.begin());
    if (step->tip) vc.tutorialButton->setTitle(std::string(step->tip));
    step->perform(vc);
}

// Order matters: the name is logged before it is cleared, and the queue is emptied before a mode
// is launched, so a tutorial started by that launch keeps its own steps.
void Tutorials::completeTutorial() {
    TutorialState& state = vc.tutorials;
    state.steps.clear();
    vc.logLine("--> Vantiro: " + state.tutName + " Tutorial completed!\n");
    state.tutName.clear();
    vc.debugView = false;
    vc.tutorialButton->setBackgroundImage(std::nullopt);
    vc.tutorialButton->setHidden(true);
    vc.tutorialButton->setTitle(std::string());
    // Modes whose chrome the tutorial changed are entered again.
    switch (vc.currentApp) {
        case microapps::Home:
        case microapps::Bookbag:
        case microapps::Settings:
        case microapps::Art:
        case microapps::Camera:
        case microapps::Brush:
        case microapps::Sticker: vc.launch(vc.currentApp); break;
        case microapps::Web:
            if (vc.homepage && vc.platform().services().webView) vc.platform().services().webView->loadRequest(*vc.homepage);
            break;
        // Listed without a default, so a compiler that checks enum switches can point out a new
        // mode not yet decided on here.
        case microapps::Intro:
        case microapps::Minigames:
        case microapps::Selfie:
        case microapps::Decoration:
        case microapps::Palette:
        case microapps::Wand:
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
        case microapps::Coupon:
        case microapps::Grab:
        case microapps::Safari:
        case microapps::AdvancedSettings:
        case microapps::BackgroundMusic:
        case microapps::Multiplayer:
        case microapps::Cinematic:
        case microapps::SaveLoad:
        case microapps::Ruler:
        case microapps::Clock:
        case microapps::DevSettings:
        case microapps::DevTools:
        case microapps::ModelViewer:
        case microapps::VR:
        case microapps::Predict:
        case microapps::Credits:
        case microapps::FlightMode:
        case microapps::MLTrainer:
        case microapps::Advertisement: break;
    }
}

void Tutorials::blinkForTutorial() {
    TutorialState& state = vc.tutorials;
    // This is the step after the one on show, as the decoder has already removed the latter. While
    // settings3 explains item three, the head is settings4/7, hence the shift by one in the
    // choices below. At settings7/7 nothing matches and the loop ends.
    const std::string head = state.steps.empty() ? std::string() : state.steps.front();
    UIButton* target = nullptr;
    if (state.tutName == "Settings") {
        if (head == "settings1/7" || head == "settings2/7" || head == "settings3/7") {
            target = vc.rightMenuItemFour.get();
        } else if (head == "settings4/7") {
            target = vc.rightMenuItemThree.get();
        } else if (head == "settings5/7") {
            target = vc.rightMenuItemTwo.get();
        } else if (head == "settings6/7") {
            // The item of the step on show: outside a virtual world that step
            // is the advanced settings' (the flight step was skipped).
            target = vc.vr.vrMode ? vc.rightMenuItemOne.get() : vc.rightMenuItemTwo.get();
        }
    } else if (state.tutName == "Ruler") {
        if (head == "ruler4/5" || head == "ruler5/5") target = vc.leftMenuItemFour.get();
    } else if (state.tutName == "Recording") {
        // Returns before the target check, so this loop keeps going for as long as tutName reads
        // "Recording".
        if (vc.mainButton->alpha() == 1.0f) {
            vc.fadeRecordingButton();
        } else {
            vc.unfadeRecordingButton();
        }
        scheduleBlink();
        return;
    } else {
        // Any other name lands here, including the empty one completeTutorial leaves while a blink
        // is still pending; with no target, the loop then ends.
        vc.logLine("-> Vantiro Warning: Blink animation does not work in unnamed tutorials!\n");
    }
    // Nothing to blink: the loop ends.
    if (!target) {
        if (state.blinkTimer) state.blinkTimer->invalidate();
        return;
    }
    // The alpha itself holds the phase: exactly 1 starts a fade, any other value brings the button
    // back. One full blink thus takes two calls, 1.2 s.
    if (target->alpha() == 1.0f) {
        vc.fadeUIButtonWithSelected(*target);
    } else {
        vc.unfadeUIButtonWithSelected(*target);
    }
    scheduleBlink();
}

void Tutorials::scheduleBlink() {
    // One blink chain at a time: a tutorial started again while its loop
    // runs takes the loop over instead of adding a second one.
    replaceWithOneShot(vc, vc.tutorials.blinkTimer, kBlinkInterval,
                       [](ViewController& controller) { Tutorials(controller).blinkForTutorial(); }, "blinkForTutorial");
}

// Sets the flag in memory, which startUnlessComplete reads, and the stored value. A key without a
// field is still written to the defaults.
void Tutorials::storeFlag(std::string_view key) {
    if (bool* flag = vc.tutorialFlag(key)) *flag = true;
    UserDefaults& defaults = vc.platform().defaults();
    defaults.setBool(std::string(key), true);
    defaults.synchronize();
}

}  // namespace vantiro
