// The sell point's collector pacing, its interstitial gate, and the bridge's growing pieces.
#include <gtest/gtest.h>

#include "ads/AdComponent.h"
#include "ads/DefaultADHelper.h"
#include "controller/Game.h"
#include "gameplay/Bridge.h"
#include "gameplay/Collection.h"
#include "gameplay/Collector.h"
#include "gameplay/PlayerEntity.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"

namespace {

using namespace KivGF;

// Counts the interstitials asked for.
class CountingAds : public DefaultADHelper {
public:
    // Keeps a reference to the caller's counter, because the helper itself is handed over to
    // AdComponent and the test reads the count from its own variable. The counter must outlive any
    // call.
    explicit CountingAds(int& shown) : _shown(shown) {}
    void ShowInterstitial(const OptionalCallbacks& callbacks, const std::string& tag) override {
        ++_shown;
        // Still passes the request on, so the callbacks get the default helper's treatment.
        DefaultADHelper::ShowInterstitial(callbacks, tag);
    }

private:
    int& _shown;
};

// A hole with a trigger volume and a collector zone it can drive into.
class Selling : public ::testing::Test {
protected:
    // Declared first, so it is built before the other members and destroyed after them; the
    // pointers below don't own what they point to.
    Engine::World world;
    PlayerEntity* hole = nullptr;
    Collector* collector = nullptr;
    std::vector<Collection*> taken;

    // The hole starts at the origin and the zone lies at z = 50, so they are apart until Enter.
    // The body is kinematic, so only the tests' SetPosition moves the hole, not gravity or
    // contacts.
    void SetUp() override {
        auto* h = Engine::GameObject::Create("Hole");
        h->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        auto* volume = Engine::GameObject::Create("Trigger", &h->transform());
        volume->AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
        hole = h->AddComponent<PlayerEntity>();
        hole->SetCapacity(1000);
        Game::Instance()->Player = hole;

        auto* zone = Engine::GameObject::Create("SellPoint");
        zone->transform().SetPosition({0, 0, 50});
        zone->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        collector = zone->AddComponent<Collector>();
        collector->CollectedEvent.Add([this](Collection& c) { taken.push_back(&c); });
    }
    void Fill(int n) {
        for (int i = 0; i < n; ++i)
            hole->AddCollection(*Engine::GameObject::Create("Coin")->AddComponent<Collection>());
    }
    // Drives in and runs to the frame in which the zone hears of it (after the next physics step).
    void Enter() {
        // The flag is checked before each frame, so the loop ends right after the frame that sets
        // it; the pacing test counts on this when it expects exactly one collection by then. The
        // assertion in here leaves only this helper, not the calling test.
        hole->transform().SetPosition({0, 0, 50});
        for (int i = 0; i < 10 && !collector->PlayerEnter(); ++i) world.Frame(1.0 / 60);
        ASSERT_TRUE(collector->PlayerEnter());
    }
    // Waits until the zone has noticed the exit. Otherwise the next Enter would find the flag
    // still set and run no frame at all.
    void Leave() {
        hole->transform().SetPosition({0, 0, 0});
        for (int i = 0; i < 10 && collector->PlayerEnter(); ++i) world.Frame(1.0 / 60);
    }
};

// A frame at 60 a second lasts 16.7 ms, so two of them pass the 30 ms: 10 frames add 5 to the
// first one, giving 6. A 50 ms frame passes it alone, so 5 frames add 5, giving 11; if the time
// left over were carried on, the 250 ms would allow 8. The 12th is the one on return, so none may
// go during Leave. The load of 20 never runs out.
TEST_F(Selling, FirstCollectionLeavesInTheFrameItDrivesInThenOneEvery30Milliseconds) {
    Fill(20);
    Enter();
    EXPECT_EQ(taken.size(), 1u) << "in the frame it drove in: the pace starts full";
    world.Frames(10, 1.0 / 60);
    EXPECT_EQ(taken.size(), 6u) << "at 60 frames a second, every second frame";
    world.Frames(5, 1.0 / 20);
    EXPECT_EQ(taken.size(), 11u) << "at 20 frames a second, every frame: never two in one";
    Leave();
    Enter();
    EXPECT_EQ(taken.size(), 12u) << "coming back, the first one leaves at once again";
}

// The hole is never filled, so the interstitial must not depend on anything being sold. The visits
// are less than two seconds apart, far inside the two minutes.
TEST_F(Selling, AnEmptyHoleGivesNothingAndTwoVisitsWithinTwoMinutesOneInterstitial) {
    int shown = 0;
    AdComponent::Instance()->UseHelper(std::make_unique<CountingAds>(shown));
    world.Frames(1300, 0.1);  // 130 s: the gate is open
    Enter();
    world.Frames(30, 1.0 / 60);
    EXPECT_TRUE(taken.empty());
    Leave();
    world.Frames(60, 1.0 / 60);
    Enter();
    world.Frames(30, 1.0 / 60);
    EXPECT_EQ(shown, 1) << "the second visit finds the gate shut";
}

// The start, end and pieces are created before the Bridge component is added, and the pieces must
// already be at scale zero before ShowAnim. Two seconds over four pieces is 0.5 s each, in the
// order they were created: piece 0 from 0 to 0.5 s, piece 1 from 0.5 to 1 s.
TEST(BridgePieces, FourPiecesOverTwoSecondsGrowHalfASecondEachOneAfterAnother) {
    Engine::World world;
    auto* b = Engine::GameObject::Create("Bridge");
    Engine::GameObject::Create("BridgeStart", &b->transform());
    Engine::GameObject::Create("BridgeEnd", &b->transform());
    auto* items = Engine::GameObject::Create("BridgeItems", &b->transform());
    std::vector<Engine::Transform*> pieces;
    for (int i = 0; i < 4; ++i)
        pieces.push_back(&Engine::GameObject::Create("Piece", &items->transform())->transform());
    auto* bridge = b->AddComponent<Bridge>();
    ASSERT_TRUE(bridge->StartPoint() && bridge->EndPoint());
    for (auto* p : pieces) ASSERT_EQ(p->localScale(), glm::vec3(0)) << "hidden until the way opens";
    bridge->ShowAnim(2);
    // Samples after the first lie one 0.05 s frame past the end of a piece: at 0.55 s piece 0 is
    // full while piece 1 has just begun. A false means not yet full, not hidden.
    const std::vector<std::pair<double, std::array<bool, 4>>> grown = {{0.25, {false, false, false, false}},
                                                                       {0.55, {true, false, false, false}},
                                                                       {1.05, {true, true, false, false}},
                                                                       {2.05, {true, true, true, true}}};
    double t = 0;
    for (auto& [at, full] : grown) {
        // Adding 0.05 repeatedly gathers rounding error; the small margin keeps a sum just short
        // of the sample time from running one frame too many.
        while (t < at - 1e-9) {
            world.Frame(0.05);
            t += 0.05;
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pieces[i]->localScale().x > 0.999f, full[i]) << "piece " << i << " at " << at << " s";
    }
    EXPECT_GT(pieces[1]->localScale().x, 0);
}

}  // namespace
