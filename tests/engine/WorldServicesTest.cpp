// Native messages, process-wide values reset by a new world, scripted input, preferences, load hooks.
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/io/Prefs.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/ProcessWide.h"

using namespace Engine;

namespace {

// These tests drive one World at a time through Frame and look at what hangs on it: messages,
// services, input, preferences and hooks. Queued messages and scripted input take effect at the
// next Frame, so a test first feeds them in, then steps, then checks. Several tests end a World in
// an inner block and build another, which shows what is kept and what goes with the first. The
// component here records each delivery with a prefix that tells which handler ran.
class Receiver : public Component {
public:
    std::vector<std::string> got;
    void Awake() override {
        RegisterMessage("onVideoRewardedCallback",
                        [this](const std::string& a) { got.push_back("video:" + a); });
        RegisterMessage("onBannerShow", [this](const std::string& a) { got.push_back("banner:" + a); });
    }
};

TEST(NativeMessages, DeliveredNextFrameByObjectNameAndMethod) {
    World world;
    auto* sdk = GameObject::Create("RavSDKManager")->AddComponent<Receiver>();
    auto* other = GameObject::Create("Other")->AddComponent<Receiver>();
    LogCapture log;
    // Sent from a second thread, as a native library would do it. Joining before the next send
    // fixes the order, so the video entry must come first in the list.
    std::thread native(
        [&] { world.SendMessage("RavSDKManager", "onVideoRewardedCallback", R"({"code":0})"); });
    native.join();
    world.SendMessage("RavSDKManager", "onBannerShow", "");
    // A method nobody registered and a name no object has end as log lines. They must not disturb
    // the delivery of the two good messages.
    world.SendMessage("RavSDKManager", "onUnknown", "x");
    world.SendMessage("Nobody", "onBannerShow", "");
    EXPECT_TRUE(sdk->got.empty()) << "nothing arrives before the next frame";
    world.Frame(0.02);
    EXPECT_EQ(sdk->got, (std::vector<std::string>{R"(video:{"code":0})", "banner:"}));
    // This object has the same handlers registered, so only its name keeps the messages away from
    // it.
    EXPECT_TRUE(other->got.empty());
    EXPECT_TRUE(log.Contains("Message 'onUnknown' for 'RavSDKManager' has no receiver."));
    EXPECT_TRUE(log.Contains("Message 'onBannerShow' for 'Nobody': no active object has that name."));
}

// The initialisers double as the reset values: after 41 and "changed" were written in one world,
// building the next brings back 0 and "first".
ProcessWide<int> g_counter{0};
ProcessWide<std::string> g_name{"first"};

TEST(ProcessState, NewWorldResetsEveryRegisteredValue) {
    {
        World world;
        *g_counter = 41;
        g_name = std::string("changed");
    }
    World world;
    EXPECT_EQ(*g_counter, 0);
    EXPECT_EQ(*g_name, "first");
}

struct Tally : WorldService {
    explicit Tally(World&) {}
    int value = 0;
};
TEST(WorldServices, EachWorldHasItsOwn) {
    {
        World world;
        world.Service<Tally>().value = 5;
        EXPECT_EQ(&world.Service<Tally>(), world.FindService<Tally>());
        EXPECT_EQ(world.Service<Tally>().value, 5);
    }
    World world;
    // Has to be asked before Service, which would create the tally and make this lookup succeed.
    EXPECT_EQ(world.FindService<Tally>(), nullptr);
    EXPECT_EQ(world.Service<Tally>().value, 0) << "a later world makes its own";
}

// Made after the asker, so gone before it: the asker's last words make it anew while the world is
// taking its services down.
struct Asked : WorldService {
    // Static, because the counts are read after the world and its services are gone.
    static inline int made = 0, gone = 0;
    explicit Asked(World&) { ++made; }
    ~Asked() override { ++gone; }
};
struct Asker : WorldService {
    explicit Asker(World& w) : world(w) {}
    // Runs while the world is being torn down, so the world must still be able to create a service
    // at this point.
    ~Asker() override { world.Service<Asked>(); }
    World& world;
};
TEST(WorldServices, AServiceAskedForAfterItWentIsMadeAgainAndGoesWithTheWorld) {
    {
        World world;
        // The order of these two calls sets up the case: asking for Asked first would leave it
        // alive when the asker's destructor runs, and nothing would be made anew.
        world.Service<Asker>();
        world.Service<Asked>();
    }
    // One is made in the block and goes first, the second is made by the asker's destructor and
    // must go too: two made, two gone.
    EXPECT_EQ(Asked::made, 2);
    EXPECT_EQ(Asked::gone, 2);
}

TEST(ScriptedInputTest, KeysAxesAndTouchPhases) {
    World world;
    auto owned = std::make_unique<ScriptedInput>();
    // Taken before the move below. The world then owns the backend, and the reference stays good
    // because the object itself does not move.
    ScriptedInput& in = *owned;
    world.SetInputBackend(std::move(owned));
    in.Press(KeyCode::D);
    in.FingerDown(0, {100, 200});
    world.Frame(0.1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    // The raw axis jumps to 1 at once, while the smoothed one climbs by 3 per second: 0.1 s gives
    // 0.3.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    in.FingerMove(0, {110, 200});
    world.Frame(0.1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::D));
    EXPECT_TRUE(Input::GetKey(KeyCode::D));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, 0));
    // No input is scripted for this frame, so the finger that moved last frame now counts as
    // resting.
    world.Frame(0.1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    in.FingerUp(0);
    in.Release(KeyCode::D);
    in.Press(KeyCode::A);
    world.Frame(0.1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
    // D was held for three frames, which brought the axis to about 0.9. Easing down from there
    // would give 0.6; starting again from zero gives -0.3.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.3f) << "reversing snaps through zero";
    // An ended touch is reported for one frame and then dropped.
    world.Frame(0.1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(PrefsTest, ValuesPersistAcrossWorldsInOneDataFolder) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("hole-prefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    WorldOptions o;
    o.dataDir = dir;
    {
        World world(o);
        Prefs::SetInt("level", 3);
        Prefs::SetFloat("volume", 0.5f);
        Prefs::SetString("name", "hole");
        // The key exists but holds an int, and it is not converted to text.
        EXPECT_EQ(Prefs::GetString("level", "none"), "none") << "another type reads as the default";
    }
    {
        // The data folder is all the two worlds share. The first block never calls Save, so the
        // values must reach the disk without it.
        World world(o);
        EXPECT_EQ(Prefs::GetInt("level"), 3);
        EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.5f);
        EXPECT_EQ(Prefs::GetString("name"), "hole");
        Prefs::DeleteKey("level");
        Prefs::Save();
    }
    {
        World world(o);
        EXPECT_FALSE(Prefs::HasKey("level"));
    }
    std::filesystem::remove_all(dir);
}

int g_hookRuns = 0;
ENGINE_LOAD_HOOK(CountingHook) {
    ++g_hookRuns;
}

TEST(LoadHooks, RunOncePerWorld) {
    World world;
    // Counted from a baseline, because the counter belongs to the process and is not reset by a
    // new world.
    const int before = g_hookRuns;
    world.RunLoadHooks();
    world.RunLoadHooks();
    EXPECT_EQ(g_hookRuns, before + 1);
}

}  // namespace

namespace {

// Frame hooks run by their named order, go with their handles, and a handle kept past its world
// removes nothing from the next one.
TEST(FrameHooks, RunByOrderAndGoWithTheirHandles) {
    std::vector<std::string> ran;
    // Declared outside the block so that it can outlive the world its hook belongs to.
    HookHandle kept;
    {
        World world;
        // Added before the entities hook but expected after it, so the result cannot come from the
        // order of adding.
        HookHandle events = world.AddHook(
            FramePhase::Update, [&] { ran.push_back("events"); }, HookOrder::Events);
        HookHandle entities = world.AddHook(
            FramePhase::Update, [&] { ran.push_back("entities"); }, HookOrder::Entities);
        // Must exist before the next hook, whose callback captures it by reference. It stays empty
        // until it is assigned below.
        HookHandle late;
        HookHandle first = world.AddHook(FramePhase::Update, [&] {
            ran.push_back("first");
            late.Reset();  // removed during the walk: not called in this one
        });
        late = world.AddHook(
            FramePhase::Update, [&] { ran.push_back("late"); }, HookOrder::Procedures);
        world.Frame(0.02);
        EXPECT_EQ(ran, (std::vector<std::string>{"first", "entities", "events"}));
        ran.clear();
        // Assigning an empty handle drops the old one, and its hook goes with it.
        entities = {};
        world.Frame(0.02);
        EXPECT_EQ(ran, (std::vector<std::string>{"first", "events"}));
        kept = std::move(events);
    }
    ran.clear();
    World next;
    HookHandle fresh = next.AddHook(FramePhase::Update, [&] { ran.push_back("fresh"); });
    kept.Reset();  // its world is gone; the new world's hook of the same id stays
    next.Frame(0.02);
    EXPECT_EQ(ran, (std::vector<std::string>{"fresh"}));
}

}  // namespace
