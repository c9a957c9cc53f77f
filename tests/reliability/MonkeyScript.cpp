/*
 * Formats values as script words and takes each script line through splitting, parsing and
 * execution. A line goes into the replay file and the short history before it is run, so one that
 * fails is the last line in both.
 */
#include "MonkeyScript.h"

#include "app/ScriptParser.h"

#include <cstdio>

namespace vantiro {

std::string number(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // A quote or backslash gets a backslash in front, so a"b becomes "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

MonkeyScript::MonkeyScript(const std::string& replayFile, std::uint32_t systemSeed)
    : replayFile_(replayFile), file_(replayFile) {
    file_ << "# A monkey run; replay it with vantiro --headless --script THIS_FILE\n"
          << "seed " << systemSeed << "\n";
}

std::optional<std::string> MonkeyScript::run(ScriptRunner& runner, const std::string& line) {
    file_ << line << "\n";
    constexpr std::size_t kRecent = 40;
    // The oldest line makes room first, so the history never holds more than 40.
    if (recent_.size() == kRecent) recent_.erase(recent_.begin());
    recent_.push_back(line);
    auto words = script::splitWords(line);
    if (auto* error = std::get_if<std::string>(&words)) return "cannot split \"" + line + "\": " + *error;
    const auto& list = std::get<std::vector<script::Word>>(words);
    // A line without words does nothing and counts as a success.
    if (list.empty()) return std::nullopt;
    auto action = script::parseCommand(list);
    if (auto* error = std::get_if<std::string>(&action)) return "cannot parse \"" + line + "\": " + *error;
    if (auto error = runner.execute(std::get<script::Action>(action))) return "\"" + line + "\" did not run: " + *error;
    return std::nullopt;
}

void MonkeyScript::note(const std::string& comment) { file_ << "# " << comment << "\n"; }

}  // namespace vantiro
