// The tuning values come from the designers' settings asset through the GameSetting component.
#include <gtest/gtest.h>

#include "base/setting/GameSetting.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SettingsAsset.h"

namespace {

using namespace KivGF;

// Checks how tuning settings load from two asset roots: the shipped assets, where known values
// must come out, and a fixture folder whose asset holds a wrongly typed field. Each test builds
// its own world from such a root before it touches any object or loads an asset, and a failed load
// is judged by its error string.
Engine::WorldOptions Assets() {
    Engine::WorldOptions o;
    o.assetRoot = HOLE_SOURCE_ASSETS;
    return o;
}

TEST(GameSettingTest, ShippedAssetLoadsAndInstanceIsTheLastCreated) {
    Engine::World world(Assets());
    EXPECT_EQ(GameSetting::TryInstance(), nullptr);
    auto* gs = Engine::GameObject::Create("GameSetting")->AddComponent<GameSetting>();
    std::string error;
    auto so = Engine::LoadSettingsAsset<GameSettingSo>(GameSetting::kAssetPath, error);
    ASSERT_TRUE(so) << error;
    gs->Setting = Engine::AssetRef<GameSettingSo>(GameSetting::kAssetPath, so);
    EXPECT_EQ(GameSetting::TryInstance(), gs);
    EXPECT_FLOAT_EQ(gs->Setting->CollectRatioToNextLevel, 0.9f);
    EXPECT_EQ(gs->Setting->AntiAddict, AntiAddict::OnlyCN);
    EXPECT_FALSE(gs->IsFixLevel());
    // -1 is the answer while no level is fixed, in step with IsFixLevel being false.
    EXPECT_EQ(gs->FixedLevel(), -1);
    // Pointers are compared, not values: a second read of the file would give equal numbers in
    // another object.
    EXPECT_EQ(GameSetting::SettingAsset(), so.get()) << "read once per world";
}

TEST(GameSettingTest, AWrongFieldInTheAssetIsReportedWithTheFile) {
    Engine::WorldOptions o;
    o.assetRoot = HOLE_TEST_FIXTURES;
    Engine::World world(o);
    std::string error;
    EXPECT_FALSE(Engine::LoadSettingsAsset<GameSettingSo>("Assets/core/BadSetting.asset", error));
    EXPECT_EQ(error, "Assets/core/BadSetting.asset: BaseSpeedValue: expected a number, got \"fast\"");
}

}  // namespace
