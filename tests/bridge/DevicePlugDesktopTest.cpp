// The desktop device plug-in: its two methods journalled as JSON lines and kept in memory, the toast it
// would show with its time and fade, and the short shake of a vibration.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/bridge/DevicePlugDesktop.h"
#include "platform/bridge/NativeObject.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/time/Time.h"

namespace {

using namespace Bridge;

// Calls go to the plug-in through NativeObject, and their effect is read back from
// DevicePlugDesktop::Current(): the recorded calls, the journal, the toast and the shake. A method
// is found by its name together with its argument types, so the C++ type of each argument is part
// of what is tested. Records can be read right after a call, while toast and shake change with
// time, so those tests step the world with Seconds before looking again.
class DevicePlugTest : public ::testing::Test {
protected:
    Engine::World world;
    std::shared_ptr<NativeObject> plug = NativeObject::Create(DevicePlugDesktop::kClassName);
    DevicePlugDesktop& device() { return DevicePlugDesktop::Current(); }

    void Seconds(double s, double frame = 0.05) {
        // 0.05 is not exact in binary, and ten of them add up to slightly less than 0.5. Without
        // the 1e-9, half a second would take an eleventh frame.
        for (double t = 0; t < s - 1e-9; t += frame) world.Frame(frame);
    }
    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(DevicePlugTest, BothMethodsAreJournalledAsJsonLinesAndKeptInMemory) {
    ASSERT_TRUE(plug);
    plug->CallStatic("Vibrator", std::vector<int64_t>{0, 30}, -1);
    plug->CallStatic("ShowToast", std::string("金币不足"), 0);
    plug->CallStatic("Vibrator", std::vector<int64_t>{100, 200, 50, 400}, 2);
    plug->CallStatic("ShowToast", std::string("say \"hi\"\n"), 1);
    // These are raw strings, so the \n in the last one is a backslash and an n. The journal
    // escapes the line break of the message, which keeps one call on one line.
    const std::vector<std::string> expected = {
        R"({"method":"Vibrator","pattern":[0,30],"repeat":-1})",
        R"({"method":"ShowToast","msg":"金币不足","length":0})",
        R"({"method":"Vibrator","pattern":[100,200,50,400],"repeat":2})",
        R"({"method":"ShowToast","msg":"say \"hi\"\n","length":1})",
    };
    EXPECT_EQ(device().events().lines(), expected);
    EXPECT_EQ(device().events().file(), world.dataDir() / DevicePlugDesktop::kEventsFile);
    std::string file;
    for (const auto& l : expected) file += l + "\n";
    // The file is read while the plug-in is still in use, so each line has to reach it during the
    // call and not only when the journal is closed.
    EXPECT_EQ(ReadFile(device().events().file()), file);

    const auto& calls = device().calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].method, "Vibrator");
    // The recorded arguments keep their types: the pattern as 64-bit values, the repeat as a
    // 32-bit int.
    EXPECT_EQ(calls[0].args[0].As<Value::LongArray>(), (Value::LongArray{0, 30}));
    EXPECT_EQ(calls[0].args[1].As<int32_t>(), -1);
    EXPECT_EQ(calls[1].method, "ShowToast");
    EXPECT_EQ(calls[1].args[0].As<std::string>(), "金币不足");
}

TEST_F(DevicePlugTest, CallsOfOtherShapesAreRefusedAndNotRecorded) {
    Engine::LogCapture log;
    plug->CallStatic("Vibrator", 30, -1);  // an int instead of the pattern
    plug->CallStatic("ShowToast", std::string("no length"));
    plug->CallStatic("Vibrate", std::vector<int64_t>{0, 30}, -1);
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Error,
                "Native class [com.torvex.kivvantaplugins_v1_0.Utils] has no static method Vibrator(II)."));
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Error,
                "Native class [com.torvex.kivvantaplugins_v1_0.Utils] has no static method ShowToast(S)."));
    EXPECT_TRUE(device().calls().empty());
    EXPECT_TRUE(device().events().lines().empty());
}

TEST_F(DevicePlugTest, AToastShowsForItsLengthInRealTimeFadingInAndOut) {
    struct Case {
        int length;
        float seconds;
    };
    // The phone's toast service reads 1 as long and every other value as short.
    for (const Case c : {Case{0, 2.0f}, Case{1, 3.5f}, Case{7, 2.0f}}) {
        SCOPED_TRACE(c.length);
        Engine::Time::SetTimeScale(0);  // a paused game still sees its toast go
        plug->CallStatic("ShowToast", std::string("Toast_NoGold"), c.length);
        ASSERT_TRUE(device().toast());
        EXPECT_EQ(device().toast()->text, "Toast_NoGold");
        EXPECT_FLOAT_EQ(device().toast()->alpha, 0) << "it fades in";
        Seconds(0.5);
        EXPECT_FLOAT_EQ(device().toast()->alpha, 1);
        // For the 2 second toast this is 1.8 s after it appeared. With 0.2 s left it is about half
        // faded, and the 0.25 s further down carry it past its end.
        Seconds(c.seconds - 0.5 - 0.2);
        ASSERT_TRUE(device().toast());
        EXPECT_GT(device().toast()->alpha, 0.3f);
        EXPECT_LT(device().toast()->alpha, 0.7f) << "it fades out over its last moments";
        Seconds(0.25);
        EXPECT_FALSE(device().toast());
    }
}

TEST_F(DevicePlugTest, ANewToastReplacesTheOneShowing) {
    plug->CallStatic("ShowToast", std::string("first"), 1);
    Seconds(3);
    plug->CallStatic("ShowToast", std::string("second"), 0);
    // 4.5 s after the first toast, which would have ended at 3.5 s, but only 1.5 s into the 2 s of
    // the second.
    Seconds(1.5);
    ASSERT_TRUE(device().toast());
    EXPECT_EQ(device().toast()->text, "second");
    // Now 2.1 s after the second toast appeared.
    Seconds(0.6);
    EXPECT_FALSE(device().toast()) << "the second's own time, not what was left of the first";
}

TEST_F(DevicePlugTest, AVibrationShakesTheViewBrieflyThenItStandsStill) {
    EXPECT_EQ(device().shake(), glm::vec2(0.f));
    plug->CallStatic("Vibrator", std::vector<int64_t>{0, 30}, -1);
    // The offset is there straight after the call, before any frame has run.
    EXPECT_GT(glm::length(device().shake()), 1.f);
    float most = 0;
    // ShakeAt is sampled directly in steps of 1/240 s, so a peak that falls between two drawn
    // frames is seen as well.
    for (float t = 0; t < DevicePlugDesktop::kShakeSeconds; t += 1.f / 240)
        most = std::max(most, glm::length(DevicePlugDesktop::ShakeAt(t)));
    EXPECT_LE(most, DevicePlugDesktop::kShakeUnits * 1.2f) << "a few pixels, never more";
    // At 60 frames a second this runs eight frames, about 0.133 s, by which time the shake must be
    // over.
    Seconds(0.12, 1.0 / 60);
    EXPECT_EQ(device().shake(), glm::vec2(0.f));
}

}  // namespace
