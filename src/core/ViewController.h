// The scene controller: all state of the running system and the operations
// on it. The core keeps the mode, the chrome and the dispatch: every button,
// gesture, tap, the per-frame pointer update, the exit and the status text is
// a switch on `currentApp` that names all 36 modes, and each row is one call
// into the tool that owns the mode (src/art, agents, tools, world, vr, media,
// tutorials, settings; the hubs in core/Hubs). A tool is a light view over
// the controller (`Brush(vc).launchBrush()`); its state lives in the
// controller, one struct per subsystem (`vc.art.brushSize`).
//
// Map of this header: construction and the runner's dumps | view lifecycle
// and the AR session (ViewLifecycle.cpp) | modes (Launch.cpp, ExitButton.cpp)
// | gestures (src/input) | tap and pointer (src/input, src/pointer) |
// persistent settings | the panel and its actions (src/ui) | status, log,
// feedback | the fields: the core's own, then one struct per subsystem.
#pragma once

#include "agents/AgentState.h"
#include "art/ArtState.h"
#include "core/ARSceneView.h"
#include "core/ControllerTypes.h"
#include "core/Identity.h"
#include "core/Microapps.h"
#include "media/MediaState.h"
#include "pointer/PointerState.h"
#include "tools/ToolState.h"
#include "tutorials/TutorialState.h"
#include "ui/InterfaceOutlets.h"
#include "vr/VRState.h"
#include "weapons/WeaponState.h"
#include "world/SaveSlotState.h"

#include "platform/ar/ARConfiguration.h"
#include "platform/ar/ARSession.h"
#include "platform/foundation/Image.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/Timer.h"
#include "platform/scene/Constraint.h"
#include "platform/scene/HitTest.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

class Platform;
// Gesture recognisers of the AR view (src/input).
class UIGestureRecognizer;
class UITapGestureRecognizer;
class UILongPressGestureRecognizer;
class UIPinchGestureRecognizer;
class UISwipeGestureRecognizer;
class UIPanGestureRecognizer;

using TimerRef = std::shared_ptr<Timer>;

// What refreshLabel shows for a mode: a text, no text (the label cleared),
// or std::nullopt: the label is left as it is.
using ModeStatusText = std::optional<std::optional<std::string>>;

class ViewController : public ARSessionObserver, public InterfaceOutlets {
public:
    // Sets every field to its construction value, builds the interface into
    // the platform's chrome and binds the references, then reads the eleven
    // tutorial flags from the settings store.
    explicit ViewController(Platform& platform);
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    Platform& platform() { return platform_; }

    // --- view lifecycle and the AR session (ViewLifecycle.cpp) ---
    void viewDidLoad();
    void viewWillAppear();
    void viewDidAppear();
    bool prefersStatusBarHidden() const { return true; }
    // Once per rendered frame, on the main queue.
    void frameTick();
    void cameraDidChangeTrackingState(const ARTrackingState& state) override;
    // A re-run of the session: `configuration`, or in a virtual world a fresh
    // world-tracking configuration detecting both plane kinds.
    void rerunSession(ARRunOptions options);

    // --- modes (core/Launch.cpp, core/ExitButton.cpp) ---
    // Runs the entry operation of `app` (each owned by its tool); false for
    // the modes nothing enters (Intro, Minigames, Coupon, ModelViewer,
    // Advertisement).
    bool launch(microapps app);
    // Shorthands for the hubs every tool returns to (core/Hubs).
    void launchHome();
    void launchBookbag();
    // The first step of every entry: the mode swap.
    void enterMode(microapps app);
    // The entry of a mode whose tool has not built its own yet: the mode
    // swap, its status text, the exit button shown and the hub menus hidden,
    // so the exit always leads back to the mode's parent.
    void enterToolMode(microapps app);
    // The exit button's action: tears the current mode down and enters its parent.
    void exitButtonTapped();
    // The newest pointer leaves the scene (the list keeps it).
    void removeLastPointer();
    // The newest cursor leaves the scene and the cursor list is emptied.
    void removeShortcutCursor();
    // The scene node of `art.temporaryDecoration`, if any, leaves the scene.
    void removeTemporaryModel();

    // --- gestures (src/input) ---
    // Creates the nine recognisers of the AR view, only the tap switched on.
    // Running it again replaces the set it installed before.
    void installGestureRecognizers();
    // Each switch reaches exactly one recogniser and logs the change, even
    // when the recogniser already had that state.
    void enableLongPress(double minimumSeconds);
    void disableLongPress();
    void enablePinch();
    void disablePinch();
    void enableLeftSwipe();
    void disableLeftSwipe();
    void enableRightSwipe();
    void disableRightSwipe();
    void enableUpSwipe();
    void disableUpSwipe();
    void enableDownSwipe();
    void disableDownSwipe();
    void enablePan();
    void disablePan();
    void enableDoubleTap();
    void disableDoubleTap();
    // Which recognisers are switched on, by name ("tap", "doubleTap",
    // "longPress", "pinch", "pan", "swipeLeft", "swipeRight", "swipeUp", "swipeDown").
    std::map<std::string, bool> gestureSwitches() const;
    // Handlers: each is a switch on `currentApp`.
    void handleTap(UIGestureRecognizer& sender);
    void pan(UIGestureRecognizer& sender);
    void pinch(UIGestureRecognizer& sender);
    void longPress(UIGestureRecognizer& sender);
    void doubleTapped(UIGestureRecognizer& sender);
    void swipeUp(UIGestureRecognizer& sender);
    void swipeDown(UIGestureRecognizer& sender);
    void swipeLeft(UIGestureRecognizer& sender);
    void swipeRight(UIGestureRecognizer& sender);
    // Logs "<prefix><mode>!\n": a gesture that means nothing in the current mode.
    void gestureWarning(std::string_view prefix);
    // The hubs' tap: a handled node tap retires the cursor, any other tap
    // summons it under the finger (after `beforeCursor`). True when summoned.
    bool nodeTapOrCursor(UIGestureRecognizer& sender, const std::function<void()>& beforeCursor = {});
    // Shows the info sheet when hidden, hides it when shown.
    void toggleInfoSheet();

    // --- tap dispatch and the pointer (src/input/TapDispatch.cpp, src/pointer) ---
    // The first stage of a tap: the named scene node under the finger
    // (cursor buttons, the cursor, photos, agents, walk markers); true when
    // the tap is used up.
    bool handleNodeTap(UIGestureRecognizer& sender);
    // Once per frame: moves the current mode's pointer object to where the device looks.
    void updatePointers();
    // Centre-of-screen queries; each returns a fresh context, empty when nothing was hit.
    pointerContext planeContextAtCentre() const;
    pointerContext featureContextAtCentre() const;
    // The first feature point at the centre, or the origin.
    Vector3 featurePointAtCentre() const;
    std::optional<HitTestResult> sceneHitAtCentre();
    std::optional<HitTestResult> sceneHitAtTouch(UIGestureRecognizer& sender);
    // The first feature point under the finger, or the origin.
    Vector3 featurePointAtTouch(UIGestureRecognizer& sender) const;
    // The camera position plus its forward vector: 1 m straight ahead.
    Vector3 pointInFrontOfCamera() const;
    // Replaces the live cursor with a new one at (x, y, z), drawing `agents.nextAgent`.
    void spawnShortcutCursor(float x, float y, float z);
    // A cursor of four plus buttons and the latest prediction's label.
    void spawnPredictionCursor(float x, float y, float z);
    NodePtr makePredictionLabel(const std::string& text);
    // A fresh clone of a scene file's root, loaded once; null (and logged) when it cannot load.
    NodePtr cloneOfScene(std::string_view logicalName);
    // The shown prop of a mode (`art.temporaryDecoration`'s model) floats 1 m ahead.
    void holdShownModelAhead();
    // Developer view: every plane node visible (opacity 0.13) or invisible (0).
    void setPlaneNodesVisible(bool visible);
    // The session's anchors: plane nodes and the face model.
    void didAddAnchor(const ARAnchorPtr& anchor) override;
    void didUpdateAnchor(const ARAnchorPtr& anchor) override;
    void didRemoveAnchor(const ARAnchorPtr& anchor) override;

    // --- persistent settings (PersistentSettings.cpp) ---
    void resetTutorials();
    // After the layout switched: stores `leftyMode` and synchronizes.
    void storeLeftyMode();

    // --- the panel (src/ui/PanelOperations.cpp) ---
    void mainButtonStockView();
    void leftButtonStockView();
    void rightButtonStockView();
    void leftMenuItemOneStockView();
    void leftMenuItemTwoStockView();
    void leftMenuItemThreeStockView();
    void leftMenuItemFourStockView();
    void rightMenuItemOneStockView();
    void rightMenuItemTwoStockView();
    void rightMenuItemThreeStockView();
    void rightMenuItemFourStockView();
    void exitButtonStockView();
    void attachMenuLabels();
    void openAssistantEditor();
    void closeAssistantEditor();
    void showInfoSheet(std::function<void()> completion = {});
    void hideInfoSheet(std::function<void()> completion = {});
    void switchToLeftHandLayout();
    void switchToRightHandLayout();

    // --- panel button actions (src/ui) ---
    // Each action is a switch on `currentApp`; a mode without a meaning for
    // the button writes the button's warning (MenuButtonActions.cpp,
    // MenuItemActions.cpp, ExitOptionInfoActions.cpp).
    void mainButtonTapped();
    void leftButtonTapped();
    void rightButtonTapped();
    void leftScreenCenterButtonTapped();
    void screenCenterRightButtonTapped();
    void leftMenuItemOneTapped();
    void leftMenuItemTwoTapped();
    void leftMenuItemThreeTapped();
    void leftMenuItemFourTapped();
    void rightMenuItemOneTapped();
    void rightMenuItemTwoTapped();
    void rightMenuItemThreeTapped();
    void rightMenuItemFourTapped();
    void optionButtonTapped();
    void tutorialButtonTapped();
    void infoLabelButtonTapped();
    void infoLeftButtonTapped();
    void infoRightButtonTapped();
    // A long press on a panel button: the hard reset in Settings, elsewhere a
    // warning naming the button (PanelLongPress.cpp).
    void longPressUIButtonWithButton(UIButton& button);
    // Touch-up actions and the panel long press on the chrome (ButtonWiring.cpp).
    // Called once from construction.
    void wirePanelButtons(const Identity& identity);
    // "-> Vantiro Warning: <code> failed to do anything in <mode>\n".
    void buttonWarning(std::string_view code);
    // Up or down swipe in Bookbag and Settings outside a virtual world.
    void showCreditLine();

    // --- status, tips, log and console (src/ui/StatusAndLog.cpp) ---
    void refreshLabel();
    void refreshTipsLabel();
    void hideTipsLabel();
    void setStatusText(std::optional<std::string> text);
    // The status text of a mode as refreshLabel sets it (one row per mode).
    ModeStatusText statusTextFor(microapps app);
    // Shows `text` in the status label and schedules a one-shot `refreshLabel` after `interval` seconds.
    void showTransientStatus(const std::string& text, double interval);
    void logLine(const std::string& message);
    void printWelcomeBanner();
    // One line to the console (standard output unless silenced), always recorded.
    void consoleLine(const std::string& line);
    const std::vector<std::string>& consoleLines() const { return console_; }
    void setConsoleEcho(bool echo) { consoleEcho_ = echo; }
    // Runs `work` on the main queue later, unless the controller is gone by then.
    void onMainQueue(std::function<void(ViewController&)> work);
    // A one-shot timer that calls refreshLabel after `interval` seconds.
    void scheduleRefreshLabel(double interval);
    // What the controller's own timers call, held weakly so a timer never
    // outlives the controller it calls.
    struct SelectorTarget {
        ViewController* controller;
        void refreshLabel() { controller->refreshLabel(); }
        void refreshTipsLabel() { controller->refreshTipsLabel(); }
        void hideTipsLabel() { controller->hideTipsLabel(); }
    };
    std::weak_ptr<SelectorTarget> selectorTarget() const { return selectorTarget_; }

    // --- sounds, haptics, emphasis (src/ui/Feedback.cpp) ---
    void playUISound(const std::string& name);
    void selectionHaptic();
    void highlightUIButtonWithSelected(UIButton& button);
    void unhighlightUIButtonWithSelected(UIButton& button);
    void fadeUIButtonWithSelected(UIButton& button);
    void unfadeUIButtonWithSelected(UIButton& button);
    void fadeRecordingButton();
    void unfadeRecordingButton();

    // --- for the runner and the tests (src/ui/ChromeState.cpp, core/FieldsState.cpp) ---
    static std::string_view nameOf(microapps app) { return microappName(app); }
    static std::optional<microapps> microappFromName(std::string_view name) { return microappNamed(name); }
    // Every button field by its name; nullptr for anything else.
    UIButton* elementNamed(std::string_view fieldName) const;
    nlohmann::json chromeState() const;
    nlohmann::json fieldsState() const;

    // The stored settings keys of the eleven tutorial flags, in field order.
    static const std::vector<std::string>& tutorialFlagKeys();
    // The field behind a tutorial key (nullptr for any other key).
    bool* tutorialFlag(std::string_view key);
    const bool* tutorialFlag(std::string_view key) const;

    // The core's own fields for the runner's dump, by name.
    static constexpr auto fields();

    // ===================== fields =====================
    // The core's own fields stand here; every subsystem keeps its fields in
    // one struct of its folder (art.brushSize, clock.startTime, ...). The
    // runner's dump reads them through each struct's field table.

    // Interface: the element references come from InterfaceOutlets.
    std::shared_ptr<ARSceneView> sceneView = std::make_shared<ARSceneView>();
    AudioSessionState audioSession;

    // Owned menu labels.
    const LabelRef rightMenuItemOneLabel, rightMenuItemTwoLabel, rightMenuItemThreeLabel, rightMenuItemFourLabel;
    const LabelRef leftMenuItemOneLabel, leftMenuItemTwoLabel, leftMenuItemThreeLabel, leftMenuItemFourLabel;

    // Scene objects.
    const std::shared_ptr<BillboardConstraint> billboardConstraint = std::make_shared<BillboardConstraint>();
    const std::shared_ptr<BillboardConstraint> freeConstraint = std::make_shared<BillboardConstraint>();
    // The interface sound the player holds (its base name); nothing before the first sound.
    std::optional<std::string> uiSoundPlayer;
    ARWorldTrackingConfiguration configuration;

    // Identity.
    const std::optional<std::string> homepage;
    const std::string vantiroVersion = "Vantiro 5";
    const std::string copyrightHolder;
    const std::string appName = "Zendrack";
    // The credits' pages and texts (core/Identity.h).
    const CreditsTexts creditsTexts;

    // Global switches.
    bool pointerDisabled = false;
    bool leftyMode = false;
    bool requestedReview = false;
    bool debugView = false;
    bool batterySaverMode = false;
    bool startsWithML = false;
    bool displayCameraTrackingStatus = true;
    bool hidden = false;
    bool showKRV = false;
    bool assistantEditorOpen = false;

    // Mode.
    microapps currentApp = microapps::Home;
    microapps lastApp = microapps::Home;

    // Log.
    std::vector<std::string> vantiroCrashLog;

    // The subsystems' state.
    PointerState pointer;
    ArtState art;
    AgentState agents;
    WeaponState weapons;
    CameraState camera;
    PlantIDState plantID;
    CinematicState cinematic;
    RulerState ruler;
    ClockState clock;
    SaveSlotState saves;
    VRState vr;
    MediaState media;
    TutorialState tutorials;

private:
    ViewController(Platform& platform, const Identity& identity);

    void applyLayoutPriorities(bool leftHanded);

    // --- tap dispatch and the pointer (src/input/TapDispatch.cpp, src/pointer) ---
    // The four image buttons every cursor carries.
    void addCursorButtons(Node& cursor, const std::string& bottomImage, bool constantLighting);
    // The node that follows each anchor, by the anchor's identifier.
    std::map<std::string, NodePtr> anchorNodes_;

    // Who the swipe credit line names ("Created by " + this).
    std::string creditAuthor_;

    // Timer and main-queue work must not outlive the controller: they reach
    // it through this target, which dies with it.

    // Gestures (src/input): the recognisers this controller installed.
    void switchGesture(UIGestureRecognizer* recognizer, std::string_view name, bool on);
    std::shared_ptr<UITapGestureRecognizer> tapRecognizer_, doubleTapRecognizer_;
    std::shared_ptr<UILongPressGestureRecognizer> longPressRecognizer_;
    std::shared_ptr<UIPinchGestureRecognizer> pinchRecognizer_;
    std::shared_ptr<UISwipeGestureRecognizer> leftSwipeRecognizer_, rightSwipeRecognizer_, upSwipeRecognizer_,
        downSwipeRecognizer_;
    std::shared_ptr<UIPanGestureRecognizer> panRecognizer_;

    Platform& platform_;
    std::shared_ptr<SelectorTarget> selectorTarget_;
    std::vector<std::string> console_;
    bool consoleEcho_ = true;
    bool observingSession_ = false;
    std::size_t exitActionToken_ = 0;
    std::string welcomeLine_;
};

constexpr auto ViewController::fields() {
    using S = ViewController;
    return std::tuple{
        VANTIRO_FIELD(S, uiSoundPlayer),     VANTIRO_FIELD(S, configuration),     VANTIRO_FIELD(S, homepage),
        VANTIRO_FIELD(S, vantiroVersion),    VANTIRO_FIELD(S, copyrightHolder),   VANTIRO_FIELD(S, appName),
        VANTIRO_FIELD(S, pointerDisabled),   VANTIRO_FIELD(S, leftyMode),         VANTIRO_FIELD(S, requestedReview),
        VANTIRO_FIELD(S, debugView),         VANTIRO_FIELD(S, batterySaverMode),  VANTIRO_FIELD(S, startsWithML),
        VANTIRO_FIELD(S, displayCameraTrackingStatus), VANTIRO_FIELD(S, hidden),  VANTIRO_FIELD(S, showKRV),
        VANTIRO_FIELD(S, assistantEditorOpen), VANTIRO_FIELD(S, currentApp),      VANTIRO_FIELD(S, lastApp),
        VANTIRO_FIELD(S, vantiroCrashLog)};
}

}  // namespace vantiro
