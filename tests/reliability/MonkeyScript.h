// The monkey writes every event as runner script lines and runs them through
// the runner's own parser and executor, so the script it prints on a failure
// is exactly what ran. The lines also go to a file as they run: a long run
// that dies (a sanitizer abort) still leaves its replay behind.
#pragma once

#include "app/ScriptRunner.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace vantiro {

// Three decimals: what the script says is what runs.
std::string number(double value);
// A quoted word of the script syntax.
std::string quoted(const std::string& text);

class MonkeyScript {
public:
    // Starts the replay file with the seed line that gives the system's random source.
    MonkeyScript(const std::string& replayFile, std::uint32_t systemSeed);

    // Runs one line; why it could not run (a monkey mistake, never a system fault).
    std::optional<std::string> run(ScriptRunner& runner, const std::string& line);
    // A comment line in the replay (the event index).
    void note(const std::string& comment);
    void flush() { file_.flush(); }

    const std::string& replayFile() const { return replayFile_; }
    // The last lines that ran, for the failure report.
    const std::vector<std::string>& recent() const { return recent_; }

private:
    std::string replayFile_;
    std::ofstream file_;
    std::vector<std::string> recent_;
};

}  // namespace vantiro
