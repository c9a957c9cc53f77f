// A small deterministic synthesiser for the sound generators: a sample
// buffer, oscillators, envelopes, filters and a few drum voices.
// Map: Audio (buffer and mixing); oscillators; envelopes; filters; voices
// (tone, noise burst, kick, snare, hat, pluck, pad); loop and level helpers.
#pragma once

#include <cstdint>
#include <vector>

#include "common/Rng.h"

namespace vantiro::content {

constexpr int kSampleRate = 44100;

// Interleaved float samples in [-1, 1].
struct Audio {
    int channels = 1;
    std::vector<float> samples;

    Audio() = default;
    Audio(int channelCount, double seconds);
    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }

    // Adds a mono source at `atSeconds` with gain and pan (-1 left .. 1 right).
    void mix(const std::vector<float>& mono, double atSeconds, float gain = 1.0f, float pan = 0.0f);
    // Scales so the loudest sample is `peak`.
    void normalise(float peak = 0.9f);
};

double midiToHz(double note);

// --- oscillators (phase in cycles) ---
float sine(double phase);
float square(double phase, double duty = 0.5);
float saw(double phase);
float triangle(double phase);

// --- envelopes ---
// Attack / decay / sustain / release over a note of `length` seconds, at time t.
float adsr(double t, double length, double attack, double decay, float sustain, double release);
float expDecay(double t, double timeConstant);

// --- filters ---
class OnePole {
public:
    void setLowpass(double cutoffHz);
    float lowpass(float x);
    float highpass(float x) { return x - lowpass(x); }

private:
    float a_ = 1.0f;
    float y_ = 0.0f;
};

// State-variable filter with resonance; gives low, band and high outputs.
class StateVariable {
public:
    void set(double cutoffHz, double q);
    void process(float x);
    float low = 0.0f, band = 0.0f, high = 0.0f;

private:
    float f_ = 0.1f;
    float damp_ = 1.0f;
};

// --- voices (mono, each returns its own buffer) ---
// A tone sliding from `fromHz` to `toHz`, shaped by an exponential decay.
std::vector<float> chirp(double seconds, double fromHz, double toHz, double decay, int waveform = 0);
std::vector<float> noiseBurst(double seconds, double decay, double lowpassHz, double highpassHz, Rng& rng);
std::vector<float> kick(double seconds = 0.35);
std::vector<float> snare(Rng& rng);
std::vector<float> hat(Rng& rng, bool open);
// A plucked / bell-like note; `brightness` 0..1.
std::vector<float> pluck(double hz, double seconds, float brightness);
// A soft chord pad from detuned saws through a lowpass.
std::vector<float> pad(const std::vector<double>& notesHz, double seconds, double cutoffHz);
std::vector<float> lead(double hz, double seconds, float vibrato);
std::vector<float> bass(double hz, double seconds);

// --- loops ---
// Makes `audio` loop seamlessly at `loopSeconds`: it must hold loopSeconds +
// fadeSeconds; the tail after the loop point is cross-faded into the head
// and cut off.
void makeSeamlessLoop(Audio& audio, double loopSeconds, double fadeSeconds);

}  // namespace vantiro::content
