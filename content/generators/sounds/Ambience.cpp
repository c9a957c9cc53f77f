// The ambient soundscapes of the virtual worlds: 20-second mono loops made
// seamless by cross-fading the tail into the head. Map: building blocks
// (slow wobble, wind, birds, crickets, traffic, drone); the seven worlds'
// mixes; the table.
#include <cmath>
#include <numbers>

#include "SoundCatalogue.h"

namespace vantiro::content {

namespace {
// Worlds are rendered kLoop + kFade = 22 seconds long; the extra two seconds are the tail that
// finish() has folded back into the head.
constexpr double kLoop = 20.0;
constexpr double kFade = 2.0;
constexpr double kTau = 2.0 * std::numbers::pi;

// A smooth pseudo-random curve in [-1, 1] from a few slow sines.
struct Wobble {
    double f[3], p[3];
    // Frequencies are in Hz, phases in cycles. A speed of 0.07 gives 0.035 to 0.105 Hz, one swing
    // in roughly 10 to 29 seconds.
    Wobble(Rng& rng, double speed) {
        for (int i = 0; i < 3; ++i) {
            f[i] = speed * rng.range(0.5, 1.5);
            p[i] = rng.unit();
        }
    }
    double at(double t) const {
        // Dividing by the sum of the weights, 1 + 0.6 + 0.3, keeps the curve within [-1, 1].
        return (std::sin(kTau * (f[0] * t + p[0])) + 0.6 * std::sin(kTau * (f[1] * t + p[1])) + 0.3 * std::sin(kTau * (f[2] * t + p[2]))) / 1.9;
    }
};

// Wind: noise through a resonant band-pass that drifts, with gusts.
std::vector<float> wind(double seconds, double centreHz, double spreadHz, double q, double gustiness, Rng& rng) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kSampleRate));
    StateVariable filter;
    const Wobble pitch(rng, 0.07), gust(rng, 0.11);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The drift is slow enough to retune once per 64 samples; i = 0 qualifies, so the filter
        // is set before its first sample. The 60 Hz floor covers a spread wider than the centre.
        if (i % 64 == 0) filter.set(std::max(60.0, centreHz + spreadHz * pitch.at(t)), q);
        filter.process(rng.rangef(-1.0f, 1.0f));
        // Maps gust from [-1, 1] to a level between 1 - gustiness and 1: gustiness 0.6 sinks to
        // 0.4 at the weakest, 1.0 to silence.
        const double level = 1.0 - gustiness * 0.5 * (1.0 - gust.at(t));
        out[i] = filter.band * static_cast<float>(level);
    }
    return out;
}

// White noise through two one-pole low-passes in series, which cut the highs more steeply than
// one; the factor 4 makes up for the level they take away.
std::vector<float> rumble(double seconds, double cutoffHz, Rng& rng) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kSampleRate));
    OnePole a, b;
    a.setLowpass(cutoffHz);
    b.setLowpass(cutoffHz);
    for (float& s : out) s = b.lowpass(a.lowpass(rng.rangef(-1.0f, 1.0f))) * 4.0f;
    return out;
}

std::vector<float> birdCall(Rng& rng) {
    const int notes = 2 + rng.below(4);
    const double base = rng.range(2200.0, 4200.0);
    // Notes start 0.12 s apart, and 0.1 s more lets the last one ring out: three notes take 0.46
    // s.
    std::vector<float> out(static_cast<std::size_t>(0.12 * notes * kSampleRate + kSampleRate / 10));
    for (int n = 0; n < notes; ++n) {
        const std::vector<float> note = chirp(0.09, base * rng.range(0.9, 1.3), base * rng.range(0.7, 1.5), 0.03);
        const std::size_t start = static_cast<std::size_t>(0.12 * n * kSampleRate);
        for (std::size_t i = 0; i < note.size() && start + i < out.size(); ++i) out[start + i] += note[i];
    }
    return out;
}

std::vector<float> cricketTrain(Rng& rng, double hz) {
    // A cricket's chirp: a few fast pulses of a pure high tone.
    const int pulses = 3 + rng.below(3);
    std::vector<float> out(static_cast<std::size_t>(0.02 * pulses * kSampleRate + 800));
    for (int p = 0; p < pulses; ++p) {
        const std::size_t start = static_cast<std::size_t>(0.02 * p * kSampleRate);
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.012 * kSampleRate) && start + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // A 12 ms pulse in a 20 ms slot leaves 8 ms of silence; the half-sine envelope starts
            // and ends at zero to avoid clicks.
            out[start + i] += static_cast<float>(std::sin(kTau * hz * t) * std::sin(std::numbers::pi * t / 0.012));
        }
    }
    return out;
}

// Sprinkles `make()` events over the whole render, `perSecond` on average.
template <typename Make>
void scatter(Audio& a, Rng& rng, double perSecond, float gainLo, float gainHi, Make make) {
    const double total = a.seconds();
    // The factor 0.3 to 1.7 centres on 1, which gives the average rate. At 0.15 per second the
    // gaps run from 2 to about 11.3 s.
    for (double t = rng.range(0.0, 1.0 / perSecond); t < total; t += rng.range(0.3, 1.7) / perSecond) {
        a.mix(make(), t, rng.rangef(gainLo, gainHi));
    }
}

// The loop is closed before the level is set, because the cross-fade can change the peak.
// Normalising last also makes the mix gains matter relative to one another, not as absolute
// levels.
Audio finish(Audio a) {
    makeSeamlessLoop(a, kLoop, kFade);
    a.normalise(0.7f);
    return a;
}

Audio desert() {
    // The fixed seed repeats the same world on each run. Layers and events draw from this one
    // generator in turn, so inserting or reordering a layer alters the random choices after it.
    Rng rng(101);
    Audio a(1, kLoop + kFade);
    a.mix(wind(a.seconds(), 500.0, 250.0, 1.2, 0.6, rng), 0.0, 0.6f);
    a.mix(wind(a.seconds(), 2500.0, 800.0, 0.8, 0.8, rng), 0.0, 0.12f);  // drifting sand
    scatter(a, rng, 0.15, 0.03f, 0.06f, [&] { return birdCall(rng); });
    return finish(a);
}

Audio arctic() {
    Rng rng(102);
    Audio a(1, kLoop + kFade);
    a.mix(wind(a.seconds(), 900.0, 500.0, 6.0, 0.9, rng), 0.0, 0.35f);  // whistling
    a.mix(wind(a.seconds(), 300.0, 150.0, 1.0, 0.7, rng), 0.0, 0.5f);
    a.mix(rumble(a.seconds(), 80.0, rng), 0.0, 0.25f);
    return finish(a);
}

Audio highWinds() {
    Rng rng(103);
    Audio a(1, kLoop + kFade);
    a.mix(wind(a.seconds(), 700.0, 450.0, 2.5, 1.0, rng), 0.0, 0.6f);
    a.mix(wind(a.seconds(), 1600.0, 700.0, 4.0, 1.0, rng), 0.0, 0.2f);
    a.mix(rumble(a.seconds(), 120.0, rng), 0.0, 0.3f);
    return finish(a);
}

Audio jungle() {
    Rng rng(104);
    Audio a(1, kLoop + kFade);
    a.mix(wind(a.seconds(), 1800.0, 400.0, 0.7, 0.3, rng), 0.0, 0.15f);  // leaves
    scatter(a, rng, 1.6, 0.15f, 0.4f, [&] { return birdCall(rng); });
    // Insects: a buzzing tone with a fast tremolo.
    std::vector<float> buzz(static_cast<std::size_t>(a.seconds() * kSampleRate));
    for (std::size_t i = 0; i < buzz.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The tremolo swings between 0 and 1, the slow swell between 0.2 and 1. The three
        // frequencies complete whole cycles in 20 s, so tail and head meet in phase.
        buzz[i] = static_cast<float>(std::sin(kTau * 5200.0 * t) * (0.5 + 0.5 * std::sin(kTau * 38.0 * t)) * (0.6 + 0.4 * std::sin(kTau * 0.25 * t)));
    }
    a.mix(buzz, 0.0, 0.03f);
    return finish(a);
}

Audio space() {
    Rng rng(105);
    Audio a(1, kLoop + kFade);
    // A slow drone: detuned low pad, breathing through a moving filter.
    const double chord[] = {midiToHz(38), midiToHz(45), midiToHz(52), midiToHz(57)};
    std::vector<float> drone(static_cast<std::size_t>(a.seconds() * kSampleRate));
    // Two running phases per chord note, the even slot 0.2 % sharp and the odd one 0.2 % flat; at
    // 110 Hz the pair beats about 0.44 times a second.
    std::vector<double> phase(8, 0.0);
    StateVariable filter;
    const Wobble sweep(rng, 0.05);
    for (std::size_t i = 0; i < drone.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        float sum = 0.0f;
        for (int n = 0; n < 4; ++n) {
            phase[static_cast<std::size_t>(2 * n)] += chord[n] * 1.002 / kSampleRate;
            phase[static_cast<std::size_t>(2 * n + 1)] += chord[n] * 0.998 / kSampleRate;
            sum += saw(phase[static_cast<std::size_t>(2 * n)]) + saw(phase[static_cast<std::size_t>(2 * n + 1)]);
        }
        if (i % 64 == 0) filter.set(500.0 + 350.0 * sweep.at(t), 2.0);
        // Eight saws are summed, so 0.125 scales them back to their average.
        filter.process(sum * 0.125f);
        drone[i] = filter.low;
    }
    a.mix(drone, 0.0, 0.8f);
    // Picks MIDI note 76, 83, 88 or 95: a root or its fifth, in one of two octaves.
    scatter(a, rng, 0.4, 0.05f, 0.12f, [&] { return pluck(midiToHz(76 + 12 * rng.below(2) + (rng.below(2) == 0 ? 0 : 7)), 2.5, 0.2f); });
    return finish(a);
}

Audio city() {
    Rng rng(106);
    Audio a(1, kLoop + kFade);
    a.mix(rumble(a.seconds(), 150.0, rng), 0.0, 0.6f);
    // Cars passing: filtered noise swelling and fading.
    for (double t = 0.5; t < a.seconds(); t += rng.range(2.0, 4.5)) {
        const double len = rng.range(2.5, 4.0);
        std::vector<float> car(static_cast<std::size_t>(len * kSampleRate));
        StateVariable f;
        f.set(rng.range(300.0, 700.0), 1.5);
        for (std::size_t i = 0; i < car.size(); ++i) {
            const double x = static_cast<double>(i) / static_cast<double>(car.size());
            f.process(rng.rangef(-1.0f, 1.0f));
            // The squared half-sine is silent at both ends and loudest halfway. Cars last 2.5 to 4
            // s but start 2 to 4.5 s apart, so they can overlap.
            car[i] = f.band * static_cast<float>(std::pow(std::sin(std::numbers::pi * x), 2.0));
        }
        a.mix(car, t, rng.rangef(0.15f, 0.3f));
    }
    scatter(a, rng, 0.12, 0.05f, 0.09f, [&] {
        std::vector<float> horn = chirp(0.35, 440.0, 440.0, 1.0, 1);
        const std::vector<float> third = chirp(0.35, 554.0, 554.0, 1.0, 1);
        // Gain stays at 1 until the last 2000 samples, then falls linearly to 1/2000, so the horn
        // ends without a click.
        for (std::size_t i = 0; i < horn.size(); ++i) horn[i] = (horn[i] + third[i]) * static_cast<float>(std::min(1.0, (static_cast<double>(horn.size() - i)) / 2000.0));
        return horn;
    });
    return finish(a);
}

Audio crickets() {
    Rng rng(107);
    Audio a(1, kLoop + kFade);
    a.mix(wind(a.seconds(), 400.0, 100.0, 0.8, 0.3, rng), 0.0, 0.12f);
    for (int c = 0; c < 4; ++c) {
        // Pitch, pace and gain are drawn once per cricket to keep it recognisable; the 5 % jitter
        // stops the four from locking into one rhythm.
        const double hz = rng.range(4200.0, 5200.0);
        const double every = rng.range(0.45, 0.8);
        const float gain = rng.rangef(0.08f, 0.2f);
        for (double t = rng.range(0.0, every); t < a.seconds(); t += every * rng.range(0.95, 1.05)) a.mix(cricketTrain(rng, hz), t, gain);
    }
    return finish(a);
}

// Stores the renderer without running it, so building the table is cheap. main() empties this same
// folder under the output directory before writing, so a new folder name must change there too.
SoundEntry loop(const std::string& file, std::function<Audio()> render) {
    return {"art.scnassets/#Ambiance/" + file, std::move(render), 80};
}
}  // namespace

std::vector<SoundEntry> ambienceLoops() {
    return {
        loop("Ambiance - Desert.mp3", desert),
        loop("Ambiance - Artic.mp3", arctic),
        loop("Ambiance - High Winds.mp3", highWinds),
        loop("Ambiance - Jungle.mp3", jungle),
        loop("Ambiance - Space.mp3", space),
        loop("Ambiance - City.mp3", city),
        loop("Ambiance - Cricket.mp3", crickets),
    };
}

}  // namespace vantiro::content
