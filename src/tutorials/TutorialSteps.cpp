/*
 * Holds what each tutorial step does to the interface and the table that joins step ids, tips and
 * functions. The decoder looks an id up with findTutorialStep, takes it off the queue, writes the
 * tip and then calls perform, so a step that looks at the queue sees the id of the step after it.
 * The first step of a tutorial sets tutName, which the blink and the log lines go by; the last has
 * no tip and ends in completeTutorial. Steps of one tutorial depend on each other: what one hides,
 * disables or highlights, a later one puts back.
 */
#include "tutorials/TutorialSteps.h"

#include "agents/AgentFactory.h"
#include "core/ViewController.h"
#include "tools/Cinematic.h"
#include "tools/Ruler.h"
#include "tutorials/Tutorials.h"

#include "platform/Platform.h"
#include "platform/scene/GeometryCache.h"

#include <array>

namespace vantiro {

namespace {

void showAll(std::initializer_list<UIView*> views, bool shown) {
    for (UIView* view : views) view->setHidden(!shown);
}

// The highlight stays until a later step calls restoreLook on the same item, so a new step that
// highlights something needs a partner that restores it.
void highlightShown(ViewController& vc, UIButton& item) {
    item.setHidden(false);
    vc.highlightUIButtonWithSelected(item);
}

// Alpha 1 and no border: the look a blinking item returns to.
void restoreLook(ViewController& vc, UIButton& item) {
    item.setAlpha(1.0f);
    vc.unhighlightUIButtonWithSelected(item);
}

void clearDeveloperView(ViewController& vc) {
    vc.sceneView->debugOptions = 0;
    vc.setPlaneNodesVisible(false);
}

// The first step of each tutorial names it.
void name(ViewController& vc, const char* tutName) { vc.tutorials.tutName = tutName; }

// Empties the queue and may enter the current mode again, so flags are stored before this call and
// a launch of another mode comes after it.
void complete(ViewController& vc) { Tutorials(vc).completeTutorial(); }
void flag(ViewController& vc, std::string_view key) { Tutorials(vc).storeFlag(key); }

// --- Intro ---

void intro1(ViewController& vc) {
    name(vc, "Intro");
    // Entering the mode comes before the button changes, so these have the last word over whatever
    // the mode does to the buttons.
    vc.enterMode(microapps::Intro);
    showAll({vc.mainButton.get(), vc.rightButton.get()}, false);
    vc.leftButton->setHidden(false);
}

void intro2(ViewController& vc) {
    if (vc.homepage && vc.platform().services().webView) vc.platform().services().webView->loadRequest(*vc.homepage);
    vc.mainButton->setHidden(false);
}

void intro3(ViewController& vc) {
    AgentFactory(vc).spawnAgentAtPointer();
    clearDeveloperView(vc);
    vc.rightButton->setHidden(false);
}

void intro4(ViewController& vc) {
    // Stored for the record of finished tutorials; startIntro doesn't consult it and shows the
    // intro regardless.
    flag(vc, "introTutComplete");
    vc.tutorialButton->setHidden(true);
    complete(vc);
    vc.launchHome();
}

// --- Art ---

void art1(ViewController& vc) {
    name(vc, "Art");
    showAll({vc.exitButton.get(), vc.rightButton.get(), vc.leftButton.get(), vc.mainButton.get(), vc.statusLabel.get()},
            false);
    // Stored at the first step, not the last: a user who leaves halfway has still had this
    // tutorial, and startUnlessComplete won't start it again.
    flag(vc, "artTutComplete");
}

// Lets a tool be seen while its tip is on show without being usable yet; art5 enables the three
// buttons together.
void showDisabled(UIButton& button) {
    button.setHidden(false);
    button.setEnabled(false);
}

void art2(ViewController& vc) {
    showDisabled(*vc.rightButton);
    vc.statusLabel->setHidden(false);
}

void art3(ViewController& vc) { showDisabled(*vc.mainButton); }
void art4(ViewController& vc) { showDisabled(*vc.leftButton); }

void art5(ViewController& vc) {
    // Undoes showDisabled from art2 (right), art3 (main) and art4 (left). It runs before
    // complete(), which launches Art again if that is the current mode.
    for (const auto& button : {vc.leftButton, vc.rightButton, vc.mainButton}) button->setEnabled(true);
    complete(vc);
}

// --- PlantID ---

void prediction1(ViewController& vc) {
    name(vc, "PlantID");
    // As in art1, starting counts as having seen it.
    flag(vc, "predictTutComplete");
    vc.exitButton->setHidden(true);
}

// For steps that change only the tip. The decoder calls perform without a null check, so the table
// needs a function even here.
void nothingMore(ViewController&) {}

void prediction4(ViewController& vc) {
    vc.exitButton->setHidden(false);
    const Vector3 at = vc.featurePointAtCentre();
    vc.spawnPredictionCursor(at.x, at.y, at.z);
    complete(vc);
}

// --- Settings ---

void settings1(ViewController& vc) {
    name(vc, "Settings");
    // Has to follow name(), because blinkForTutorial picks its button by tutName. The head is
    // already settings2/7 here, which selects item four, the button settings2 will present.
    Tutorials(vc).blinkForTutorial();
    showAll({vc.rightMenuItemFour.get(), vc.rightMenuItemThree.get(), vc.rightMenuItemTwo.get(),
             vc.rightMenuItemOne.get()},
            false);
    // Main and left stay disabled until settings6, so they can't lead out of the menu during the
    // tour.
    vc.mainButton->setEnabled(false);
    vc.leftButton->setEnabled(false);
    vc.exitButton->setHidden(true);
}

void settings2(ViewController& vc) {
    vc.setStatusText("Reset Button");
    highlightShown(vc, *vc.rightMenuItemFour);
}

void settings3(ViewController& vc) {
    vc.setStatusText("Flash Button");
    highlightShown(vc, *vc.rightMenuItemThree);
    // The blink may have left item four half way through a fade. With settings4/7 now at the head
    // the loop blinks item three, so nothing else would bring item four back to full alpha.
    restoreLook(vc, *vc.rightMenuItemFour);
}

// In a virtual world the queue here is settings5/7, settings6/7, settings7/7 and the next advance
// explains flight. Elsewhere settings5/7 is dropped, so the next advance performs settings6
// directly. Both settings6 and blinkForTutorial allow for this shortcut by testing vrMode too.
void settings4(ViewController& vc) {
    vc.setStatusText("Advanced Settings");
    highlightShown(vc, *vc.rightMenuItemTwo);
    restoreLook(vc, *vc.rightMenuItemThree);
    if (!vc.vr.vrMode) {
        // Flight belongs to virtual worlds: its step is skipped.
        if (Tutorials(vc).headIs("settings5/7")) vc.tutorials.steps.erase(vc.tutorials.steps.begin());
        vc.rightMenuItemOneStockView();
        restoreLook(vc, *vc.rightMenuItemOne);
    }
}

void settings5(ViewController& vc) {
    vc.setStatusText("Flight Mode");
    highlightShown(vc, *vc.rightMenuItemOne);
    restoreLook(vc, *vc.rightMenuItemTwo);
}

void settings6(ViewController& vc) {
    vc.setStatusText("Settings Menu");
    vc.settingsView->setHidden(false);
    for (const auto& button : {vc.mainButton, vc.leftButton, vc.rightButton}) button->setEnabled(true);
    // Restores the item of the step shown before: item one after the flight step, or item two when
    // that step was skipped and settings4 was the last to highlight.
    if (vc.vr.vrMode) {
        restoreLook(vc, *vc.rightMenuItemOne);
        vc.rightMenuItemOne->setHidden(false);
    } else {
        restoreLook(vc, *vc.rightMenuItemTwo);
    }
}

void settings7(ViewController& vc) {
    flag(vc, "settingsTutComplete");
    clearDeveloperView(vc);
    complete(vc);
    // Comes after complete(), which launches Settings again when that is the current mode; the
    // other way round the user wouldn't be sure to end up at home.
    vc.launchHome();
}

// --- Cinematic ---

void cinematic1(ViewController& vc) { name(vc, "Cinematic"); }
void cinematic2(ViewController& vc) { vc.removeTemporaryModel(); }

void cinematic4(ViewController& vc) {
    flag(vc, "cinematicTutComplete");
    complete(vc);
    // Launched once the flag is stored and the queue is empty, so completion can't wipe anything
    // the launch sets up.
    Cinematic(vc).launchCinematic();
}

// --- Ruler ---

// The pointer a step replaces leaves the scene and the ruler's list, which
// holds the live pointer only; listed, a pointer of an earlier visit would
// stay there out of the scene until the next point is placed.
void takeRulerPointerAway(ViewController& vc) {
    // The copy keeps the node alive while it is detached and erased from the list.
    // currentRulerPointer keeps its value until placeAhead overwrites it, so a second call without
    // a new pointer simply finds nothing left to erase from the list.
    const NodePtr pointer = vc.ruler.currentRulerPointer;
    if (!pointer) return;
    pointer->removeFromParentNode();
    std::erase(vc.ruler.rulerNodes, pointer);
}

// Overwrites currentRulerPointer without detaching the node it held, so takeRulerPointerAway has
// to run first or the old node would stay in the scene. The new node isn't entered in rulerNodes
// here.
void placeAhead(ViewController& vc, const NodePtr& node) {
    node->setPosition(vc.pointInFrontOfCamera());
    vc.platform().scene().rootNode()->addChildNode(node);
    vc.ruler.currentRulerPointer = node;
}

void ruler1(ViewController& vc) {
    name(vc, "Ruler");
    vc.exitButton->setHidden(true);
    // Holds for the step that shows the model; ruler2 turns the pointer on again.
    vc.pointerDisabled = true;
    showAll({vc.mainButton.get(), vc.statusLabel.get(), vc.settingsView.get(), vc.leftMenuItemFour.get()}, false);
    takeRulerPointerAway(vc);
    // A model of a ruler shows what the tool is; the pointer replaces it next step.
    if (NodePtr model = vc.cloneOfScene("art.scnassets/#UI/Ruler.scn")) {
        model->setScale({0.015f, 0.015f, 0.015f});
        placeAhead(vc, model);
    }
}

void ruler2(ViewController& vc) {
    takeRulerPointerAway(vc);
    vc.pointerDisabled = false;
    // A red sphere of radius 0.01 takes the model's place as the current pointer, ready for the
    // points ruler3 and ruler4 place.
    placeAhead(vc, Node::make(GeometryCache::sphere(0.01f, GeometryCache::material(LinearColor(1, 0, 0, 1)))));
}

void ruler3(ViewController& vc) {
    showAll({vc.mainButton.get(), vc.statusLabel.get()}, true);
    Ruler(vc).placeRulerPoint();
}

void ruler4(ViewController& vc) {
    // The head is ruler5/5 by now, so the blink selects left menu item four, shown on the next
    // line.
    Tutorials(vc).blinkForTutorial();
    vc.leftMenuItemFour->setHidden(false);
    Ruler(vc).placeRulerPoint();
}

void ruler5(ViewController& vc) {
    // Needed because completion stops the choice of a blink target but doesn't reset the alpha or
    // border the blink left behind.
    restoreLook(vc, *vc.leftMenuItemFour);
    flag(vc, "rulerTutComplete");
    complete(vc);
    Ruler(vc).launchRuler();
}

// --- Advanced Settings ---

void advancedSettings1(ViewController& vc) {
    name(vc, "Advanced Settings");
    if (vc.vr.vrMode) {
        vc.tipsLabel->setText(std::string("Look Up!"));
        vc.tipsLabel->setHidden(false);
    }
}

void advancedSettings2(ViewController& vc) {
    // The same test as in the first step, so outside virtual worlds the tips label is left as it
    // was.
    if (vc.vr.vrMode) {
        vc.tipsLabel->setText(std::string());
        vc.tipsLabel->setHidden(true);
    }
}

void advancedSettings3(ViewController& vc) {
    flag(vc, "advancedSettingsTutComplete");
    vc.setStatusText("Advanced Settings");
    complete(vc);
}

// --- Stickers, Decoration, Brush: scale, then place ---

void artToolFirst(ViewController& vc, const char* tutName) {
    // Shared by stickers, decoration and brush. The exit button hidden here returns in
    // artToolLast.
    name(vc, tutName);
    vc.exitButton->setHidden(true);
}

void artToolLast(ViewController& vc, std::string_view key) {
    flag(vc, key);
    vc.exitButton->setHidden(false);
    complete(vc);
}

// Ids must match character for character what tutorialSteps builds from kScripts: prefix "ruler",
// step 2 and count 5 give "ruler2/5". Adding a step to a tutorial therefore means renaming all its
// ids here, raising stepCount there, and adjusting the ids that settings4 and blinkForTutorial
// compare with.
constexpr std::array kSteps = {
    TutorialStep{"intro1/4", "Open your Bookbag to make art and more!", intro1},
    TutorialStep{"intro2/4", "Make new UFOs in Safari Mode!", intro2},
    TutorialStep{"intro3/4", "Step forward, then tap anywhere to begin!", intro3},
    TutorialStep{"intro4/4", nullptr, intro4},
    TutorialStep{"art1/5", "Welcome to your art supplies!", art1},
    TutorialStep{"art2/5", "Paint a masterpiece with the 3D Brush!", art2},
    TutorialStep{"art3/5", "Express yourself with 3D Stickers!", art3},
    TutorialStep{"art4/5", "Find a flat surface to place Decorations!", art4},
    TutorialStep{"art5/5", nullptr, art5},
    TutorialStep{"prediction1/4", "PlantID allows you to identify plants!", prediction1},
    TutorialStep{"prediction2/4", "PlantID works best outdoors!", nothingMore},
    TutorialStep{"prediction3/4", "Tap the screen or scan button!", nothingMore},
    TutorialStep{"prediction4/4", nullptr, prediction4},
    TutorialStep{"settings1/7", "Welcome to the Settings Menu!", settings1},
    TutorialStep{"settings2/7", "If things get weird, press the Reset Button!", settings2},
    TutorialStep{"settings3/7", "Use the Flash Button for better lighting!", settings3},
    TutorialStep{"settings4/7", "Background Music, and more in the Advanced Settings!", settings4},
    TutorialStep{"settings5/7", "Use Flight Mode to travel far and fast!", settings5},
    TutorialStep{"settings6/7", "Tap anywhere to close the Settings Menu!", settings6},
    TutorialStep{"settings7/7", nullptr, settings7},
    TutorialStep{"cinematic1/4", "Welcome to Cinematic Mode!", cinematic1},
    TutorialStep{"cinematic2/4", "Cinematic Mode is the best way to take screenshots or record video!", cinematic2},
    TutorialStep{"cinematic3/4", "Double tap or press and hold to exit Cinematic Mode!", nothingMore},
    TutorialStep{"cinematic4/4", nullptr, cinematic4},
    TutorialStep{"ruler1/5", "Welcome to the 3D Ruler!", ruler1},
    TutorialStep{"ruler2/5", "Move the camera as close as possible to the point where your measurement begins!", ruler2},
    TutorialStep{"ruler3/5", "Tap to anchor the second point in this measurement!", ruler3},
    TutorialStep{"ruler4/5", "Switch between inches/centimeters or take photos!", ruler4},
    TutorialStep{"ruler5/5", nullptr, ruler5},
    TutorialStep{"advancedSettings1/3", "Welcome to the Advanced Settings menu!", advancedSettings1},
    TutorialStep{"advancedSettings2/3", "Swipe to Rotate!", advancedSettings2},
    TutorialStep{"advancedSettings3/3", nullptr, advancedSettings3},
    TutorialStep{"sticker1/3", "Pinch to scale!", [](ViewController& vc) { artToolFirst(vc, "Stickers"); }},
    TutorialStep{"sticker2/3", "Tap anywhere to place!", nothingMore},
    TutorialStep{"sticker3/3", nullptr, [](ViewController& vc) { artToolLast(vc, "stickerTutComplete"); }},
    TutorialStep{"decoration1/3", "Pinch to scale!", [](ViewController& vc) { artToolFirst(vc, "Decoration"); }},
    TutorialStep{"decoration2/3", "Swipe to rotate!", nothingMore},
    TutorialStep{"decoration3/3", nullptr, [](ViewController& vc) { artToolLast(vc, "decorationTutComplete"); }},
    TutorialStep{"brush1/3", "Pinch to scale!", [](ViewController& vc) { artToolFirst(vc, "Brush"); }},
    TutorialStep{"brush2/3", "Press anywhere to paint!", nothingMore},
    TutorialStep{"brush3/3", nullptr, [](ViewController& vc) { artToolLast(vc, "brushTutComplete"); }},
};

}  // namespace

// A linear search by exact text. The result points into the constant table, so it stays valid for
// the whole run and nobody frees it.
const TutorialStep* findTutorialStep(std::string_view id) {
    for (const auto& step : kSteps) {
        if (step.id == id) return &step;
    }
    return nullptr;
}

}  // namespace vantiro
