/*
 * Builds sounds as plain arrays of float samples, computed frame by frame at kSampleRate. A voice
 * advances a phase counted in cycles, turns it or random noise into a wave, filters and shapes it,
 * and returns a mono vector. The caller adds such vectors into an Audio with mix, where
 * overlapping sounds sum and may pass 1.0, so normalise belongs after the last mix.
 * makeSeamlessLoop works on a finished buffer that is longer than the loop. Randomness comes from
 * the caller's Rng, so its state decides the noise.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantiro::content {

namespace {
constexpr double kTau = 2.0 * std::numbers::pi;

// Negative times become frame 0 and fractions of a frame are dropped: 0.25 s gives 11025 frames.
std::size_t toFrames(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate); }
}  // namespace

Audio::Audio(int channelCount, double seconds) : channels(channelCount), samples(toFrames(seconds) * static_cast<std::size_t>(channelCount), 0.0f) {}

// Adds to what is already there and never grows the buffer: a source running past the end is cut
// off, and a negative start time begins at frame 0. Expects one or two channels and a pan within
// -1 to 1, since the square roots below need non-negative input.
void Audio::mix(const std::vector<float>& mono, double atSeconds, float gain, float pan) {
    const std::size_t start = toFrames(atSeconds);
    // Equal-power panning: the squares of both gains sum to 1, so loudness holds as a sound moves.
    // Centre gives about 0.707 per side. Mono ignores pan.
    const float left = channels == 1 ? 1.0f : std::sqrt(0.5f * (1.0f - pan));
    const float right = channels == 1 ? 1.0f : std::sqrt(0.5f * (1.0f + pan));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        const std::size_t frame = start + i;
        if (frame >= frames()) break;
        if (channels == 1) {
            samples[frame] += mono[i] * gain;
        } else {
            samples[frame * 2] += mono[i] * gain * left;
            samples[frame * 2 + 1] += mono[i] * gain * right;
        }
    }
}

void Audio::normalise(float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // A silent buffer stays as it is; dividing by its peak would blow up. Otherwise quiet sounds
    // are raised as well as loud ones lowered: a peak of 0.5 with a target of 0.9 scales by 1.8.
    if (loudest <= 1e-9f) return;
    const float factor = peak / loudest;
    for (float& s : samples) s *= factor;
}

// Note 69 is 440 Hz and 12 notes double the frequency, so 81 gives 880 Hz.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

float sine(double phase) { return static_cast<float>(std::sin(kTau * phase)); }
// Subtracting the floor wraps the phase into 0 to 1, so callers may let it grow without limit. A
// duty of 0.3 is high for the first 30% of a cycle.
float square(double phase, double duty) { return (phase - std::floor(phase)) < duty ? 1.0f : -1.0f; }
float saw(double phase) { return static_cast<float>(2.0 * (phase - std::floor(phase)) - 1.0); }
float triangle(double phase) {
    const double p = phase - std::floor(phase);
    // Starts at -1, crosses 0 at a quarter cycle, peaks at 1 halfway and falls back.
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

float adsr(double t, double length, double attack, double decay, float sustain, double release) {
    if (t < 0.0) return 0.0f;
    float level;
    if (t < attack) {
        level = static_cast<float>(t / attack);
    } else if (t < attack + decay) {
        level = 1.0f - (1.0f - sustain) * static_cast<float>((t - attack) / decay);
    } else {
        level = sustain;
    }
    // Release scales whatever level the stages above give, so a note that ends during its attack
    // or decay fades without a jump. With length 1, sustain 0.6 and release 0.15, t = 1.075 is
    // halfway through the release and gives 0.3.
    if (t > length) {
        const double r = (t - length) / release;
        level *= static_cast<float>(std::max(0.0, 1.0 - r));
    }
    return level;
}

float expDecay(double t, double timeConstant) { return static_cast<float>(std::exp(-t / timeConstant)); }

// Changes the coefficient but keeps the filter's memory y_, which lets pluck and bass move the
// cutoff on every sample without a click.
void OnePole::setLowpass(double cutoffHz) { a_ = static_cast<float>(1.0 - std::exp(-kTau * cutoffHz / kSampleRate)); }
float OnePole::lowpass(float x) {
    y_ += a_ * (x - y_);
    return y_;
}

void StateVariable::set(double cutoffHz, double q) {
    // The cap at a sixth of the sample rate, 7350 Hz, keeps f_ at or below 1, because 2 sin(pi/6)
    // is 1.
    f_ = static_cast<float>(2.0 * std::sin(std::numbers::pi * std::min(cutoffHz, kSampleRate / 6.0) / kSampleRate));
    damp_ = static_cast<float>(1.0 / std::max(q, 0.5));
}

void StateVariable::process(float x) {
    // Order matters: low uses the previous band, high uses the new low, and band then uses the new
    // high.
    low += f_ * band;
    high = x - low - damp_ * band;
    band += f_ * high;
}

std::vector<float> chirp(double seconds, double fromHz, double toHz, double decay, int waveform) {
    std::vector<float> out(toFrames(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch glides by equal ratios, so both frequencies must be above zero: 1200 to 180 Hz
        // passes about 465 Hz halfway.
        const double hz = fromHz * std::pow(toHz / fromHz, t / seconds);
        // Summing small phase steps keeps the wave continuous while the frequency changes.
        phase += hz / kSampleRate;
        const float wave = waveform == 1 ? square(phase) * 0.5f : (waveform == 2 ? triangle(phase) : sine(phase));
        // A 3 ms ramp from zero avoids a click at the start.
        const float attack = static_cast<float>(std::min(1.0, t / 0.003));
        out[i] = wave * expDecay(t, decay) * attack;
    }
    return out;
}

std::vector<float> noiseBurst(double seconds, double decay, double lowpassHz, double highpassHz, Rng& rng) {
    std::vector<float> out(toFrames(seconds));
    OnePole lp, hp;
    lp.setLowpass(lowpassHz);
    hp.setLowpass(highpassHz);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const float n = rng.rangef(-1.0f, 1.0f);
        // Two separate filters are needed because highpass also advances its own low-pass state.
        // Together they leave a band between highpassHz and lowpassHz.
        out[i] = hp.highpass(lp.lowpass(n)) * expDecay(t, decay);
    }
    return out;
}

std::vector<float> kick(double seconds) {
    std::vector<float> out(toFrames(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch drops from 155 Hz towards 45 Hz with a 40 ms time constant.
        phase += (45.0 + 110.0 * std::exp(-t / 0.04)) / kSampleRate;
        out[i] = sine(phase) * expDecay(t, 0.12) * static_cast<float>(std::min(1.0, t / 0.002));
    }
    return out;
}

std::vector<float> snare(Rng& rng) {
    std::vector<float> out = noiseBurst(0.25, 0.07, 9000.0, 900.0, rng);
    const std::vector<float> body = chirp(0.15, 240.0, 180.0, 0.05);
    // Indexing by the body is in range because the noise, at 0.25 s, outlasts its 0.15 s.
    for (std::size_t i = 0; i < body.size(); ++i) out[i] = out[i] * 1.2f + body[i] * 0.6f;
    return out;
}

std::vector<float> hat(Rng& rng, bool open) { return noiseBurst(open ? 0.3 : 0.07, open ? 0.09 : 0.018, 16000.0, 7000.0, rng); }

std::vector<float> pluck(double hz, double seconds, float brightness) {
    std::vector<float> out(toFrames(seconds));
    double phase = 0.0;
    OnePole lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        phase += hz / kSampleRate;
        // The cutoff falls towards 1.5 times the pitch, so the note starts bright and dulls.
        // Brightness 0.6 starts it at 7.5 times.
        lp.setLowpass(hz * (1.5 + 10.0 * brightness * std::exp(-t / 0.15)));
        const float raw = 0.6f * saw(phase) + 0.4f * sine(phase * 2.0);
        out[i] = lp.lowpass(raw) * expDecay(t, seconds * 0.35) * static_cast<float>(std::min(1.0, t / 0.002));
    }
    return out;
}

std::vector<float> pad(const std::vector<double>& notesHz, double seconds, double cutoffHz) {
    std::vector<float> out(toFrames(seconds));
    std::vector<double> phases(notesHz.size() * 2, 0.0);
    OnePole lp;
    lp.setLowpass(cutoffHz);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        float sum = 0.0f;
        for (std::size_t n = 0; n < notesHz.size(); ++n) {
            // Each note is two saws 0.3% sharp and flat; at 440 Hz they beat about 2.6 times a
            // second.
            phases[2 * n] += notesHz[n] * 1.003 / kSampleRate;
            phases[2 * n + 1] += notesHz[n] * 0.997 / kSampleRate;
            sum += saw(phases[2 * n]) + saw(phases[2 * n + 1]);
        }
        // Dividing by the number of saws keeps big chords from getting louder, and the minimum of
        // 1 makes an empty chord silent. The 0.4 s release ends with the buffer.
        out[i] = lp.lowpass(sum / static_cast<float>(std::max<std::size_t>(1, notesHz.size() * 2))) *
                 adsr(t, seconds - 0.4, 0.35, 0.3, 0.8f, 0.4);
    }
    return out;
}

std::vector<float> lead(double hz, double seconds, float vibrato) {
    // The extra 0.2 s leaves room for the 0.15 s release after the note's length.
    std::vector<float> out(toFrames(seconds + 0.2));
    double phase = 0.0;
    OnePole lp;
    lp.setLowpass(hz * 6.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Vibrato fades in over 0.3 s; at strength 1 it bends the pitch by 0.6% either way.
        const double v = 1.0 + vibrato * 0.006 * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.3);
        phase += hz * v / kSampleRate;
        const float raw = 0.55f * square(phase, 0.3) + 0.45f * triangle(phase);
        out[i] = lp.lowpass(raw) * adsr(t, seconds, 0.01, 0.12, 0.6f, 0.15);
    }
    return out;
}

std::vector<float> bass(double hz, double seconds) {
    std::vector<float> out(toFrames(seconds + 0.05));
    double phase = 0.0;
    OnePole lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        phase += hz / kSampleRate;
        lp.setLowpass(hz * (2.0 + 6.0 * std::exp(-t / 0.08)));
        out[i] = lp.lowpass(0.7f * saw(phase) + 0.5f * sine(phase)) * adsr(t, seconds, 0.005, 0.1, 0.7f, 0.05);
    }
    return out;
}

void makeSeamlessLoop(Audio& audio, double loopSeconds, double fadeSeconds) {
    const std::size_t loopFrames = toFrames(loopSeconds);
    const std::size_t fadeFrames = std::min(toFrames(fadeSeconds), loopFrames);
    // A buffer too short for loop plus fade is left untouched, neither faded nor trimmed.
    if (audio.frames() < loopFrames + fadeFrames) return;
    const std::size_t ch = static_cast<std::size_t>(audio.channels);
    for (std::size_t i = 0; i < fadeFrames; ++i) {
        // Equal-power cross-fade: the head fades in while the tail that
        // follows the loop point fades out, so the end runs into the start.
        const double x = static_cast<double>(i) / static_cast<double>(fadeFrames);
        const float fadeIn = static_cast<float>(std::sin(x * std::numbers::pi / 2.0));
        const float fadeOut = static_cast<float>(std::cos(x * std::numbers::pi / 2.0));
        for (std::size_t c = 0; c < ch; ++c) {
            float& head = audio.samples[i * ch + c];
            // At i = 0 the head becomes exactly the frame at loopFrames, which originally followed
            // the last frame kept, so the wrap is continuous.
            head = head * fadeIn + audio.samples[(loopFrames + i) * ch + c] * fadeOut;
        }
    }
    // The trim comes last because the fade reads the tail.
    audio.samples.resize(loopFrames * ch);
}

}  // namespace vantiro::content
