// Map: the catalogue | entry and exit | worlds and their sound | moving the
// world | flight | the volume buttons.
#include "vr/VirtualWorlds.h"

#include "agents/AgentFactory.h"
#include "art/PinchChrome.h"
#include "platform/Platform.h"
#include "platform/foundation/ShortestFloat.h"
#include "platform/scene/Audio.h"
#include "settings/DeveloperTools.h"
#include "tutorials/FlightTutorial.h"

#include <algorithm>
#include <sstream>

namespace vantiro {

namespace {

// Places a virtual world in the scene and moves that world, not the camera, to give the feeling of
// travel. Entry, switching and leaving share the controller's vr state: currentVRWorld indexes the
// catalogue and VRWorld holds the node now shown. A new node is built by makeWorldNode and
// attached before playSoundscape runs, since the sound is played by a floor found in the scene.
// Flight adds a repeating timer kept in vrWalk. Before a world is removed, forgetContentOf takes
// whatever hangs under it off the app's lists.
constexpr const char* worldFolder = "art.scnassets/#VR/";
constexpr const char* ambianceFolder = "art.scnassets/#Ambiance/";
constexpr float soundscapeVolume = 0.07f;
constexpr double stepForwardSeconds = 0.02;
constexpr double stepBackSeconds = 0.001;
constexpr double teleportSeconds = 0.02;
constexpr double walkSeconds = 2.0;
constexpr float walkHeight = -0.187f;
// Seconds between two timer calls, so five calls a second during flight.
constexpr double flightInterval = 0.2;

VirtualRealityWorld world(const char* name, const char* soundscape) {
    // The name serves as both title and file name: "Moon Dream" loads "Moon Dream.scn", so
    // renaming an entry also changes the scene it looks for.
    return VirtualRealityWorld{std::string(name), std::string(name) + ".scn", std::string(soundscape), "", ""};
}

bool hangsUnder(const NodePtr& node, const Node* ancestor) {
    // The walk starts at the parent, so a node does not count as under itself, and a null node
    // gives false.
    for (NodePtr at = node ? node->parent() : nullptr; at; at = at->parent()) {
        if (at.get() == ancestor) return true;
    }
    return false;
}

std::string vectorText(const Vector3& v) {
    std::ostringstream out;
    out << "SCNVector3(x: " << shortestDecimal(v.x) << ", y: " << shortestDecimal(v.y) << ", z: " << shortestDecimal(v.z)
        << ")";
    return out.str();
}

}  // namespace

std::vector<VirtualRealityWorld> virtualWorldCatalogue() {
    // The order matters: currentVRWorld is a position in this list, so 0 is Desert Dream and 10 is
    // Sunset Dream.
    return {
        world("Desert Dream", "Ambiance - Desert.mp3"),   world("Moon Dream", "nil.mp3"),
        world("Artic Dream", "Ambiance - Artic.mp3"),     world("Sky Dream", "Ambiance - High Winds.mp3"),
        world("Jungle Dream", "Ambiance - Jungle.mp3"),   world("Purple Dream", "Ambiance - Space.mp3"),
        world("City Dream", "Ambiance - City.mp3"),       world("Garden Dream", "Ambiance - Cricket.mp3"),
        world("Space Dream", "Ambiance - Space.mp3"),     world("Farm Dream", "Ambiance - Cricket.mp3"),
        world("Sunset Dream", "Ambiance - High Winds.mp3"),
    };
}

// --- entry and exit ---

void VirtualWorlds::launchVR() {
    // May run again while a world is standing, because exitVR leaves it in place. The controls are
    // set on each entry; the node and tracking depend on VRWorld, and the sound on vrMode.
    VRState& state = vc.vr;
    vc.enterMode(microapps::VR);
    vc.showInfoSheet();
    vc.optionButton->setHidden(true);
    vc.exitButtonStockView();
    vc.settingsView->setHidden(true);
    vc.bookbagView->setHidden(true);
    vc.statusLabel->setHidden(true);
    for (const auto& button : {vc.rightButton, vc.leftButton, vc.mainButton}) button->setHidden(true);
    for (const auto& button : {vc.infoLeftButton, vc.infoRightButton, vc.screenCenterLeftButton,
                               vc.screenCenterRightButton}) {
        button->setHidden(false);
    }
    vc.infoRightButton->setBackgroundImage(std::string("VR Walk"));
    vc.mainButton->setTitle(std::string());
    vc.sceneView->rendersCameraGrain = false;
    // The stored switch is the only way to silence the ambience (the info
    // sheet's left button belongs to the music player).
    state.vrSoundscapeMuted = vc.platform().defaults().boolForKey("vrSoundscapeMuted");
    vc.infoLeftButton->setBackgroundImage(std::string(state.vrSoundscapeMuted ? "Mute Button" : "Music Button(vr)"));
    // Must come before showWorldSheet and makeWorldNode, which both find their entry through
    // currentWorld and get null from an empty list.
    if (state.VRWorlds.empty()) state.VRWorlds = virtualWorldCatalogue();
    showWorldSheet();

    vc.enableUpSwipe();
    vc.enableDownSwipe();
    vc.disablePan();
    vc.enableRightSwipe();
    vc.enableLeftSwipe();

    // If the scene fails to load, VRWorld stays null and the next entry tries again; tracking is
    // started either way.
    if (!state.VRWorld) {
        if (NodePtr node = makeWorldNode()) {
            state.VRWorld = node;
            vc.platform().scene().rootNode()->addChildNode(node);
        }
        ARWorldTrackingConfiguration tracking;
        tracking.planeDetection = ARPlaneDetection::horizontal | ARPlaneDetection::vertical;
        vc.platform().session().run(tracking);
        vc.logLine("-> Vantiro: Running VRWorldTrackingConfiguration!\n");
    }
    if (!state.vrMode) {
        state.vrMode = true;
        // Plays only when the floor does not play it already.
        playSoundscape();
    }
    if (!vc.platform().defaults().boolForKey("vrTutComplete")) FlightTutorial(vc).vrTutStep1();
}

void VirtualWorlds::launchFlightMode() {
    // Sets up the controls only. No timer is started here; walkOrStop does that.
    vc.enterMode(microapps::FlightMode);
    vc.setStatusText(std::string("Flight Mode"));
    vc.statusLabel->setHidden(false);
    vc.mainButton->setBackgroundImage(std::string("VR Walk"));
    vc.leftButton->setBackgroundImage(std::string("Bookbag Button (First Person)"));
    vc.leftButton->setAlpha(1.0f);
    vc.rightButton->setBackgroundImage(std::string("Settings Button (First Person)"));
    for (const auto& button : {vc.leftButton, vc.rightButton}) button->setHidden(false);
    vc.settingsView->setHidden(true);
    vc.exitButtonStockView();
}

void VirtualWorlds::exitVR() {
    // VRWorld and vrMode are left as they are, so the world outlives this exit; leaveVirtualWorld
    // is the one that takes it down.
    for (const auto& view : {vc.infoLeftButton, vc.infoRightButton, vc.rightButton, vc.leftButton, vc.mainButton}) {
        view->setHidden(false);
    }
    vc.statusLabel->setHidden(false);
    vc.screenCenterLeftButton->setHidden(true);
    vc.screenCenterRightButton->setHidden(true);
    vc.hideInfoSheet();
    vc.launchHome();
    // The tips come back only for a user who never saw them to the end,
    // not after every visit of a first session.
    if (!vc.platform().defaults().boolForKey("vrTutComplete")) FlightTutorial(vc).vrTutStep1();
}

void VirtualWorlds::exitFlightMode() {
    vc.rightMenuItemOne->setHidden(true);
    // The mode is tested when the timer is started, not in the timer's callback, so leaving flight
    // has to stop it.
    stopWalking();
    vc.launchHome();
}

void VirtualWorlds::leaveVirtualWorld() {
    DeveloperTools(vc).hideDeveloperChrome();
    vc.enableUpSwipe();
    vc.enableDownSwipe();
    vc.disablePan();
    vc.removeTemporaryModel();
    stopWalking();
    if (vc.vr.VRWorld) {
        // Needs the world's pointer to recognise its contents, so it runs before the reset below.
        forgetContentOf(vc.vr.VRWorld);
        vc.vr.VRWorld->removeFromParentNode();
    }
    // A null VRWorld makes the next launchVR build a node, and a false vrMode makes it start the
    // sound; both have to be cleared for a full entry.
    vc.vr.VRWorld.reset();
    vc.vr.vrMode = false;
    vc.sceneView->rendersCameraGrain = true;
    vc.sceneView->autoenablesDefaultLighting = true;
    vc.sceneView->automaticallyUpdatesLighting = true;
    vc.launchHome();
}

// --- worlds and their sound ---

const VirtualRealityWorld* VirtualWorlds::currentWorld() const {
    const VRState& state = vc.vr;
    // The sign is tested before the cast to an unsigned type. The pointer returned points into
    // VRWorlds, so it must not be kept across a change to that list.
    if (state.currentVRWorld < 0 || static_cast<std::size_t>(state.currentVRWorld) >= state.VRWorlds.size()) {
        return nullptr;
    }
    return &state.VRWorlds[static_cast<std::size_t>(state.currentVRWorld)];
}

NodePtr VirtualWorlds::makeWorldNode() {
    const VirtualRealityWorld* entry = currentWorld();
    if (!entry || !entry->fileName) return nullptr;
    NodePtr node = vc.cloneOfScene(std::string(worldFolder) + *entry->fileName);
    if (!node) {
        vc.consoleLine("-> Vantiro: Could not load the world " + entry->worldName.value_or("") + "!");
        return nullptr;
    }
    node->setName("VRWorld");
    // The world's origin is put where the camera stands, so the user starts at its centre. The
    // world position can be used directly because both callers attach the node to the root.
    if (const NodePtr& cameraNode = vc.platform().cameraNode()) node->setPosition(cameraNode->worldPosition());
    return node;
}

void VirtualWorlds::showWorldSheet() {
    const VirtualRealityWorld* entry = currentWorld();
    if (!entry) return;
    vc.infoLabelButton->setTitle(entry->worldName);
    vc.infoTextView->setText(entry->description);
}

void VirtualWorlds::nextVRWorld() { stepWorld(1); }
void VirtualWorlds::previousVRWorld() { stepWorld(-1); }

void VirtualWorlds::stepWorld(std::int64_t step) {
    VRState& state = vc.vr;
    if (state.VRWorlds.empty()) return;
    state.currentVRWorld = wrappedIndex(state.currentVRWorld, step, state.VRWorlds.size());
    loadVRWorld();
}

void VirtualWorlds::loadVRWorld() {
    VRState& state = vc.vr;
    if (state.VRWorld) {
        // Only what was made inside the old world leaves with it; strokes,
        // stickers and agents of the room stay listed and in place.
        forgetContentOf(state.VRWorld);
        state.VRWorld->removeFromParentNode();
        state.VRWorld.reset();
    }
    // If loading fails, no world is shown and VRWorld stays null, yet the sheet still names the
    // chosen entry and the user can step on.
    if (NodePtr node = makeWorldNode()) {
        state.VRWorld = node;
        vc.platform().scene().rootNode()->addChildNode(node);
    }
    showWorldSheet();
    vc.playUISound("UISound - Soft Tap");
    playSoundscape();
    if (!vc.batterySaverMode) vc.selectionHaptic();
}

void VirtualWorlds::forgetContentOf(const NodePtr& world) {
    // Entries are only taken off the lists here; the nodes themselves leave the scene with the
    // world that holds them.
    const Node* root = world.get();
    const auto under = [root](const NodePtr& node) { return hangsUnder(node, root); };
    std::erase_if(vc.art.strokesInScene, under);
    // A finished stroke painted in the world hangs in it (whole): it leaves
    // the list too, or the brush's undo would spend itself on a stroke gone.
    for (stroke& painted : vc.art.penStrokes) std::erase_if(painted.nodes, under);
    // Runs after the nodes are filtered, since a stroke goes only when none is left: one with
    // three nodes, two of them under the world, stays with one.
    std::erase_if(vc.art.penStrokes, [](const stroke& painted) { return painted.nodes.empty(); });
    std::erase_if(vc.art.stickersInScene, under);
    std::erase_if(vc.art.decosInScene, under);
    std::erase_if(vc.camera.photosInScene, under);
    std::erase_if(vc.agents.treatsInScene, under);
    std::erase_if(vc.agents.agentsInScene, [&](const std::shared_ptr<Agent>& agent) {
        // Null agents stay listed. An agent without a body also returns here, which is why the
        // body can be dereferenced on the next line.
        if (!agent || !hangsUnder(agent->body, root)) return false;
        // The ID is read from the body while the agent is still listed, so registry and list drop
        // it in the same pass.
        vc.agents.agentIDRegistry.erase(readAgentID(*agent->body));
        return true;
    });
}

void VirtualWorlds::playSoundscape() {
    // Muting keeps a new ambience from starting; it does not stop one already playing.
    if (vc.vr.vrSoundscapeMuted) return;
    const VirtualRealityWorld* entry = currentWorld();
    NodePtr floor = vc.platform().scene().rootNode()->childNodeWithName("VRFloor", true);
    if (!entry || !entry->soundscape || !floor) return;
    const std::string path = std::string(ambianceFolder) + *entry->soundscape;
    // A player with the same path means this ambience is already on the floor, and a second would
    // double it.
    for (const auto& player : floor->audioPlayers()) {
        if (player->source() && player->source()->fileName == path) return;
    }
    // A world without ambience (the Moon's "nil.mp3") stays silent, quietly.
    if (!vc.platform().content().resolve(path)) return;
    auto source = AudioSource::make(path);
    source->loops = true;
    source->volume = soundscapeVolume;
    // Played by the floor itself, the ambience stops when its world leaves
    // the scene: a one-shot sound would loop on after a switch.
    floor->addAudioPlayer(AudioPlayer::make(source));
}

// --- moving the world ---

void VirtualWorlds::moveWorldBy(const Vector3& delta, double duration) {
    if (!vc.vr.VRWorld) return;
    // The move is relative, so successive steps add up.
    vc.vr.VRWorld->runAction(Action::moveBy(delta, duration));
    vc.removeShortcutCursor();
}

// A step is one metre along the view: the camera's forward direction alone,
// not the point ahead of it, which would add wherever the device stands.
void VirtualWorlds::stepForward() {
    const NodePtr& cameraNode = vc.platform().cameraNode();
    // The sign is turned because the world moves: with a view direction of (0, 0, -1) the world
    // shifts by (0, 0, 1), bringing what lies ahead closer.
    if (cameraNode) moveWorldBy(-forwardOf(cameraNode->worldTransform()), stepForwardSeconds);
}

void VirtualWorlds::stepBackward() {
    const NodePtr& cameraNode = vc.platform().cameraNode();
    if (cameraNode) moveWorldBy(forwardOf(cameraNode->worldTransform()), stepBackSeconds);
}

void VirtualWorlds::flyForwardInWorld() {
    if (vc.vr.vrMode) vrFlyForward();
}

void VirtualWorlds::flyBackwardInWorld() {
    if (vc.vr.vrMode) stepBackward();
}

void VirtualWorlds::vrTeleport(const Vector3& destination) {
    // The target is absolute, unlike in moveWorldBy: a destination of (2, 0, -3) sends the world
    // to (-2, 0, 3), and repeating the call moves it no further.
    if (vc.vr.VRWorld) vc.vr.VRWorld->runAction(Action::moveTo(-destination, teleportSeconds));
}

void VirtualWorlds::vrWalkTo(const Vector3& destination) {
    if (!vc.vr.VRWorld) return;
    // The destination's height is ignored and the world settles at walkHeight: (2, 1, -3) becomes
    // (-2, -0.187, 3), reached in two seconds.
    vc.vr.VRWorld->runAction(Action::moveTo(Vector3(-destination.x, walkHeight, -destination.z), walkSeconds));
    vc.consoleLine("Walking to " + vectorText(destination));
}

void VirtualWorlds::walkToPoint(const NodePtr& marker) {
    // This is the marker's position within its parent, not its world position.
    if (marker) vrWalkTo(marker->position());
}

// --- flight ---

void VirtualWorlds::walkOrStop() {
    // The timer's validity is the only record of whether flight is running, so the same button can
    // start and stop it without a separate flag.
    if (vc.vr.vrWalk && vc.vr.vrWalk->isValid()) {
        vc.mainButton->setBackgroundImage(std::string("VR Walk"));
        stopWalking();
        return;
    }
    vc.setStatusText(std::string());
    vc.mainButton->setBackgroundImage(std::string("Music Player Pause Icon"));
    loopFlyForward();
}

void VirtualWorlds::loopFlyForward() {
    if (vc.currentApp != microapps::FlightMode) return;
    // An earlier timer is stopped before vrWalk is overwritten; afterwards it could no longer be
    // reached through that field.
    stopWalking();
    std::weak_ptr<ViewController::SelectorTarget> target = vc.selectorTarget();
    vc.vr.vrWalk = vc.platform().runLoop().scheduledTimer(
        flightInterval, true,
        [target](Timer&) {
            // A fresh VirtualWorlds is made for each call because the state lives in the
            // controller. Capturing the weak target instead of this lets the timer outlast the
            // object that started it.
            if (auto strong = target.lock()) VirtualWorlds(*strong->controller).vrFlyForward();
        },
        "vrFlyForward");
}

void VirtualWorlds::stopWalking() {
    // The stopped timer stays in vrWalk, so a non-null pointer does not mean flight is running;
    // isValid has to be asked too.
    if (vc.vr.vrWalk && vc.vr.vrWalk->isValid()) vc.vr.vrWalk->invalidate();
}

void VirtualWorlds::flightToBookbag() {
    stopWalking();
    vc.mainButton->setBackgroundImage(std::string("Vantiro Main Button"));
    vc.launchBookbag();
    vc.rightButton->setAlpha(1.0f);
}

void VirtualWorlds::flightToSettings() {
    // Stopped before the app changes, so the world is not still flying behind the settings.
    stopWalking();
    vc.mainButton->setBackgroundImage(std::string("Vantiro Main Button"));
    vc.launch(microapps::Settings);
}

void VirtualWorlds::flightTap(UIGestureRecognizer& sender) {
    // A tap during flight is spent on stopping; only a tap while standing still reaches
    // nodeTapOrCursor.
    if (vc.vr.vrWalk && vc.vr.vrWalk->isValid()) {
        vc.mainButton->setBackgroundImage(std::string("VR Walk"));
        stopWalking();
    } else {
        vc.nodeTapOrCursor(sender);
    }
}

void VirtualWorlds::startFlightFromSheet() {
    // launchVR hid this button and launchFlightMode shows only the left and right ones, so it has
    // to be brought back here.
    vc.mainButton->setHidden(false);
    vc.screenCenterLeftButton->setHidden(true);
    vc.screenCenterRightButton->setHidden(true);
    vc.hideInfoSheet();
    launchFlightMode();
}

// --- the volume buttons ---

void VirtualWorlds::outputVolumeChanged() {
    // Only records the event; the soundscape's volume and mute state are not changed.
    vc.logLine("-> Vantiro: User adjusted the volume in " + std::string(microappName(vc.currentApp)) + "\n");
}

}  // namespace vantiro
