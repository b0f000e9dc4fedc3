// The sound service: the three groups, the player's mute and volume settings that are stored at once,
// the warnings for bad group names, plays by table id recorded by the null backend, and failures that
// warn once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "platform/engine/io/Log.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/DRMusic.h"
#include "platform/framework/DRSound.h"
#include "platform/framework/DRUISound.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/NullSoundBackend.h"

using namespace Framework;
using FrameworkTest::kFrame;
using FrameworkTest::TempDir;

namespace {

// The reference form of dynamic_cast throws std::bad_cast when the current backend is of another
// type, so this works while the null backend is installed and not after SetBackend has put a
// different one in.
NullSoundBackend& Recorder() {
    return dynamic_cast<NullSoundBackend&>(GameEntry::Sound().Backend());
}

// Needs a live world, because the tables belong to its data table service. Call it before playing
// by id.
void LoadSoundTables(Engine::World& world) {
    auto& tables = GameEntry::DataTable();
    tables.LoadDataTable<DRSound>("Sound", AssetUtility::GetDataTableAsset("Sound"));
    tables.LoadDataTable<DRUISound>("UISound", AssetUtility::GetDataTableAsset("UISound"));
    tables.LoadDataTable<DRMusic>("Music", AssetUtility::GetDataTableAsset("Music"));
    // The loads are requested above and get a frame to finish, so that the rows can be found when
    // the caller plays its first id.
    world.Frame(kFrame);
}

TEST(SoundService, MuteAndVolumeAreThePlayersSettingsAndSurviveARestart) {
    // Declared outside the inner block so that the directory outlives the first world and the
    // second one can read what was stored there.
    TempDir dir;
    {
        Engine::World world(FrameworkTest::Options(dir.path()));
        auto& sound = GameEntry::Sound();
        EXPECT_EQ(sound.SoundGroupCount(), 3);
        for (const char* g : {"Music", "Sound", "UISound"}) EXPECT_TRUE(sound.HasSoundGroup(g)) << g;
        // Going through the service changes the group and also writes the player's setting, which
        // the second half of the test reads back.
        sound.Mute("Music", true);
        sound.SetVolume("Sound", 0.25f);
        EXPECT_TRUE(sound.GetSoundGroup("Music")->Mute());
        EXPECT_EQ(sound.GetSoundGroup("Sound")->Volume(), 0.25f);
        world.Frame(kFrame);
        EXPECT_FALSE(GameEntry::Setting().HasUnsavedChanges())
            << "saved at the end of the frame, not in half a second";
        // Stops the test here when nothing was recorded, since front() on an empty vector is
        // undefined.
        ASSERT_FALSE(Recorder().groupChanges().empty());
        EXPECT_EQ(Recorder().groupChanges().front().groupName, "Music");
        EXPECT_TRUE(Recorder().groupChanges().front().muted);
    }
    // The first world has been destroyed by now, so the values below can come from the stored
    // settings alone.
    Engine::World world(FrameworkTest::Options(dir.path()));
    auto& settings = GameEntry::Setting();
    EXPECT_TRUE(settings.GetBool("Setting.MusicMuted"));
    // The default of 1 differs from the stored 0.25, so a lost setting can't pass by accident.
    EXPECT_EQ(settings.GetFloat("Setting.SoundVolume", 1), 0.25f);
    // A group the player never touched gets no key.
    EXPECT_FALSE(settings.HasSetting("Setting.UISoundMuted"));
}

TEST(SoundService, AGroupMutedForTheRunOnlyLeavesTheStoredSettingAlone) {
    TempDir dir;
    Engine::World world(FrameworkTest::Options(dir.path()));
    // Calling the group itself, not Mute on the service, bypasses the settings.
    GameEntry::Sound().GetSoundGroup("UISound")->SetMute(true);  // what an ad does
    EXPECT_TRUE(GameEntry::Sound().GetSoundGroup("UISound")->Mute());
    EXPECT_FALSE(GameEntry::Setting().HasSetting("Setting.UISoundMuted"));
    GameEntry::Sound().GetSoundGroup("UISound")->SetVolume(3);
    EXPECT_EQ(GameEntry::Sound().GetSoundGroup("UISound")->Volume(), 1.f) << "clamped";
}

TEST(SoundService, BadGroupNamesWarnAndStoreNothing) {
    Engine::World world(FrameworkTest::Options());
    Engine::LogCapture log;
    auto& sound = GameEntry::Sound();
    sound.Mute("", true);
    sound.SetVolume("Voices", 0.5f);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Sound group is invalid."));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Sound group 'Voices' is invalid."));
    // Counting every setting also catches a value stored under a key built from the bad name.
    EXPECT_EQ(GameEntry::Setting().Count(), 0);
}

TEST(SoundService, SoundsPlayByTheirTableRowsAndAMutedGroupPlaysSilently) {
    Engine::World world(FrameworkTest::Options());
    LoadSoundTables(world);
    auto& sound = GameEntry::Sound();
    const int a = sound.PlaySound(101);
    // Muted before the play so that the request carries the flag. The play is not refused: it
    // still gets a serial id and reaches the backend.
    sound.Mute("UISound", true);
    const int b = sound.PlayUISound(100);
    const int music = sound.PlayMusic(1);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    const auto& played = Recorder().played();
    // The indexing below needs all three entries, so a wrong count ends the test.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].assetName, "Assets/GameMain/Sounds/swallow_b.wav");
    EXPECT_EQ(played[0].groupName, "Sound");
    EXPECT_EQ(played[0].priority, 10);
    EXPECT_EQ(played[0].volumeInGroup, 1.f);
    EXPECT_FALSE(played[0].groupMuted);
    EXPECT_EQ(played[1].assetName, "Assets/GameMain/UI/UISounds/ui_toggle.wav");
    EXPECT_EQ(played[1].volumeInGroup, 0.5f);
    EXPECT_TRUE(played[1].groupMuted) << "inaudible, as the settings form expects after muting";
    EXPECT_EQ(played[2].assetName, "Assets/GameMain/Music/main_theme.wav");
    EXPECT_TRUE(played[2].loop);

    // The same music id again is not ignored: the running track is stopped by its serial id and a
    // fourth play is recorded.
    sound.PlayMusic(1);
    ASSERT_EQ(Recorder().stopped().size(), 1u);
    EXPECT_EQ(Recorder().stopped()[0].serialId, music) << "new music replaces the old";

    Engine::LogCapture log;
    // An id without a row returns 0, which is never a valid serial id here, as real ones are above
    // 0.
    EXPECT_EQ(sound.PlaySound(999), 0);
    EXPECT_EQ(sound.PlayUISound(999), 0);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Can not load sound '999' from data table."));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Can not load UI sound '999' from data table."));
    // Three first plays plus the repeated music make four, so the two failed look-ups never
    // reached the backend.
    EXPECT_EQ(Recorder().played().size(), 4u);
}

// A device that has no file for any sound.
class NoFilesBackend : public SoundBackend {
public:
    // Returning false reports the failure, and the text in error ends up inside the service's
    // warning.
    bool Play(const SoundPlayRequest& r, std::string& error) override {
        error = "no sound file " + r.assetName;
        return false;
    }
    void Stop(int, float) override {}
    void SetGroupVolume(const std::string&, float, bool) override {}
};

TEST(SoundService, AFailingSoundWarnsOnceAndItsRepeatsGoToTheDebugLog) {
    Engine::World world(FrameworkTest::Options());
    // The service takes ownership of the backend, and from here on Recorder() would throw.
    GameEntry::Sound().SetBackend(std::make_unique<NoFilesBackend>());
    Engine::LogCapture log;
    // Every repeat still returns 0 to the caller; the log level is all that changes after the
    // first.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GameEntry::Sound().PlaySound("Assets/GameMain/Sounds/a.wav", "Sound"), 0);
    GameEntry::Sound().PlaySound("Assets/GameMain/Sounds/b.wav", "Sound");
    // The exact list shows that the warning is held back per asset: a.wav failed three times and
    // b.wav once, yet each appears once.
    EXPECT_EQ(
        log.Messages(Engine::LogLevel::Warning),
        (std::vector<std::string>{"Play sound failure, asset name 'Assets/GameMain/Sounds/a.wav', error "
                                  "message 'no sound file Assets/GameMain/Sounds/a.wav'.",
                                  "Play sound failure, asset name 'Assets/GameMain/Sounds/b.wav', error "
                                  "message 'no sound file Assets/GameMain/Sounds/b.wav'."}));
    // Two warnings plus two quieter repeats of a.wav give four.
    EXPECT_EQ(log.Count("Play sound failure"), 4) << "the repeats are still in the debug log";
}

}  // namespace
