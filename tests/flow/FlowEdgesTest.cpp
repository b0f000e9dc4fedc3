// The level flow's edge cases on the shipped game: a restart keeps the level's upgrades and reports the
// start again, moving on wins over a restart asked in the same frame, the continue button before the
// unload waits for it, and the second level shows no new entities and starts them afresh.
#include <gtest/gtest.h>

#include "gameplay/Collection.h"
#include "gameplay/UserComponent.h"
#include "platform/analytics/GameAnalytics.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/gameplay/ShippedGame.h"

namespace {

using namespace KivGF;
using S = GameFsmState;

class FlowEdges : public ShippedGame::Fixture {
protected:
    UserComponent& user() { return Framework::GameEntry::GetComponent<UserComponent>(); }
    // The list is gathered in full before the first item is taken off, so the walk does not depend
    // on what SubCollection does to the level. The frame at the end lets the flow react before the
    // caller goes on.
    void SwallowEnough() {
        std::vector<Collection*> all;
        reader().CurrentLevel()->gameObject().GetComponentsInChildren(all, false);
        for (Collection* c : all) reader().SubCollection(*c);
        world.Frame(kFrame);
    }
    // Counts the start events whose first part is the level's number as text, such as "1"; each
    // match adds 1 to the sum.
    int Starts(const std::string& level) {
        int n = 0;
        for (auto& e : Analytics::GameAnalytics::Received())
            n += e.status == Analytics::ProgressionStatus::Start && e.parts.at(0) == level;
        return n;
    }
    bool Loaded(const char* level) {
        return Engine::SceneManager::GetSceneByPath(std::string("Assets/GameMain/Scenes/Level/") + level +
                                                    ".scene")
            .isLoaded();
    }
};

TEST_F(FlowEdges, RestartKeepsTheLevelsUpgradesAndReportsTheStartAgain) {
    Play();
    user().AddScale();
    world.Frames(2, kFrame);
    game().ReloadLevel();
    // The short limit is part of the check: the restart has to be taken up within a few frames,
    // while the reload after it gets the long default.
    ASSERT_TRUE(RunUntil(S::GameFsmStateReLoadCurrentLevel, 5));
    ASSERT_TRUE(RunUntil(S::GameFsmStatePlaying));
    EXPECT_EQ(user().Data().LogicScaleLevel, 1) << "bought in this level, kept by the restart";
    // One start from Play and one from the restart.
    EXPECT_EQ(Starts("1"), 2);
}

TEST_F(FlowEdges, MovingOnWinsOverARestartAskedInTheSameFrame) {
    Play();
    SwallowEnough();
    // Both requests are made with no frame between them, so the next one finds them together and
    // has to choose.
    reader().SubNextItem();
    game().ReloadLevel();
    world.Frame(kFrame);
    EXPECT_EQ(ShippedGame::State(), S::GameFsmStateGoNext);
}

TEST_F(FlowEdges, ContinueBeforeTheUnloadWaitsAndTheNextLevelReusesTheEntities) {
    Play();
    user().AddCapacity();
    world.Frames(2, kFrame);
    // Noted before the crossing: the same ids afterwards mean the same entities were used again.
    const int holeId = hole().Id(), moverId = mover().Id();
    SwallowEnough();
    reader().SubNextItem();
    ASSERT_TRUE(RunUntil(S::GameFsmStateGoNext, 5));
    world.Frames(60, kFrame);  // mid-ride: the level is still there
    // Pressed two seconds or less into the ride of 5.5 seconds. It is not pressed again, so
    // reaching ReadyGo below shows that the early press was remembered.
    game().Finish();
    world.Frames(60, kFrame);
    EXPECT_EQ(ShippedGame::State(), S::GameFsmStateGoNext) << "the finished level has not unloaded yet";
    ASSERT_TRUE(RunUntil(S::GameFsmStateReadyGo, 1200));
    EXPECT_FALSE(Loaded("Level1"));
    EXPECT_TRUE(Loaded("Level2"));
    EXPECT_TRUE(Loaded("Level3")) << "and the one after it preloaded";
    EXPECT_EQ(hole().Id(), holeId) << "no new hole";
    EXPECT_EQ(mover().Id(), moverId);
    // One AddCapacity raised two counters, and only the one of the level goes back to 0.
    EXPECT_EQ(user().Data().LogicCapacityLevel, 0) << "the level's upgrades start again at 0";
    EXPECT_EQ(user().Data().UICapacityLevel, 1) << "the ones bought over the game stay";
    // The hole's size follows the level's counter, now 0, and not the lasting one, which is 1.
    EXPECT_EQ(hole().Capacity(), Upgrade::CapacityValue(0));
    // Read only now, after the switch, so that it is the born point of the new level.
    const glm::vec3 born = game().PlayerBornPint->position();
    EXPECT_NEAR(glm::length(hole().transform().position() - born), 0, 1e-3f)
        << "placed at the new born point";
}

}  // namespace
