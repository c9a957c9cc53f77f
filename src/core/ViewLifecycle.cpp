// Start-up and the AR session: the three view lifecycle steps, the frame
// tick the renderer hands to the main queue, the tracking-state report and
// the session re-runs.
#include "core/ViewController.h"

#include "agents/BrainCycle.h"
#include "art/Decorations.h"
#include "art/Stickers.h"
#include "media/BackgroundMusic.h"
#include "settings/AdvancedSettings.h"
#include "tools/Camera.h"
#include "tools/ClockTool.h"
#include "tutorials/Tutorials.h"
#include "weapons/Weapons.h"
#include "world/SaveSlots.h"

#include "platform/Platform.h"
#include "platform/foundation/PlatformLog.h"
#include "platform/scene/PhysicsWorld.h"

#include <fstream>

namespace vantiro {

void ViewController::viewDidLoad() {
    // The controller hears the renderer and the session. The renderer's
    // callback may come from its own thread, so it only queues the tick.
    std::weak_ptr<SelectorTarget> target = selectorTarget_;
    RunLoop* runLoop = &platform_.runLoop();
    platform_.setWillRenderCallback([target, runLoop](double) {
        runLoop->dispatchAsync([target] {
            if (auto strong = target.lock()) strong->controller->frameTick();
        });
    });
    if (!observingSession_) {
        platform_.session().addObserver(this);
        observingSession_ = true;
    }
    // The platform's scene is the view's scene: it starts empty but for the camera.

    attachMenuLabels();
    AdvancedSettings(*this).prepareLaunchScreen();
    BrainCycle(*this).startBrainTimer();
    hideInfoSheet();
    BrainCycle(*this).spawnStartupCreature();
    BackgroundMusic(*this).loadSongs();
    printWelcomeBanner();
}

void ViewController::viewWillAppear() {
    if (!vr.vrMode) {
        if (ARWorldTrackingConfiguration::supportsFrameSemantics(ARFrameSemantics::personSegmentationWithDepth)) {
            configuration.frameSemantics = ARFrameSemantics::personSegmentationWithDepth;
            logLine("---> Vantiro: This device supports depth segmentation, rendering AR content using frame "
                    "semantics! \n");
        } else {
            logLine("---> Vantiro: This device does not support segmentation with depth, rendering AR content "
                    "without frame semantics! \n");
        }
        sceneView->automaticallyUpdatesLighting = false;
    }
    configuration.planeDetection = ARPlaneDetection::horizontal | ARPlaneDetection::vertical;
    platform_.session().run(configuration, ARRunOptions::none);
    // The controller hears the physics world's contacts, held weakly like its timers.
    std::weak_ptr<SelectorTarget> contactTarget = selectorTarget_;
    platform_.scene().physicsWorld().setContactBeginHandler([contactTarget](const PhysicsContact& contact) {
        if (auto strong = contactTarget.lock()) Weapons(*strong->controller).physicsWorldDidBeginContact(contact);
    });
    if (platform_.services().idleTimer) platform_.services().idleTimer->setIdleTimerDisabled(true);
    audioSession.active = true;
    audioSession.category = "ambient";
    audioSession.mode = "default";

    sceneView->autoenablesDefaultLighting = true;
    sceneView->debugOptions = 0;
    dynamicView->setCornerRadius(25.0f);
    webView->setCornerRadius(25.0f);
    blurredInfoView->setCornerRadius(25.0f);
    // Scroll indicators, title fitting and clipping to the rounded corners are
    // the renderer's business: the platform's elements carry no such switches.

    billboardConstraint->freeAxes = BillboardConstraint::Y;
    freeConstraint->freeAxes = BillboardConstraint::X | BillboardConstraint::Y;

    ruler.centimeterMode = platform_.defaults().boolForKey("centiMode");
    leftyMode = platform_.defaults().boolForKey("leftyMode");
    if (leftyMode) switchToLeftHandLayout();

    // The highlight technique: a dictionary, or nothing at all.
    sceneView->technique.reset();
    if (auto file = platform_.content().resolve("data/NodeTechnique.json")) {
        std::ifstream in(*file);
        auto technique = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
        if (technique.is_object()) {
            sceneView->technique = std::move(technique);
        } else {
            platformLog("ViewController::viewWillAppear()", "NodeTechnique is not a dictionary; nothing is highlighted");
        }
    }
    Decorations(*this).fillDefaultBook();
    // The nine recognisers of the AR view (src/input); a later appearance replaces them.
    installGestureRecognizers();
    AdvancedSettings(*this).prepareLaunchScreen();
    ClockTool(*this).placeClock();

    // At every appearance, whatever the intro's flag says; its first step enters Intro.
    Tutorials(*this).startIntro();
}

void ViewController::viewDidAppear() {
    ClockTool(*this).checkClock();
    // Gestures (src/input): the modes that can be current now hear their swipes.
    if (currentApp == microapps::Home) {
        enableUpSwipe();
        enableDownSwipe();
    } else if (currentApp == microapps::VR) {
        enableUpSwipe();
        enableDownSwipe();
        enableLeftSwipe();
        enableRightSwipe();
    }
}

void ViewController::frameTick() {
    if (!pointer.cursorsInScene.empty() && pointer.cursorsInScene.back()) {
        pointer.cursorsInScene.back()->setEulerAngles(platform_.cameraNode()->eulerAngles());
    }
    updatePointers();
    // Whatever took a sticker's holder away (an agent or a photo deleted, a
    // decoration removed) took the sticker along: the list forgets it here,
    // and the photo list forgets a photo the wand had selected that a mode
    // showing its own model took away.
    Stickers(*this).forgetStickersOutOfScene();
    Camera(*this).forgetPhotosOutOfScene();
}

void ViewController::cameraDidChangeTrackingState(const ARTrackingState& state) {
    // A loaded map waiting for its room hears every report first, in any mode.
    if (SaveSlots(*this).trackingChanged(state)) return;
    if (currentApp == microapps::Web || !displayCameraTrackingStatus) return;
    switch (state.status) {
        case ARTrackingStatus::notAvailable:
            setStatusText("Resetting...");
            return;
        case ARTrackingStatus::normal:
            return;
        case ARTrackingStatus::limited:
            break;
    }
    switch (state.reason) {
        case ARTrackingStateReason::initializing:
            setStatusText(std::string());
            return;
        case ARTrackingStateReason::excessiveMotion:
            showTransientStatus("Slow down!", 3.0);
            return;
        case ARTrackingStateReason::insufficientFeatures:
            showTransientStatus("Poor lighting!", 3.0);
            return;
        case ARTrackingStateReason::relocalizing:
            showTransientStatus("Relocalizing..", 2.0);
            return;
        case ARTrackingStateReason::none:
            return;
    }
}

void ViewController::rerunSession(ARRunOptions options) {
    if (vr.vrMode) {
        ARWorldTrackingConfiguration fresh;
        fresh.planeDetection = ARPlaneDetection::horizontal | ARPlaneDetection::vertical;
        platform_.session().run(fresh, options);
    } else {
        platform_.session().run(configuration, options);
    }
}

}  // namespace vantiro
