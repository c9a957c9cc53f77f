// The interface sound player: short named sounds ("UISound - Soft Tap", type
// "mp3") that accompany taps. One interface sound at a time: a new one
// replaces (stops) the one still playing; a sound whose file is missing
// changes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantiro {

// Content folder of the interface sounds: "UISound - Soft Tap" + "mp3" is the
// content file "sounds/UISound - Soft Tap.mp3".
inline constexpr std::string_view kInterfaceSoundFolder = "sounds";

// "sounds/<baseName>.<extension>"
inline std::string interfaceSoundName(std::string_view baseName, std::string_view extension) {
    std::string name(kInterfaceSoundFolder);
    name += '/';
    name += baseName;
    name += '.';
    name += extension;
    return name;
}

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // True when the sound started; false (and nothing changed) when there is
    // no such file.
    virtual bool play(std::string_view baseName, std::string_view extension) = 0;
};

}  // namespace vantiro
