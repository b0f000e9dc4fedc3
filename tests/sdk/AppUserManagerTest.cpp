// The user services reach the publisher SDK plug-in by method name with their arguments in order, and
// its login reports reach the subscribers.
#include <gtest/gtest.h>

#include "platform/bridge/NativeObject.h"
#include "platform/bridge/RavSDKPlugDesktop.h"
#include "platform/engine/World.h"
#include "sdk/AppUserAndroid.h"
#include "sdk/AppUserManager.h"
#include "sdk/RavSDKManager.h"

namespace {

using namespace RavSDK;
using Bridge::Args;
using Bridge::RavSDKPlugDesktop;
using Bridge::Value;

// Follows the traffic between AppUserManager and the desktop plug-in both ways. Outgoing calls are
// made on the manager and read back from the call list that the plug-in records; incoming reports
// are sent as messages to the scene object RavSDKManager and collected by subscribed handlers. The
// fixture builds a world first, then SetUp starts the SDK, so the manager exists before a test
// body runs. The plug-in's settings feed both the getters and the login report, so tests reach
// them through Current().
class AppUserManagerTest : public ::testing::Test {
protected:
    Engine::World world;
    AppUserManager* users = nullptr;
    void SetUp() override {
        RavSDKManager::InitSDK();
        users = AppUserManager::TryInstance();
        ASSERT_NE(users, nullptr);
    }
    // Needs at least one recorded call, since back() on an empty list is undefined; a service call
    // has to come first.
    const RavSDKPlugDesktop::Call& LastCall() { return RavSDKPlugDesktop::Current().calls().back(); }
};

TEST_F(AppUserManagerTest, EveryOperationIsThePluginMethodWithTheSameArguments) {
    struct Case {
        std::function<void(AppUserManager&)> call;
        const char* method;
        Args args;
    };
    const Case cases[] = {
        {[](AppUserManager& u) { u.Login(); }, "login", {}},
        {[](AppUserManager& u) { u.SwitchLogin(); }, "switchLogin", {}},
        {[](AppUserManager& u) { u.OverrideUserInfo(); }, "overrideUserInfo", {}},
        {[](AppUserManager& u) { u.ShowGDPRDialogInGame(); }, "showGDPRDialogInGame", {}},
        {[](AppUserManager& u) { u.JumpLeisureSubject(); }, "jumpLeisureSubject", {}},
        {[](AppUserManager& u) { u.GoEvaluate(); }, "goEvaluate", {}},
        {[](AppUserManager& u) { u.GoFeedBack(); }, "goFeedBack", {}},
        {[](AppUserManager& u) { u.ShowEligibleAgeAlertStatic(); }, "showEligibleAgeAlertStatic", {}},
        {[](AppUserManager& u) { u.OnEvent("playpeople", "TestGame", 1); },
         "onEvent",
         {"playpeople", "TestGame", 1}},
        {[](AppUserManager& u) { u.OnEventOnlyOnce("first", "x", 2); }, "onEventOnlyOnce", {"first", "x", 2}},
        {[](AppUserManager& u) { u.OnDuration("playtime", "TestGame", 30000); },
         "onDuration",
         {"playtime", "TestGame", 30000}},
        {[](AppUserManager& u) { u.OnNewEvent("lv", R"({"a":1})"); }, "onNewEvent", {"lv", R"({"a":1})"}},
        {[](AppUserManager& u) { u.OnNewEventOnlyOnce("lv", "{}"); }, "onNewEventOnlyOnce", {"lv", "{}"}},
        {[](AppUserManager& u) { u.FlushCurrentUserInfo("props"); }, "flushCurrentUserInfo", {"props"}},
        {[](AppUserManager& u) { EXPECT_EQ(u.CheckSensitiveWord("word"), "word"); },
         "checkSensitiveWord",
         {"word"}},
    };
    // The rows share one manager and one call list, so the newest entry is checked straight after
    // its own call. Comparing args as a whole covers their number and order too; an empty list
    // means that nothing may be passed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        c.call(*users);
        EXPECT_EQ(LastCall().method, c.method);
        EXPECT_EQ(LastCall().args, c.args);
    }
}

TEST_F(AppUserManagerTest, ResultsComeBackUnchanged) {
    // A reference, so the writes land in the plug-in's own settings. The three numbers differ,
    // which makes a getter that reads another one's setting fail.
    auto& s = RavSDKPlugDesktop::Current().settings();
    s.underAgeLimitLevel = 3;
    s.organicInstall = 1;
    s.abChannelId = 7;
    s.locationInEea = true;
    s.loginUserInfo = R"({"userId":"u-1"})";
    s.onlineParams["switch"] = "on";
    EXPECT_EQ(users->GetUnderAgeLimitLevelStatic(), 3);
    EXPECT_EQ(users->GetOrganicInstall(), 1);
    EXPECT_EQ(users->GetABChannelId(), 7);
    EXPECT_TRUE(users->IsLocationInEea());
    EXPECT_EQ(users->GetLoginUserInfo(), R"({"userId":"u-1"})");
    EXPECT_EQ(users->GetOnlineParamByKey("switch"), "on");
}

TEST_F(AppUserManagerTest, LoginReportsReachTheSubscribersInArrivalOrder) {
    std::vector<std::string> ok, failed, switched, switchFailed;
    // The handler keeps a reference to the vector, so the vectors are declared before the
    // subscriptions and live until the last message is sent.
    auto into = [](std::vector<std::string>& v) {
        return AppUserManager::TextCallback::Handler([&v](const std::string& t) { v.push_back(t); });
    };
    users->LoginSuccessCallback() += into(ok);
    users->LoginFaildCallback() += into(failed);
    users->SwitchLoginSuccessCallback() += into(switched);
    // Kept in a variable because the removal below has to be given the same handler that was
    // added.
    auto switchFailedHandler = into(switchFailed);
    users->SwitchLoginFaildCallback() += switchFailedHandler;

    // The plain name and the one ending in IOS feed the same callback, so ok collects "one" and
    // then "two".
    world.SendMessage("RavSDKManager", "onLoginSuccessCallback", "one");
    world.SendMessage("RavSDKManager", "onLoginSuccessCallbackIOS", "two");
    world.SendMessage("RavSDKManager", "onLoginFaildCallback", "{not json");
    world.SendMessage("RavSDKManager", "onSwitchLoginSuccessCallbackIOS", "s");
    world.SendMessage("RavSDKManager", "onSwitchLoginFaildCallback", "f");
    world.Frame(0.02);
    EXPECT_EQ(ok, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(failed, std::vector<std::string>{"{not json"}) << "passed on without parsing";
    EXPECT_EQ(switched, std::vector<std::string>{"s"});
    EXPECT_EQ(switchFailed, std::vector<std::string>{"f"});

    users->SwitchLoginFaildCallback() -= switchFailedHandler;
    world.SendMessage("RavSDKManager", "onSwitchLoginFaildCallbackIOS", "again");
    world.Frame(0.02);
    // Still only "f": the message sent after the removal added nothing.
    EXPECT_EQ(switchFailed.size(), 1u);
}

TEST_F(AppUserManagerTest, PluginLoginGoesRoundTripToTheSubscribers) {
    std::vector<std::string> ok;
    users->LoginSuccessCallback() += [&ok](const std::string& t) { ok.push_back(t); };
    // The plug-in answers the login by itself with loginUserInfo from its settings; no message is
    // sent by hand here.
    users->Login();
    world.Frame(0.02);
    EXPECT_EQ(ok, std::vector<std::string>{RavSDKPlugDesktop::Current().settings().loginUserInfo});
}

TEST_F(AppUserManagerTest, PluginHandleIsMadeOnceAndKept) {
    auto first = AppUserAndroid::JavaClass();
    // Fatal on an empty handle, because className() is called through it below.
    ASSERT_TRUE(first);
    EXPECT_EQ(AppUserAndroid::JavaClass(), first);
    EXPECT_EQ(first->className(), "com.ravsdk.plug.vanta.RavSDKPlug");
}

}  // namespace
