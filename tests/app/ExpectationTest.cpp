/*
 * Runs script lines beginning with "expect" through the real splitter and parser, then evaluates
 * them against one fixed JSON state. A line that holds gives no value, and one that fails gives a
 * message. The first test lists lines that must hold, the second pairs failing lines with text
 * their message must contain.
 */
#include "app/Expectation.h"
#include "app/ScriptParser.h"

#include <gtest/gtest.h>

namespace vantiro::script {
namespace {

const nlohmann::json kState = nlohmann::json::parse(R"({
  "time": 2.5,
  "currentApp": "Home",
  "labels": {"statusLabel": {"text": "Tap anywhere to begin!", "hidden": false}},
  "sounds": ["UISound - Soft Tap", "UISound - Medium Tap"],
  "defaults": {"leftyMode": true, "pauseDuration": 3},
  "alerts": [],
  "session": {"anchors": [{"kind": "plane"}]}
})");

// Parser errors come back with a "parse: " prefix, so a mistyped line fails the test as a message
// instead of passing for a line that held. A line that cannot be split, or is not an expectation,
// makes std::get throw.
std::optional<std::string> check(const std::string& line) {
    auto words = std::get<std::vector<Word>>(splitWords(line));
    auto parsed = parseCommand(words);
    if (auto* error = std::get_if<std::string>(&parsed)) return "parse: " + *error;
    return checkExpectation(kState, std::get<Expect>(std::get<Action>(parsed)));
}

// "contains" is tried on a string, an array and an object, where it looks for a substring, an
// element and a key. Quotes keep a sound name with spaces together as one word.
TEST(Expectations, HoldingOnes) {
    for (const char* line : {
             "expect /time > 2",
             "expect /time < 2.6",
             "expect /time == 2.5",
             "expect /defaults/pauseDuration == 3.0",  // numbers compare by value
             "expect /currentApp == Home",
             "expect /currentApp != Intro",
             "expect /labels/statusLabel/text contains anywhere",
             "expect /labels/statusLabel/hidden == false",
             "expect /sounds contains \"UISound - Medium Tap\"",
             "expect /defaults contains leftyMode",
             "expect /alerts == []",
             "expect /session/anchors/0/kind == plane",
         }) {
        EXPECT_EQ(check(line), std::nullopt) << line;
    }
}

TEST(Expectations, FailuresShowExpectedAndActual) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Messages are matched as substrings, so an entry may give only the telling part, such as
    // "actual {". The last three paths lead nowhere: an unknown key, index 3 in an array of one,
    // and a word used as an array index. They must be reported as absent, not as a differing
    // value.
    const Case cases[] = {
        {"expect /currentApp == Intro", "expected /currentApp == \"Intro\", actual \"Home\""},
        {"expect /time > 3", "expected /time > 3, actual 2.5"},
        {"expect /currentApp < 3", "expected /currentApp < 3, actual \"Home\""},  // a string is never less
        {"expect /sounds contains \"UISound - Undo\"", "actual [\"UISound - Soft Tap\",\"UISound - Medium Tap\"]"},
        {"expect /defaults contains centiMode", "actual {"},
        {"expect /fields/leftyMode == true", "but the state has no /fields/leftyMode"},
        {"expect /session/anchors/3/kind == plane", "but the state has no /session/anchors/3/kind"},
        {"expect /sounds/first == x", "but the state has no /sounds/first"},
    };
    for (const auto& c : cases) {
        const auto failure = check(c.line);
        ASSERT_TRUE(failure.has_value()) << c.line;
        EXPECT_NE(failure->find(c.message), std::string::npos) << c.line << " gave: " << *failure;
    }
}

}  // namespace
}  // namespace vantiro::script
