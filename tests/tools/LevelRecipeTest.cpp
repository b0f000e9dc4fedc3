// Level authoring: the shipped level scenes are exactly what their recipes make and the level table
// plays them in their order; the shipped levels grow, can be finished and span the scale upgrades with
// their kinds; a recipe's layouts place what they say and its worth comes out as asked; a broken recipe
// says what is wrong; and the balance counts prices, purchases and the simple player right.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <typeindex>

#include "base/setting/GameSetting.h"
#include "gameplay/Bridge.h"
#include "gameplay/Collection.h"
#include "gameplay/LevelReader.h"
#include "gameplay/MoneyConverter.h"
#include "gameplay/NextItem.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/scene/SceneBuild.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SettingsAsset.h"
#include "platform/framework/TextTable.h"
#include "tools/levelauthor/LevelBalance.h"
#include "tools/levelauthor/LevelRecipe.h"
#include "tools/levelauthor/LevelSet.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Checks level authoring from the shipped files down to single rules. Shipped() loads the recipes,
// kinds and made levels once, and its tests compare them with the scene files, the level table,
// the engine's own loading and the balance. The recipe tests build a two-kind catalog in memory,
// change a small base recipe, run AuthorLevel and read positions back from the scene text it
// returns. BalanceSheet takes levels in playing order, because the upgrades bought in one are what
// the player brings to the next.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Set by the build. kRepo below is derived from it, so it must stay the first of the two: globals
// in one file are initialised from top to bottom.
const fs::path kAssets = HOLE_SOURCE_ASSETS;
const fs::path kRepo = kAssets.parent_path();

Engine::WorldOptions ShippedAssets() {
    Engine::WorldOptions o;
    o.assetRoot = kAssets;
    return o;
}

// Loaded at the first call and then shared. A failed load is reported once, in the test that
// happened to ask first; later tests get the set as that load left it.
const Tools::LevelSet& Shipped() {
    static const Tools::LevelSet set = [] {
        Tools::LevelSet s;
        std::string error;
        EXPECT_TRUE(s.Load(kRepo, error)) << error;
        return s;
    }();
    return set;
}

// ===================================================================================================
// [SECTION] the shipped levels
// ===================================================================================================

TEST(ShippedLevels, ScenesAreWhatTheirRecipesMake) {
    const auto& levels = Shipped().Levels();
    EXPECT_GE(levels.size(), 10u);
    for (const auto& l : levels) {
        // A recipe that failed has no scene worth comparing, so its own error ends the test first.
        ASSERT_EQ(l.error, "") << l.recipe;
        // A comparison of bytes: a scene edited by hand or saved in another format fails even when
        // it would play the same.
        EXPECT_EQ(Read(l.scene), l.made.scene) << l.scene << " differs from its recipe: run level_author";
    }
}

TEST(ShippedLevels, TheLevelTablePlaysEveryRecipeAtItsTier) {
    std::map<std::string, int> tiers;
    for (const auto& l : Shipped().Levels()) tiers[l.name] = l.made.tier;
    const std::string table = Read(kAssets / "GameMain/DataTables/Level.txt");
    std::set<std::string> listed;
    for (const auto& row : Framework::TextTable::Rows(table)) {
        const auto columns = Framework::TextTable::SplitColumns(row.text, true);
        // Column 1 holds the level's number and column 3 its scene name, so a row needs at least
        // four columns before either is read.
        ASSERT_GE(columns.size(), 4u) << row.text;
        int id = -1;
        ASSERT_TRUE(Framework::TextTable::ParseInt(columns[1], id)) << row.text;
        // Asked with contains first, since tiers[...] would insert an unknown name and spoil the
        // size compared at the end.
        ASSERT_TRUE(tiers.contains(columns[3])) << columns[3] << " has no recipe";
        EXPECT_EQ(tiers[columns[3]], id) << columns[3] << ": its worth and prices are made for another place";
        listed.insert(columns[3]);
    }
    // Each listed name is known to have a recipe, so equal sizes mean that the two sets are the
    // same. A level played in several rows counts once.
    EXPECT_EQ(listed.size(), tiers.size()) << "a recipe that the table does not play";
}

TEST(ShippedLevels, GrowAndCanBeFinishedWithTheUpgradesTheyPayFor) {
    Engine::World world(ShippedAssets());
    std::string error;
    auto settings = Engine::LoadSettingsAsset<KivGF::GameSettingSo>(KivGF::GameSetting::kAssetPath, error);
    ASSERT_TRUE(settings) << error;
    float ring = 0;
    ASSERT_TRUE(Tools::BalanceSheet::ReadOpening(kAssets, ring, error)) << error;
    // Not const, because Add carries the player's upgrades from level to level; the levels must be
    // added in the order in which they are played.
    Tools::BalanceSheet sheet(*settings, ring);
    std::vector<Tools::LevelBalance> levels;
    for (const auto& l : Shipped().Levels())
        levels.push_back(sheet.Add(l.name, l.made.tier, l.made.collections));
    // Guards the front(), back() and index uses below.
    ASSERT_GE(levels.size(), 10u);

    // The first one takes about a minute without upgrades: small, all of it fits, little to sell.
    EXPECT_LE(levels.front().collections, 40);
    EXPECT_EQ(levels.front().needScale, 0);
    // At most three full loads at the starting capacity.
    EXPECT_LE(levels.front().weight, 3 * settings->BaseCapacityValue);
    EXPECT_GE(levels.back().collections, 1500);
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& b = levels[i];
        EXPECT_TRUE(b.finishable) << Tools::BalanceSheet::Line(b);
        EXPECT_GE(b.buys, 3) << b.name << ": its worth should buy a few upgrades there";
        // The first level has nothing before it to grow from.
        if (i == 0) continue;
        EXPECT_GT(b.collections, levels[i - 1].collections) << b.name;
        // Together with the next line this keeps growth between 15 and 40, a band around 25 that
        // leaves room for whole-number worths and different mixes of kinds.
        EXPECT_GT(b.growth, 15) << b.name << ": worth grows about 25 times a level";
        EXPECT_LT(b.growth, 40) << b.name << ": worth grows about 25 times a level";
    }
}

TEST(ShippedLevels, KindsSpanTheScaleUpgradesAndReadAsTheGameReadsThem) {
    Engine::World world(ShippedAssets());
    std::string error;
    auto settings = Engine::LoadSettingsAsset<KivGF::GameSettingSo>(KivGF::GameSetting::kAssetPath, error);
    ASSERT_TRUE(settings) << error;
    float ring = 0;
    ASSERT_TRUE(Tools::BalanceSheet::ReadOpening(kAssets, ring, error)) << error;
    // Const is enough here: FitsFrom only asks about a kind and adds no level to the sheet.
    const Tools::BalanceSheet sheet(*settings, ring);
    const auto& kinds = Shipped().Kinds().Kinds();
    EXPECT_GE(kinds.size(), 12u);

    std::set<std::pair<std::string, std::string>> silhouettes;  // mesh and scale of the drawn body
    std::map<std::string, int> boosts;
    int small = 0, medium = 0, largest = 0;
    for (const auto& k : kinds) {
        const std::string asset = Tools::CollectionTemplate(k.name);
        // The template path starts with Assets, which is the folder that kAssets already names, so
        // that first part is dropped before joining the two.
        const Json prefab = Json::parse(Read(kAssets / fs::path(asset).lexically_relative("Assets")));
        // A kind is drawn by its child named Body. The scale is kept as its JSON text so that it
        // can be ordered in the set along with the mesh.
        for (const Json& child : prefab["objects"][0]["children"])
            if (child["name"] == "Body")
                silhouettes.insert({child["components"][0]["fields"]["mesh"], child["scale"].dump()});
        ++boosts[k.upgrade];
        // The number of scale upgrades needed before the kind fits the opening. 0 counts as small,
        // 2 and 3 as medium; 1 and anything above 3 count in neither, though they can still be the
        // largest.
        const int from = sheet.FitsFrom(k);
        small += from == 0;
        medium += from >= 2 && from <= 3;
        largest = std::max(largest, from);

        // The engine builds the template with the kind's component and the values the author counts.
        Engine::GameObject* go = Engine::InstantiateTemplate(asset);
        ASSERT_NE(go, nullptr) << asset;
        auto* c = go->GetComponent<KivGF::Collection>();
        ASSERT_NE(c, nullptr) << asset;
        // typeid of the object, not of the pointer, gives the derived component's type, so this
        // tells a copper coin from a gold one although both were fetched as Collection.
        EXPECT_EQ(Engine::ComponentRegistry::FindByType(typeid(*c))->name, k.type) << asset;
        EXPECT_EQ(c->Worth().ToString(), k.worth) << asset;
        EXPECT_EQ(c->Weight(), k.weight) << asset;
    }
    // Two kinds with the same mesh and scale fall together in the set, and a kind with no Body
    // adds nothing; either way the set comes out smaller.
    EXPECT_EQ(silhouettes.size(), kinds.size()) << "two kinds look alike";
    EXPECT_GE(small, 3) << "kinds that fit the opening at scale level 0";
    EXPECT_GE(medium, 2) << "kinds that fit after two or three scale upgrades";
    EXPECT_GE(largest, 6) << "the largest fit only after several";
    EXPECT_GE(boosts["Capacity"], 1);
    EXPECT_GE(boosts["Scale"], 1);
}

TEST(ShippedLevels, AMadeLevelReadsWithAllItsPartsAndItsWorth) {
    Engine::World world(ShippedAssets());
    const auto& levels = Shipped().Levels();
    ASSERT_GE(levels.size(), 2u);
    const auto& level = levels[1];  // a tier above 0: its collections carry their own worth
    const std::string path = "Assets/GameMain/Scenes/Level/" + level.name + ".scene";
    // The scene has to be loaded first: the reader is then pointed at its path and collects the
    // parts from it.
    ASSERT_TRUE(Engine::SceneManager::LoadScene(path).isLoaded());
    auto* reader = KivGF::LevelReader::Instance();
    reader->Read(path);
    EXPECT_EQ(reader->TotalCollectionCount(), static_cast<int>(level.made.collections.size()));
    EXPECT_TRUE(reader->Bridge);
    ASSERT_TRUE(reader->SellPoint);
    EXPECT_TRUE(reader->UpgradePoint);
    EXPECT_EQ(reader->NextItems().size(), 1u);
    EXPECT_TRUE(reader->CurrentLevel()->Find("Walls")->gameObject().activeSelf());
    EXPECT_NE(reader->CurrentLevel()->gameObject().GetComponentInChildren<KivGF::MoneyConverter>(), nullptr);

    std::vector<KivGF::Collection*> placed;
    reader->CurrentLevel()->gameObject().GetComponentsInChildren(placed, true);
    // Fatal, because the loop below uses one index for both lists. It also relies on the scene
    // keeping its collections in the order in which the author made them.
    ASSERT_EQ(placed.size(), level.made.collections.size());
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(placed[i]->Worth().ToString(), level.made.collections[i].worth) << placed[i]->name();
}

// ===================================================================================================
// [SECTION] recipes on a small catalog
// ===================================================================================================

// Two kinds: a coin of radius 0.4 and 0.1 high, and a crate 3 m wide that drops a scale boost.
Tools::KindCatalog SmallCatalog() {
    Tools::KindCatalog c;
    std::string error;
    // The five points reach 0.4 from the middle in four directions and 0.1 up, which gives the
    // coin its radius and height.
    EXPECT_TRUE(c.Add("Coin", Json::parse(R"({"objects":[{"name":"Coin","components":[
        {"type":"CollectionCoinCopper","fields":{"_worth":"5","_weight":1}},
        {"type":"MeshCollider","fields":{"points":[[0.4,0,0],[-0.4,0,0],[0,0,0.4],[0,0,-0.4],[0,0.1,0]]}}]}]})"),
                      error))
        << error;
    // The root has no collider of its own. The child's box is scaled to 3 x 2 x 3 and raised by 1,
    // so it stands from 0 to 2 m high.
    EXPECT_TRUE(c.Add("Crate", Json::parse(R"({"objects":[{"name":"Crate","components":[
        {"type":"CollectionCoinGold","fields":{"_worth":"100","_weight":10,"_upgradeType":"Scale"}}],
        "children":[{"name":"Shape","position":[0,1,0],"scale":[3,2,3],"components":[{"type":"BoxCollider"}]}]}]})"),
                      error))
        << error;
    return c;
}

// A valid recipe by itself, so a test that changes one part knows that an error comes from that
// part. The level is 20 m wide with x = 0 in the middle, so x runs from -10 to 10. The sell and
// upgrade zones lie at z = 12, well clear of the coins at z = 30.
const Json kBase = Json::parse(R"({"size":[20,60],"born":[0,3],"sell":[-6,12],"upgrade":[6,12],
    "groups":[{"template":"Coin","line":{"from":[-4,30],"to":[4,30],"count":3}}]})");

struct Spot {
    double x, y, z;
};

// The collections of a made scene, in order.
std::vector<Spot> Collections(const std::string& scene) {
    std::vector<Spot> out;
    const Json parsed = Json::parse(scene);
    // Only the child named Collections is read; the other parts of the level are passed over. The
    // scene must be valid JSON, as parse throws on an empty text.
    for (const Json& n : parsed["objects"][0]["children"])
        if (n["name"] == "Collections")
            for (const Json& c : n["children"])
                out.push_back({c["position"][0].get<double>(), c["position"][1].get<double>(),
                               c["position"][2].get<double>()});
    return out;
}

TEST(LevelRecipes, KindsAreMeasuredByTheirColliders) {
    const auto catalog = SmallCatalog();
    ASSERT_EQ(catalog.Kinds().size(), 2u);
    EXPECT_EQ(catalog.Kinds()[0].name, "Coin") << "smallest first";
    const Tools::CollectionKind* crate = catalog.Find("Crate");
    ASSERT_NE(crate, nullptr);
    // The footprint is the reach from the root to the farthest corner on the ground, not half the
    // width: 1.5 m each way gives 2.12 m.
    EXPECT_NEAR(crate->footprint, std::sqrt(1.5 * 1.5 * 2), 1e-5) << "the child's box, scaled, from the root";
    EXPECT_NEAR(crate->height, 2, 1e-5);
    EXPECT_EQ(crate->type, "CollectionCoinGold");
    EXPECT_EQ(crate->upgrade, "Scale");
    EXPECT_EQ(catalog.Find("Coin")->worth, "5");
}

TEST(LevelRecipes, LayoutsPlaceWhatTheySay) {
    const auto catalog = SmallCatalog();
    // The limits follow from the layouts. The grid has x at -2, 0, 2 and z at 30, 33, so its
    // middle is (0, 31.5) and its corners lie 2.5 m away. The 10 by 8 scatter reaches 6.403 m at a
    // corner. The small excess on the ring and spiral radii allows for rounding. Two rings in a
    // pile are 1 + 6 + 12 = 19 items.
    struct Case {
        const char* group;
        size_t count;
        Spot centre;
        double within;  // every item at most this far from the centre on the ground
    } cases[] = {
        {R"({"template":"Coin","grid":{"at":[-2,30],"cols":3,"rows":2,"step":[2,3]}})", 6, {0, 0, 31.5}, 2.6},
        {R"({"template":"Coin","ring":{"at":[0,30],"radius":4,"count":8}})", 8, {0, 0, 30}, 4.0001},
        {R"({"template":"Coin","ring":{"at":[0,30],"radius":4,"count":3,"from":0,"to":180}})",
         3,
         {0, 0, 30},
         4.0001},
        {R"({"template":"Coin","disc":{"at":[0,30],"radius":3,"count":20}})", 20, {0, 0, 30}, 3},
        {R"({"template":"Coin","spiral":{"at":[0,30],"radius":5,"inner":1,"turns":2,"count":12}})",
         12,
         {0, 0, 30},
         5.001},
        {R"({"template":"Coin","scatter":{"at":[0,30],"size":[10,8],"count":15,"seed":4}})",
         15,
         {0, 0, 30},
         6.41},
        {R"({"template":"Coin","pile":{"at":[0,30],"rings":2}})", 19, {0, 0, 30}, 2.21},
    };
    for (const auto& c : cases) {
        Json recipe = kBase;
        // Replaces the base recipe's line of three coins, so that only this group is counted.
        recipe["groups"] = Json::array({Json::parse(c.group)});
        Tools::AuthoredLevel made;
        std::string error;
        ASSERT_TRUE(Tools::AuthorLevel(recipe, catalog, made, error)) << c.group << ": " << error;
        const auto spots = Collections(made.scene);
        EXPECT_EQ(spots.size(), c.count) << c.group;
        for (const Spot& s : spots)
            EXPECT_LE(std::hypot(s.x - c.centre.x, s.z - c.centre.z), c.within) << c.group;
    }
}

TEST(LevelRecipes, ArcsEndWhereTheySayAndScattersRepeat) {
    const auto catalog = SmallCatalog();
    // Uses EXPECT inside because gtest's ASSERT returns without a value and cannot stand in a
    // function that returns one.
    auto make = [&](const char* group) {
        Json recipe = kBase;
        recipe["groups"] = Json::array({Json::parse(group)});
        Tools::AuthoredLevel made;
        std::string error;
        EXPECT_TRUE(Tools::AuthorLevel(recipe, catalog, made, error)) << error;
        return made.scene;
    };
    // Three items over 180 degrees include both ends, so they stand at 0, 90 and 180 degrees,
    // counted from +x: (4, 30), (0, 34) and (-4, 30).
    const auto arc = Collections(
        make(R"({"template":"Coin","ring":{"at":[0,30],"radius":4,"count":3,"from":0,"to":180}})"));
    ASSERT_EQ(arc.size(), 3u);
    EXPECT_NEAR(arc[0].x, 4, 1e-3);
    EXPECT_NEAR(arc[1].z, 34, 1e-3) << "90 degrees is +z";
    EXPECT_NEAR(arc[2].x, -4, 1e-3);
    // Here the scatter is given a radius and an inner radius instead of a size, so it fills a ring
    // and leaves the middle free.
    const char* scatter =
        R"({"template":"Coin","scatter":{"at":[0,30],"radius":5,"inner":2,"count":12,"seed":9}})";
    EXPECT_EQ(make(scatter), make(scatter)) << "the same seed places the same";
    // Only the inner edge is checked, with a millimetre allowed for rounded coordinates.
    for (const Spot& s : Collections(make(scatter))) EXPECT_GE(std::hypot(s.x, s.z - 30), 2 - 1e-3);
}

TEST(LevelRecipes, HeapLayersRestOnTheOneBelow) {
    Json recipe = kBase;
    recipe["groups"] = Json::parse(R"([{"template":"Coin","pile":{"at":[0,30],"rings":2,"layers":3}}])");
    Tools::AuthoredLevel made;
    std::string error;
    ASSERT_TRUE(Tools::AuthorLevel(recipe, SmallCatalog(), made, error)) << error;
    // The height is the key and is compared exactly, so the items of a layer must share one
    // written number; a tiny difference would split the layer in two.
    std::map<double, int> perLayer;
    for (const Spot& s : Collections(made.scene)) ++perLayer[s.y];
    // Each layer has one ring less than the one below: 1 + 6 + 12 = 19, then 1 + 6 = 7, then the
    // single item on top.
    EXPECT_EQ(perLayer, (std::map<double, int>{{0, 19}, {0.11, 7}, {0.22, 1}})) << "0.1 high and 0.01 apart";
}

TEST(LevelRecipes, WorthIsScaledToTheLevelsTotalTimesTheTier) {
    Json recipe = kBase;
    recipe["tier"] = 2;
    // A total for the whole level, not for one item. Each item keeps its share of the templates'
    // sum, so a crate stays worth 20 coins, apart from rounding.
    recipe["worth"] = 100;
    recipe["groups"] = Json::parse(R"([{"template":"Coin","line":{"from":[-8,20],"to":[8,20],"count":10}},
        {"template":"Crate","line":{"from":[0,40],"to":[0,40],"count":1}}])");
    Tools::AuthoredLevel made;
    std::string error;
    ASSERT_TRUE(Tools::AuthorLevel(recipe, SmallCatalog(), made, error)) << error;
    ASSERT_EQ(made.collections.size(), 11u);
    // The templates add up to 150; scaled to 100, times 625, to whole gold.
    EXPECT_EQ(made.collections.front().worth, "2083");  // 5 x 100 / 150 x 625 = 2083.33
    EXPECT_EQ(made.collections.back().worth, "41667");  // 100 x 100 / 150 x 625 = 41666.67
    EXPECT_NE(made.scene.find(R"("_worth":"2083")"), std::string::npos);

    // With no total asked for and tier 0, nothing is scaled.
    recipe.erase("worth");
    recipe["tier"] = 0;
    // Writes into the same made as before. The coin back at 5 and the scene text free of _worth
    // show that the earlier result is replaced, not added to.
    ASSERT_TRUE(Tools::AuthorLevel(recipe, SmallCatalog(), made, error)) << error;
    EXPECT_EQ(made.collections.front().worth, "5");
    EXPECT_EQ(made.scene.find("_worth"), std::string::npos) << "the template's own worth needs no override";
}

TEST(LevelRecipes, BrokenRecipesSayWhatIsWrong) {
    // Each change breaks one rule. The coins 0.5 m apart overlap because their radii add up to
    // 0.8. The two huge numbers are 2^32 + 3 and 2^32 + 1: cut to 32 bits they would be 3 and 1
    // and pass the range checks. The 2000 x 2000 grid keeps each count within its limit but asks
    // for four million items.
    struct Case {
        const char* change;  // merged into the base recipe
        const char* error;
    } cases[] = {
        {R"({"size":[2,5]})", "size: at least [4, 10]"},
        {R"({"born":7})", "recipe.born: expected [x, z]"},
        {R"({"tier":-1})", "tier: expected a whole number from 0 to 18"},
        {R"({"tier":4294967299})", "tier: expected a whole number from 0 to 18"},
        {R"({"patches":[{"at":[0,30],"size":[4,4],"round":"yes"}]})",
         "patches[0].round: expected true or false"},
        {R"({"groups":[]})", "groups: expected a list of collection groups"},
        {R"({"groups":[{"template":"Coin"}]})", "groups[0]: a group needs a \"grid\", \"line\""},
        {R"({"groups":[{"template":"Gold","line":{"from":[0,30],"to":[0,30],"count":1}}]})",
         "groups[0].template: no collection template \"Gold\""},
        {R"({"groups":[{"template":"Coin","ring":{"at":[0,30],"radius":2,"count":0}}]})",
         "groups[0].ring.count: expected a whole number from 1 to 2000"},
        // Counts that would take the tool's memory, or that wrap into small ones.
        {R"({"groups":[{"template":"Coin","grid":{"at":[0,30],"cols":2000,"rows":2000,"step":[0,0]}}]})",
         "groups[0].grid: more than 2000 collections"},
        {R"({"groups":[{"template":"Coin","ring":{"at":[0,30],"radius":2,"count":4294967297}}]})",
         "groups[0].ring.count: expected a whole number from 1 to 2000"},
        {R"({"groups":[{"template":"Coin","pile":{"at":[0,30],"rings":1000,"layers":1000}}]})",
         "groups[0].pile: more than 2000 collections"},
        {R"({"groups":[{"template":"Coin","line":{"from":[-20,30],"to":[2,30],"count":2}}]})",
         "Coin at [-20, 30] lies outside the level"},
        {R"({"groups":[{"template":"Coin","line":{"from":[0,30],"to":[0.5,30],"count":2}}]})",
         "groups[0]: Coin at [0.5, 30] is closer than 0.1 m to Coin (0) at [0, 30]"},
        {R"({"groups":[{"template":"Coin","line":{"from":[-5,12],"to":[-5,12],"count":1}}]})",
         "Coin at [-5, 12] lies on the sell point"},
        {R"({"groups":[{"template":"Crate","scatter":{"at":[0,30],"size":[3,3],"count":5}}]})",
         "groups[0].scatter: room for only 1 of 5 Crate"},
        {R"({"obstacles":[{"rock":{"at":[0,30],"size":2}}]})",
         "Coin at [0, 30] lies on obstacles[0] (a rock)"},
        {R"({"obstacles":[{"statue":{"at":[0,40]}}]})", "obstacles[0]: unknown obstacle \"statue\""},
        {R"({"obstacles":[{"fence":{"from":[-11,40],"to":[0,40]}}]})",
         "obstacles[0] (a fence) lies outside the level"},
        {R"({"upgrade":[-4,14]})", "the upgrade zone lies on the sell point"},
        {R"({"ground":5})", "ground: expected a colour \"#RRGGBB\""},
        {R"({"worth":0})", "worth: expected a total of at least 1"},
    };
    const auto catalog = SmallCatalog();
    for (auto& c : cases) {
        Json recipe = kBase;
        // A merge patch replaces a list as a whole, so a case with groups loses the base's coins,
        // while a case that names only obstacles or patches keeps them.
        recipe.merge_patch(Json::parse(c.change));
        Tools::AuthoredLevel made;
        std::string error;
        EXPECT_FALSE(Tools::AuthorLevel(recipe, catalog, made, error)) << c.change;
        // The expected text may be any part of the message, so a row can give just the place and
        // the reason.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.change << " gave: " << error;
        // A failed recipe must leave no scene that a caller could write to disk.
        EXPECT_TRUE(made.scene.empty()) << c.change;
    }
}

// ===================================================================================================
// [SECTION] the balance
// ===================================================================================================

TEST(LevelBalance, PricesPurchasesAndTheSimplePlayer) {
    KivGF::GameSettingSo settings;
    // Only the fixed prices are set; the other settings keep their defaults.
    settings.UpgradeFixedCosts = {50, 100, 150};
    const auto catalog = SmallCatalog();
    // The second argument is the radius of the opening before any scale upgrade. A coin reaching
    // 0.4 m fits at once.
    Tools::BalanceSheet sheet(settings, 1.2f);
    EXPECT_EQ(sheet.FitsFrom(*catalog.Find("Coin")), 0);
    EXPECT_EQ(sheet.FitsFrom(*catalog.Find("Crate")), 9) << "2.12 m and a little room: 1.2 x 1.9 = 2.28";

    // Ten coins worth 20: 200 buys the three first upgrades of 50 and nothing of 100.
    std::vector<Tools::PlacedCollection> coins(10, {catalog.Find("Coin"), "20"});
    const auto first = sheet.Add("First", 0, coins);
    EXPECT_EQ(first.worth.ToString(), "200");
    EXPECT_EQ(first.prices[0].ToString(), "50");
    EXPECT_EQ(first.prices[2].ToString(), "150");
    // After three purchases at 50 there are 50 left, while the next price is 100, so buying stops
    // with one upgrade of each sort.
    EXPECT_EQ(first.buys, 3);
    EXPECT_EQ(first.needScale, 0);
    EXPECT_TRUE(first.finishable);
    EXPECT_EQ(first.after.scale, 1);
    EXPECT_EQ(first.after.capacity, 1);
    EXPECT_EQ(first.after.speed, 1) << "cheapest first, all three at 50";

    // Then ten coins and two crates: the share to move on (11 of 12) needs the crates, which need scale 9.
    auto mixed = coins;
    mixed.push_back({catalog.Find("Crate"), "1000"});
    mixed.push_back({catalog.Find("Crate"), "1000"});
    const auto second = sheet.Add("Second", 1, mixed);
    EXPECT_EQ(second.needScale, 9);
    // The scale upgrade bought in the first level is carried over, so the two Add calls cannot be
    // swapped.
    EXPECT_EQ(second.before.scale, 1);
    EXPECT_FALSE(second.finishable);
    // Only the ten coins can be taken, 10 of 12 or 0.83, which is below the 11 of 12 needed to
    // move on.
    EXPECT_NEAR(second.share, 10.f / 12, 1e-6);
    // Growth compares total worth, including the crates out of reach: 10 x 20 + 2 x 1000 = 2200
    // against 200, so 11.
    EXPECT_NEAR(second.growth, 2200.0 / 200, 1e-9);
    EXPECT_NE(Tools::BalanceSheet::Line(second).find("NOT ENOUGH TO MOVE ON"), std::string::npos);
}

}  // namespace
