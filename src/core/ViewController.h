// The scene controller: all state of the running system and the operations
// on it. Every subsystem is a set of operations on this one object; each
// action and handler is a switch on `currentApp`.
//
// Map of this header: construction and the state dumps of the runner |
// view lifecycle and the AR session (ViewLifecycle.cpp) | mode entries and
// exit (MicroappEntries.cpp, ExitButton.cpp) | persistent settings
// (PersistentSettings.cpp) | chrome operations (src/ui: PanelOperations,
// StatusAndLog, Feedback) | the fields, grouped by concern in the order
// construction sets them.
//
// Subsystems built by later work (agents, songs, decorations, clock,
// tutorials, gestures, the launch screen, tools) add their operations here;
// the places that will call them carry a one-line comment.
#pragma once

#include "core/ARSceneView.h"
#include "core/ControllerTypes.h"
#include "core/Identity.h"
#include "core/Microapps.h"
#include "ui/InterfaceOutlets.h"

#include "platform/ar/ARConfiguration.h"
#include "platform/ar/ARSession.h"
#include "platform/foundation/Image.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/Timer.h"
#include "platform/scene/Constraint.h"
#include "platform/scene/HitTest.h"

#include <nlohmann/json.hpp>

#include <filesystem>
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
// Defined by the weapons and plant-identification work; the controller only holds them.
struct Weapon;
struct VisionRequest;

using TimerRef = std::shared_ptr<Timer>;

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

    // --- modes (MicroappEntries.cpp, ExitButton.cpp) ---
    // Runs the entry operation of `app`; false for the modes nothing enters
    // (Intro, Minigames, Coupon, ModelViewer, Advertisement).
    bool launch(microapps app);
    void launchHome();
    void launchBookbag();
    void launchSettings();
    void launchWeb(std::optional<std::string> url = std::nullopt);
    void launchArt();
    void launchCamera();
    void launchSelfie();
    void launchBrush();
    void launchSticker();
    void launchDecoration();
    void launchPalette();
    void launchWand();
    void launchPositioning();
    void launchWandSubmode(microapps mode, const std::string& statusText, const std::string& imageSuffix);
    void launchGrab();
    void launchSafari();
    void launchAdvancedSettings();
    void launchBackgroundMusic();
    void launchMultiplayer();
    void launchCinematic();
    void launchSaveLoad();
    void launchRuler();
    void launchClock();
    void launchDevSettings();
    void launchDevTools();
    void launchVR();
    void launchPredict();
    void launchCredits();
    void launchFlightMode();
    void launchMLTrainer();
    // The exit button's action: tears the current mode down and enters its parent.
    void exitButtonTapped();
    // The newest pointer leaves the scene (the list keeps it).
    void removeLastPointer();
    // The newest cursor leaves the scene and the cursor list is emptied.
    void removeShortcutCursor();
    // The scene node of `temporaryDecoration`, if any, leaves the scene.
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
    // Replaces the live cursor with a new one at (x, y, z), drawing `nextAgent`.
    void spawnShortcutCursor(float x, float y, float z);
    // A cursor of four plus buttons and the latest prediction's label.
    void spawnPredictionCursor(float x, float y, float z);
    NodePtr makePredictionLabel(const std::string& text);
    // The Decoration mode's per-frame step: the catalogue entry's model at the
    // pointer, placed and dimmed by its anchoring rule.
    void updateDecorationPreview();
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
    // The right button in Settings: flips `leftyMode`, its image, the layout, and stores it.
    void toggleHandedness();
    // Tutorial progress erased, an alert, two haptics (PanelLongPress.cpp).
    void hardReset();
    // Touch-up actions and the panel long press on the chrome (ButtonWiring.cpp).
    // Called once from construction.
    void wirePanelButtons(const Identity& identity);

    // --- status, tips, log and console (src/ui/StatusAndLog.cpp) ---
    void refreshLabel();
    void refreshTipsLabel();
    void hideTipsLabel();
    // Shows `text` in the status label and schedules a one-shot `refreshLabel` after `interval` seconds.
    void showTransientStatus(const std::string& text, double interval);
    void logLine(const std::string& message);
    void printWelcomeBanner();
    // One line to the console (standard output unless silenced), always recorded.
    void consoleLine(const std::string& line);
    const std::vector<std::string>& consoleLines() const { return console_; }
    void setConsoleEcho(bool echo) { consoleEcho_ = echo; }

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

    // ===================== fields =====================

    // Interface: the element references come from InterfaceOutlets.
    std::shared_ptr<ARSceneView> sceneView;
    AudioSessionState audioSession;

    // Owned menu labels.
    const LabelRef rightMenuItemOneLabel, rightMenuItemTwoLabel, rightMenuItemThreeLabel, rightMenuItemFourLabel;
    const LabelRef leftMenuItemOneLabel, leftMenuItemTwoLabel, leftMenuItemThreeLabel, leftMenuItemFourLabel;

    // Scene objects.
    const std::shared_ptr<BillboardConstraint> billboardConstraint;
    const std::shared_ptr<BillboardConstraint> freeConstraint;
    // The interface sound the player holds (its base name); nothing before the first sound.
    std::optional<std::string> uiSoundPlayer;
    std::vector<NodePtr> pointersInScene, cursorsInScene, planesInScene;
    ARWorldTrackingConfiguration configuration;

    // Identity.
    const std::optional<std::string> homepage;
    const std::string vantiroVersion;
    const std::string copyrightHolder;
    const std::string appName;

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

    // Decorations.
    Decoration temporaryDecoration;
    std::vector<Decoration> decorationBook;
    std::int64_t currentDeco = 0;
    std::vector<NodePtr> decosInScene;
    NodePtr decoPointer;

    // Brush and stickers.
    std::vector<NodePtr> strokesInScene;
    std::vector<stroke> penStrokes;
    std::int64_t currentColor = 0;
    const std::vector<Vector4> colorBook;
    double brushSize = 0.03;
    std::string brushStyle = "Default";
    std::string brushShape = "Sphere";
    std::vector<std::string> stickerBook;  // image asset names
    std::vector<NodePtr> stickersInScene;
    double stickerSize = 0.15;
    std::int64_t currentSticker = 0;
    std::string stickerStyle = "2D Mode";

    // Music.
    MusicPlayer radio;
    TimerRef songTimer;

    // Camera and photos.
    std::optional<Image> quedPhoto;
    NodePtr quedNode;
    NodePtr faceNode;
    std::optional<std::string> faceAnchor;  // the face anchor's identifier
    bool frontFlashEnabled = false;
    std::vector<NodePtr> photosInScene;

    // Image classification.
    std::vector<Image> scannedTrainingData;
    std::int64_t scansRemaining = 25;
    std::string latestPrediction = "\xE2\x80\xA6";  // U+2026
    std::vector<std::shared_ptr<VisionRequest>> visionRequests;
    const std::unique_ptr<SerialQueue> dispatchQueueML;

    // Ruler.
    bool centimeterMode = false;
    std::vector<NodePtr> rulerNodes;
    NodePtr measurementA, measurementB, measurementLine, measurementValueLabelNode;
    NodePtr currentRulerPointer;

    // Immersive worlds.
    std::vector<VirtualRealityWorld> VRWorlds;
    NodePtr VRWorld;
    TimerRef vrWalk;
    std::int64_t currentVRWorld = 0;
    bool vrSoundscapeMuted = false;
    bool vrMode = false;
    NodePtr glassesUI;
    float currentAngleY = 0.0f;

    // Save slots.
    std::vector<std::string> saveSlots;
    std::int64_t currentSaveSlot = 0;
    std::map<std::string, std::string> savedTimes;
    bool slotAFilled = false, slotBFilled = false, slotCFilled = false;
    std::filesystem::path worldMapURL;

    // Clock.
    std::optional<Date> startTime, pausedTime;
    std::optional<bool> countingDown, paused;
    std::optional<std::string> secondsWZ, minutesWZ, hoursWZ;
    std::int64_t seconds = 0, minutes = 0, hours = 0;
    double pauseDuration = 0.0, universalTimeValue = 0.0;
    std::optional<double> universalSpeedValue;
    TimerRef consoleTimer, clockTimer;

    // Live agents.
    const std::vector<std::string> mindloomModels;
    const std::map<std::string, Brains> brainMap;
    // The species texts arrive with the agents' content.
    const std::map<std::string, std::string> brainBodyDescription;
    std::shared_ptr<Agent> grabbedAgent;
    std::string nextAgent;
    TimerRef mindloomTimer;
    double brainRefreshRate = 0.5;
    std::vector<std::shared_ptr<Agent>> agentsInScene;
    std::vector<NodePtr> treatsInScene;
    NodePtr safetyBodyShape;
    bool nametagsEnabledGlobally = false;
    const std::vector<std::string> titles, firstNames, lastNames;
    std::map<std::string, std::shared_ptr<Agent>> agentIDRegistry;
    std::vector<std::string> skins, mutations;

    // Weapons.
    std::vector<std::shared_ptr<Weapon>> weaponsBag;
    std::shared_ptr<Weapon> weaponInLeftHand, weaponInRightHand;
    std::vector<NodePtr> laserNodes, trajectoryNodes;
    bool trajectoryEnabled = false;
    NodePtr trajectoryIntersection;

    // Tutorials.
    bool introTutComplete = false;
    bool artTutComplete = false;
    bool predictTutComplete = false;
    bool minigamesTutComplete = false;
    bool stickerTutComplete = false;
    bool decorationTutComplete = false;
    bool brushTutComplete = false;
    bool settingsTutComplete = false;
    bool advancedSettingsTutComplete = false;
    bool cinematicTutComplete = false;
    bool rulerTutComplete = false;
    std::string tutName;
    std::vector<std::string> steps;
    bool vrTutCompletedThisSession = false;

    // Log.
    std::vector<std::string> vantiroCrashLog;

private:
    ViewController(Platform& platform, const Identity& identity);

    // The status text of a mode as refreshLabel sets it: nullopt when the
    // mode has no text of its own (the label stays as it is).
    std::optional<std::optional<std::string>> statusTextFor(microapps app) const;
    // Entry of a mode without chrome of its own yet: the mode swap and its status text.
    void enterWithStatusText(microapps app);
    void setStatusText(std::optional<std::string> text);
    void applyLayoutPriorities(bool leftHanded);

    // --- tap dispatch and the pointer (src/input/TapDispatch.cpp, src/pointer) ---
    // A fresh clone of a scene file's root, loaded once; null (and logged) when it cannot load.
    NodePtr cloneOfScene(std::string_view logicalName);
    // The four image buttons every cursor carries.
    void addCursorButtons(Node& cursor, const std::string& bottomImage, bool constantLighting);
    // The node that follows each anchor, by the anchor's identifier.
    std::map<std::string, NodePtr> anchorNodes_;
    // Loaded scene files by name.
    std::map<std::string, NodePtr, std::less<>> loadedScenes_;

    // --- panel button actions (src/ui) ---
    // "-> Vantiro Warning: <code> failed to do anything in <mode>\n".
    void buttonWarning(std::string_view code);
    // Up or down swipe in Bookbag and Settings outside a virtual world.
    void showCreditLine();
    // Who the swipe credit line names ("Created by " + this).
    std::string creditAuthor_;

    // Timer and main-queue work must not outlive the controller: they reach
    // it through this target, which dies with it.
    struct SelectorTarget {
        ViewController* controller;
        void refreshLabel() { controller->refreshLabel(); }
        void refreshTipsLabel() { controller->refreshTipsLabel(); }
        void hideTipsLabel() { controller->hideTipsLabel(); }
    };
    void onMainQueue(std::function<void(ViewController&)> work);

    // Gestures (src/input): the recognisers this controller installed.
    void switchGesture(UIGestureRecognizer* recognizer, std::string_view name, bool on);
    void gestureWarning(std::string_view prefix);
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

}  // namespace vantiro
