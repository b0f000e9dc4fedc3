// The synthesised sounds: the deterministic maths they are made with, the clip buffer's loop wrap, and
// what the shipped clips must be to sound right in the game: the format the game reads, levels with
// headroom and no square-wave harshness, one-shots that start and end in silence, two different pops,
// a seamless music loop, and a small set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/ClipBuffer.h"
#include "tools/SoundAuthor.h"
#include "tools/SoundClips.h"
#include "tools/SoundMath.h"
#include "tools/WaveFile.h"

namespace {

namespace fs = std::filesystem;
using namespace Tools;

const fs::path kRepo = fs::path(HOLE_SOURCE_ASSETS).parent_path();

TEST(SoundMath, MatchesTheLibraryFunctionsItStandsInFor) {
    for (double c : {0.0, 0.1, 0.25, 0.37, 0.5, 0.75, 0.999, -0.3, 12.6, -7.05})
        EXPECT_NEAR(SoundMath::Sin(c), std::sin(2 * SoundMath::kPi * c), 1e-7) << c;
    for (double x : {-30.0, -5.0, -1.0, -0.001, 0.0, 0.5, 3.0})
        EXPECT_NEAR(SoundMath::Exp(x) / std::exp(x), 1.0, 1e-9) << x;
    EXPECT_NEAR(SoundMath::NoteHz(69), 440, 1e-9);
    EXPECT_NEAR(SoundMath::NoteHz(81), 880, 1e-9);
    EXPECT_NEAR(SoundMath::NoteHz(60), 261.6255653, 1e-6);
}

TEST(ClipBuffer, ALoopedClipWrapsWhatRingsPastItsEndAndAOneShotCutsIt) {
    Tone t;
    t.partials = {{1, 1, 1}};
    t.seconds = 0.3;
    auto startOfClip = [](const ClipBuffer& c) {
        double loudest = 0;
        for (size_t i = 0; i < 1000; ++i) loudest = std::max(loudest, std::fabs(c.Samples()[i]));
        return loudest;
    };
    ClipBuffer looped(8000, 1, true), once(8000, 1, false);
    looped.Add(0.9, t);
    once.Add(0.9, t);
    EXPECT_GT(startOfClip(looped), 0.5) << "the last 0.2 s of the tone is heard at the top of the loop";
    EXPECT_EQ(startOfClip(once), 0);
    EXPECT_EQ(once.Samples().size(), 8000u);
}

struct Decoded {
    std::vector<double> samples;  // -1..1
    int rate = 0;
    size_t bytes = 0;
};

Decoded Load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    std::vector<int16_t> pcm;
    Decoded d;
    std::string error;
    EXPECT_TRUE(WaveFile::Decode(bytes, pcm, d.rate, error)) << file << ": " << error;
    for (int16_t s : pcm) d.samples.push_back(s / 32768.0);
    d.bytes = bytes.size();
    return d;
}

double Peak(const std::vector<double>& s) {
    double p = 0;
    for (double v : s) p = std::max(p, std::fabs(v));
    return p;
}

double Rms(const std::vector<double>& s) {
    double sum = 0;
    for (double v : s) sum += v * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(ShippedSounds, AreMonoAtTheToolsRateWithHeadroomAndNoHarshness) {
    std::vector<std::string> problems;
    const auto clips = SoundAuthor::Clips(kRepo, problems);
    ASSERT_EQ(problems, std::vector<std::string>{});
    ASSERT_GE(clips.size(), 9u);
    size_t total = 0;
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip.file.string());
        const Decoded d = Load(clip.file);
        ASSERT_FALSE(d.samples.empty());
        total += d.bytes;
        EXPECT_EQ(d.rate, SoundClips::kSampleRate);
        const double peak = Peak(d.samples);
        EXPECT_GE(peak, 0.3) << "audible next to the other clips";
        EXPECT_LE(peak, 0.9) << "headroom: two sounds at once must not clip";
        // A square wave at full level has peak = RMS; struck and plucked sounds sit well above.
        EXPECT_GE(peak / Rms(d.samples), 2.5);
        if (clip.table == "Music") continue;
        EXPECT_LT(std::fabs(d.samples.front()), 0.01) << "starts without a click";
        EXPECT_LT(std::fabs(d.samples.back()), 0.01) << "ends without a click";
        EXPECT_LE(d.samples.size(), 1.5 * d.rate) << "a one-shot is short";
    }
    EXPECT_LT(total, 3u << 20) << "bytes of all the clips";
}

TEST(ShippedSounds, TheTwoSwallowPopsAreDifferentSounds) {
    const Decoded a = Load(kRepo / "assets/GameMain/Sounds/CollectA.wav");
    const Decoded b = Load(kRepo / "assets/GameMain/Sounds/CollectB.wav");
    const size_t n = std::min(a.samples.size(), b.samples.size());
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += a.samples[i] * b.samples[i];
        aa += a.samples[i] * a.samples[i];
        bb += b.samples[i] * b.samples[i];
    }
    EXPECT_LT(std::fabs(ab) / std::sqrt(aa * bb), 0.5) << "correlation of the two pops";
}

TEST(ShippedSounds, TheMusicLoopsWithoutASeam) {
    const Decoded m = Load(kRepo / "assets/GameMain/Music/Background.wav");
    const double seconds = static_cast<double>(m.samples.size()) / m.rate;
    EXPECT_GE(seconds, 15);
    EXPECT_LE(seconds, 30);
    // The step from the last sample back to the first is one the music makes all the time anyway.
    std::vector<double> steps;
    for (size_t i = 1; i < m.samples.size(); ++i) steps.push_back(std::fabs(m.samples[i] - m.samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    const double usual = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(m.samples.front() - m.samples.back()), usual);
}

}  // namespace
