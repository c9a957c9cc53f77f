// The save slots: browsing, a save refused until the room is mapped, one
// file per slot that outlives a restart and goes with a delete, a load that
// relocalises and brings the user's content back where it stood, bad files
// that change nothing, a damaged record that is skipped, and a map of
// another room that can be given up.
#include "PointerFixture.h"

#include "agents/AgentFactory.h"
#include "world/SaveSlots.h"
#include "world/WorldContent.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Image.h"
#include "platform/scene/NodeArchive.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <limits>

namespace vantiro::testing {
namespace {

namespace fs = std::filesystem;

// Drives the save slots through the controller's own button handlers, against a simulated room and
// real files in the documents folder. In the slots the main button saves, the left one loads and
// the right one deletes; each raises an alert that the tests close before going on. A typical path
// maps the room, places content, saves, restarts and loads, then turns the device until the
// session recognises the room. After restart() only what was written to the folder can come back,
// so values to compare later are copied out first.
class SaveSlotsTest : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        startTracking();
        markTutorialsComplete();
    }

    // A look all around the room: enough feature points and planes for a map.
    void mapTheRoom() {
        look({0.0f, 0.0f, 0.0f}, {0.0f, -0.3f, -3.0f});
        // The turn takes 8 s and the run lasts 8.5 s, so the full circle is finished before the
        // device is pointed at the floor.
        platform->simulation().moveDevice(Vector3(0.0f), glm::radians(360.0f), glm::radians(-30.0f), 8.0);
        runFor(8.5);
        lookAtFloor();
    }

    // Steps right until the wanted slot is current, relying on browsing to wrap around. The loop
    // has no limit, so the slot must be one that browsing reaches: 0 is Slot A and 1 is Slot B.
    void enterSlots(std::int64_t slot) {
        ASSERT_TRUE(vc->launch(microapps::SaveLoad));
        while (vc->saves.currentSaveSlot != slot) vc->screenCenterRightButtonTapped();
    }

    fs::path slotFile(char letter) const { return platform->paths().documents / (std::string("worldMapURL") + letter); }

    // A missing alert and an alert without a title both give "", so a test that expects a title
    // fails on the comparison instead of dereferencing null.
    std::string alertTitle() const {
        const auto& alert = platform->chrome().alerts().presented();
        return alert && alert->title() ? *alert->title() : "";
    }
    std::string alertMessage() const {
        const auto& alert = platform->chrome().alerts().presented();
        return alert && alert->message() ? *alert->message() : "";
    }
    // Fails unless an alert offering this action is up. As with any ASSERT inside a helper, a
    // failure leaves only the helper, and the calling test runs on.
    void closeAlert(const std::string& action = "OK") { ASSERT_TRUE(platform->chrome().alerts().choose(action)); }

    // A new process on the same data folder, through the intro to Home.
    void restart() {
        startUp();
        markTutorialsComplete();
        runFor(1.2);
    }

    // A decoration on the floor and a saucer in the air: content of two kinds.
    void placeContent() {
        // The floor has to be in view first, because the decoration is placed on it.
        lookAtFloor();
        ASSERT_TRUE(vc->launch(microapps::Decoration));
        vc->art.currentDeco = 2;
        runFrames(1);
        vc->mainButtonTapped();
        drain();
        ASSERT_EQ(vc->art.decosInScene.size(), 1u);
        vc->exitButtonTapped();
        // The start-up creatures are already in the list, so the saucer is checked as one more
        // than before, not as a fixed count.
        const std::size_t agentsBefore = vc->agents.agentsInScene.size();
        AgentFactory(*vc).spawnAgentAtPointer();
        ASSERT_EQ(vc->agents.agentsInScene.size(), agentsBefore + 1);
    }

    // Each listed agent's model and place, in list order.
    std::vector<std::pair<std::string, Vector3>> agentsNow() const {
        // Copies names and positions, so the result stays usable after restart() has replaced the
        // controller. Each listed agent must have a modelID, since it is dereferenced unchecked.
        std::vector<std::pair<std::string, Vector3>> out;
        for (const auto& agent : vc->agents.agentsInScene) out.emplace_back(*agent->modelID, agent->body->worldPosition());
        return out;
    }
};

TEST_F(SaveSlotsTest, BrowsingWrapsAndShowsEachSlotsState) {
    enterSlots(0);
    EXPECT_EQ(status(), "Save to Slot A");
    // An empty slot offers saving and hides loading; a filled one hides the main button, as the
    // restart test checks.
    EXPECT_FALSE(vc->mainButton->isHidden());
    EXPECT_TRUE(vc->leftButton->isHidden());
    ASSERT_NE(vc->art.temporaryDecoration.model, nullptr) << "the floppy disk floats ahead";
    // Left from the first slot wraps to the last, and the tap to the right after it wraps back
    // from C to A, so both ends are covered.
    vc->leftScreenCenterButtonTapped();
    EXPECT_EQ(status(), "Save to Slot C");
    vc->screenCenterRightButtonTapped();
    EXPECT_EQ(status(), "Save to Slot A");
    EXPECT_EQ(sounds().playedNames().back(), "UISound - Soft Tap");
}

TEST_F(SaveSlotsTest, ASaveIsRefusedWithTheReasonUntilTheRoomIsMapped) {
    enterSlots(0);
    vc->mainButtonTapped();
    EXPECT_EQ(alertTitle(), "Saving a 3D map here failed.");
    EXPECT_NE(alertMessage().find(" Try scanning more of the area or enable flash!"), std::string::npos);
    // The message is a reason followed by the hint; being longer than the hint alone proves that
    // the reason is not empty.
    EXPECT_GT(alertMessage().size(), std::string(" Try scanning more of the area or enable flash!").size());
    // A refused save must leave neither a file nor a filled flag, or the slot would look loadable
    // after the next start.
    EXPECT_FALSE(fs::exists(slotFile('A')));
    EXPECT_FALSE(vc->saves.slotAFilled);
    EXPECT_EQ(sounds().playedNames().back(), "UISound - Prediction Failed");
}

TEST_F(SaveSlotsTest, EachSlotHasItsOwnFileThatOutlivesARestartUntilDeleted) {
    mapTheRoom();
    enterSlots(0);
    vc->mainButtonTapped();
    EXPECT_EQ(alertTitle(), "Map Saved");
    closeAlert();
    const std::string timeA = vc->saves.savedTimes["Slot A"];
    EXPECT_EQ(status(), "Saved - " + timeA);
    EXPECT_FALSE(timeA.empty());
    runFor(2.0);
    vc->screenCenterRightButtonTapped();
    vc->mainButtonTapped();
    closeAlert();
    ASSERT_TRUE(fs::exists(slotFile('A')));
    ASSERT_TRUE(fs::exists(slotFile('B')));
    EXPECT_FALSE(fs::exists(slotFile('C')));
    // Taken after B was saved, and compared after the restart to show that A's file is still the
    // same size.
    const auto sizeA = fs::file_size(slotFile('A'));

    restart();
    // The new controller has no memory of the saves, so the flags and the time below have to come
    // from what was stored on disk.
    EXPECT_TRUE(vc->saves.slotAFilled);
    EXPECT_TRUE(vc->saves.slotBFilled);
    EXPECT_FALSE(vc->saves.slotCFilled);
    EXPECT_EQ(vc->saves.savedTimes["Slot A"], timeA);
    enterSlots(0);
    EXPECT_EQ(status(), "Saved - " + timeA);
    EXPECT_TRUE(vc->mainButton->isHidden());
    EXPECT_EQ(fs::file_size(slotFile('A')), sizeA) << "saving B left A's map alone";

    vc->rightButtonTapped();
    EXPECT_EQ(alertTitle(), "Map Deleted");
    EXPECT_EQ(alertMessage(), "The 3D map saved to Slot A was deleted.");
    closeAlert();
    EXPECT_FALSE(fs::exists(slotFile('A')));
    EXPECT_TRUE(fs::exists(slotFile('B')));
    // A second restart shows that the deletion lasts and is not just a flag cleared in the running
    // controller.
    restart();
    EXPECT_FALSE(vc->saves.slotAFilled);
    EXPECT_TRUE(vc->saves.slotBFilled);
}

TEST_F(SaveSlotsTest, ALoadRelocalisesAndPutsTheContentBackWhereItStood) {
    mapTheRoom();
    placeContent();
    // Copied as a plain vector, because the node itself belongs to the run that restart() ends.
    const Vector3 decoration = vc->art.decosInScene.front()->worldPosition();
    const auto agents = agentsNow();  // the start-up creatures and the new saucer
    enterSlots(1);
    vc->mainButtonTapped();
    closeAlert();
    // Keeps the loop below from passing on an empty list: anchors must remain in the session, and
    // those that do must be unnamed.
    EXPECT_TRUE(vc->platform().session().anchors().size() > 0);
    for (const auto& anchor : platform->session().anchors()) {
        EXPECT_TRUE(anchor->name().empty()) << "the content's anchors leave the session after the save";
    }

    restart();
    EXPECT_TRUE(vc->art.decosInScene.empty());
    // Stand somewhere else, looking at the ceiling: nothing mapped in view.
    look({1.0f, 0.0f, 1.0f}, {1.0f, 1.2f, 0.7f});
    enterSlots(1);
    // The base for two checks: the load runs the session once, giving runs + 1, and leaving the
    // slots runs it again, giving runs + 2.
    const int runs = platform->session().runCount();
    vc->leftButtonTapped();
    EXPECT_EQ(alertTitle(), "Map Loaded");
    closeAlert();
    EXPECT_EQ(platform->session().runCount(), runs + 1);
    // Leaving the slots turns the developer view off, which runs the session
    // again: the waiting map stays its map.
    vc->exitButtonTapped();
    EXPECT_EQ(platform->session().runCount(), runs + 2);
    runFor(1.5);
    // After 1.5 s with nothing mapped in view the load is still pending, and the content is held
    // back until the room is recognised, since its saved places mean nothing before that.
    EXPECT_TRUE(vc->saves.relocalizing);
    EXPECT_EQ(status(), "Relocalizing..");
    EXPECT_TRUE(vc->art.decosInScene.empty());

    // The floor comes into view: the room is recognised and the content returns.
    look({1.0f, 0.0f, 1.0f}, {0.0f, kFloorY, -1.2f});
    runFor(1.5);
    EXPECT_FALSE(vc->saves.relocalizing);
    EXPECT_EQ(status(), "Loaded from Slot B");
    ASSERT_EQ(vc->art.decosInScene.size(), 1u);
    // A decoration does not move by itself, so it must return to within a millimetre, while the
    // wandering agents below get 0.25 m.
    expectNear(vc->art.decosInScene.front()->worldPosition(), decoration, 1e-3f);
    EXPECT_TRUE(vc->art.decosInScene.front()->isInScene());
    const auto agentsBack = agentsNow();
    // Creatures of this start that were kept beside the saved ones would make the list longer. The
    // loop then compares by index, so restoring must also keep the order in which the agents were
    // listed.
    ASSERT_EQ(agentsBack.size(), agents.size()) << "this start's creatures gave way to the saved ones";
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_EQ(agentsBack[i].first, agents[i].first);
        // Live agents wander between the save and now; a wrong frame would put them a metre off.
        expectNear(agentsBack[i].second, agents[i].second, 0.25f);
    }
}

TEST_F(SaveSlotsTest, ABadFileFailsWithItsReasonAndChangesNothing) {
    ASSERT_TRUE(writeFileAtomically(slotFile('A'), "not a map at all"));
    restart();
    // A slot counts as filled because its file exists; the contents are first judged when the slot
    // is loaded.
    ASSERT_TRUE(vc->saves.slotAFilled) << "a file is there";
    placeContent();
    enterSlots(0);
    const int runs = platform->session().runCount();
    vc->leftButtonTapped();
    EXPECT_EQ(alertTitle(), "Loading the 3D map failed.");
    EXPECT_EQ(alertMessage(), "The file is not a world map.");
    // The session must not be run again for a file that cannot be read, as that would disturb a
    // room that is still being tracked. The content also stays visible, whereas a load that goes
    // ahead hides it while relocalising.
    EXPECT_EQ(platform->session().runCount(), runs);
    EXPECT_FALSE(vc->saves.relocalizing);
    EXPECT_FALSE(vc->art.decosInScene.front()->isHidden());
    EXPECT_EQ(sounds().playedNames().back(), "UISound - Prediction Failed");
}

TEST_F(SaveSlotsTest, APhotoRecordsImageCountIsTakenOnlyAsFarAsItMakesSense) {
    // A photo as a capture archives it: a thin box showing the picture once.
    auto photo = Node::make(Geometry::box(0.4f, 0.3f, 0.01f, 0.0f));
    photo->geometry()->firstMaterial()->diffuse = std::make_shared<const Image>(Image(2, 2));
    std::vector<std::shared_ptr<const Image>> images;
    // archiveNode returns the node as JSON and collects its pictures in images, so the picture
    // travels beside the record and not inside it.
    const nlohmann::json archived = archiveNode(*photo, images);
    ASSERT_EQ(images.size(), 1u);
    const auto png = encodePng(Image(2, 2));
    ASSERT_TRUE(png);
    // Each record below names this anchor by its identifier, which gives the restored photo a
    // place in the session.
    const ARAnchorPtr anchor = platform->session().addAnchor("photo", Matrix4(1.0f));

    struct Case {
        const char* name;
        nlohmann::json count;
        std::size_t built;
    };
    // Just one picture is supplied with each record. The huge count must therefore still build
    // that one photo without reserving room for the number claimed, while a negative or textual
    // count makes the record fail as a whole.
    const Case cases[] = {
        {"the count a capture writes", 1, 1},
        {"a count no memory holds", std::numeric_limits<std::uint64_t>::max(), 1},
        {"a negative count", -1, 0},
        {"a count that is text", "one", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::json data = {{"node", archived}, {"images", c.count}};
        const std::size_t consoleBefore = vc->consoleLines().size();
        // One record goes in, so the return value is 1 when the photo was built and 0 when the
        // record was skipped. A skipped record must not throw out of restore.
        const std::size_t built = WorldContent(*vc).restore({{anchor->identifier(), "photo", data.dump(), *png}});
        EXPECT_EQ(built, c.built);
        if (c.built == 0) {
            // The last two cases fail with similar text, so the console has to have grown in this
            // pass; otherwise the line found below could be left over from the case before.
            ASSERT_GT(vc->consoleLines().size(), consoleBefore);
            EXPECT_NE(vc->consoleLines().back().find("Could not restore a photo"), std::string::npos) << vc->consoleLines().back();
        }
    }
}

TEST_F(SaveSlotsTest, AMapOfAnotherRoomCanBeGivenUpWithNothingLost) {
    mapTheRoom();
    enterSlots(0);
    vc->mainButtonTapped();
    closeAlert();
    vc->exitButtonTapped();
    // Placed after the save, so this decoration is not in Slot A's map. Finding it at the end
    // shows that the running session's own content was kept, not that the map was loaded.
    placeContent();
    std::string error;
    auto office = roomNamed(platform->content(), "office", &error);
    ASSERT_TRUE(office) << error;
    // The device now sees a room that does not match the saved map, so relocalising cannot succeed
    // and the load stays pending.
    platform->simulation().setRoom(std::move(*office));
    runFor(1.5);

    const std::size_t agentsBeforeLoad = agentsNow().size();
    enterSlots(0);
    vc->leftButtonTapped();
    closeAlert();
    runFor(5.0);
    EXPECT_EQ(status(), "Relocalizing..");
    // The content is hidden and not removed, which is what lets it be shown again when the load is
    // given up.
    EXPECT_TRUE(vc->art.decosInScene.front()->isHidden()) << "hidden while relocalising";
    runFor(kRelocalizationPatience);
    ASSERT_EQ(alertTitle(), "Still Relocalizing");
    closeAlert("Keep Trying");
    // Choosing to keep trying starts the wait afresh: the question returns after one more full
    // patience period.
    runFor(kRelocalizationPatience);
    ASSERT_EQ(alertTitle(), "Still Relocalizing") << "asked again after another while";
    // Read just before the choice, so that runs + 1 counts only the session run that giving up
    // causes.
    const int runs = platform->session().runCount();
    closeAlert("Start Fresh");
    EXPECT_FALSE(vc->saves.relocalizing);
    EXPECT_EQ(platform->session().runCount(), runs + 1);
    ASSERT_EQ(vc->art.decosInScene.size(), 1u);
    EXPECT_FALSE(vc->art.decosInScene.front()->isHidden());
    EXPECT_EQ(agentsNow().size(), agentsBeforeLoad);
}

TEST_F(SaveSlotsTest, TheSharedMapFileOfAnOlderBuildBecomesSlotA) {
    mapTheRoom();
    WorldMapResult map = platform->session().getCurrentWorldMap();
    ASSERT_TRUE(map.ok()) << map.error().message;
    const auto old = map.map().encode(1);
    // Written straight to disk under the name without a slot letter. Nothing is saved through the
    // buttons here, so Slot A can only be filled by the takeover at the next start.
    ASSERT_TRUE(writeFileAtomically(platform->paths().documents / "worldMapURL",
                                    std::string(old.begin(), old.end())));
    restart();
    EXPECT_TRUE(vc->saves.slotAFilled);
    EXPECT_FALSE(fs::exists(platform->paths().documents / "worldMapURL"));
    enterSlots(0);
    vc->leftButtonTapped();
    // Loading proves that the file taken over still decodes as a map, which the filled flag alone
    // would not show.
    EXPECT_EQ(alertTitle(), "Map Loaded");
}

}  // namespace
}  // namespace vantiro::testing
