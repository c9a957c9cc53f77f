// The weapon's four sounds, each short and mono: a zap for a shot, a rising
// chime for picking it up, two clacks for a reload and a dry click when
// there is nothing to fire.
#include "SoundCatalogue.h"

namespace vantiro::content {

namespace {
Audio mono(double seconds) { return Audio(1, seconds); }

Audio attack() {
    Rng rng(21);
    Audio a = mono(0.22);
    a.mix(chirp(0.2, 1800.0, 220.0, 0.06, 1), 0.0, 0.8f);
    a.mix(noiseBurst(0.08, 0.02, 6000.0, 400.0, rng), 0.0, 0.5f);
    a.normalise(0.8f);
    return a;
}

Audio pickup() {
    Audio a = mono(0.35);
    const double notes[] = {64, 71, 76};
    for (int i = 0; i < 3; ++i) a.mix(pluck(midiToHz(notes[i]), 0.2, 0.7f), 0.06 * i, 0.6f);
    a.normalise(0.7f);
    return a;
}

Audio reload() {
    Rng rng(22);
    Audio a = mono(0.5);
    a.mix(noiseBurst(0.06, 0.012, 5000.0, 600.0, rng), 0.0, 0.9f);
    a.mix(chirp(0.06, 420.0, 300.0, 0.02), 0.0, 0.5f);
    a.mix(noiseBurst(0.06, 0.012, 4000.0, 500.0, rng), 0.32, 1.0f);
    a.mix(chirp(0.08, 360.0, 240.0, 0.025), 0.32, 0.6f);
    a.normalise(0.75f);
    return a;
}

Audio empty() {
    Rng rng(23);
    Audio a = mono(0.1);
    a.mix(noiseBurst(0.04, 0.006, 7000.0, 1500.0, rng), 0.0, 0.9f);
    a.mix(chirp(0.05, 2600.0, 2400.0, 0.01), 0.0, 0.25f);
    a.normalise(0.6f);
    return a;
}

SoundEntry sfx(const std::string& name, std::function<Audio()> render) {
    return {"art.scnassets/#Weapons/#SFX/" + name + ".mp3", std::move(render), 96};
}
}  // namespace

std::vector<SoundEntry> weaponSounds() {
    return {
        sfx("Blaster - Attack", attack),
        sfx("Blaster - Pickup", pickup),
        sfx("Blaster - Reload", reload),
        sfx("Blaster - Empty", empty),
    };
}

}  // namespace vantiro::content
