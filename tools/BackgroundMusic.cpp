#include "tools/BackgroundMusic.h"

#include <array>
#include <vector>

#include "tools/SoundClips.h"
#include "tools/SoundMath.h"

namespace Tools {

namespace {

constexpr double kEighth = 60.0 / BackgroundMusic::kBeatsPerMinute / 2;  // seconds
constexpr double kBar = 8 * kEighth;

// A note on the eighth-note grid of one bar: start, length (both in eighths) and MIDI pitch.
struct Step {
    int at;
    int length;
    int note;
};

struct Bar {
    int root;                  // MIDI pitch of the bass root
    std::array<int, 3> chord;  // the chord in the middle register
    std::vector<Step> melody;
};

// C G Am F twice, then F G Am G, whose G leads back into the C at the top of the loop.
const std::vector<Bar>& Score() {
    static const int C[] = {60, 64, 67}, G[] = {59, 62, 67}, Am[] = {57, 60, 64}, F[] = {57, 60, 65};
    auto chord = [](const int* c) { return std::array<int, 3>{c[0], c[1], c[2]}; };
    static const std::vector<Bar> bars = {
        {48, chord(C), {{0, 2, 76}, {2, 2, 79}, {4, 3, 84}, {7, 1, 79}}},
        {43, chord(G), {{0, 2, 74}, {2, 2, 79}, {4, 2, 83}, {6, 2, 81}}},
        {45, chord(Am), {{0, 3, 84}, {3, 1, 83}, {4, 2, 81}, {6, 2, 76}}},
        {41, chord(F), {{0, 2, 77}, {2, 2, 81}, {4, 4, 79}}},
        {48, chord(C), {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 2, 86}, {6, 2, 84}}},
        {43, chord(G), {{0, 2, 83}, {2, 2, 79}, {4, 2, 74}, {6, 2, 79}}},
        {45, chord(Am), {{0, 2, 81}, {2, 2, 84}, {4, 3, 88}, {7, 1, 86}}},
        {41, chord(F), {{0, 2, 84}, {2, 2, 81}, {4, 2, 77}, {6, 2, 79}}},
        {41, chord(F), {{0, 3, 81}, {3, 1, 79}, {4, 2, 77}, {6, 2, 81}}},
        {43, chord(G), {{0, 3, 83}, {3, 1, 81}, {4, 2, 79}, {6, 2, 83}}},
        {45, chord(Am), {{0, 2, 84}, {2, 2, 88}, {4, 2, 86}, {6, 2, 84}}},
        {43, chord(G), {{0, 3, 86}, {3, 1, 83}, {4, 4, 79}}},
    };
    return bars;
}

double Hz(int midi) {
    return SoundMath::NoteHz(midi);
}

// --- the instruments ---

// A soft mallet with a glassy overtone: the tune.
Tone Mallet(int midi, double seconds) {
    Tone t;
    t.hz = Hz(midi);
    t.seconds = seconds + 0.35;  // rings on a little past its step
    t.amp = 0.32;
    t.attack = 0.004;
    t.release = 0.2;
    t.partials = {{1, 1, 0.45}, {2, 0.3, 0.2}, {3, 0.08, 0.1}, {4, 0.05, 0.05}};
    return t;
}

// A short marimba-like stab of one chord note on the offbeat.
Tone Stab(int midi) {
    Tone t;
    t.hz = Hz(midi);
    t.seconds = 0.22;
    t.amp = 0.09;
    t.attack = 0.003;
    t.release = 0.08;
    t.partials = {{1, 1, 0.15}, {4, 0.12, 0.03}};
    return t;
}

// A warm sustained chord note under everything, rising and falling slowly.
Tone Pad(int midi) {
    Tone t;
    t.hz = Hz(midi);
    t.seconds = kBar + 0.15;  // overlaps the next bar's pad a little: no gap between chords
    t.amp = 0.035;
    t.attack = 0.25;
    t.release = 0.35;
    t.partials = {{1, 1, 8}, {2, 0.25, 4}, {3, 0.06, 2}};
    return t;
}

// A round plucked bass.
Tone Bass(int midi, double seconds) {
    Tone t;
    t.hz = Hz(midi);
    t.seconds = seconds;
    t.amp = 0.42;
    t.attack = 0.005;
    t.release = 0.06;
    t.partials = {{1, 1, 0.4}, {2, 0.4, 0.2}, {3, 0.12, 0.1}};
    return t;
}

Tone Kick() {
    Tone t;
    t.hz = 140;
    t.glide = 0.33;
    t.glideTime = 0.03;
    t.seconds = 0.18;
    t.amp = 0.55;
    t.attack = 0.001;
    t.release = 0.06;
    t.partials = {{1, 1, 0.1}};
    return t;
}

NoiseHit Clap(uint32_t seed) {
    return {.seconds = 0.14, .amp = 0.7, .decay = 0.04, .lowPassHz = 5000, .highPassHz = 900, .seed = seed};
}

NoiseHit Hat(double amp, uint32_t seed) {
    return {.seconds = 0.05, .amp = amp, .decay = 0.012, .lowPassHz = 0, .highPassHz = 5000, .seed = seed};
}

// --- the parts ---

void AddBar(ClipBuffer& tune, ClipBuffer& band, const Bar& bar, int index) {
    const double start = index * kBar;
    for (const Step& s : bar.melody) tune.Add(start + s.at * kEighth, Mallet(s.note, s.length * kEighth));
    for (int off : {1, 3, 5, 7})
        for (int note : bar.chord) band.Add(start + off * kEighth, Stab(note));
    for (int note : bar.chord) band.Add(start, Pad(note));
    const Step bass[] = {{0, 2, bar.root}, {3, 1, bar.root}, {4, 1, bar.root + 12}, {6, 2, bar.root + 7}};
    for (const Step& s : bass) band.Add(start + s.at * kEighth, Bass(s.note, s.length * kEighth));
    for (int beat : {0, 4}) band.Add(start + beat * kEighth, Kick());
    for (int beat : {2, 6})
        band.Add(start + beat * kEighth, Clap(static_cast<uint32_t>(100 + 8 * index + beat)));
    for (int e = 0; e < 8; ++e)
        band.Add(start + e * kEighth, Hat(e % 2 ? 0.5 : 0.25, static_cast<uint32_t>(1000 + 8 * index + e)));
}

}  // namespace

ClipBuffer BackgroundMusic::Make() {
    const double seconds = kBars * kBar;
    ClipBuffer tune(SoundClips::kSampleRate, seconds, true);
    ClipBuffer band(SoundClips::kSampleRate, seconds, true);
    const auto& bars = Score();
    for (int i = 0; i < static_cast<int>(bars.size()); ++i) AddBar(tune, band, bars[i], i);
    // A dotted-quarter echo on the tune, wrapped like everything else.
    ClipBuffer mix(SoundClips::kSampleRate, seconds, true);
    mix.Mix(band, 1);
    mix.Mix(tune, 1);
    mix.Mix(tune, 0.3, 3 * kEighth);
    mix.Mix(tune, 0.1, 6 * kEighth);
    mix.Normalize(0.9);
    return mix;
}

}  // namespace Tools
