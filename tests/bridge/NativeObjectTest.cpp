// Native classes by full name, static calls with boxed arguments and typed results, messages back.
#include <gtest/gtest.h>

#include "platform/bridge/NativeClass.h"
#include "platform/bridge/NativeMessage.h"
#include "platform/bridge/NativeObject.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"

namespace {

using namespace Bridge;

// A class that answers "echo" with its first argument and records what it was called with.
class EchoClass : public NativeClass {
public:
    std::vector<std::string> signatures;
    bool CallStatic(const std::string& method, const Args& args, Value& result) override {
        // Returning false tells the caller that the method does not exist, which is a different
        // outcome from returning true without a result. The failure cases below depend on that
        // difference.
        if (method != "echo") return false;
        signatures.push_back(Signature(args));
        // A call without arguments leaves `result` untouched, and the caller then sees kind V,
        // meaning no value.
        if (!args.empty()) result = args[0];
        return true;
    }
};

// Registers one EchoClass under "test.Echo" for the length of each test. The test body calls
// through a NativeObject handle and then reads what arrived from `echo` directly.
class NativeObjectTest : public ::testing::Test {
protected:
    Engine::World world;
    EchoClass echo;
    void SetUp() override {
        // The factory hands out the address of a fixture member, so the registration must not
        // outlive the fixture. TearDown removes it while `echo` still exists.
        NativeClass::Register("test.Echo", [this] { return &echo; });
    }
    void TearDown() override { NativeClass::Unregister("test.Echo"); }
};

TEST_F(NativeObjectTest, ArgumentsAreBoxedByKindAndResultsComeBackTyped) {
    auto obj = NativeObject::Create("test.Echo");
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->CallStatic<std::string>("echo", std::string("hi"), 3), "hi");
    EXPECT_EQ(obj->CallStatic<int32_t>("echo", 7), 7);
    EXPECT_TRUE(obj->CallStatic<bool>("echo", true, false, true));
    obj->CallStatic("echo");
    EXPECT_EQ(echo.signatures, (std::vector<std::string>{"(SI)", "(I)", "(ZZZ)", "()"}));
}

TEST_F(NativeObjectTest, CallsTheClassCannotAnswerLogAndGiveTheDefault) {
    struct Case {
        const char* what;
        std::function<void(NativeObject&)> call;
        const char* logged;
    };
    auto obj = NativeObject::Create("test.Echo");
    const Case cases[] = {
        {"no such method", [](NativeObject& o) { EXPECT_EQ(o.CallStatic<int32_t>("missing", 1), 0); },
         "Native class [test.Echo] has no static method missing(I)."},
        {"result of another kind", [](NativeObject& o) { EXPECT_FALSE(o.CallStatic<bool>("echo", "yes")); },
         "Native call test.Echo.echo gave a result of kind S, not Z."},
        {"no result at all", [](NativeObject& o) { EXPECT_EQ(o.CallStatic<std::string>("echo"), ""); },
         "Native call test.Echo.echo gave a result of kind V, not S."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case keeps a line logged by an earlier case from satisfying
        // this one.
        Engine::LogCapture log;
        c.call(*obj);
        EXPECT_TRUE(log.Has(Engine::LogLevel::Error, c.logged));
    }
}

TEST_F(NativeObjectTest, UnknownClassGivesNoHandle) {
    Engine::LogCapture log;
    EXPECT_EQ(NativeObject::Create("com.example.Missing"), nullptr);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Native class [com.example.Missing] not found."));
}

class Inbox : public Engine::Component {
public:
    std::vector<std::string> got;
    void Awake() override {
        RegisterMessage("onLoginSuccessCallback", [this](const std::string& t) { got.push_back(t); });
    }
};

TEST_F(NativeObjectTest, MessagesBackArriveAtTheNamedObjectNextFrame) {
    auto* inbox = Engine::GameObject::Create("RavSDKManager")->AddComponent<Inbox>();
    NativeMessage::Send("RavSDKManager", "onLoginSuccessCallback", "first");
    NativeMessage::Send("RavSDKManager", "onLoginSuccessCallback", "second");
    // Send only queues the message. The handler runs during the next frame, and both texts then
    // arrive in the order they were sent.
    EXPECT_TRUE(inbox->got.empty());
    world.Frame(0.02);
    EXPECT_EQ(inbox->got, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
