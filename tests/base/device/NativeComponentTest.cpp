// The device services: vibrations through the device plug-in at most one per interval and none while
// turned off, toasts, and the player's off switch kept in the settings store across restarts.
#include <gtest/gtest.h>

#include <memory>

#include "base/device/NativeComponent.h"
#include "framework/FrameworkFixture.h"
#include "platform/bridge/DevicePlugDesktop.h"
#include "platform/framework/GameEntry.h"

namespace {

using Bridge::DevicePlugDesktop;
using KivGF::NativeComponent;

// Runs the device services inside an engine world and reads the results from the calls recorded by
// the desktop device plug-in. Restart() builds a new world on the same temporary folder, so
// settings written there carry over as they would between two runs. The rate-limited vibration
// depends on time, which the tests move forward by running frames of 0.02 s.
class NativeComponentTest : public ::testing::Test {
protected:
    FrameworkTest::TempDir dir;
    std::unique_ptr<Engine::World> world;

    void SetUp() override { Restart(); }
    void Restart() {
        // The old world has to go first. With the assignment alone, the new world would be built
        // while the old one still existed.
        world.reset();
        world = std::make_unique<Engine::World>(FrameworkTest::Options(dir.path()));
    }
    static NativeComponent& Native() { return Framework::GameEntry::GetComponent<NativeComponent>(); }
    static size_t Sent(const char* method) {
        // Counts over the whole list of the current plug-in, so the numbers expected in a test are
        // totals, not increases since the last check.
        size_t n = 0;
        for (const auto& c : DevicePlugDesktop::Current().calls()) n += c.method == method;
        return n;
    }
    void Frames(int n, double seconds = 0.02) { world->Frames(n, seconds); }
};

TEST_F(NativeComponentTest, AFreshInstallVibratesWithTheNormalPattern) {
    EXPECT_FALSE(Native().IsVibrateTurnOff());
    Native().VibrateNormal();
    Native().Vibrate({100, 200}, 0);
    const auto& calls = DevicePlugDesktop::Current().calls();
    // Both calls arrive with no frame between them: the interval limit applies to VibrateContinue,
    // not to these two.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "Vibrator");
    EXPECT_EQ(calls[0].args, (Bridge::Args{Bridge::Value::LongArray{0, 30}, -1}));
    EXPECT_EQ(calls[1].args, (Bridge::Args{Bridge::Value::LongArray{100, 200}, 0}));
    EXPECT_FALSE(Framework::GameEntry::Setting().HasSetting(NativeComponent::VibrateTurnOffKey))
        << "reading the choice stores nothing";
}

TEST_F(NativeComponentTest, TurnedOffSendsNoVibrationButToastsStillShow) {
    Native().TurnVirbrate(true);
    EXPECT_TRUE(Native().IsVibrateTurnOff());
    Native().VibrateNormal();
    Native().Vibrate({0, 500}, -1);
    Native().VibrateContinue(0.05f);
    // 0.2 s pass, four times the wait of 0.05 s, so the next call is silenced by the switch and
    // not by the interval.
    Frames(10);
    Native().VibrateContinue(0.05f);
    Native().ShowToast("Toast_NoVideo", 0);
    EXPECT_EQ(Sent("Vibrator"), 0u);
    EXPECT_EQ(Sent("ShowToast"), 1u);
    EXPECT_EQ(DevicePlugDesktop::Current().calls().back().args,
              (Bridge::Args{std::string("Toast_NoVideo"), 0}));
    Native().TurnVirbrate(false);
    Native().VibrateNormal();
    EXPECT_EQ(Sent("Vibrator"), 1u);
}

TEST_F(NativeComponentTest, RateLimitedVibrationStartsAtMostOncePerInterval) {
    Frames(1);
    // Many objects falling in within one frame.
    for (int i = 0; i < 5; ++i) Native().VibrateContinue(0.05f);
    EXPECT_EQ(Sent("Vibrator"), 1u);
    Frames(2);  // 0.04 s of the 0.05 s wait
    Native().VibrateContinue(0.05f);
    EXPECT_EQ(Sent("Vibrator"), 1u);
    // The third frame makes 0.06 s, past the 0.05 s wait. The first of the next two calls is sent
    // and starts a new wait, which holds back the second.
    Frames(1);
    Native().VibrateContinue(0.05f);
    Native().VibrateContinue(0.05f);
    EXPECT_EQ(Sent("Vibrator"), 2u) << "once the wait has run out, one more";
}

TEST_F(NativeComponentTest, TheWaitRunsEvenWhileVibrationIsOff) {
    Frames(1);
    Native().VibrateTurnOff();
    Native().VibrateContinue(0.05f);  // sends nothing, but starts the wait
    Native().VibrateTurnOn();
    Native().VibrateContinue(0.05f);
    // Vibration is on again by now; the wait started by the silent call is what holds this one
    // back.
    EXPECT_EQ(Sent("Vibrator"), 0u);
    Frames(3);
    Native().VibrateContinue(0.05f);
    EXPECT_EQ(Sent("Vibrator"), 1u);
}

TEST_F(NativeComponentTest, TheOffSwitchSurvivesARestart) {
    Native().VibrateTurnOff();
    // Checked before the restart, so that a save made while the world closes cannot hide a missing
    // one here.
    EXPECT_FALSE(Framework::GameEntry::Setting().HasUnsavedChanges()) << "written through at once";
    Restart();
    EXPECT_TRUE(Framework::GameEntry::Setting().GetBool(NativeComponent::VibrateTurnOffKey));
    EXPECT_TRUE(Native().IsVibrateTurnOff());
    Native().VibrateNormal();
    EXPECT_EQ(Sent("Vibrator"), 0u);
    Native().VibrateTurnOn();
    Restart();
    // Turning it on must be stored too, or this world would still read the earlier off.
    EXPECT_FALSE(Native().IsVibrateTurnOff());
    Native().VibrateNormal();
    EXPECT_EQ(Sent("Vibrator"), 1u);
}

}  // namespace
