// Writes a live session as a runner script: the seed and room it started
// with, then every input in the order it reached the system, with `frames N`
// between them counting the displayed frames exactly. `vantiro --headless
// --script FILE` then runs the same commands on the same frames. Numbers are
// written with enough digits that each float reads back bit for bit.
#pragma once

#include "app/ScriptCommand.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace vantiro {

// The script line of a command a recording holds (touches, device steps,
// poses, light, faults, frames); nullopt for the others.
std::optional<std::string> formatRecordedAction(const script::Action& action);

class SessionRecorder {
public:
    // Writes the header at once; `out` must outlive the recorder.
    SessionRecorder(std::ostream& out, std::uint32_t seed, const std::string& room);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Frames are counted and written before the next other command, so a
    // long still stretch is one line.
    void record(const script::Action& action);
    // Writes the frames still counted; the destructor does it too.
    void finish();

    bool failed() const { return !out_.good(); }

private:
    void flushFrames();

    std::ostream& out_;
    long long pendingFrames_ = 0;
};

}  // namespace vantiro
