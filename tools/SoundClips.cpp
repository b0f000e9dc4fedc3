#include "tools/SoundClips.h"

#include <functional>
#include <map>

#include "tools/BackgroundMusic.h"
#include "tools/ClipBuffer.h"
#include "tools/SoundMath.h"

namespace Tools {

namespace {

constexpr int kRate = SoundClips::kSampleRate;

// A struck metal bar: the slightly stretched partials of a small bell, the upper ones dying first.
Tone Bell(double hz, double seconds, double amp, double ring) {
    Tone t;
    t.hz = hz;
    t.seconds = seconds;
    t.amp = amp;
    t.attack = 0.002;
    t.release = seconds * 0.3;
    t.partials = {{1, 1, ring}, {2.0, 0.3, ring * 0.5}, {2.76, 0.22, ring * 0.35}, {5.4, 0.08, ring * 0.2}};
    return t;
}

// A pop: a sine whose pitch jumps up quickly, like a bubble bursting.
Tone Pop(double hz, double glide, double seconds, std::vector<Partial> partials) {
    Tone t;
    t.hz = hz;
    t.glide = glide;
    t.glideTime = 0.025;
    t.seconds = seconds;
    t.attack = 0.002;
    t.release = seconds * 0.35;
    t.partials = std::move(partials);
    return t;
}

// The short tick of a pop or a click, high and soft.
NoiseHit Tick(double amp, uint32_t seed) {
    return {.seconds = 0.02, .amp = amp, .decay = 0.004, .lowPassHz = 9000, .highPassHz = 2500, .seed = seed};
}

// The rattle of coins in a till.
NoiseHit Rattle(double amp, uint32_t seed) {
    return {
        .seconds = 0.07, .amp = amp, .decay = 0.014, .lowPassHz = 10000, .highPassHz = 3200, .seed = seed};
}

double Note(double midi) {
    return SoundMath::NoteHz(midi);
}

// --- swallowing: two pops of the same family, so alternating ones do not sound like one sample ---

ClipBuffer CollectA() {
    ClipBuffer c(kRate, 0.13, false);
    c.Add(0, Pop(380, 2.6, 0.13, {{1, 1, 0.05}, {2, 0.35, 0.03}, {3, 0.12, 0.02}}));
    c.Add(0, Tick(0.25, 11));
    c.Normalize(0.8);
    return c;
}

ClipBuffer CollectB() {
    ClipBuffer c(kRate, 0.16, false);
    c.Add(0, Pop(620, 1.9, 0.1, {{1, 1, 0.04}, {2, 0.25, 0.025}, {4, 0.1, 0.015}}));
    Tone sparkle = Pop(1240, 1.25, 0.115, {{1, 0.5, 0.04}, {2, 0.12, 0.025}});
    c.Add(0.045, sparkle);
    c.Add(0, Tick(0.2, 12));
    c.Normalize(0.8);
    return c;
}

// --- money: coins landing, two rising tings ---

ClipBuffer Cash() {
    ClipBuffer c(kRate, 0.65, false);
    c.Add(0, Rattle(0.5, 5));
    c.Add(0, Bell(Note(83), 0.12, 0.6, 0.1));       // B5
    c.Add(0.075, Bell(Note(88), 0.55, 0.7, 0.22));  // E6
    c.Normalize(0.8);
    return c;
}

// --- UI ---

ClipBuffer Switch() {
    ClipBuffer c(kRate, 0.1, false);
    Tone first = Pop(1800, 0.6, 0.04, {{1, 1, 0.012}, {2, 0.2, 0.006}});
    first.glideTime = 0.01;
    Tone second = Pop(2400, 0.7, 0.05, {{1, 1, 0.015}});
    second.glideTime = 0.01;
    second.amp = 0.7;
    c.Add(0, first);
    c.Add(0.03, second);
    c.Normalize(0.55);
    return c;
}

ClipBuffer Click() {
    ClipBuffer c(kRate, 0.07, false);
    Tone tock = Pop(1000, 0.55, 0.06, {{1, 1, 0.018}, {2.7, 0.25, 0.008}});
    tock.glideTime = 0.012;
    tock.attack = 0.001;
    c.Add(0, tock);
    c.Add(0,
          NoiseHit{
              .seconds = 0.01, .amp = 0.2, .decay = 0.002, .lowPassHz = 8000, .highPassHz = 2000, .seed = 3});
    c.Normalize(0.6);
    return c;
}

// A bought upgrade: a coin and a rising fourth.
ClipBuffer Buy() {
    ClipBuffer c(kRate, 0.7, false);
    c.Add(0, Rattle(0.3, 7));
    c.Add(0, Bell(Note(79), 0.3, 0.55, 0.12));     // G5
    c.Add(0.08, Bell(Note(84), 0.55, 0.65, 0.2));  // C6
    c.Add(0.16, Bell(Note(88), 0.5, 0.3, 0.18));   // E6, a sparkle on top
    c.Normalize(0.8);
    return c;
}

// The hole grows: a quick major arpeggio over a soft rising sweep.
ClipBuffer Grow() {
    ClipBuffer c(kRate, 0.95, false);
    const double notes[] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
    for (int i = 0; i < 5; ++i) c.Add(0.06 * i, Bell(Note(notes[i]), 0.6, 0.5 + 0.05 * i, 0.18));
    Tone sweep;
    sweep.hz = 400;
    sweep.glide = 3;
    sweep.glideTime = 0.25;
    sweep.seconds = 0.7;
    sweep.amp = 0.18;
    sweep.attack = 0.08;
    sweep.release = 0.35;
    sweep.partials = {{1, 1, 1}, {2, 0.3, 0.5}};
    c.Add(0, sweep);
    c.Normalize(0.8);
    return c;
}

// Not enough gold: two soft falling notes, a shrug rather than a buzzer.
ClipBuffer NoGold() {
    ClipBuffer c(kRate, 0.42, false);
    Tone first = Pop(Note(64), 0.94, 0.16, {{1, 1, 0.09}, {2, 0.25, 0.05}, {3, 0.05, 0.03}});  // E4
    first.glideTime = 0.08;
    Tone second = Pop(Note(60), 0.92, 0.27, {{1, 1, 0.12}, {2, 0.25, 0.06}, {3, 0.05, 0.03}});  // C4
    second.glideTime = 0.1;
    c.Add(0, first);
    c.Add(0.13, second);
    c.Normalize(0.6);
    return c;
}

const std::map<std::string, std::function<ClipBuffer()>>& Recipes() {
    static const std::map<std::string, std::function<ClipBuffer()>> recipes = {
        {"CollectA", CollectA}, {"CollectB", CollectB}, {"Cash", Cash},
        {"Switch", Switch},     {"Click", Click},       {"Buy", Buy},
        {"Grow", Grow},         {"NoGold", NoGold},     {"Background", BackgroundMusic::Make},
    };
    return recipes;
}

}  // namespace

std::optional<std::vector<int16_t>> SoundClips::Make(const std::string& assetName) {
    auto it = Recipes().find(assetName);
    if (it == Recipes().end()) return std::nullopt;
    return it->second().Quantize();
}

std::vector<std::string> SoundClips::Names() {
    std::vector<std::string> out;
    for (auto& [name, make] : Recipes()) out.push_back(name);
    return out;
}

}  // namespace Tools
