// Sounds on an audio device through SDL2_mixer (SDL's dummy driver here, so nothing is heard): the
// sound service's plays, stops, group volumes and mutes, priorities in a full group, and silence when
// no device opens.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/MixerSoundBackend.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/NullSoundBackend.h"
#include "platform/framework/SoundClipLibrary.h"

using Audio::MixerSoundBackend;
using Framework::GameEntry;

namespace {

constexpr const char* kTone = "Assets/Tests/Sounds/tone.wav";
constexpr const char* kStereo = "Assets/Tests/Sounds/stereo.wav";

// Two seconds of a quiet tone, long enough to still play while a test looks.
const bool kClips = [] {
    Framework::SoundClipLibrary::Register(kTone, [] {
        Framework::SoundClip c;
        c.sampleRate = 22050;
        for (int i = 0; i < 2 * c.sampleRate; ++i) c.samples.push_back(0.2f * std::sin(i * 0.1f));
        return c;
    });
    Framework::SoundClipLibrary::Register(kStereo, [] {
        Framework::SoundClip c;
        c.channels = 2;
        c.samples.assign(2 * 2 * c.sampleRate, 0.1f);
        return c;
    });
    return true;
}();

class MixerSound : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        auto owned = MixerSoundBackend::Open(error);
        ASSERT_TRUE(owned) << error;
        backend = owned.get();
        GameEntry::Sound().SetBackend(std::move(owned));
    }
    int Play(const char* asset, const char* group, int priority = 0, float volume = 1, bool loop = false) {
        Framework::PlaySoundParams p;
        p.volumeInSoundGroup = volume;
        p.loop = loop;
        return GameEntry::Sound().PlaySound(asset, group, priority, p);
    }

    Engine::World world;
    MixerSoundBackend* backend = nullptr;
};

TEST_F(MixerSound, PlaysAndStopsGeneratedClipsOnTheirGroupsChannels) {
    const int effect = Play(kTone, "Sound");
    const int ui = Play(kStereo, "UISound");
    ASSERT_GT(effect, 0);
    ASSERT_GT(ui, 0);
    EXPECT_TRUE(backend->IsPlaying(effect));
    EXPECT_TRUE(backend->IsPlaying(ui));
    EXPECT_NE(backend->ChannelOf(effect) / MixerSoundBackend::kChannelsPerGroup,
              backend->ChannelOf(ui) / MixerSoundBackend::kChannelsPerGroup)
        << "each group on channels of its own";
    GameEntry::Sound().StopSound(effect);
    EXPECT_FALSE(backend->IsPlaying(effect));
    EXPECT_TRUE(backend->IsPlaying(ui));
}

TEST_F(MixerSound, GroupVolumeAndMuteActOnTheGroupsPlayingSounds) {
    const int music = Play(kTone, "Music", 0, 0.5f, true);
    const int effect = Play(kTone, "Sound");
    EXPECT_EQ(backend->ChannelVolume(music), 64) << "half of the mixer's 128";
    GameEntry::Sound().SetVolume("Music", 0.5f);
    EXPECT_EQ(backend->ChannelVolume(music), 32);
    GameEntry::Sound().Mute("Music", true);
    EXPECT_EQ(backend->ChannelVolume(music), 0);
    EXPECT_TRUE(backend->IsPlaying(music)) << "muted sounds go on silently";
    EXPECT_EQ(backend->ChannelVolume(effect), 128) << "other groups keep their volume";
    const int later = Play(kTone, "Music", 0, 1.f);
    EXPECT_EQ(backend->ChannelVolume(later), 0) << "a sound started in a muted group is silent";
    GameEntry::Sound().Mute("Music", false);
    EXPECT_EQ(backend->ChannelVolume(music), 32);
    EXPECT_EQ(backend->ChannelVolume(later), 64);
}

TEST_F(MixerSound, AFullGroupGivesAChannelOnlyToAHigherPriority) {
    std::vector<int> playing;
    for (int i = 0; i < MixerSoundBackend::kChannelsPerGroup; ++i)
        playing.push_back(Play(kTone, "Sound", 5, 1, true));
    for (int id : playing) ASSERT_TRUE(backend->IsPlaying(id));
    Engine::LogCapture log;
    EXPECT_EQ(Play(kTone, "Sound", 5), 0) << "an equal priority waits";
    EXPECT_TRUE(log.Contains("Play sound failure"));
    const int urgent = Play(kTone, "Sound", 9);
    ASSERT_GT(urgent, 0);
    EXPECT_TRUE(backend->IsPlaying(urgent));
    const auto stillPlaying =
        std::count_if(playing.begin(), playing.end(), [&](int id) { return backend->IsPlaying(id); });
    EXPECT_EQ(stillPlaying, MixerSoundBackend::kChannelsPerGroup - 1) << "one gave way";
}

TEST_F(MixerSound, AClipThatNoCodeMakesIsReportedAndNotPlayed) {
    Engine::LogCapture log;
    EXPECT_EQ(Play("Assets/Tests/Sounds/missing.wav", "Sound"), 0);
    EXPECT_TRUE(log.Contains("missing.wav"));
}

TEST(MixerSoundFallback, NoDeviceMeansSilenceAndOneLineSayingSo) {
    Engine::World world;
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine::LogCapture log;
    auto backend = MixerSoundBackend::OpenOrSilence();
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(dynamic_cast<Framework::NullSoundBackend*>(backend.get()), nullptr);
    EXPECT_EQ(log.Count("the game plays silently"), 1);
}

}  // namespace
