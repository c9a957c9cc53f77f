// Every sound the generators make, by logical file name under the content
// root: interface sounds "sounds/<name>.mp3", the ambience loops
// "art.scnassets/#Ambiance/<file>", the songs "art.scnassets/#Music/<file>"
// and the weapon's "art.scnassets/#Weapons/#SFX/<file>".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace vantiro::content {

struct SoundEntry {
    std::string logicalName;
    std::function<Audio()> render;
    int kbps;
};

std::vector<SoundEntry> uiSounds();
std::vector<SoundEntry> ambienceLoops();
std::vector<SoundEntry> songs();
std::vector<SoundEntry> weaponSounds();

}  // namespace vantiro::content
