/*
 * Checks how script text becomes commands, without running any of them. A line is first split into
 * words, the words are then parsed into one action, and parseScript does both for a whole text
 * while keeping line numbers. Each stage returns either its result or an error, so the three
 * helpers at the top unwrap the side a test expects and report a failure when the other side comes
 * back. The tests go from words to single commands to whole files, covering both accepted lines
 * and the wording of mistakes.
 */
#include "app/ScriptParser.h"

#include <gtest/gtest.h>

namespace vantiro::script {
namespace {

// Reports a line that can't be split as a failure and returns no words, so the caller carries on
// instead of throwing from std::get.
std::vector<Word> wordsOf(std::string_view line) {
    auto split = splitWords(line);
    EXPECT_TRUE(std::holds_alternative<std::vector<Word>>(split)) << line;
    return std::holds_alternative<std::vector<Word>>(split) ? std::get<std::vector<Word>>(split) : std::vector<Word>{};
}

// For lines that must parse. On an error it records the message and returns Restart as a filler;
// no test here expects that action, so the caller's std::get then throws and ends the test.
Action actionOf(std::string_view line) {
    auto parsed = parseCommand(wordsOf(line));
    if (auto* error = std::get_if<std::string>(&parsed)) {
        ADD_FAILURE() << line << ": " << *error;
        return Restart{};
    }
    return std::get<Action>(parsed);
}

// The reverse of actionOf, for lines that must split into words but not parse. If the line does
// parse, the empty string returned contains none of the fragments looked for, so the caller's
// check fails too.
std::string errorOf(std::string_view line) {
    auto parsed = parseCommand(wordsOf(line));
    if (auto* error = std::get_if<std::string>(&parsed)) return *error;
    ADD_FAILURE() << line << " parsed, but should not have";
    return {};
}

// The second member of a Word records whether it was quoted. Later stages need it, since a quoted
// 5 is a string and a bare 5 a number.
TEST(ScriptWords, QuotesCommentsAndEscapes) {
    EXPECT_EQ(wordsOf("  press   mainButton\t "), (std::vector<Word>{{"press", false}, {"mainButton", false}}));
    EXPECT_EQ(wordsOf("alert \"Not now\" # choose the second"),
              (std::vector<Word>{{"alert", false}, {"Not now", true}}));
    // Inside quotes a # is an ordinary character and does not start a comment.
    EXPECT_EQ(wordsOf("tapnode \"a # b\""), (std::vector<Word>{{"tapnode", false}, {"a # b", true}}));
    EXPECT_EQ(wordsOf(R"(expect /x == "say \"hi\" \\ ok")"),
              (std::vector<Word>{{"expect", false}, {"/x", false}, {"==", false}, {R"(say "hi" \ ok)", true}}));
    // An empty pair of quotes still makes a word, where plain spaces would make none.
    EXPECT_EQ(wordsOf("tapnode \"\""), (std::vector<Word>{{"tapnode", false}, {"", true}}));
    EXPECT_TRUE(wordsOf("   # only a comment").empty());
    EXPECT_TRUE(std::holds_alternative<std::string>(splitWords("alert \"never closed")));
}

TEST(ScriptCommands, ArgumentsAreConvertedAndDefaulted) {
    EXPECT_EQ(std::get<Frames>(actionOf("frames 12")).count, 12);
    EXPECT_EQ(std::get<Frames>(actionOf("wait 0.5")).count, 30);
    EXPECT_EQ(std::get<Frames>(actionOf("wait 0.01")).count, 1);  // rounds to the nearest frame

    const auto pan = std::get<Pan>(actionOf("pan -40 10"));
    EXPECT_FLOAT_EQ(pan.dx, -40.0f);
    EXPECT_FLOAT_EQ(pan.dy, 10.0f);
    // No duration was given, so this is the default; the pinch below gives its own.
    EXPECT_DOUBLE_EQ(pan.seconds, 0.5);
    EXPECT_DOUBLE_EQ(std::get<Pinch>(actionOf("pinch 1.5 2")).seconds, 2.0);

    EXPECT_EQ(std::get<Press>(actionOf("press infoLabelButton")).element, "infoLabelButton");
    EXPECT_EQ(std::get<LongPressElement>(actionOf("longpress mainButton")).element, "mainButton");
    // The same command word yields two actions: a name after longpress gives LongPressElement,
    // coordinates give LongPressAt.
    const auto hold = std::get<LongPressAt>(actionOf("longpress 100 200 1.5"));
    EXPECT_FLOAT_EQ(hold.y, 200.0f);
    EXPECT_DOUBLE_EQ(hold.seconds, 1.5);

    // A bare alert line stands for choosing OK.
    EXPECT_EQ(std::get<ChooseAlertAction>(actionOf("alert")).action, "OK");
    EXPECT_EQ(std::get<ChooseAlertAction>(actionOf("alert \"Not now\"")).action, "Not now");

    const auto pose = std::get<DevicePose>(actionOf("device pose 0 1.5 -2 90 -10 0"));
    EXPECT_FLOAT_EQ(pose.z, -2.0f);
    EXPECT_FLOAT_EQ(pose.yaw, 90.0f);
    // The duration is left out here too; for a move the default is 1 second.
    EXPECT_DOUBLE_EQ(std::get<DeviceMove>(actionOf("device move 0 0 -1")).seconds, 1.0);
    EXPECT_EQ(std::get<DeviceFault>(actionOf("device fault relocalizing 2")).fault, Fault::relocalizing);
    EXPECT_EQ(std::get<DeviceTorch>(actionOf("device torch broken")).setting, TorchSetting::broken);
    EXPECT_EQ(std::get<DeviceOrientation>(actionOf("device orientation landscape-left")).orientation,
              Orientation::landscapeLeft);
    EXPECT_FALSE(std::get<DeviceFrontCamera>(actionOf("device front-camera no")).present);
    EXPECT_FALSE(std::get<DeviceVolume>(actionOf("device volume down")).up);
    EXPECT_TRUE(std::get<DeviceVolume>(actionOf("device volume up")).up);

    const auto set = std::get<DefaultsSet>(actionOf("defaults set startTime date 2026-12-13T18:08:05Z"));
    EXPECT_EQ(set.type, DefaultsType::date);
    // The value is kept as the text that was written, with its type beside it.
    EXPECT_EQ(set.value, "2026-12-13T18:08:05Z");
    EXPECT_EQ(std::get<DefaultsRemove>(actionOf("defaults remove leftyMode")).key, "leftyMode");
    EXPECT_EQ(std::get<SpawnAgents>(actionOf("agents spawn 100000")).count, 100000);
}

// Each weapon line parses into its order and is written back the same way
// (a recorded desktop session replays what the keys did).
TEST(ScriptCommands, WeaponLinesParseAndReadBack) {
    const auto give = std::get<WeaponCommand>(actionOf("weapon give left \"Big Gun\" 6 3 30 1.5 0.25 grenade"));
    const auto& order = std::get<WeaponGive>(give.order);
    EXPECT_EQ(order.hand, Hand::left);
    EXPECT_EQ(order.name, "Big Gun");
    EXPECT_EQ(order.maxAmmo, 6);
    EXPECT_EQ(order.currentAmmo, 3);
    EXPECT_EQ(order.totalAmmo, 30);
    EXPECT_DOUBLE_EQ(order.reloadTime, 1.5);
    EXPECT_DOUBLE_EQ(order.attackRate, 0.25);
    EXPECT_EQ(order.kind, WeaponKind::grenade);
    // The name is written back in quotes because it contains a space; without them it would read
    // as two words and shift the numbers after it.
    EXPECT_EQ(weaponLine(give.order), "weapon give left \"Big Gun\" 6 3 30 1.5 0.25 grenade");
    // The remaining orders, each compared with its own source text, so a change to either the
    // parser or the writer alone shows up here.
    for (const char* line : {"weapon fire right", "weapon trigger left down", "weapon trigger right up", "weapon reload",
                             "weapon trajectory on", "weapon trajectory off"}) {
        EXPECT_EQ(weaponLine(std::get<WeaponCommand>(actionOf(line)).order), line);
    }
}

TEST(ScriptCommands, ExpectValuesAreJsonUnlessQuoted) {
    struct Case {
        const char* line;
        nlohmann::json value;
    };
    // A bare value is read as JSON first, and one that isn't JSON, such as Home, is taken as a
    // string. Quotes skip the JSON step, which is how a script can ask for the string "5" or the
    // string "true".
    const Case cases[] = {
        {"expect /time > 1.5", 1.5},
        {"expect /fields/leftyMode == true", true},
        {"expect /alerts/0/message == null", nullptr},
        {"expect /currentApp == Home", "Home"},
        {"expect /labels/statusLabel/text == \"Hello there\"", "Hello there"},
        {"expect /defaults/x == \"5\"", "5"},  // quoted: the string, not the number
        {"expect /sounds contains \"UISound - Soft Tap\"", "UISound - Soft Tap"},
        {"expect /camera/position == [0,0,0]", nlohmann::json::array({0, 0, 0})},
    };
    for (const auto& c : cases) {
        const auto expect = std::get<Expect>(actionOf(c.line));
        EXPECT_EQ(expect.value, c.value) << c.line;
    }
    EXPECT_EQ(std::get<Expect>(actionOf("expect /x contains y")).op, CompareOp::contains);
}

TEST(ScriptCommands, MistakesAreNamed) {
    struct Case {
        const char* line;
        const char* fragment;
    };
    // Each line must split into words cleanly, as errorOf reports only what parseCommand says.
    // Some cases sit right at a limit: 7 rounds in a weapon that holds 6, a rate of exactly 0, a
    // battery level of 1.5. In the last one a quoted word is not accepted as a command, even
    // though press is one.
    const Case cases[] = {
        {"fly 3", "unknown command \"fly\""},
        {"frames", "frames: too few words (usage: frames N)"},
        {"frames 2.5", "whole number"},
        {"frames -1", "must not be negative"},
        {"wait soon", "SECONDS must be a number, got \"soon\""},
        {"press mainbutton", "unknown element \"mainbutton\""},
        {"tap 10", "too few words"},
        {"tap 10 20 30", "too many words"},
        {"pan 1 2 nan", "SECONDS must be a number"},
        {"pinch 0", "SCALE must be greater than 0"},
        {"swipe sideways", "must be left|right|up|down"},
        {"device", "expected what to change"},
        {"device fly", "unknown device setting \"fly\""},
        {"device move 1 2", "device move: too few words (usage: device move DX DY DZ [SECONDS])"},
        {"device battery 1.5", "between 0 and 1"},
        {"device torch dim", "none|off|on|broken"},
        {"defaults set leftyMode bool maybe", "true or false"},
        {"defaults set clock date yesterday", "ISO 8601"},
        {"defaults set x string y", "bool|double|date"},
        {"defaults wipe", "expected \"set\" or \"remove\""},
        {"dump now", "too many words"},
        {"agents grow 3", "expected \"spawn\""},
        {"agents spawn 2.5", "whole number of agents"},
        {"agents spawn", "agents spawn: too few words"},
        {"weapon", "expected give, fire, trigger, reload or trajectory"},
        {"weapon fire middle", "the hand must be left|right"},
        {"weapon trigger right pressed", "the trigger must be down|up"},
        {"weapon trajectory maybe", "the switch must be on|off"},
        {"weapon reload now", "weapon reload: too many words"},
        {"weapon give right Pistol 6 7 30 1.5 0.2 gun", "CURRENT at most MAX"},
        {"weapon give right Pistol 6 3 2.5 1.5 0.2 gun", "TOTAL must be a whole number"},
        {"weapon give right Pistol 6 3 30 1.5 0 gun", "RATE must be more than 0"},
        {"weapon give right Pistol 6 3 30 1.5 0.2 bow", "the kind must be gun|grenade"},
        {"weapon give right Pistol 6 3 30", "weapon give: too few words (usage: weapon give left|right NAME MAX"},
        {"expect labels == 1", "not a JSON pointer"},
        {"expect /x >= 1", "the comparison must be"},
        {"expect /x < Home", "needs a number"},
        {"expect /labels/statusLabel/text == Hello there", "put double quotes around a VALUE"},
        {"\"press\" mainButton", "unknown command"},
    };
    for (const auto& c : cases) {
        // Only a fragment has to match, so the rest of a message can be reworded freely.
        EXPECT_NE(errorOf(c.line).find(c.fragment), std::string::npos) << c.line << " gave: " << errorOf(c.line);
    }
}

TEST(ScriptFiles, LinesAreNumberedAndTheFirstMistakeStops) {
    const std::string text =
        "# start-up\r\n"
        "\n"
        "frames 3   # settle\n"
        "press mainButton\n"
        "dump";  // no final newline
    auto parsed = parseScript(text, "a.vsc");
    ASSERT_TRUE(std::holds_alternative<Script>(parsed));
    const auto& script = std::get<Script>(parsed);
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].line, 3);
    // The stored text is the whole source line with its comment, ready to be quoted in an error.
    EXPECT_EQ(script.commands[0].text, "frames 3   # settle");
    EXPECT_EQ(script.commands[2].line, 5);
    EXPECT_TRUE(std::holds_alternative<Dump>(script.commands[2].action));

    auto broken = parseScript("frames 1\n\ntap 1 \"2\nframes x\n", "b.vsc");
    ASSERT_TRUE(std::holds_alternative<ParseError>(broken));
    const auto& error = std::get<ParseError>(broken);
    EXPECT_EQ(error.line, 3);
    EXPECT_EQ(error.text, "tap 1 \"2");
    EXPECT_EQ(error.message, "a double quote is not closed");

    // A UTF-8 byte order mark before the first command is skipped. The literal is split in two
    // because a hex escape takes in as many hex digits as follow, and the d of dump would become
    // part of the last byte.
    EXPECT_TRUE(std::get<Script>(parseScript("\xEF\xBB\xBF" "dump\n", "bom.vsc")).commands.size() == 1);
}

}  // namespace
}  // namespace vantiro::script
