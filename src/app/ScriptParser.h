// Reads a runner script into commands, all at once, so a mistake anywhere in
// the script is reported (with its line) before anything runs.
//
// Syntax: one command per line; words separated by spaces or tabs; double
// quotes make one word of text with spaces (\" and \\ inside quotes); `#`
// outside quotes starts a comment; blank lines are skipped.
#pragma once

#include "ScriptCommand.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vantiro::script {

struct Word {
    std::string text;
    bool quoted = false;  // a quoted word is always text, never a number or JSON
    bool operator==(const Word&) const = default;
};

// The words of one line, or why it cannot be split (an unclosed quote).
std::variant<std::vector<Word>, std::string> splitWords(std::string_view line);

struct ParseError {
    int line = 0;
    std::string text;     // the offending line as written
    std::string message;  // what is wrong, e.g. `pan: "x" is not a number`
};

// One command from its words (none empty); the error names the command.
std::variant<Action, std::string> parseCommand(const std::vector<Word>& words);

std::variant<Script, ParseError> parseScript(std::string_view source, std::string name);

}  // namespace vantiro::script
