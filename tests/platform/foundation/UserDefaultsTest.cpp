/*
 * Checks a key-value store that holds its values in memory and writes them to a JSON file when
 * synchronize() is called. The fixture gives each test a folder of its own and a clock that stands
 * still, and open() builds a new store from the file, so calling it again plays the part of a
 * restart. Damaged files are planted with writeText(), and raw results are read back with
 * contentsOf(). Refusals and load problems are checked through the captured log as well as through
 * the values.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/PlatformLog.h"
#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace vantiro {
namespace {

using Value = UserDefaults::Value;

// Reads in binary mode so that bytes compare exactly. A missing file gives an empty string, just
// as an empty one does.
std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces any earlier content. The stream is a temporary, so the file is flushed and closed by
// the time the function returns.
void writeText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class UserDefaultsTest : public ::testing::Test {
protected:
    testing::TempFolder folder;
    ManualClock clock;  // 2023-11-14T22:13:20Z
    // Only a path, built from the folder declared above it. Nothing creates this directory here,
    // so the store has to do so before its first write.
    std::filesystem::path config = folder.path() / "config";
    std::filesystem::path file = UserDefaults::fileIn(config);

    UserDefaults open() { return UserDefaults(file, clock); }
};

TEST_F(UserDefaultsTest, AFreshStoreReadsFalseZeroAndNothing) {
    const auto defaults = open();
    EXPECT_EQ(file, config / "defaults.json");
    EXPECT_FALSE(defaults.boolForKey("leftyMode"));
    EXPECT_EQ(defaults.doubleForKey("universalTimeValue"), 0.0);
    EXPECT_FALSE(defaults.objectForKey("startTime"));
    EXPECT_TRUE(defaults.dictionaryRepresentation().empty());
    // Opening a store and reading from it must leave no file behind.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(UserDefaultsTest, TypedReadsConvertBetweenBoolNumberAndText) {
    struct Case {
        Value stored;
        bool asBool;
        double asDouble;
    };
    // Numbers are true when not zero, even negative ones. The texts "YES", "true" and "1" are
    // true, while "12.5" is a number but not true. Text that is no number reads as 0.0, and a date
    // converts to neither.
    const std::vector<Case> cases = {
        {true, true, 1.0},
        {false, false, 0.0},
        {2.5, true, 2.5},
        {0.0, false, 0.0},
        {-1.0, true, -1.0},
        {std::string("YES"), true, 0.0},
        {std::string("true"), true, 0.0},
        {std::string("12.5"), false, 12.5},
        {std::string("1"), true, 1.0},
        {std::string("inches"), false, 0.0},
        {Date::fromSecondsSince1970(5.0), false, 0.0},
    };
    auto defaults = open();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Reusing one key makes each case also replace a value that may be of another type.
        defaults.setObject("key", cases[i].stored);
        EXPECT_EQ(defaults.boolForKey("key"), cases[i].asBool) << "case " << i;
        EXPECT_EQ(defaults.doubleForKey("key"), cases[i].asDouble) << "case " << i;
        // The untyped read returns what was stored, without conversion.
        EXPECT_EQ(defaults.objectForKey("key"), cases[i].stored) << "case " << i;
    }
}

TEST_F(UserDefaultsTest, StoringNothingRemovesTheKey) {
    auto defaults = open();
    defaults.setObject("paused", Value(false));
    defaults.setURL("startTime", "file:///tmp/x");
    defaults.setDouble("pauseDuration", 3.0);
    // A stored false is a value and differs from an absent key, although boolForKey() reads false
    // for both.
    EXPECT_EQ(defaults.objectForKey("paused"), Value(false));
    EXPECT_EQ(defaults.objectForKey("startTime"), Value(std::string("file:///tmp/x")));

    // Three routes to the same result: an empty object, an empty URL and an explicit removal.
    defaults.setObject("paused", std::nullopt);
    defaults.setURL("startTime", std::nullopt);
    defaults.removeObjectForKey("pauseDuration");
    EXPECT_FALSE(defaults.objectForKey("paused"));
    EXPECT_FALSE(defaults.objectForKey("startTime"));
    EXPECT_EQ(defaults.doubleForKey("pauseDuration"), 0.0);
    EXPECT_TRUE(defaults.dictionaryRepresentation().empty());
}

TEST_F(UserDefaultsTest, ValuesThatCannotBeWrittenAreRefused) {
    auto defaults = open();
    // A good value goes in first, to show that a refused write leaves it in place; the start time
    // has none and stays absent.
    defaults.setDouble("pauseDuration", 4.0);
    ScopedPlatformLogCapture log;
    // JSON has no notation for infinity or NaN, so such values are turned away when set and not
    // when the file is written.
    defaults.setDouble("pauseDuration", std::numeric_limits<double>::infinity());
    defaults.setObject("startTime", Value(Date::fromSecondsSince1970(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(defaults.doubleForKey("pauseDuration"), 4.0);
    EXPECT_FALSE(defaults.objectForKey("startTime"));
    EXPECT_TRUE(log.contains("pauseDuration"));
    EXPECT_TRUE(log.contains("startTime"));
}

TEST_F(UserDefaultsTest, SynchronizedValuesSurviveARestartAndUnsynchronizedOnesDoNot) {
    // The fraction .25 is exact in binary, so the date can be compared for equality after the
    // restart.
    const Date start = Date::fromSecondsSince1970(1'700'000'123.25);
    {
        auto defaults = open();
        defaults.setBool("leftyMode", true);
        defaults.setBool("introTutComplete", false);
        defaults.setDouble("universalTimeValue", 90.0);
        defaults.setObject("startTime", Value(start));
        defaults.setObject("countingDown", Value(true));
        defaults.setURL("homePage", "https://example.org/home");
        ASSERT_TRUE(defaults.synchronize());
        defaults.setBool("centiMode", true);  // never synchronized
    }
    const auto restarted = open();
    // The comparison covers types as well as values, since a stored true is not equal to 1.0. The
    // URL comes back as plain text, and the key set after synchronize() is missing.
    const std::map<std::string, Value> expected = {
        {"countingDown", true},
        {"homePage", std::string("https://example.org/home")},
        {"introTutComplete", false},
        {"leftyMode", true},
        {"startTime", start},
        {"universalTimeValue", 90.0},
    };
    EXPECT_EQ(restarted.dictionaryRepresentation(), expected);
}

TEST_F(UserDefaultsTest, DatesKeepMicrosecondsAcrossARestart) {
    const Date paused = Date::fromSecondsSince1970(1'700'000'000.123456);
    {
        auto defaults = open();
        defaults.setObject("pausedTime", Value(paused));
        ASSERT_TRUE(defaults.synchronize());
    }
    const auto value = open().objectForKey("pausedTime");
    ASSERT_TRUE(value);
    ASSERT_TRUE(std::holds_alternative<Date>(*value));
    // Doubles of this size are about 0.00000024 apart and the date passes through text, so a
    // tolerance is used here instead of equality.
    EXPECT_NEAR(std::get<Date>(*value).timeIntervalSince(paused), 0.0, 1e-6);
}

TEST_F(UserDefaultsTest, TheFileIsVersionedReadableJsonAndNoTemporaryFileRemains) {
    auto defaults = open();
    defaults.setBool("leftyMode", true);
    defaults.setObject("startTime", Value(Date::fromSecondsSince1970(1'700'000'000.5)));
    ASSERT_TRUE(defaults.synchronize());
    // The second write has to replace an existing file and still carry the values of the first.
    defaults.setDouble("pauseDuration", 2.0);
    ASSERT_TRUE(defaults.synchronize());

    // Lists the whole folder, so a leftover temporary file of whatever name would fail the test.
    EXPECT_EQ(testing::TempFolder::entriesOf(config), std::vector<std::string>{"defaults.json"});
    const auto json = nlohmann::json::parse(contentsOf(file));
    EXPECT_EQ(json["version"], UserDefaults::formatVersion);
    EXPECT_EQ(json["values"]["leftyMode"], (nlohmann::json{{"type", "bool"}, {"value", true}}));
    EXPECT_EQ(json["values"]["startTime"], (nlohmann::json{{"type", "date"}, {"value", "2023-11-14T22:13:20.5Z"}}));
    EXPECT_EQ(json["values"]["pauseDuration"], (nlohmann::json{{"type", "double"}, {"value", 2.0}}));
}

TEST_F(UserDefaultsTest, UnusableFilesAreKeptAsideAndTheStoreStartsEmpty) {
    const std::string valid = R"({"version": 1, "values": {"leftyMode": {"type": "bool", "value": true}}})";
    // Each pair is a fragment of the expected log message and the file's content: cut-off or empty
    // JSON, a root that is no object, a missing version, a version above 1, and values that are no
    // object.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not valid JSON", "{ \"version\": 1, \"values\": {"},
        {"not valid JSON", valid.substr(0, valid.size() / 2)},
        {"not valid JSON", ""},
        {"no format version", "[1, 2, 3]"},
        {"no format version", R"({"values": {}})"},
        {"newer than 1", R"({"version": 7, "values": {}})"},
        {"no \"values\" object", R"({"version": 1, "values": 5})"},
    };
    for (const auto& [reason, text] : cases) {
        writeText(file, text);
        // A fresh capture per case, so a message from an earlier case cannot satisfy this one.
        ScopedPlatformLogCapture log;
        auto defaults = open();
        EXPECT_TRUE(defaults.dictionaryRepresentation().empty()) << text;
        EXPECT_TRUE(log.contains(reason)) << text;
        // The suffix is the clock's time, 2023-11-14T22:13:20Z, written without separators.
        const auto keptAs = config / "defaults.json.corrupt-20231114T221320Z";
        EXPECT_TRUE(log.contains(keptAs.string())) << text;
        EXPECT_EQ(contentsOf(keptAs), text);
        EXPECT_FALSE(std::filesystem::exists(file));

        // Once the bad file is out of the way the store must work normally, through a write and a
        // restart.
        defaults.setBool("leftyMode", true);
        EXPECT_TRUE(defaults.synchronize());
        EXPECT_TRUE(open().boolForKey("leftyMode"));
        // The clock stands still, so the next case would find this name taken and get a different
        // one.
        std::filesystem::remove(keptAs);
    }
}

TEST_F(UserDefaultsTest, ASecondBadFileAtTheSameMomentDoesNotOverwriteTheFirst) {
    ScopedPlatformLogCapture log;
    writeText(file, "first bad file");
    // The result is dropped: constructing the store is enough to set the file aside.
    open();
    writeText(file, "second bad file");
    open();
    EXPECT_EQ(contentsOf(config / "defaults.json.corrupt-20231114T221320Z"), "first bad file");
    // Both files get the same time stamp, so the second is told apart by a counter.
    EXPECT_EQ(contentsOf(config / "defaults.json.corrupt-20231114T221320Z-2"), "second bad file");
}

TEST_F(UserDefaultsTest, EntriesThisVersionCannotReadAreSkippedAndTheRestLoads) {
    // Two entries are readable, and the whole number 30 loads as a double. The others fail in
    // different ways: an unknown type, a date that does not parse, text in place of a number, and
    // an entry that is no object.
    writeText(file, R"({"version": 1, "values": {
        "leftyMode": {"type": "bool", "value": true},
        "avatar": {"type": "image", "value": "AAAA"},
        "startTime": {"type": "date", "value": "yesterday"},
        "pauseDuration": {"type": "double", "value": "lots"},
        "loose": 12,
        "universalTimeValue": {"type": "double", "value": 30}
    }})");
    ScopedPlatformLogCapture log;
    const auto defaults = open();
    const std::map<std::string, Value> expected = {{"leftyMode", true}, {"universalTimeValue", 30.0}};
    EXPECT_EQ(defaults.dictionaryRepresentation(), expected);
    EXPECT_TRUE(log.contains("'avatar': unknown type 'image'"));
    EXPECT_TRUE(log.contains("'startTime'"));
    EXPECT_TRUE(log.contains("'pauseDuration'"));
    EXPECT_TRUE(log.contains("'loose'"));
    EXPECT_TRUE(std::filesystem::exists(file));  // a partly readable file is not set aside
}

TEST_F(UserDefaultsTest, SynchronizeReportsAFolderItCannotWriteTo) {
    // With a plain file in its place, the configuration folder can neither be created nor written
    // into.
    writeText(config, "a file where the configuration folder should be");
    auto defaults = open();
    defaults.setBool("leftyMode", true);
    ScopedPlatformLogCapture log;
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_TRUE(log.contains("UserDefaults::synchronize()"));
    // A failed write leaves the values in memory untouched.
    EXPECT_TRUE(defaults.boolForKey("leftyMode"));
}

TEST_F(UserDefaultsTest, ASynchronizeThatBreaksOffKeepsTheLastGoodFile) {
    auto defaults = open();
    defaults.setBool("leftyMode", true);
    ASSERT_TRUE(defaults.synchronize());
    // 4000 characters cannot fit into the 1000 given to the limit below, so the write breaks off
    // partway.
    defaults.setURL("notes", std::string(4000, 'n'));
    ScopedPlatformLogCapture log;
    {
        // Scoped to this one write, so the checks after it run without the limit.
        testing::FileSizeLimit limit(1000);
        EXPECT_FALSE(defaults.synchronize());
    }
    EXPECT_EQ(testing::TempFolder::entriesOf(config), std::vector<std::string>{"defaults.json"});
    const auto restarted = open();
    EXPECT_TRUE(restarted.boolForKey("leftyMode"));
    EXPECT_FALSE(restarted.objectForKey("notes"));
}

TEST_F(UserDefaultsTest, TextThatIsNotUtf8DoesNotBreakSynchronize) {
    auto defaults = open();
    // The byte e9 opens a three-byte sequence in UTF-8 but is followed by a dot, so this text is
    // malformed. The JSON library throws on such text by default, and one bad value must not stop
    // the others from being saved.
    defaults.setURL("song", std::string("caf\xe9.mp3"));
    defaults.setBool("leftyMode", true);
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_TRUE(open().boolForKey("leftyMode"));
}

}  // namespace
}  // namespace vantiro
