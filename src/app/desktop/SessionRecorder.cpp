/*
 * Writes a live session as script lines that the headless runner can replay. The constructor
 * writes the seed and room, record adds a line per action, and finish writes what is still held
 * back. Frames are summed in a counter and written just before the next other line, so a long idle
 * stretch takes one line and the order is kept. The output stream is held by reference and must
 * outlive the recorder.
 */
#include "SessionRecorder.h"

#include <cstdio>
#include <type_traits>

namespace vantiro {
namespace {

// Nine significant digits identify every float exactly.
std::string number(float value) {
    // 0.2f is written as 0.200000003, which reads back as the same float; a shorter form could
    // shift the replay slightly.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// A double needs seventeen digits for the same guarantee. The field's type picks the overload.
std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

std::optional<std::string> formatRecordedAction(const script::Action& action) {
    using namespace script;
    return std::visit(
        [](const auto& a) -> std::optional<std::string> {
            using T = std::decay_t<decltype(a)>;
            // SessionRecorder::record counts frames itself and does not come through here with
            // them.
            if constexpr (std::is_same_v<T, Frames>) {
                return "frames " + std::to_string(a.count);
            } else if constexpr (std::is_same_v<T, TouchRaw>) {
                return std::string("touch ") + touchEventPhaseName(a.phase) + " " + std::to_string(a.id) + " " +
                       number(a.x) + " " + number(a.y);
            } else if constexpr (std::is_same_v<T, DeviceStep>) {
                return "device step " + number(a.dx) + " " + number(a.dy) + " " + number(a.dz) + " " + number(a.yaw) +
                       " " + number(a.pitch);
            } else if constexpr (std::is_same_v<T, DevicePose>) {
                return "device pose " + number(a.x) + " " + number(a.y) + " " + number(a.z) + " " + number(a.yaw) +
                       " " + number(a.pitch) + " " + number(a.roll);
            } else if constexpr (std::is_same_v<T, DeviceLight>) {
                // An explicit level wins over the dark flag.
                if (a.level) return "device light " + number(*a.level);
                return std::string("device light ") + (a.dark ? "dark" : "normal");
            } else if constexpr (std::is_same_v<T, DeviceVolume>) {
                return std::string("device volume ") + (a.up ? "up" : "down");
            } else if constexpr (std::is_same_v<T, WeaponCommand>) {
                return weaponLine(a.order);
            } else if constexpr (std::is_same_v<T, DeviceFault>) {
                std::string line = std::string("device fault ") + faultName(a.fault);
                // A duration of zero or less is left off the line.
                if (a.seconds > 0) line += " " + number(a.seconds);
                return line;
            } else {
                return std::nullopt;
            }
        },
        action);
}

SessionRecorder::SessionRecorder(std::ostream& out, std::uint32_t seed, const std::string& room) : out_(out) {
    out_ << "# A desktop session recorded by vantiro --record. Replay it with\n"
         << "#   vantiro --headless --script THIS_FILE\n"
         << "seed " << seed << "\n"
         << "room " << room << "\n";
    out_.flush();
}

// Finishing twice is harmless: the frame counter is zero after the first time, so nothing is
// written again.
SessionRecorder::~SessionRecorder() { finish(); }

void SessionRecorder::record(const script::Action& action) {
    if (const auto* frames = std::get_if<script::Frames>(&action)) {
        // Sixty displayed frames with no input become a single "frames 60".
        pendingFrames_ += frames->count;
        return;
    }
    const auto line = formatRecordedAction(action);
    // An action without a script form is dropped before the flush, so the frames on both sides of
    // it still add up to one line.
    if (!line) return;
    // The frames that passed before this action must come first, or the replay would run it too
    // early.
    flushFrames();
    out_ << *line << "\n";
}

void SessionRecorder::finish() {
    flushFrames();
    out_.flush();
}

void SessionRecorder::flushFrames() {
    // `frames` takes up to ten million at a time.
    while (pendingFrames_ > 0) {
        // 25,000,000 pending frames become lines of 10,000,000, 10,000,000 and 5,000,000.
        const long long count = pendingFrames_ > 10'000'000 ? 10'000'000 : pendingFrames_;
        out_ << "frames " << count << "\n";
        pendingFrames_ -= count;
    }
}

}  // namespace vantiro
