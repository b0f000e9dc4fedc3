// Sounds on an audio device through SDL2_mixer (SDL's dummy driver here, so nothing is heard): every
// clip the tables name loads and plays, group volumes and mutes act on the playing sounds, a full group
// gives way only to a higher priority, missing or broken files are warnings, not crashes, and no device
// means silence. One test plays through SDL's disk driver and reads what reached the "device".
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "platform/audio/MixerSoundBackend.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/DRMusic.h"
#include "platform/framework/DRSound.h"
#include "platform/framework/DRUISound.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/NullSoundBackend.h"

using Audio::MixerSoundBackend;
using Framework::AssetUtility;
using Framework::GameEntry;

namespace {

namespace fs = std::filesystem;

// The fixture tests open a backend on SDL's dummy driver, hand it to the game's sound component
// and keep a raw pointer to it. They start sounds through the game's own calls and then question
// the backend about the serial they got back. The tests outside the fixture build their own world
// because they need another asset root, another driver or a device that fails to open. The driver
// is picked by environment variable, which has to be set before the backend opens. PlayToDisk goes
// through a whole world per call and returns raw samples, so two runs can be compared by their
// peaks.
constexpr const char* kLong =
    "Assets/GameMain/Music/Background.wav";  // 24 s: still playing while a test looks
constexpr const char* kPop = "Assets/GameMain/Sounds/CollectA.wav";

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnv {
public:
    // The old value is copied into a string because the pointer from getenv may stop being valid
    // once setenv changes the variable.
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        if (const char* before = std::getenv(name)) _before = before;
        setenv(name, value.c_str(), 1);
    }
    // An unset variable is removed again rather than set to an empty string, since code that reads
    // it can tell the two apart.
    ~ScopedEnv() {
        if (_before)
            setenv(_name, _before->c_str(), 1);
        else
            unsetenv(_name);
    }
    // A copy would restore the variable a second time, perhaps over a value set in between.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Just the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* _name;
    std::optional<std::string> _before;
};

Engine::WorldOptions ShippedAssets() {
    Engine::WorldOptions o;
    o.assetRoot = HOLE_SOURCE_ASSETS;
    return o;
}

// Needs a live world, since the tables are reached through GameEntry. A frame is run after the
// three requests because callers look up rows as soon as this returns, without stepping the world
// again.
void LoadSoundTables(Engine::World& world) {
    auto& tables = GameEntry::DataTable();
    tables.LoadDataTable<Framework::DRSound>("Sound", AssetUtility::GetDataTableAsset("Sound"));
    tables.LoadDataTable<Framework::DRUISound>("UISound", AssetUtility::GetDataTableAsset("UISound"));
    tables.LoadDataTable<Framework::DRMusic>("Music", AssetUtility::GetDataTableAsset("Music"));
    world.Frame(FrameworkTest::kFrame);
}

class MixerSound : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 means do not overwrite, so a driver chosen by whoever runs the tests wins.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        auto owned = MixerSoundBackend::Open(error);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use backend
        // without a null check.
        ASSERT_TRUE(owned) << error;
        // Taken before the move below, which leaves owned null.
        backend = owned.get();
        GameEntry::Sound().SetBackend(std::move(owned));
    }
    // Returns the serial that names this sound in later calls, or 0 when it could not be played.
    // The volume is the sound's own share and is multiplied by that of its group.
    int Play(const char* asset, const char* group, int priority = 0, float volume = 1, bool loop = false) {
        Framework::PlaySoundParams p;
        p.volumeInSoundGroup = volume;
        p.loop = loop;
        return GameEntry::Sound().PlaySound(asset, group, priority, p);
    }

    // Built as a member, so it exists before SetUp asks GameEntry for the sound component.
    Engine::World world{ShippedAssets()};
    // Not owned: the sound component holds the backend, and this pointer is good for as long as it
    // does.
    MixerSoundBackend* backend = nullptr;
};

TEST_F(MixerSound, EveryClipTheTablesNameLoadsAndPlays) {
    LoadSoundTables(world);
    // Capturing starts after the tables are loaded, so the check at the end concerns warnings from
    // playing alone.
    Engine::LogCapture log;
    auto& sound = GameEntry::Sound();
    // Each sound is checked right after it starts, so it does not matter if it ends or loses its
    // channel while later rows are played.
    auto expectPlaying = [&](int serial, const std::string& what) {
        EXPECT_GT(serial, 0) << what;
        EXPECT_TRUE(backend->IsPlaying(serial)) << what;
    };
    for (auto* row : GameEntry::DataTable().GetDataTable<Framework::DRSound>("Sound")->GetAllDataRows())
        expectPlaying(sound.PlaySound(row->Id()), "sound " + std::to_string(row->Id()));
    for (auto* row : GameEntry::DataTable().GetDataTable<Framework::DRUISound>("UISound")->GetAllDataRows())
        expectPlaying(sound.PlayUISound(row->Id()), "UI sound " + std::to_string(row->Id()));
    expectPlaying(sound.PlayMusic(1), "music 1");
    // Comparing with an empty list instead of a count makes a failure print the warnings
    // themselves.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning), std::vector<std::string>{});
}

TEST_F(MixerSound, PlaysAndStopsClipsOnTheirGroupsChannels) {
    const int effect = Play(kLong, "Sound");
    const int ui = Play(kLong, "UISound");
    ASSERT_GT(effect, 0);
    ASSERT_GT(ui, 0);
    EXPECT_TRUE(backend->IsPlaying(effect));
    EXPECT_TRUE(backend->IsPlaying(ui));
    // Dividing a channel number by the group size gives the block it lies in: with 8 per group,
    // channels 3 and 11 would give 0 and 1. Comparing bare channel numbers would also pass for two
    // channels of the same group.
    EXPECT_NE(backend->ChannelOf(effect) / MixerSoundBackend::kChannelsPerGroup,
              backend->ChannelOf(ui) / MixerSoundBackend::kChannelsPerGroup)
        << "each group on channels of its own";
    GameEntry::Sound().StopSound(effect);
    EXPECT_FALSE(backend->IsPlaying(effect));
    EXPECT_TRUE(backend->IsPlaying(ui));
}

TEST_F(MixerSound, GroupVolumeAndMuteActOnTheGroupsPlayingSounds) {
    // The sound's own volume is 0.5 and it loops, so it cannot run out during the checks.
    const int music = Play(kLong, "Music", 0, 0.5f, true);
    const int effect = Play(kLong, "Sound");
    EXPECT_EQ(backend->ChannelVolume(music), 64) << "half of the mixer's 128";
    // The new group volume must reach a sound that is already playing, with no frame in between:
    // 0.5 * 0.5 * 128 = 32.
    GameEntry::Sound().SetVolume("Music", 0.5f);
    EXPECT_EQ(backend->ChannelVolume(music), 32);
    GameEntry::Sound().Mute("Music", true);
    EXPECT_EQ(backend->ChannelVolume(music), 0);
    EXPECT_TRUE(backend->IsPlaying(music)) << "muted sounds go on silently";
    EXPECT_EQ(backend->ChannelVolume(effect), 128) << "other groups keep their volume";
    // Started with its own volume at 1 while the group is muted. That volume has to be remembered,
    // because unmuting must bring this sound to 1 * 0.5 * 128 = 64 and the first one back to 32.
    const int later = Play(kLong, "Music", 0, 1.f);
    EXPECT_EQ(backend->ChannelVolume(later), 0) << "a sound started in a muted group is silent";
    GameEntry::Sound().Mute("Music", false);
    EXPECT_EQ(backend->ChannelVolume(music), 32);
    EXPECT_EQ(backend->ChannelVolume(later), 64);
}

TEST_F(MixerSound, AFullGroupGivesAChannelOnlyToAHigherPriority) {
    std::vector<int> playing;
    // Looping keeps these short clips from ending, which would free a channel and let the next
    // request in without any contest.
    for (int i = 0; i < MixerSoundBackend::kChannelsPerGroup; ++i)
        playing.push_back(Play(kPop, "Sound", 5, 1, true));
    for (int id : playing) ASSERT_TRUE(backend->IsPlaying(id));
    Engine::LogCapture log;
    // The request has the same priority 5 as the sounds that hold the channels, so it is refused
    // with serial 0 and a log line.
    EXPECT_EQ(Play(kPop, "Sound", 5), 0) << "an equal priority waits";
    EXPECT_TRUE(log.Contains("Play sound failure"));
    const int urgent = Play(kPop, "Sound", 9);
    ASSERT_GT(urgent, 0);
    EXPECT_TRUE(backend->IsPlaying(urgent));
    // Which sound loses its channel is left open, so the survivors are counted instead of naming
    // the loser.
    const auto stillPlaying =
        std::count_if(playing.begin(), playing.end(), [&](int id) { return backend->IsPlaying(id); });
    EXPECT_EQ(stillPlaying, MixerSoundBackend::kChannelsPerGroup - 1) << "one gave way";
}

TEST(MixerSoundFiles, AMissingOrBrokenFileIsOneWarningNamingItAndTheGameGoesOn) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    FrameworkTest::TempDir dir;
    fs::create_directories(dir.path() / "GameMain/Sounds");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the mixer tries to read it.
    std::ofstream(dir.path() / "GameMain/Sounds/Broken.wav") << "RIFF, but nothing a mixer can read";
    Engine::WorldOptions o;
    o.assetRoot = dir.path();
    Engine::World world(o);
    std::string error;
    auto owned = MixerSoundBackend::Open(error);
    ASSERT_TRUE(owned) << error;
    GameEntry::Sound().SetBackend(std::move(owned));

    Engine::LogCapture log;
    // Three rounds make six failed calls, yet two warnings are expected below, one for each file.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GameEntry::Sound().PlaySound("Assets/GameMain/Sounds/Missing.wav", "Sound"), 0);
        EXPECT_EQ(GameEntry::Sound().PlaySound("Assets/GameMain/Sounds/Broken.wav", "Sound"), 0);
    }
    const auto warnings = log.Messages(Engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u) << "repeats go to the debug log: " << ::testing::PrintToString(warnings);
    // The warning has to give the path on disk, in which the leading "Assets" of the asset name is
    // replaced by the asset root. Missing.wav comes first because it is played first.
    EXPECT_NE(warnings[0].find("no sound file " + (dir.path() / "GameMain/Sounds/Missing.wav").string()),
              std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[1].find("Broken.wav cannot be read as a sound"), std::string::npos) << warnings[1];
}

TEST(MixerSoundFallback, NoDeviceMeansSilenceAndOneLineSayingSo) {
    Engine::World world;
    Engine::LogCapture log;
    std::unique_ptr<Framework::SoundBackend> backend;
    {
        // SDL has no driver of this name, so opening the device must fail on any machine. The
        // inner scope restores the variable before the checks run.
        ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
        backend = MixerSoundBackend::OpenOrSilence();
    }
    EXPECT_NE(dynamic_cast<Framework::NullSoundBackend*>(backend.get()), nullptr);
    EXPECT_EQ(log.Count("the game plays silently"), 1);
}

// Everything written to the process's stderr (fd 2, where ALSA prints) while it lives.
class StderrCapture {
public:
    // Works on the descriptor, so it also catches C libraries that bypass C++ streams. The flush
    // sends earlier text to the old target, dup keeps that target for later, and dup2 points
    // descriptor 2 at the file, after which the extra descriptor can be closed.
    explicit StderrCapture(fs::path file) : _file(std::move(file)) {
        std::fflush(stderr);
        _saved = dup(2);
        const int fd = open(_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        close(fd);
    }
    // Call it exactly once: this is what puts stderr back, and it closes the saved descriptor. The
    // flush comes before the switch so that buffered text still lands in the file.
    std::string Finish() {
        std::fflush(stderr);
        dup2(_saved, 2);
        close(_saved);
        std::ifstream in(_file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    fs::path _file;
    int _saved = -1;
};

TEST(MixerSoundFallback, AMachineWithoutASoundCardPrintsNothingButOurLine) {
    Engine::World world;
    FrameworkTest::TempDir dir;
    Engine::LogCapture log;
    std::unique_ptr<Framework::SoundBackend> backend;
    std::string printed;
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
        StderrCapture capture(dir.path() / "stderr.txt");
        backend = MixerSoundBackend::OpenOrSilence();
        // Stderr is restored before the checks, so that their own failure messages are not
        // swallowed by the file.
        printed = capture.Finish();
    }
    // Without a silent fallback the device did open, and there is nothing to test here.
    if (!dynamic_cast<Framework::NullSoundBackend*>(backend.get()))
        GTEST_SKIP() << "this machine has an ALSA sound device";
    EXPECT_EQ(printed, "") << "ALSA's own messages stay off the terminal";
    EXPECT_EQ(log.Count("the game plays silently"), 1);
}

// SDL's disk driver writes the mixed output (signed 16-bit stereo at the mixer's rate) to a file, in
// real time: what is in the file is what a speaker would have played.
std::vector<int16_t> PlayToDisk(const fs::path& out, int soundId, bool muted) {
    // Both variables are declared before the world, so they are restored after it is destroyed.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
    Engine::World world(ShippedAssets());
    LoadSoundTables(world);
    std::string error;
    auto owned = MixerSoundBackend::Open(error);
    // ASSERT macros return without a value and cannot be used in a function that returns one,
    // hence the EXPECT followed by an early return.
    EXPECT_TRUE(owned) << error;
    if (!owned) return {};
    MixerSoundBackend* backend = owned.get();
    GameEntry::Sound().SetBackend(std::move(owned));
    // Muted before the sound starts, so that not even the first buffer carries an audible sample.
    GameEntry::Sound().GetSoundGroup("Sound")->SetMute(muted);
    const int serial = GameEntry::Sound().PlaySound(soundId);
    EXPECT_GT(serial, 0);
    // The limit keeps a sound that never ends from hanging the test. The loop polls the backend
    // directly and runs no frames.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (backend->IsPlaying(serial) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the last buffers reach the file
    GameEntry::Sound().SetBackend(nullptr);                       // closes the device and its file
    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Two bytes make one sample, and an odd last byte would be dropped. Left and right values
    // alternate in the result. Copying with memcpy avoids reading a char buffer through an int16_t
    // pointer.
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

TEST(MixerSoundDisk, ATableClipComesOutOfTheDeviceAtItsLevelAndAMutedGroupStaysSilent) {
    FrameworkTest::TempDir dir;
    // Largest absolute sample as a fraction of full scale: 26214 gives 0.8. Widening to int lets
    // -32768 be negated without overflow. An empty list gives 0.
    auto peak = [](const std::vector<int16_t>& s) {
        int p = 0;
        for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
        return p / 32767.0;
    };
    const auto heard = PlayToDisk(dir.path() / "heard.raw", 100, false);
    // 44100 / 10 * 2 is 8820 values, or 4410 for each of the two channels.
    ASSERT_GT(heard.size(), 44100u / 10 * 2) << "at least a tenth of a second was written";
    EXPECT_NEAR(peak(heard), 0.8, 0.1) << "the pop is made to peak at 0.8 of full scale";
    const auto muted = PlayToDisk(dir.path() / "muted.raw", 100, true);
    // Needed because the peak of an empty recording is also 0, so the silence check below would
    // pass with nothing written.
    ASSERT_FALSE(muted.empty());
    EXPECT_EQ(peak(muted), 0.0);
}

}  // namespace
