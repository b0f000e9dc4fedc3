// The config and the localization dictionary: reading their assets, typed values, formatted texts,
// bad rows that change nothing, and the language names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "platform/engine/Application.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/GameEntry.h"

using namespace Framework;
using FrameworkTest::EventLog;
using FrameworkTest::kFrame;

namespace {

// The world is declared before the two logs, so it is built before them and destroyed after them.
// GoogleTest makes a new fixture object for each test, so configs read in one test are not there
// in the next.
class ConfigTest : public ::testing::Test {
protected:
    ConfigTest() : world(FrameworkTest::Options()) {}
    Engine::World world;
    EventLog<LoadConfigSuccessEventArgs> loaded;
    EventLog<LoadConfigFailureEventArgs> failed;
};

TEST_F(ConfigTest, TheDefaultConfigReadsAsTypedValues) {
    auto& config = GameEntry::Config();
    config.ReadData(AssetUtility::GetConfigAsset("DefaultConfig"), 100);
    // ReadData only asks for the read; the event and the values are checked after two frames have
    // run.
    world.Frames(2, kFrame);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.last().AssetName, "Assets/GameMain/Configs/DefaultConfig.txt");
    EXPECT_EQ(config.Count(), 5);
    // Exact comparison works because 1.5 has an exact binary form.
    EXPECT_EQ(config.GetFloat("Game.Speed"), 1.5f);
    EXPECT_EQ(config.GetInt("Game.Lives"), 3);
    EXPECT_TRUE(config.GetBool("Game.Debug"));
    EXPECT_EQ(config.GetString("Game.Title"), "Hole Run");
    EXPECT_EQ(config.GetString("Game.Levels"), "1,2,3");
    // The key exists with the text "Hole Run", so this is the conversion failing, and the caller's
    // default of -1 comes back.
    EXPECT_EQ(config.GetInt("Game.Title", -1), -1) << "not an int";
    EXPECT_EQ(config.GetString("Game.Nothing", "none"), "none");
    // Checked after the GetString above, so it also shows that asking with a default does not add
    // the key.
    EXPECT_FALSE(config.HasConfig("Game.Nothing"));
}

TEST_F(ConfigTest, ABadConfigRaisesTheFailureWithFileAndLineAndAddsNothing) {
    // Both reads are requested before a frame runs. The indexes below rely on the failures
    // arriving in the order of the requests.
    GameEntry::Config().ReadData(AssetUtility::GetConfigAsset("BadConfig"));
    GameEntry::Config().ReadData(AssetUtility::GetConfigAsset("Missing"));
    world.Frames(2, kFrame);
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed.events[0].ErrorMessage.rfind("Assets/GameMain/Configs/BadConfig.txt:3: ", 0), 0u)
        << failed.events[0].ErrorMessage;
    EXPECT_NE(failed.events[1].ErrorMessage.find("file not found"), std::string::npos);
    EXPECT_EQ(GameEntry::Config().Count(), 0) << "the good row before the bad one is not kept either";
}

// Built like ConfigTest: a world of its own for each test, declared before the logs so that it
// outlives them.
class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() : world(FrameworkTest::Options()) {}
    Engine::World world;
    EventLog<LoadDictionarySuccessEventArgs> loaded;
    EventLog<LoadDictionaryFailureEventArgs> failed;
};

TEST_F(LocalizationTest, TheDictionaryOfTheCurrentLanguageGivesFormattedTexts) {
    auto& loc = GameEntry::Localization();
    // The language has to be set before the asset path is built: GetDictionaryAsset receives only
    // "Default", yet the expected path contains "English".
    loc.SetLanguage(Language::English);
    loc.ReadData(AssetUtility::GetDictionaryAsset("Default"), 100);
    world.Frames(2, kFrame);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.last().AssetName, "Assets/GameMain/Localization/English/Dictionaries/Default.txt");
    EXPECT_TRUE(loc.HasRawString("Loading.progress"));
    EXPECT_EQ(loc.GetRawString("Loading.progress"), "Loading {0}%");
    // The raw text keeps its placeholder; GetString puts the argument in place of {0}, so 42 gives
    // "Loading 42%".
    EXPECT_EQ(loc.GetString("Loading.progress", 42), "Loading 42%");
    EXPECT_EQ(loc.GetString("Count", 1.5f, true), "1.5 of True") << "values written as the log writes them";
    EXPECT_EQ(loc.GetString("TwoLines"), "first\nsecond");
    // A missing key gives a marker followed by the key itself, and the argument is dropped.
    EXPECT_EQ(loc.GetString("Missing.key", 1), "<NoKey>Missing.key");
    EXPECT_FALSE(loc.HasRawString("Missing.key"));

    // The English texts must go first. A key that is already present fails a whole read, so the
    // Chinese dictionary could not load over the same keys.
    loc.RemoveAllRawStrings();
    loc.SetLanguage(Language::ChineseSimplified);
    loc.ReadData(AssetUtility::GetDictionaryAsset("Default"));
    world.Frames(2, kFrame);
    EXPECT_EQ(loc.GetString("Loading.progress", 7), "加载中 7%");
}

TEST_F(LocalizationTest, ABadDictionaryRaisesTheFailureWithFileAndLineAndAddsNothing) {
    auto& loc = GameEntry::Localization();
    loc.SetLanguage(Language::English);
    loc.ReadData(AssetUtility::GetDictionaryAsset("Bad"));
    world.Frames(2, kFrame);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(
        failed.last().ErrorMessage.rfind("Assets/GameMain/Localization/English/Dictionaries/Bad.txt:2: ", 0),
        0u)
        << failed.last().ErrorMessage;
    EXPECT_EQ(loc.DictionaryCount(), 0);

    // A key that is already there fails the whole read as well.
    loc.AddRawString("Toast_NoGold", "mine");
    loc.ReadData(AssetUtility::GetDictionaryAsset("Default"));
    world.Frames(2, kFrame);
    // The log keeps the failure of the first read, so the second one brings it to two.
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_NE(failed.last().ErrorMessage.find("'Toast_NoGold' is already defined"), std::string::npos);
    EXPECT_EQ(loc.GetRawString("Toast_NoGold"), "mine");
    // Only the entry added by hand counts; the other rows of the Default dictionary are not kept.
    EXPECT_EQ(loc.DictionaryCount(), 1);
}

TEST(Language, NamesReadBackAndDeviceLanguagesMapAsTheLaunchExpects) {
    for (Language l : {Language::English, Language::ChineseSimplified, Language::ChineseTraditional,
                       Language::SerboCroatian, Language::Vietnamese, Language::Unspecified}) {
        Language back = Language::Unspecified;
        EXPECT_TRUE(ParseLanguage(LanguageName(l), back)) << LanguageName(l);
        EXPECT_EQ(back, l);
    }
    // Starts as a real language, so the check after the two refused names shows that a failed
    // parse leaves its output alone.
    Language out = Language::English;
    EXPECT_FALSE(ParseLanguage("Klingon", out));
    EXPECT_FALSE(ParseLanguage("english", out)) << "names are exact";
    EXPECT_EQ(out, Language::English);

    struct Case {
        Engine::SystemLanguage device;
        Language expected;
    };
    // Chinese without a stated script maps to Simplified, and an unknown device language maps to
    // Unspecified, not to a default such as English.
    for (auto c :
         std::vector<Case>{{Engine::SystemLanguage::Chinese, Language::ChineseSimplified},
                           {Engine::SystemLanguage::ChineseSimplified, Language::ChineseSimplified},
                           {Engine::SystemLanguage::ChineseTraditional, Language::ChineseTraditional},
                           {Engine::SystemLanguage::English, Language::English},
                           {Engine::SystemLanguage::Hindi, Language::Hindi},
                           {Engine::SystemLanguage::German, Language::German},
                           {Engine::SystemLanguage::Unknown, Language::Unspecified}})
        EXPECT_EQ(LanguageFromSystem(c.device), c.expected) << static_cast<int>(c.device);

    // This test has no fixture, so it makes its own world before it asks GameEntry for the
    // service.
    Engine::World world;
    // Set after the world was built, so the service has to report the current device language and
    // not one remembered from its start.
    Engine::Application::SetSystemLanguage(Engine::SystemLanguage::German);
    EXPECT_EQ(GameEntry::Localization().SystemLanguage(), Language::German);
    Engine::Application::SetSystemLanguage(Engine::SystemLanguage::English);  // a host fact: put it back
}

}  // namespace
