// The settings form on the shipped game, opened with the home form's gear: the stored choices shown as
// they are, the switches muting and storing, the restart behind its confirmation.
#include "base/device/NativeComponent.h"
#include "base/setting/Constant.h"
#include "platform/engine/ui/Toggle.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/SettingForm.h"
#include "ui/ToggleSwitch.h"

namespace {

using namespace KivGF;
using S = GameFsmState;
using ScreensTest::kClick;
using ScreensTest::kFrame;
using ScreensTest::kLane;
using ScreensTest::kSwitch;
using ScreensTest::Screens;
using ScreensTest::ShippedRun;
using ScreensTest::State;

// Drives the form by taps in a running game and compares what it shows with what lies behind it:
// stored settings, mute flags of the sound groups, the vibration flag and the game state. The
// helpers take the run as a parameter, because one test builds two runs of its own while the
// others use the fixture's. OpenSettings has to come before On and ShowsOn, which read components
// of the open form. The sound record is cleared ahead of the taps whose sounds are compared, so
// earlier sounds do not count.
class Settings : public Screens {};

// Paths from the form's root. One path serves as the spot to tap and finds both the Toggle and the
// ToggleSwitch, which sit on the same object.
constexpr const char* kMusic = "Card/Rows/Music";
constexpr const char* kSound = "Card/Rows/Sound";
constexpr const char* kVibrate = "Card/Rows/Vibrate";

// Stays void, because ASSERT_TRUE returns from the function it stands in. RunUntilOpen runs twenty
// more frames once the form is available, so the fade-in is over before a test taps or compares.
void OpenSettings(ShippedRun& run) {
    ASSERT_TRUE(run.Tap(UIFormId::HomeForm, "TopBar/SettingBtn"));
    ASSERT_TRUE(run.RunUntilOpen(UIFormId::SettingForm));
}

// The raw toggle, whose sense is that of the stored keys: on means muted, or vibration turned off.
// It is therefore the opposite of ShowsOn. The form must be open, since the part is used without a
// null check.
bool On(ShippedRun& run, const char* row) {
    return run.Part<Engine::Toggle>(UIFormId::SettingForm, row)->isOn();
}

// What the row's switch shows: "on" is sound playing, vibration running.
bool ShowsOn(ShippedRun& run, const char* row) {
    return run.Part<ToggleSwitch>(UIFormId::SettingForm, row)->ShowsOn();
}

// Reads the global game entry and not a given run, so it answers for the world alive at the
// moment.
bool Muted(const char* group) {
    return Framework::GameEntry::Sound().GetSoundGroup(group)->Mute();
}

// ===================================================================================================
// [SECTION] switches
// ===================================================================================================

TEST_F(Settings, ShowTheStoredChoicesWithoutAClickOrASaveAndCloseWithAClick) {
    // Written straight to the settings after the launch, so the sound groups are still unmuted
    // when the form opens. A group change seen later can only come from the form setting its
    // switches.
    auto& settings = Framework::GameEntry::Setting();
    settings.SetBool(Constant::Setting::SoundMuted, true);
    settings.SetBool(NativeComponent::VibrateTurnOffKey, true);
    // Saved here so that unsaved changes found after the opening would be the form's own writes.
    settings.Save();
    run->sound->Clear();

    OpenSettings(*run);
    EXPECT_EQ(run->UISounds(), std::vector<std::string>{kClick})
        << "the gear's click, nothing from the switches";
    EXPECT_TRUE(run->sound->groupChanges().empty()) << "no group muted or unmuted";
    EXPECT_FALSE(settings.HasUnsavedChanges());
    // Stored true gives a toggle that is on and a switch that shows off. Just the sound and
    // vibration keys were written; muting the music along with the sound belongs to a tap on the
    // switch, so the music row still shows on.
    EXPECT_TRUE(On(*run, kSound));
    EXPECT_TRUE(On(*run, kVibrate));
    EXPECT_FALSE(On(*run, kMusic));
    EXPECT_FALSE(ShowsOn(*run, kSound));
    EXPECT_FALSE(ShowsOn(*run, kVibrate));
    EXPECT_TRUE(ShowsOn(*run, kMusic));
    EXPECT_FALSE(run->Form<SettingForm>(UIFormId::SettingForm)->ConfirmShown());

    run->sound->Clear();
    run->Tap(UIFormId::SettingForm, "Card/Close");
    EXPECT_EQ(run->UISounds(), std::vector<std::string>{kClick});
    EXPECT_TRUE(run->RunUntilClosed(UIFormId::SettingForm));
}

// The sound switch mutes music, effects and UI sounds together; the music switch the music alone. The
// choices are stored and saved at once, and the next start of the game applies and shows them.
TEST(SettingsAcrossRuns, TheSoundSwitchMutesEveryGroupAndTheChoiceOutlivesTheApp) {
    // Declared outside both blocks, so the folder outlives the first run and the second reads it.
    // Each block ends its world before the next starts, and the test uses plain TEST because the
    // fixture would keep a third world alive.
    FrameworkTest::TempDir dir;
    {
        ShippedRun run(dir.path());
        ASSERT_TRUE(run.RunUntilReady());
        OpenSettings(run);
        run.sound->Clear();
        run.Tap(UIFormId::SettingForm, kSound);
        for (const char* group : {"Music", "Sound", "UISound"}) EXPECT_TRUE(Muted(group)) << group;
        EXPECT_TRUE(On(run, kMusic)) << "the music switch shows the music muted with the rest";
        EXPECT_EQ(run.UISounds(), std::vector<std::string>{kSwitch});
        // The record keeps whether the group was muted at the moment of playing, so this holds
        // only if the mute is applied before the switch plays its sound.
        EXPECT_TRUE(run.sound->played().back().groupMuted) << "the switch's own sound is already silent";
        // The toggle changes with the tap; what the switch shows is read after some frames, when
        // it has had time to follow.
        run.world.Frames(20, kFrame);
        EXPECT_FALSE(ShowsOn(run, kSound));
        EXPECT_FALSE(Framework::GameEntry::Setting().HasUnsavedChanges());
    }
    {
        ShippedRun run(dir.path());
        ASSERT_TRUE(run.RunUntilReady());
        // Checked before the settings are opened: the start of the game applies the stored mute,
        // not the form.
        for (const char* group : {"Music", "Sound", "UISound"}) EXPECT_TRUE(Muted(group)) << group;
        OpenSettings(run);
        EXPECT_TRUE(On(run, kSound));

        // Unmuting the sound clears the music's mute too, so the music tap that follows starts
        // from off and mutes one group. The sound row must not follow it back.
        run.Tap(UIFormId::SettingForm, kSound);
        for (const char* group : {"Music", "Sound", "UISound"}) EXPECT_FALSE(Muted(group)) << group;
        EXPECT_FALSE(On(run, kMusic));
        run.Tap(UIFormId::SettingForm, kMusic);
        EXPECT_TRUE(Muted("Music"));
        EXPECT_FALSE(Muted("Sound"));
        EXPECT_FALSE(Muted("UISound"));
        EXPECT_FALSE(On(run, kSound));
    }
}

// Taps twice, so both directions are seen in the component and in the store. The key holds the
// negative: true means vibration is off. The sounds are compared after the first tap alone, so the
// list holds one switch sound.
TEST_F(Settings, VibrationSwitchTurnsVibrationOffAndOnAndStoresIt) {
    OpenSettings(*run);
    auto& native = Framework::GameEntry::GetComponent<NativeComponent>();
    ASSERT_FALSE(native.IsVibrateTurnOff()) << "a fresh install vibrates";
    run->sound->Clear();
    run->Tap(UIFormId::SettingForm, kVibrate);
    EXPECT_TRUE(native.IsVibrateTurnOff());
    EXPECT_TRUE(Framework::GameEntry::Setting().GetBool(NativeComponent::VibrateTurnOffKey));
    EXPECT_EQ(run->UISounds(), std::vector<std::string>{kSwitch});
    run->Tap(UIFormId::SettingForm, kVibrate);
    EXPECT_FALSE(native.IsVibrateTurnOff());
    EXPECT_FALSE(Framework::GameEntry::Setting().GetBool(NativeComponent::VibrateTurnOffKey));
    EXPECT_FALSE(Framework::GameEntry::Setting().HasUnsavedChanges());
}

// ===================================================================================================
// [SECTION] buttons
// ===================================================================================================

TEST_F(Settings, RestartAsksFirstNoPlaysOnAndYesRestartsTheLevelAndCloses) {
    // A touch held for three frames starts the level, as a restart needs one that is running.
    run->input->FingerDown(0, kLane);
    run->world.Frames(3, kFrame);
    run->input->FingerUp(0);
    ASSERT_TRUE(run->RunUntil(S::GameFsmStatePlaying));
    OpenSettings(*run);
    // Valid while the form is open; it is not used again after the yes, which closes the form.
    auto& form = *run->Form<SettingForm>(UIFormId::SettingForm);

    run->Tap(UIFormId::SettingForm, "Card/Restart");
    EXPECT_TRUE(form.ConfirmShown());
    run->Tap(UIFormId::SettingForm, "Confirm/Card/No");
    EXPECT_FALSE(form.ConfirmShown());
    // Gives a restart or a closing set off by mistake the time to show.
    run->world.Frames(30, kFrame);
    EXPECT_EQ(State(), S::GameFsmStatePlaying) << "no leaves the level running";
    EXPECT_TRUE(run->Form(UIFormId::SettingForm)) << "and the settings open";

    run->Tap(UIFormId::SettingForm, "Card/Restart");
    run->sound->Clear();
    ASSERT_TRUE(run->Tap(UIFormId::SettingForm, "Confirm/Card/Yes"));
    // Tap also fails the test when the button is not on screen, so the form has to be still
    // visible here, though it no longer reacts.
    run->Tap(UIFormId::SettingForm, "Confirm/Card/Yes");  // a second tap while the form fades out
    EXPECT_EQ(run->UISounds(), std::vector<std::string>{kClick}) << "one yes";
    bool reloaded = false;
    // Looks at the state before each frame, so a reload already begun by the taps is counted.
    // Without this loop the wait for Playing below could succeed at once on the old level, as that
    // is the state the restart began in.
    for (int i = 0; i < 300 && !reloaded; ++i) {
        reloaded = State() == S::GameFsmStateReLoadCurrentLevel;
        run->world.Frame(kFrame);
    }
    EXPECT_TRUE(reloaded);
    EXPECT_TRUE(run->RunUntil(S::GameFsmStatePlaying));
    EXPECT_TRUE(run->RunUntilClosed(UIFormId::SettingForm));
}

}  // namespace
