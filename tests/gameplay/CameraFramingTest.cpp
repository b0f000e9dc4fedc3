// The shipped rig and views frame every shipped level: with the hole at the size it has when the level
// begins on the lane's centre line, the lane's whole width is on screen at the hole's row and the hole
// sits in the lower half, on the portrait reference, on a taller phone and in a landscape window, where
// the lane must not shrink to a thin strip. Later levels are wider, and the player arrives there with a
// larger hole that the camera pulls back for; the size is the one the level author's balance gives a
// player who sold what each level before held.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "base/setting/GameSetting.h"
#include "gameplay/Upgrade.h"
#include "gameplay/camera/CameraFollower.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneManager.h"
#include "tools/levelauthor/LevelBalance.h"
#include "tools/levelauthor/LevelSet.h"

namespace {

using namespace KivGF;
namespace fs = std::filesystem;

struct Screen {
    int width, height;
};

struct FramingCase {
    std::string level;  // scene file name without extension
    Screen screen;
};

void PrintTo(const FramingCase& c, std::ostream* os) {
    *os << c.level << " at " << c.screen.width << "x" << c.screen.height;
}

std::vector<FramingCase> Cases() {
    std::vector<FramingCase> out;
    for (const auto& entry : fs::directory_iterator(fs::path(HOLE_SOURCE_ASSETS) / "GameMain/Scenes/Level")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".scene" || name == "LevelBase") continue;
        for (Screen s : {Screen{1080, 1920}, Screen{1080, 2340}, Screen{1280, 720}}) out.push_back({name, s});
    }
    return out;
}

// The scale level of the hole as the level begins, by scene name; 0 for a scene without a recipe.
int EnteringScaleLevel(const std::string& level, const GameSettingSo& settings) {
    static const std::map<std::string, int> levels = [&] {
        std::map<std::string, int> out;
        const fs::path assets = HOLE_SOURCE_ASSETS;
        Tools::LevelSet set;
        std::string error;
        float ring = 0;
        if (!set.Load(assets.parent_path(), error) || !Tools::BalanceSheet::ReadOpening(assets, ring, error))
            return out;
        Tools::BalanceSheet sheet(settings, ring);
        for (const auto& l : set.Levels())
            out[l.name] = sheet.Add(l.name, l.made.tier, l.made.collections).before.scale;
        return out;
    }();
    auto it = levels.find(level);
    return it == levels.end() ? 0 : it->second;
}

class Framing : public ::testing::TestWithParam<FramingCase> {};

TEST_P(Framing, LaneWidthAndHoleInView) {
    const FramingCase c = GetParam();
    Engine::WorldOptions o;
    o.assetRoot = HOLE_SOURCE_ASSETS;
    o.screenWidth = c.screen.width;
    o.screenHeight = c.screen.height;
    Engine::World world(o);
    Engine::SceneManager::LoadScene("Assets/GameMain/Scenes/Level/LevelBase.scene");
    Engine::SceneManager::LoadScene("Assets/GameMain/Scenes/Level/" + c.level + ".scene");
    Engine::GameObject* ground = Engine::GameObject::Find("Level/Ground");
    ASSERT_NE(ground, nullptr);
    const float halfWidth = ground->transform().lossyScale().x / 2;
    const glm::vec3 middle = ground->transform().position();

    // The hole's size sets the distance rate, as the hole itself does when it is shown.
    const GameSettingSo* settings = GameSetting::SettingAsset();
    ASSERT_NE(settings, nullptr);
    auto* hole = &Engine::GameObject::Create("Mover")->transform();
    hole->SetPosition(middle);
    CameraFollower* follower = CameraFollower::Instance();
    follower->Target = hole;
    follower->SetTween(false);
    follower->SetDistanceRate(Upgrade::ScaleValue(*settings, EnteringScaleLevel(c.level, *settings)) *
                              settings->CameraDistanceRateWhenScaleUpgrade);
    follower->ChangeToHomeView();
    world.Frame(1.0 / 60);

    const Engine::Camera* camera = follower->Camera();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 left = camera->WorldToViewportPoint(middle - glm::vec3(halfWidth, 0, 0));
    const glm::vec3 right = camera->WorldToViewportPoint(middle + glm::vec3(halfWidth, 0, 0));
    const glm::vec3 centre = camera->WorldToViewportPoint(middle);
    EXPECT_GE(left.x, 0.f) << "the lane's left edge is off screen";
    EXPECT_LE(right.x, 1.f) << "the lane's right edge is off screen";
    EXPECT_GT(right.x - left.x, 0.35f) << "the lane is a thin strip";
    EXPECT_GT(centre.y, 0.15f) << "the hole is too close to the bottom edge";
    EXPECT_LT(centre.y, 0.5f) << "the hole should sit in the lower half, the way ahead above it";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, Framing, ::testing::ValuesIn(Cases()));

}  // namespace
