// The upgrade zone of the shipped template: the class-wide flag as its listeners see it, the
// interstitial through the controller's 120 s gate, and a zone that goes away with the hole inside.
#include <gtest/gtest.h>

#include "ads/AdComponent.h"
#include "ads/DefaultADHelper.h"
#include "controller/Game.h"
#include "flow/AssetValidator.h"
#include "gameplay/Upgrader.h"
#include "platform/engine/scene/SceneBuild.h"
#include "tests/gameplay/GameplayWorld.h"

namespace {

using namespace KivGF;

// Counts the interstitials asked for.
class CountingAds : public DefaultADHelper {
public:
    // Keeps a reference to the caller's list, so requests for ads land in the same sequence as
    // whatever else the caller records there.
    explicit CountingAds(std::vector<std::string>& shown) : _shown(shown) {}
    // Records the request first, then lets the default helper deal with the callbacks as usual.
    void ShowInterstitial(const OptionalCallbacks& callbacks, const std::string& tag) override {
        _shown.push_back("interstitial '" + tag + "'");
        DefaultADHelper::ShowInterstitial(callbacks, tag);
    }

private:
    std::vector<std::string>& _shown;
};

// Enter, exit and ad requests share one list, so comparing it checks their order as well as their
// number.
class Zone : public GameplayTest::GameplayWorld {
protected:
    std::vector<std::string> heard;
    Upgrader* zone = nullptr;

    void SetUp() override {
        GameplayWorld::SetUp();
        AdComponent::Instance()->UseHelper(std::make_unique<CountingAds>(heard));
        Engine::GameObject* go = Engine::InstantiateTemplate(AssetValidator::kUpgradeZoneTemplate);
        ASSERT_NE(go, nullptr);
        zone = go->GetComponent<Upgrader>();
        ASSERT_NE(zone, nullptr);
        // The events belong to the class, not to this zone, so handlers stay registered until
        // TearDown removes them. They capture the fixture and must not outlast it.
        Upgrader::UpgraderEnterEvent->Add(onEnter);
        Upgrader::UpgraderExitEvene->Add(onExit);
    }
    void TearDown() override {
        Upgrader::UpgraderEnterEvent->Remove(onEnter);
        Upgrader::UpgraderExitEvene->Remove(onExit);
    }
    // Kept as members so that Add and Remove are given the same handler object.
    const Upgrader::Handler::Handler onEnter{[this](Upgrader&) { heard.push_back(Says("enter")); }};
    const Upgrader::Handler::Handler onExit{[this](Upgrader&) { heard.push_back(Says("exit")); }};
    // Reads the flag at the moment the listener is called, so "enter in" shows that it was set
    // before the event went out.
    static std::string Says(const char* what) {
        return std::string(what) + (*Upgrader::Enter ? " in" : " out");
    }
};

TEST_F(Zone, ListenersSeeEnterAlreadyUpdatedAndTheGateAllowsOneInterstitialPer120Seconds) {
    MoveHole(0, 0);
    MoveHole(0, -10);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter in", "exit out"})) << "no interstitial before 120 s";

    heard.clear();
    // The hole waits outside the zone, so the next move is a fresh entry with the 120 s already
    // over.
    Seconds(120);
    MoveHole(1, 1);
    MoveHole(0, -10);
    MoveHole(0, 0);
    // Listeners hear of the entry before the ad is asked for, and the third move enters again
    // without another request.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter in", "interstitial ''", "exit out", "enter in"}))
        << "the first entry after 120 s uses the permission up";
}

TEST_F(Zone, ZoneGoingAwayWithTheHoleInsideLetsItOut) {
    MoveHole(0, 0);
    // Switching the object off must raise the exit itself, since the hole has not moved and would
    // otherwise still count as inside.
    zone->gameObject().SetActive(false);  // its level unloads
    EXPECT_FALSE(*Upgrader::Enter);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter in", "exit out"}));
    // Now the hole really leaves, but the exit has already been told.
    MoveHole(0, -10);
    EXPECT_EQ(heard.size(), 2u) << "no second exit";
}

}  // namespace
