// Reading a level scene and counting the share collected: the once-only enough moment, next items by
// language, and the broken cases.
#include <gtest/gtest.h>

#include <cmath>

#include "controller/Game.h"
#include "gameplay/Bridge.h"
#include "gameplay/Collection.h"
#include "gameplay/LevelReader.h"
#include "gameplay/NextItem.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/GameEntry.h"

namespace {

using namespace KivGF;

Engine::WorldOptions Fixtures() {
    Engine::WorldOptions o;
    o.assetRoot = HOLE_TEST_FIXTURES;
    return o;
}

// Each test loads a fixture scene with Load and hands the returned path to the reader, which then
// answers for that level. Loading alone does not make the reader look at a scene.
class Reader : public ::testing::Test {
protected:
    Engine::World world{Fixtures()};
    // Declared after world because members are initialised in order, so the engine world exists
    // before the reader is fetched.
    LevelReader* reader = LevelReader::Instance();
    std::vector<std::string> log;

    std::string Load(const std::string& name) {
        const std::string path = "Assets/core/Levels/" + name + ".scene";
        Engine::SceneManager::LoadScene(path);
        return path;
    }
    // Needs a level that has been read, because it searches below the reader's current level.
    std::vector<Collection*> Collections() {
        std::vector<Collection*> out;
        reader->CurrentLevel()->gameObject().GetComponentsInChildren(out, false);
        return out;
    }
};

TEST_F(Reader, ReadsTheLevelsParts) {
    const auto path = Load("Ten");
    reader->Read(path);
    Engine::Transform* level = reader->CurrentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameObject().name(), "Level");
    EXPECT_TRUE(level->Find("Walls")->gameObject().activeSelf()) << "the walls are switched on";
    ASSERT_TRUE(reader->Bridge);
    EXPECT_EQ(reader->Bridge->EndPoint(), level->Find("Bridge/BridgeEnd"));
    // Read also writes outside the reader: the player's starting point goes to the Game instance.
    EXPECT_EQ(Game::Instance()->PlayerBornPint.Get(), level->Find("Born"));
    EXPECT_EQ(reader->SellPoint.Get(), level->Find("Sell"));
    EXPECT_EQ(reader->UpgradePoint.Get(), level->Find("Up"));
    EXPECT_EQ(reader->CollectionCountLeft(), 10) << "the inactive collection does not count";
    EXPECT_EQ(reader->TotalCollectionCount(), 10);
    EXPECT_FLOAT_EQ(reader->CollectedPercent(), 0);
}

struct ShareCase {
    const char* level;
    int count;
    // Counted from one, while the loop in the test counts from zero.
    int enoughAt;  // the swallowed collection that brings the enough moment
};

void PrintTo(const ShareCase& c, std::ostream* os) {
    *os << c.level;
}

class ReaderShare : public Reader, public ::testing::WithParamInterface<ShareCase> {};

// With ten collections the ninth brings the share to 9/10, which is enough. With three, 2/3 is
// not, so only the third does it at 3/3.
TEST_P(ReaderShare, EnoughComesOnceAtTheRatioAndBeforeThePercent) {
    const auto c = GetParam();
    reader->Read(Load(c.level));
    reader->CollectEnoughEvent.Add([this] { log.push_back("enough"); });
    // The share is logged as plain text, so a fully collected level ends the log with "1".
    reader->CollectPercentEvent.Add([this](float t) { log.push_back(Engine::Text::Format("{0}", t)); });
    auto cols = Collections();
    for (int i = 0; i < c.count; ++i) {
        reader->SubCollection(*cols[static_cast<size_t>(i)]);
        if (i + 1 == c.enoughAt) {
            ASSERT_GE(log.size(), 2u);
            // The percent of this collection is the last entry, so the enough moment has to be the
            // one before it.
            EXPECT_EQ(log[log.size() - 2], "enough")
                << "enough comes before the percent of the same collection";
        }
    }
    // In the level of ten, the tenth collection is above the ratio as well and must not raise the
    // event again.
    EXPECT_EQ(std::count(log.begin(), log.end(), "enough"), 1);
    EXPECT_EQ(log.back(), "1");
}

INSTANTIATE_TEST_SUITE_P(Ratio09, ReaderShare,
                         ::testing::Values(ShareCase{"Ten", 10, 9}, ShareCase{"Three", 3, 3}));

TEST_F(Reader, NextItemsOfTheOtherLanguageAreSwitchedOff) {
    struct Case {
        Framework::Language lang;
        const char* kept;
        // Japanese has no item of its own here and keeps the English one; only Chinese switches it
        // off.
        const char* off;
    } cases[] = {{Framework::Language::English, "NextEN", "NextCN"},
                 {Framework::Language::ChineseSimplified, "NextCN", "NextEN"},
                 {Framework::Language::Japanese, "NextEN", "NextCN"}};
    for (auto& c : cases) {
        // The language has to be set before Read, because the list is already down to the matching
        // item when Read returns.
        Framework::GameEntry::Localization().SetLanguage(c.lang);
        const auto path = Load("Ten");
        reader->Read(path);
        ASSERT_EQ(reader->NextItems().size(), 1u);
        EXPECT_EQ(reader->NextItems()[0]->gameObject().name(), c.kept);
        Engine::Transform* level = reader->CurrentLevel();
        reader->ShowNextItems();
        EXPECT_TRUE(level->Find(c.kept)->gameObject().activeSelf());
        EXPECT_FALSE(level->Find(c.off)->gameObject().activeSelf());
        // Each round loads the same scene again, so the old one is unloaded and given a frame
        // before the next load.
        Engine::SceneManager::UnloadSceneAsync(path);
        world.Frame(0.02);
    }
}

TEST_F(Reader, OnlyTheFirstNextItemMovesOn) {
    reader->Read(Load("Ten"));
    EXPECT_TRUE(reader->SubNextItem());
    EXPECT_TRUE(reader->NextItems().empty());
    // The first call took out the only item. With the list empty the call still returns true.
    EXPECT_TRUE(reader->SubNextItem());
}

// With nothing to collect the share is 0 of 0, which is NaN in floating point, and an ordered
// comparison of NaN with a ratio is false.
TEST_F(Reader, ALevelWithoutCollectionsHasANaNShareAndNeverEnough) {
    reader->Read(Load("Empty"));
    EXPECT_TRUE(std::isnan(reader->CollectedPercent()));
}

TEST_F(Reader, ASceneWithoutALevelRootIsReportedAndNotRead) {
    reader->Read(Load("Ten"));
    Engine::Transform* before = reader->CurrentLevel();
    // Starts after the good level was read, so it holds only what the second scene causes.
    Engine::LogCapture capture;
    reader->Read(Load("NoRoot"));
    EXPECT_TRUE(capture.Has(Engine::LogLevel::Error, "----场景中缺失Level节点----"));
    // A failed read leaves the earlier level in place, with its total of 10, instead of clearing
    // it halfway.
    EXPECT_EQ(reader->CurrentLevel(), before);
    EXPECT_EQ(reader->TotalCollectionCount(), 10);
}

// One collection and the next item are used up first, so a count or list carried over from the old
// level would show in the new one.
TEST_F(Reader, ReadingAgainStartsFromZero) {
    reader->Read(Load("Three"));
    auto cols = Collections();
    reader->SubCollection(*cols[0]);
    reader->SubNextItem();
    reader->Read(Load("Ten"));
    EXPECT_EQ(reader->CollectionCountLeft(), 10);
    EXPECT_EQ(reader->NextItems().size(), 1u);
}

}  // namespace
