/*
 * Checks how DataPaths chooses its config, documents, pictures and videos folders, and how
 * ensureExists() creates them. The variables come from a lookup function built over a map, so the
 * tests neither read nor change the real environment. Paths such as /home/ada are only compared,
 * while the tests that create folders work inside a TempFolder.
 */
#include "platform/foundation/DataPaths.h"

#include "platform/foundation/PlatformLog.h"
#include "TempFolder.h"

#include <fstream>
#include <map>

namespace vantiro {
namespace {

DataPaths::Environment environment(std::map<std::string, std::string> variables) {
    // The map is moved into the function, which may therefore outlive the argument. A missing name
    // gives nullopt, while a variable set to "" gives an empty string, so tests can tell unset
    // from empty.
    return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

TEST(DataPaths, FollowsTheXdgVariables) {
    const auto paths = DataPaths::fromEnvironment(environment({{"HOME", "/home/ada"},
                                                               {"XDG_CONFIG_HOME", "/cfg"},
                                                               {"XDG_DATA_HOME", "/data"},
                                                               {"XDG_PICTURES_DIR", "/media/photos"},
                                                               {"XDG_VIDEOS_DIR", "/media/films"}}));
    EXPECT_EQ(paths.config, "/cfg/vantiro");
    EXPECT_EQ(paths.documents, "/data/vantiro/documents");
    EXPECT_EQ(paths.pictures, "/media/photos/Vantiro");
    EXPECT_EQ(paths.videos, "/media/films/Vantiro");
}

TEST(DataPaths, FallsBackToHomeWhenVariablesAreMissingEmptyOrRelative) {
    // One row each for unset, empty and relative values. All three must give the same four paths:
    // "cfg" and "./pics" are ignored rather than resolved against the current folder.
    const std::vector<std::map<std::string, std::string>> environments = {
        {{"HOME", "/home/ada"}},
        {{"HOME", "/home/ada"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}},
        {{"HOME", "/home/ada"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_PICTURES_DIR", "./pics"}},
    };
    for (const auto& variables : environments) {
        const auto paths = DataPaths::fromEnvironment(environment(variables));
        EXPECT_EQ(paths.config, "/home/ada/.config/vantiro");
        EXPECT_EQ(paths.documents, "/home/ada/.local/share/vantiro/documents");
        EXPECT_EQ(paths.pictures, "/home/ada/Pictures/Vantiro");
        EXPECT_EQ(paths.videos, "/home/ada/Videos/Vantiro");
    }
}

TEST(DataPaths, WithoutAHomeUsesTheCurrentFolderAndSaysSo) {
    // The capture has to exist before the paths are worked out, since the message is logged during
    // that call.
    ScopedPlatformLogCapture log;
    const auto paths = DataPaths::fromEnvironment(environment({}));
    EXPECT_EQ(paths.config, std::filesystem::current_path() / ".config" / "vantiro");
    EXPECT_TRUE(log.contains("HOME"));
}

TEST(DataPaths, UnderOneRootAndCreatedOnDemand) {
    testing::TempFolder folder;
    const auto paths = DataPaths::underRoot(folder.path() / "profile");
    EXPECT_EQ(paths.config, folder.path() / "profile" / "config");
    EXPECT_EQ(paths.documents, folder.path() / "profile" / "documents");
    EXPECT_EQ(paths.pictures, folder.path() / "profile" / "pictures");
    EXPECT_EQ(paths.videos, folder.path() / "profile" / "videos");
    // Working out the paths creates nothing on disk; ensureExists() does that, including the
    // missing "profile" folder above them.
    EXPECT_FALSE(std::filesystem::exists(paths.config));
    ASSERT_TRUE(paths.ensureExists());
    EXPECT_EQ(testing::TempFolder::entriesOf(folder.path() / "profile"),
              (std::vector<std::string>{"config", "documents", "pictures", "videos"}));
    EXPECT_TRUE(paths.ensureExists());  // already there is fine
}

TEST(DataPaths, EnsureExistsReportsAFileInTheWay) {
    testing::TempFolder folder;
    const auto paths = DataPaths::underRoot(folder.path());
    // The unnamed stream closes at the end of this statement, so a regular file already holds the
    // name "pictures" when ensureExists() needs a folder there.
    std::ofstream(folder.path() / "pictures") << "not a folder";
    ScopedPlatformLogCapture log;
    std::string error;
    EXPECT_FALSE(paths.ensureExists(&error));
    EXPECT_NE(error.find("pictures"), std::string::npos) << error;
    EXPECT_TRUE(log.contains("DataPaths::ensureExists()"));
}

}  // namespace
}  // namespace vantiro
