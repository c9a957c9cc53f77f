// The interface sounds: short, soft and related to each other (sine and
// triangle blips around the same pitches, with a little noise for weight),
// plus the camera shutter. Each sound is mono and under a second.
#include <cmath>

#include "SoundCatalogue.h"

namespace vantiro::content {

namespace {
// The length given here is a hard limit, as mix drops anything beyond it.
Audio mono(double seconds) { return Audio(1, seconds); }

// The 18 ms time constant leaves under 1% of the level after 90 ms, so the end is inaudible. With
// a single layer the final loudness comes from normalise, not from the mix gain.
Audio softTap() {
    Audio a = mono(0.09);
    a.mix(chirp(0.09, 1400.0, 1100.0, 0.018), 0.0, 0.8f);
    a.normalise(0.6f);
    return a;
}

Audio mediumTap() {
    Audio a = mono(0.13);
    a.mix(chirp(0.13, 900.0, 700.0, 0.03), 0.0, 0.8f);
    // An octave above the first layer with half its time constant, so it colours the start and is
    // gone first.
    a.mix(chirp(0.13, 1800.0, 1400.0, 0.015), 0.0, 0.3f);
    a.normalise(0.7f);
    return a;
}

Audio heavyTap() {
    // Seeding inside the function restarts the noise sequence on each render, independent of which
    // sounds were rendered before.
    Rng rng(3);
    Audio a = mono(0.2);
    a.mix(chirp(0.2, 260.0, 140.0, 0.05), 0.0, 1.0f);
    a.mix(noiseBurst(0.05, 0.01, 4000.0, 200.0, rng), 0.0, 0.4f);
    a.normalise(0.8f);
    return a;
}

Audio soft3DTap() {
    Audio a = mono(0.2);
    a.mix(chirp(0.08, 900.0, 1000.0, 0.02, 2), 0.0, 0.8f);
    // Starts 10 ms before the first blip ends and sits a fifth higher (1350 to 900 Hz), so the two
    // join into one rising gesture.
    a.mix(chirp(0.1, 1350.0, 1500.0, 0.025, 2), 0.07, 0.7f);
    a.normalise(0.6f);
    return a;
}

Audio undo() {
    Audio a = mono(0.3);
    a.mix(chirp(0.12, 880.0, 860.0, 0.04, 2), 0.0, 0.8f);
    // Lower than the first blip, 660 after 880 Hz, so the pair steps down. It ends at 0.28 s,
    // inside the buffer.
    a.mix(chirp(0.18, 660.0, 620.0, 0.06, 2), 0.1, 0.8f);
    a.normalise(0.7f);
    return a;
}

Audio reset() {
    Rng rng(7);
    Audio a = mono(0.8);
    a.mix(chirp(0.8, 1200.0, 180.0, 0.3), 0.0, 0.8f);
    // The noise spans the same 0.8 s as the falling tone and decays slightly faster.
    a.mix(noiseBurst(0.8, 0.25, 3000.0, 300.0, rng), 0.0, 0.35f);
    a.normalise(0.75f);
    return a;
}

Audio cloneSound() {
    Audio a = mono(0.45);
    const double notes[] = {72, 76, 79, 84};
    // Four rising chord notes start 70 ms apart, at 0, 0.07, 0.14 and 0.21 s, while earlier ones
    // still ring.
    for (int i = 0; i < 4; ++i) a.mix(pluck(midiToHz(notes[i]), 0.25, 0.6f), 0.07 * i, 0.6f);
    a.normalise(0.7f);
    return a;
}

Audio cursor() {
    Audio a = mono(0.3);
    std::vector<float> bloop = chirp(0.3, 380.0, 950.0, 0.1);
    for (std::size_t i = 0; i < bloop.size(); ++i) {
        // A 30 Hz tremolo that moves the level between 0.6 and 1.0, applied before mixing because
        // it belongs to this layer's samples.
        bloop[i] *= 0.8f + 0.2f * static_cast<float>(std::sin(2.0 * 3.14159 * 30.0 * static_cast<double>(i) / kSampleRate));
    }
    a.mix(bloop, 0.0, 0.9f);
    a.normalise(0.65f);
    return a;
}

Audio predictionConfirmed() {
    Audio a = mono(0.6);
    a.mix(pluck(midiToHz(76), 0.4, 0.3f), 0.0, 0.7f);
    // Seven semitones above the first note, a fifth; it ends at 0.57 s of 0.6.
    a.mix(pluck(midiToHz(83), 0.45, 0.3f), 0.12, 0.7f);
    a.normalise(0.7f);
    return a;
}

Audio predictionFailed() {
    Audio a = mono(0.5);
    // Waveform 1 is the square wave, whose buzz and falling pitch set this apart from the plucked
    // confirmation.
    a.mix(chirp(0.22, 330.0, 300.0, 0.09, 1), 0.0, 0.5f);
    a.mix(chirp(0.28, 250.0, 200.0, 0.12, 1), 0.18, 0.5f);
    a.normalise(0.6f);
    return a;
}

Audio flash(bool on) {
    Audio a = mono(0.2);
    // On and off are the same sweep with its ends swapped, so they sound like opposites.
    a.mix(chirp(0.2, on ? 300.0 : 2000.0, on ? 2000.0 : 300.0, 0.08, 2), 0.0, 0.8f);
    a.normalise(0.6f);
    return a;
}

Audio clockTick() {
    Rng rng(11);
    Audio a = mono(0.06);
    a.mix(noiseBurst(0.03, 0.004, 12000.0, 2500.0, rng), 0.0, 0.8f);
    a.mix(chirp(0.05, 3200.0, 3100.0, 0.008), 0.0, 0.5f);
    a.normalise(0.6f);
    return a;
}

Audio shutter() {
    Rng rng(13);
    Audio a = mono(0.3);
    // Blade open, a mechanical ring, blade close.
    a.mix(noiseBurst(0.05, 0.008, 9000.0, 800.0, rng), 0.0, 1.0f);
    a.mix(chirp(0.1, 2400.0, 2200.0, 0.02), 0.005, 0.25f);
    // Continues the same random sequence as the first burst, so swapping the two bursts would
    // change both.
    a.mix(noiseBurst(0.07, 0.012, 7000.0, 500.0, rng), 0.11, 0.9f);
    a.mix(chirp(0.12, 1800.0, 1700.0, 0.025), 0.115, 0.2f);
    a.normalise(0.8f);
    return a;
}

// Stores the render function without calling it; audio is made when the entry's render is invoked.
SoundEntry ui(const std::string& name, std::function<Audio()> render) { return {"sounds/" + name + ".mp3", std::move(render), 96}; }
}  // namespace

std::vector<SoundEntry> uiSounds() {
    // The names become part of the file paths, so editing one changes the logical name. The flash
    // entries use lambdas because render takes no arguments.
    return {
        ui("UISound - Soft Tap", softTap),
        ui("UISound - Medium Tap", mediumTap),
        ui("UISound - Heavy Tap", heavyTap),
        ui("UISound - Soft 3D Tap", soft3DTap),
        ui("UISound - Undo", undo),
        ui("UISound - Reset", reset),
        ui("UISound - Clone", cloneSound),
        ui("UISound - 6DOF Cursor", cursor),
        ui("UISound - Prediction Confirmed", predictionConfirmed),
        ui("UISound - Prediction Failed", predictionFailed),
        ui("UISound - Flash On", [] { return flash(true); }),
        ui("UISound - Flash Off", [] { return flash(false); }),
        ui("UISound - Clock Tick", clockTick),
        ui("SystemSound - Camera Shutter", shutter),
    };
}

}  // namespace vantiro::content
