// The three songs of the music player: a small arranger that plays a chord
// progression through sections (drums, bass, pad, arpeggio, lead) at a
// tempo, with a lead melody generated once per section kind from a seed, so
// choruses repeat their tune. Stereo, about three minutes each.
// Map: song description; melody; arranger; the three songs; the table.
#include <cmath>

#include "SoundCatalogue.h"

namespace vantiro::content {

namespace {

struct Section {
    int bars;
    bool kick, snare, hats, bass, pad, arp, lead;
    int melody;  // which melody (sections sharing a number share the tune)
};

struct Song {
    double bpm;
    int root;                                // MIDI note of the key's tonic
    std::vector<int> scale;                  // semitones of the scale
    std::vector<std::vector<int>> chords;    // per bar, semitones above the root
    std::vector<Section> sections;
    bool fourOnTheFloor;
    bool octaveBass;
    double padCutoff;
    std::uint64_t seed;
};

struct Note {
    double beat;    // start within the phrase, in beats
    double length;  // in beats
    int pitch;      // MIDI
};

// A two-bar phrase per chord pair: chord tones on strong beats, scale steps
// between, with rests; built once and repeated.
std::vector<Note> melodyFor(const Song& song, int melody) {
    Rng rng(song.seed * 31 + static_cast<std::uint64_t>(melody));
    std::vector<Note> notes;
    const int bars = static_cast<int>(song.chords.size());
    int degree = 7;  // index into an extended scale, mid register
    for (int bar = 0; bar < bars; ++bar) {
        for (int step = 0; step < 8; ++step) {
            const bool strong = step % 2 == 0;
            if (!strong && rng.unit() < 0.45) continue;
            if (strong && step != 0 && rng.unit() < 0.15) continue;
            const std::vector<int>& chord = song.chords[static_cast<std::size_t>(bar)];
            int pitch;
            if (strong) {
                const int tone = chord[static_cast<std::size_t>(rng.below(static_cast<int>(chord.size())))];
                pitch = song.root + 12 + tone;
                if (pitch > song.root + 24) pitch -= 12;
            } else {
                degree = std::clamp(degree + (rng.below(3) - 1), 3, 12);
                const int octave = degree / static_cast<int>(song.scale.size());
                pitch = song.root + 12 * octave + song.scale[static_cast<std::size_t>(degree) % song.scale.size()];
            }
            const double length = strong && rng.unit() < 0.4 ? 1.0 : 0.5;
            notes.push_back({bar * 4.0 + step * 0.5, length, pitch});
        }
    }
    return notes;
}

Audio arrange(const Song& song) {
    const double beat = 60.0 / song.bpm;
    int totalBars = 0;
    for (const Section& s : song.sections) totalBars += s.bars;
    Audio a(2, totalBars * 4 * beat + 3.0);
    Rng rng(song.seed);
    const std::vector<float> kickVoice = kick();
    std::vector<std::vector<Note>> melodies(8);
    int bar = 0;
    for (const Section& section : song.sections) {
        if (section.lead && melodies[static_cast<std::size_t>(section.melody)].empty()) {
            melodies[static_cast<std::size_t>(section.melody)] = melodyFor(song, section.melody);
        }
        for (int b = 0; b < section.bars; ++b, ++bar) {
            const double barStart = bar * 4.0 * beat;
            const std::vector<int>& chord = song.chords[static_cast<std::size_t>(bar) % song.chords.size()];
            for (int q = 0; q < 4; ++q) {
                const double t = barStart + q * beat;
                if (section.kick && (song.fourOnTheFloor || q % 2 == 0)) a.mix(kickVoice, t, 0.9f);
                if (section.kick && !song.fourOnTheFloor && q == 2 && bar % 2 == 1) a.mix(kickVoice, t + 0.5 * beat, 0.6f);
                if (section.snare && q % 2 == 1) a.mix(snare(rng), t, 0.45f, 0.1f);
                if (section.hats) {
                    a.mix(hat(rng, false), t, 0.16f, 0.35f);
                    a.mix(hat(rng, song.fourOnTheFloor), t + 0.5 * beat, song.fourOnTheFloor ? 0.18f : 0.12f, 0.35f);
                }
            }
            if (section.bass) {
                for (int e = 0; e < 8; ++e) {
                    const int up = song.octaveBass && e % 2 == 1 ? 12 : 0;
                    if (!song.octaveBass && e % 4 == 3) continue;
                    a.mix(bass(midiToHz(song.root - 24 + chord[0] + up), beat * 0.45), barStart + e * 0.5 * beat, 0.5f);
                }
            }
            if (section.pad) {
                std::vector<double> hz;
                for (int tone : chord) hz.push_back(midiToHz(song.root + tone));
                a.mix(pad(hz, 4.0 * beat + 0.3, song.padCutoff), barStart, 0.35f, -0.2f);
            }
            if (section.arp) {
                for (int s = 0; s < 16; ++s) {
                    const int tone = chord[static_cast<std::size_t>(s) % chord.size()] + (s / static_cast<int>(chord.size()) % 2) * 12;
                    a.mix(pluck(midiToHz(song.root + 12 + tone), beat * 0.5, 0.5f), barStart + s * 0.25 * beat, 0.13f, (s % 2 == 0) ? -0.45f : 0.45f);
                }
            }
        }
        if (section.lead) {
            // Lay the phrase over the section, with a soft echo on the other side.
            const std::vector<Note>& phrase = melodies[static_cast<std::size_t>(section.melody)];
            const double sectionStart = (bar - section.bars) * 4.0 * beat;
            const double phraseBeats = 4.0 * static_cast<double>(song.chords.size());
            for (double offset = 0.0; offset < section.bars * 4.0; offset += phraseBeats) {
                for (const Note& n : phrase) {
                    if (offset + n.beat >= section.bars * 4.0) continue;
                    const std::vector<float> voice = lead(midiToHz(n.pitch), n.length * beat * 0.9, 1.0f);
                    const double t = sectionStart + (offset + n.beat) * beat;
                    a.mix(voice, t, 0.28f, 0.15f);
                    a.mix(voice, t + 0.75 * beat, 0.09f, -0.6f);
                }
            }
        }
    }
    // Gentle saturation glues the mix, then a fade at the very end.
    for (float& s : a.samples) s = std::tanh(s * 0.9f);
    const std::size_t fade = static_cast<std::size_t>(2.5 * kSampleRate) * 2;
    for (std::size_t i = 0; i < fade && i < a.samples.size(); ++i) a.samples[a.samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    a.normalise(0.89f);
    return a;
}

const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};

Audio spaceBrothers() {
    // A driving synth tune in A minor: Am F C G.
    Song song{118.0, 57, kMinor, {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}}, {}, false, false, 1400.0, 1001};
    song.sections = {
        {8, false, false, true, false, true, true, false, 0},
        {16, true, true, true, true, true, false, true, 1},
        {16, true, true, true, true, true, true, true, 2},
        {8, false, false, true, true, true, true, false, 0},
        {16, true, true, true, true, true, false, true, 1},
        {16, true, true, true, true, true, true, true, 2},
        {8, true, false, true, false, true, true, false, 0},
    };
    return arrange(song);
}

Audio neonSlippers() {
    // A disco groove in E dorian: Em7 A7 Dmaj7 Bm7, octave bass, open hats.
    Song song{124.0, 52, kDorian, {{0, 3, 7, 10}, {5, 9, 12, 15}, {-2, 2, 5, 9}, {7, 10, 14, 17}}, {}, true, true, 2200.0, 2002};
    song.sections = {
        {8, true, false, true, true, false, false, false, 0},
        {16, true, true, true, true, true, false, true, 1},
        {16, true, true, true, true, true, true, true, 2},
        {8, false, false, true, true, true, false, false, 0},
        {16, true, true, true, true, true, true, true, 1},
        {16, true, true, true, true, true, true, true, 2},
        {8, true, true, true, true, true, false, false, 0},
    };
    return arrange(song);
}

Audio planetVenus() {
    // A slow dream in D major: Dmaj7 Bm7 Gmaj7 A, bells and pads.
    Song song{88.0, 50, kMajor, {{0, 4, 7, 11}, {-3, 0, 4, 7}, {-7, -3, 0, 4}, {-5, -1, 2, 7}}, {}, false, false, 900.0, 3003};
    song.sections = {
        {8, false, false, false, false, true, true, false, 0},
        {16, true, false, true, true, true, true, true, 1},
        {8, false, false, true, true, true, true, false, 0},
        {16, true, true, true, true, true, true, true, 2},
        {8, false, false, false, false, true, true, true, 1},
    };
    return arrange(song);
}

SoundEntry song(const std::string& file, std::function<Audio()> render) {
    return {"art.scnassets/#Music/" + file, std::move(render), 128};
}
}  // namespace

std::vector<SoundEntry> songs() {
    return {
        song("Space Brothers.mp3", spaceBrothers),
        song("Neon Slippers.mp3", neonSlippers),
        song("The Planet Venus.mp3", planetVenus),
    };
}

}  // namespace vantiro::content
