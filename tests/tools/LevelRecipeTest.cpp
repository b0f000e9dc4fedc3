// Level recipes: the shipped level scenes are exactly what their recipes make, a made level has what
// the level reader needs, and a broken recipe says what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gameplay/Bridge.h"
#include "gameplay/LevelReader.h"
#include "gameplay/NextItem.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/SceneManager.h"
#include "tools/LevelRecipe.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const fs::path kRepo = fs::path(HOLE_SOURCE_ASSETS).parent_path();

TEST(LevelRecipes, ShippedScenesAreWhatTheirRecipesMake) {
    int recipes = 0;
    for (auto& entry : fs::directory_iterator(kRepo / "tools/levels")) {
        ++recipes;
        std::string error;
        const std::string made = Tools::AuthorLevel(Json::parse(Read(entry.path())), error);
        ASSERT_FALSE(made.empty()) << entry.path() << ": " << error;
        const fs::path scene =
            kRepo / "assets/GameMain/Scenes/Level" / (entry.path().stem().string() + ".scene");
        EXPECT_EQ(Read(scene), made) << scene << " differs from its recipe: run build/<preset>/level_author";
    }
    EXPECT_GE(recipes, 2);
}

TEST(LevelRecipes, AMadeLevelReadsWithAllItsParts) {
    Engine::WorldOptions o;
    o.assetRoot = HOLE_SOURCE_ASSETS;
    Engine::World world(o);
    const std::string path = "Assets/GameMain/Scenes/Level/Level1.scene";
    ASSERT_TRUE(Engine::SceneManager::LoadScene(path).isLoaded());
    auto* reader = KivGF::LevelReader::Instance();
    reader->Read(path);
    EXPECT_EQ(reader->TotalCollectionCount(), 10);
    EXPECT_TRUE(reader->Bridge);
    EXPECT_TRUE(reader->SellPoint);
    EXPECT_TRUE(reader->UpgradePoint);
    EXPECT_EQ(reader->NextItems().size(), 1u);
    EXPECT_TRUE(reader->CurrentLevel()->Find("Walls")->gameObject().activeSelf());
}

TEST(LevelRecipes, BrokenRecipesSayWhatIsWrong) {
    const Json base = Json::parse(R"({"size":[16,40],"born":[0,4],"sell":[-4,33],"upgrade":[4,33],
        "groups":[{"template":"Coin","line":{"from":[-2,9],"to":[2,9],"count":3}}]})");
    struct Case {
        const char* change;  // merged into the base recipe
        const char* error;
    } cases[] = {
        {R"({"size":[2,5]})", "size: at least [4, 10]"},
        {R"({"born":7})", "recipe.born: expected [x, z]"},
        {R"({"groups":[]})", "groups: expected a list of collection groups"},
        {R"({"groups":[{"template":"Coin"}]})",
         "groups[0]: a group needs a \"grid\", a \"ring\" or a \"line\""},
        {R"({"groups":[{"template":"Coin","ring":{"at":[0,9],"radius":2,"count":0}}]})",
         "groups[0].ring.count: expected a whole number from 1 to 2000"},
        // Counts that would take the tool's memory, or that wrap into small ones.
        {R"({"groups":[{"template":"Coin","grid":{"at":[0,9],"cols":2000,"rows":2000,"step":[0,0]}}]})",
         "groups[0].grid: more than 2000 collections"},
        {R"({"groups":[{"template":"Coin","ring":{"at":[0,9],"radius":2,"count":4294967297}}]})",
         "groups[0].ring.count: expected a whole number from 1 to 2000"},
        {R"({"size":[1e300,40]})", "recipe: expected a number from -1e6 to 1e6"},
        {R"({"groups":[{"template":"Coin","line":{"from":[-20,9],"to":[2,9],"count":2}}]})",
         "lies outside the level"},
        {R"({"ground":5})", "ground: expected a colour \"#RRGGBB\""},
    };
    for (auto& c : cases) {
        Json recipe = base;
        recipe.merge_patch(Json::parse(c.change));
        std::string error;
        EXPECT_TRUE(Tools::AuthorLevel(recipe, error).empty()) << c.change;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.change << " gave: " << error;
    }
}

}  // namespace
