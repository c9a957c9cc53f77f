// World-map capture and the map file: refusal with a reason, round trips,
// atomic saves and every way a file can be bad.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "ARTestSupport.h"
#include "platform/foundation/PlatformLog.h"

namespace vantiro::testing {
namespace {

namespace fs = std::filesystem;

// Owns a folder named after the running test and deletes it at the end of the scope. It must be
// created inside a test, because current_test_info() is null outside one, and two objects alive in
// the same test would share the folder.
class TemporaryFolder {
public:
    TemporaryFolder() {
        path_ = fs::temp_directory_path() /
                ("vantiro-ar-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, so that each test starts with an
        // empty folder.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TemporaryFolder() {
        // The overload with an error code does not throw on a failed delete, which matters in a
        // destructor. Anything left over is removed by the next constructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Replaces the whole file, and binary mode keeps the bytes from being translated as text.
void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Header layout: magic (8), version (4), payload size (8), CRC-32 (4).
constexpr std::size_t kVersionAt = 8;
// Magic, version and payload size take 8 + 4 + 8 bytes, so the checksum starts at 20 and the
// payload 4 bytes later.
constexpr std::size_t kChecksumAt = 20;
constexpr std::size_t kPayloadAt = 24;

// Makes a damaged payload match its checksum again, so decoding gets past that check and meets the
// damage itself. The bytes must include the full 24-byte header, or the size subtraction would
// wrap around.
void resealChecksum(std::vector<std::uint8_t>& bytes) {
    // The inner call with a null buffer returns zlib's starting value; the outer one runs over the
    // payload alone, not the header.
    const auto crc = static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), bytes.data() + kPayloadAt, static_cast<uInt>(bytes.size() - kPayloadAt)));
    // Stores the lowest byte first: 0x11223344 becomes 44 33 22 11.
    for (int i = 0; i < 4; ++i) bytes[kChecksumAt + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
}

// Fills the map with values that differ from the defaults, so a field lost on the way shows up. It
// holds both anchor kinds, and the plain anchor's Matrix4(2.0f) is no rigid transform, which
// reveals a file format that keeps only rotation and position.
ARWorldMap sampleMap() {
    ARWorldMap map;
    map.roomName = "living-room";
    map.worldOrigin = glm::translate(glm::rotate(Matrix4(1.0f), 0.3f, Vector3(0, 1, 0)), Vector3(0.5f, 0.0f, -0.25f));
    map.anchors.push_back(std::make_shared<ARPlaneAnchor>("00000000-0000-4000-8000-000000000007",
                                                          glm::translate(Matrix4(1.0f), Vector3(0.1f, -1.4f, -2.0f)),
                                                          ARPlaneAlignment::horizontal, Vector3(0.2f, 0.0f, -0.1f),
                                                          Vector3(1.5f, 0.0f, 2.25f)));
    map.anchors.push_back(std::make_shared<ARAnchor>("00000000-0000-4000-8000-000000000009", Matrix4(2.0f), "sticker"));
    map.featurePoints = {{1.0f, 2.0f, 3.0f}, {-0.5f, -1.4f, -2.75f}};
    map.records.push_back({"00000000-0000-4000-8000-000000000009", "sticker", R"({"image":"Alien"})", {}});
    // Shares its anchor identifier with the record before, so records cannot be keyed by
    // identifier alone. The zero byte and the 255 would suffer if the data were handled as text.
    map.records.push_back({"00000000-0000-4000-8000-000000000009", "photo", "{}", {0x89, 'P', 'N', 'G', 0, 255}});
    return map;
}

TEST(WorldMapFile, RoundTripKeepsEverything) {
    TemporaryFolder folder;
    const fs::path file = folder.path() / "worldMapURL";
    const ARWorldMap original = sampleMap();
    // save() returns an error or nothing, so having no value is success.
    ASSERT_FALSE(original.save(file).has_value());
    // A finished save leaves no ".saving" file next to the map.
    EXPECT_FALSE(fs::exists(file.string() + ".saving"));

    const WorldMapResult loaded = ARWorldMap::load(file);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    const ARWorldMap& map = loaded.map();
    EXPECT_EQ(map.roomName, original.roomName);
    // Exact equality, so the floats must come back without any rounding.
    EXPECT_EQ(map.worldOrigin, original.worldOrigin);
    EXPECT_EQ(map.featurePoints, original.featurePoints);
    ASSERT_EQ(map.anchors.size(), 2u);
    // The cast succeeds only if loading rebuilt a plane anchor and not just a plain one with the
    // same transform.
    const auto plane = std::dynamic_pointer_cast<const ARPlaneAnchor>(map.anchors[0]);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->identifier(), "00000000-0000-4000-8000-000000000007");
    EXPECT_EQ(plane->transform(), original.anchors[0]->transform());
    EXPECT_EQ(plane->alignment(), ARPlaneAlignment::horizontal);
    EXPECT_EQ(plane->center(), Vector3(0.2f, 0.0f, -0.1f));
    EXPECT_EQ(plane->extent(), Vector3(1.5f, 0.0f, 2.25f));
    EXPECT_EQ(map.anchors[1]->kind(), ARAnchorKind::generic);
    EXPECT_EQ(map.anchors[1]->transform(), Matrix4(2.0f));
    EXPECT_EQ(map.anchors[1]->name(), "sticker");
    EXPECT_EQ(map.records, original.records);
}

// Files written before anchors had names and maps held content still load,
// as maps without either.
TEST(WorldMapFile, AnOlderVersionLoadsWithoutNamesOrRecords) {
    // encode(1) writes the old layout from a map that does have a name and records, so their
    // absence after decoding comes from the version.
    const WorldMapResult loaded = ARWorldMap::decode(sampleMap().encode(1));
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    EXPECT_EQ(loaded.map().roomName, "living-room");
    ASSERT_EQ(loaded.map().anchors.size(), 2u);
    EXPECT_EQ(loaded.map().anchors[1]->name(), "");
    EXPECT_EQ(loaded.map().anchors[1]->transform(), Matrix4(2.0f));
    EXPECT_EQ(loaded.map().featurePoints.size(), 2u);
    EXPECT_TRUE(loaded.map().records.empty());
}

TEST(WorldMapFile, SaveReplacesTheOldFileAndFailsCleanly) {
    TemporaryFolder folder;
    // The "nested" folder does not exist yet, so save() has to create it.
    const fs::path file = folder.path() / "nested" / "worldMapURL";
    ASSERT_FALSE(sampleMap().save(file).has_value());
    ARWorldMap second = sampleMap();
    second.roomName = "office";
    ASSERT_FALSE(second.save(file).has_value());
    // The second save went over an existing file, and the new room name shows that its content was
    // replaced.
    EXPECT_EQ(ARWorldMap::load(file).map().roomName, "office");

    // A folder where the file should go: the save fails and leaves nothing behind.
    const fs::path blocked = folder.path() / "blocked";
    // The inner folder is there to be found again at the end, as proof that the failed save left
    // the existing content alone.
    fs::create_directories(blocked / "inside");
    ScopedPlatformLogCapture log;
    const auto error = sampleMap().save(blocked);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, ARErrorCode::fileUnwritable);
    EXPECT_TRUE(log.contains("ARWorldMap::save()"));
    EXPECT_FALSE(fs::exists(blocked.string() + ".saving"));
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
}

TEST(WorldMapFile, BadFilesAreErrorsNotCrashes) {
    const std::vector<std::uint8_t> good = sampleMap().encode();
    struct Case {
        const char* name;
        // A function rather than ready bytes, so each case damages its own copy when its turn
        // comes.
        std::function<std::vector<std::uint8_t>()> bytes;
        ARErrorCode expected;
    };
    // The expected codes also fix the order of the checks. "Another file" has 10 bytes, fewer than
    // the 24 of the header, and is still reported as not a world map, so the magic is looked at
    // before the header's length. Version 3 is the first that is too new, and 0 is refused as
    // well.
    const Case cases[] = {
        {"empty", [] { return std::vector<std::uint8_t>{}; }, ARErrorCode::truncated},
        {"cut in the header", [&] { return std::vector<std::uint8_t>(good.begin(), good.begin() + 13); }, ARErrorCode::truncated},
        {"cut in the payload", [&] { return std::vector<std::uint8_t>(good.begin(), good.end() - 5); }, ARErrorCode::truncated},
        {"another file", [] { return std::vector<std::uint8_t>{'{', '"', 'n', 'a', 'm', 'e', '"', ':', '1', '}'}; }, ARErrorCode::notAWorldMap},
        {"newer version", [&] { auto b = good; b[kVersionAt] = 3; return b; }, ARErrorCode::unsupportedVersion},
        {"version zero", [&] { auto b = good; b[kVersionAt] = 0; return b; }, ARErrorCode::unsupportedVersion},
        {"flipped payload bit", [&] { auto b = good; b[kPayloadAt + 30] ^= 0x10; return b; }, ARErrorCode::checksumMismatch},
        {"flipped checksum bit", [&] { auto b = good; b[kChecksumAt] ^= 0x01; return b; }, ARErrorCode::checksumMismatch},
        {"trailing bytes", [&] { auto b = good; b.push_back(0); return b; }, ARErrorCode::corrupt},
        {"sealed nonsense: huge name length", [&] {
             auto b = good;
             // The payload starts with the room name's length, lowest byte first. Setting its top
             // byte turns 11 into 0x7f00000b, over two billion, which must be refused rather than
             // read or allocated.
             b[kPayloadAt + 3] = 0x7f;
             // Without this the case would end as a checksum mismatch and never reach the length.
             resealChecksum(b);
             return b;
         }, ARErrorCode::corrupt},
        {"sealed nonsense: unknown anchor kind", [&] {
             auto b = good;
             // Skips the name's length (4), its 11 characters, the origin's 16 floats (64) and 4
             // more bytes. That is 83 bytes into the payload, or offset 107 in the file.
             const std::size_t anchorKindAt = kPayloadAt + 4 + std::string("living-room").size() + 64 + 4;
             b[anchorKindAt] = 7;
             resealChecksum(b);
             return b;
         }, ARErrorCode::corrupt},
        {"sealed nonsense: not-a-number coordinate", [&] {
             auto b = sampleMap().encode(1);  // ends with the last feature point's z
             // Four 0xff bytes are a not-a-number float in either byte order: all exponent bits
             // are set and the fraction is not zero.
             for (std::size_t i = 0; i < 4; ++i) b[b.size() - 4 + i] = 0xff;
             resealChecksum(b);
             return b;
         }, ARErrorCode::corrupt},
    };
    TemporaryFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder.path() / "map";
        // Goes through a real file, so load() is tested together with the decoding it hands over
        // to.
        writeBytes(file, c.bytes());
        ScopedPlatformLogCapture log;
        const WorldMapResult result = ARWorldMap::load(file);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().code, c.expected) << result.error().message;
        EXPECT_FALSE(result.error().message.empty());
        EXPECT_TRUE(log.contains("ARWorldMap::decode()"));
    }
    // A file that is not there has its own code, apart from the errors for bad content.
    const WorldMapResult missing = ARWorldMap::load(folder.path() / "absent");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, ARErrorCode::fileUnreadable);
}

// Covers each length from 0 to one byte short of the whole. A start cut off within the magic must
// count as truncated too, not as another kind of file.
TEST(WorldMapFile, EveryTruncationIsAnError) {
    const std::vector<std::uint8_t> good = sampleMap().encode();
    // One capture around the whole loop, as each failed decode may log a line.
    ScopedPlatformLogCapture quiet;
    for (std::size_t length = 0; length < good.size(); ++length) {
        const WorldMapResult result = ARWorldMap::decode(std::span(good.data(), length));
        ASSERT_FALSE(result.ok()) << "length " << length;
        EXPECT_EQ(result.error().code, ARErrorCode::truncated) << "length " << length;
    }
}

// The session is not started here, because the test first asks for a map before any run.
class WorldMapCaptureTest : public ::testing::Test {
protected:
    SessionDriver driver{loadTestRoom("living-room")};
};

// Follows one session from refusal to success, so the order of the steps matters: not running, too
// early, in the dark, a still view, and at last a look around.
TEST_F(WorldMapCaptureTest, RefusedWithAReasonUntilEnoughIsSeen) {
    ScopedPlatformLogCapture log;
    EXPECT_EQ(driver.session.getCurrentWorldMap().error().code, ARErrorCode::worldMapNotReady);

    driver.session.setDevicePose(poseOverTable());
    driver.start();
    driver.step(1.2);  // tracking, but no plane yet
    const WorldMapResult early = driver.session.getCurrentWorldMap();
    ASSERT_FALSE(early.ok());
    EXPECT_EQ(early.error().code, ARErrorCode::worldMapNotReady);
    EXPECT_FALSE(early.error().message.empty());
    EXPECT_TRUE(log.contains("getCurrentWorldMap()"));

    // In the dark nothing is seen: the refusal names the missing feature points.
    driver.session.setLightLevel(0.0f);
    driver.start();
    driver.step(3.0);
    const WorldMapResult dark = driver.session.getCurrentWorldMap();
    ASSERT_FALSE(dark.ok());
    EXPECT_NE(dark.error().message.find("feature points"), std::string::npos) << dark.error().message;

    // One still view is not enough either; a look around the room is.
    driver.session.setLightLevel(0.8f);
    // Enough time for tracking to return in the light, so what is still lacking is a wider view of
    // the room.
    driver.step(3.0);
    EXPECT_FALSE(driver.session.getCurrentWorldMap().ok());
    // A full turn in 8 s is 45 degrees per second, half the speed that the tracking tests accept
    // as calm, so the look around does not itself limit tracking.
    driver.session.moveDevice(Vector3(0.0f), glm::radians(360.0f), glm::radians(40.0f), 8.0);
    driver.step(8.0);
    const WorldMapResult later = driver.session.getCurrentWorldMap();
    ASSERT_TRUE(later.ok()) << later.error().message;
    const ARWorldMap& map = later.map();
    EXPECT_EQ(map.roomName, "living-room");
    EXPECT_EQ(map.anchors.size(), driver.planes().size());
    // The map keeps the points seen over the whole session, not just those in the current view.
    EXPECT_EQ(map.featurePoints.size(), driver.session.seenFeaturePointCount());
    EXPECT_GE(map.featurePoints.size(), SimulatedARSession::kWorldMapMinimumFeaturePoints);
    EXPECT_EQ(map.worldOrigin, driver.session.worldOrigin());
}

}  // namespace
}  // namespace vantiro::testing
