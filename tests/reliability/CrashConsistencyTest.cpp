// Kills a writer with SIGKILL at random moments while it saves settings,
// world maps, photos and recordings, and checks after every kill that each
// file is whole: one generation's version, never torn, never older than
// before the kill. At the end the program itself starts on what is left.
#include "CrashWriter.h"

#include "../platform/foundation/TempFolder.h"

#include "platform/foundation/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vantiro::testing {
namespace {
namespace fs = std::filesystem;

// 250 in the suite; VANTIRO_CRASH_KILLS asks for a longer run (docs/RELIABILITY.md).
int killCount() {
    const char* asked = std::getenv("VANTIRO_CRASH_KILLS");
    return asked ? std::max(1, std::atoi(asked)) : 250;
}

// Hidden temporaries a kill left behind: proof that kills landed inside writes.
int leftoverTemporaries(const CrashFiles& files) {
    int count = 0;
    std::error_code ec;
    for (const auto& folder : {files.paths.config, files.paths.documents, files.paths.pictures, files.paths.videos}) {
        for (const auto& entry : fs::directory_iterator(folder, ec)) count += entry.path().filename().string().starts_with(".");
    }
    return count;
}

TEST(CrashConsistency, EveryFileIsWholeAfterEachKillAndTheProgramStartsOnThem) {
    const TempFolder root;
    const CrashFiles files = CrashFiles::under(root.path());
    Random random(20261214);
    std::int64_t settingsBefore = 0, mapBefore = 0;
    std::set<fs::path> photosChecked, recordingsChecked;
    const int kills = killCount();
    for (int kill = 0; kill < kills; ++kill) {
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(progress[0]);
            writeGenerationsForever(files, kill % 4, progress[1]);
        }
        ::close(progress[1]);
        // The writer's start-up, then 0 to 5 whole writes, then a random
        // moment: the kill falls inside the writing however slow the machine
        // is, and the writing still gets on.
        const int writesBeforeKill = 1 + static_cast<int>(random.nextUInt32() % 6);
        bool started = true;
        for (int told = 0; told < writesBeforeKill && started; ++told) {
            char byte = 0;
            started = ::read(progress[0], &byte, 1) == 1;
        }
        ::close(progress[0]);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>(random.uniform(0.0, 60000.0))));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        // Any other end means the writer itself failed to save.
        ASSERT_TRUE(started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, status " << status;

        const GenerationFound settings = settingsGeneration(files);
        const GenerationFound map = worldMapGeneration(files);
        ASSERT_EQ(settings.fault, std::nullopt) << "after kill " << kill;
        ASSERT_EQ(map.fault, std::nullopt) << "after kill " << kill;
        ASSERT_GE(settings.generation, settingsBefore) << "settings went back after kill " << kill;
        ASSERT_GE(map.generation, mapBefore) << "the world map went back after kill " << kill;
        settingsBefore = settings.generation;
        mapBefore = map.generation;
        ASSERT_EQ(photoFaults(files, photosChecked), std::vector<std::string>{}) << "after kill " << kill;
        ASSERT_EQ(recordingFaults(files, recordingsChecked), std::vector<std::string>{}) << "after kill " << kill;
    }
    // The kills must have let the writer get far enough to have written every kind of file.
    EXPECT_GT(settingsBefore, 3);
    EXPECT_GT(mapBefore, 3);
    EXPECT_GT(photosChecked.size(), 3u);
    EXPECT_GT(recordingsChecked.size(), 1u);
    std::cout << kills << " kills; the writer reached generation " << settingsBefore << "; " << photosChecked.size() << " photos and " << recordingsChecked.size()
              << " recordings checked; "
              << leftoverTemporaries(files) << " temporaries left behind by kills inside a write\n";

    const fs::path script = root.path() / "starts.vsc";
    std::ofstream(script) << "frames 1\nexpect /defaults/crashTest.generation == " << settingsBefore
                          << "\nexpect /fields/slotAFilled == true\n";
    const std::string command = std::string("'") + VANTIRO_PROGRAM + "' --headless --data-dir '" + root.path().string() +
                                "' --script '" + script.string() + "' > '" + (root.path() / "run.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream log(root.path() / "run.log");
    const std::string output{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_EQ(status, 0) << output;
}

}  // namespace
}  // namespace vantiro::testing
