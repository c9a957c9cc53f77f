/*
 * Checks that writeFileAtomically() either puts the complete new bytes at the destination or
 * returns false and leaves what was there. Three of the tests also list the folder afterwards, so
 * a leftover temporary file would show up as an extra entry.
 */
#include "platform/foundation/AtomicFile.h"

#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <fstream>
#include <sstream>

namespace vantiro {
namespace {

std::string contentsOf(const std::filesystem::path& path) {
    // Binary mode keeps the bytes unchanged. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    testing::TempFolder folder;
    const auto path = folder / "settings.json";
    ASSERT_TRUE(writeFileAtomically(path, "a much longer first version of the file"));
    // The second text is shorter on purpose: writing over the old bytes in place would leave the
    // tail of the first version behind.
    ASSERT_TRUE(writeFileAtomically(path, "short"));
    EXPECT_EQ(contentsOf(path), "short");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"settings.json"});
}

TEST(AtomicFile, CreatesMissingParentFolders) {
    testing::TempFolder folder;
    const auto path = folder.path() / "a" / "b" / "file.bin";
    // The length is given because the data starts with a zero byte, which would otherwise end the
    // string at length 0.
    ASSERT_TRUE(writeFileAtomically(path, std::string_view("\0\1\2", 3)));
    EXPECT_EQ(contentsOf(path), std::string("\0\1\2", 3));
}

TEST(AtomicFile, AFailedReplaceKeepsWhatWasThereAndCleansUp) {
    testing::TempFolder folder;
    // A non-empty folder at the destination cannot be replaced by a file.
    const auto blocked = folder / "photo.png";
    std::filesystem::create_directories(blocked / "inside");
    std::string error;
    EXPECT_FALSE(writeFileAtomically(blocked, "bytes", &error));
    EXPECT_NE(error.find("photo.png"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"photo.png"});
}

TEST(AtomicFile, AWriteThatFailsHalfwayLeavesTheOldFileWhole) {
    testing::TempFolder folder;
    const auto path = folder / "defaults.json";
    ASSERT_TRUE(writeFileAtomically(path, "old settings"));
    std::string error;
    {
        // 5000 bytes against a limit of 1000 make the write fail partway. The limit covers the
        // whole process, so it ends with this block.
        testing::FileSizeLimit limit(1000);
        EXPECT_FALSE(writeFileAtomically(path, std::string(5000, 'x'), &error));
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(contentsOf(path), "old settings");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"defaults.json"});
}

TEST(AtomicFile, RefusesAPathWithoutAFileName) {
    testing::TempFolder folder;
    std::string error;
    // Appending an empty name leaves a path that ends in a separator, so its filename() is empty.
    EXPECT_FALSE(writeFileAtomically(folder.path() / "", "bytes", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vantiro
