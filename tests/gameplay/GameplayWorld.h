#pragma once
// Helpers of the gameplay tests: a world on the shipped assets with the entity table loaded, and a
// stand-in for the player's hole (a PlayerEntity with a trigger volume and no rigid body, as the
// hole's own may have none) that the tests drive about.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/DREntity.h"
#include "gameplay/PlayerEntity.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/scene/Assets.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/GameEntry.h"

namespace GameplayTest {

inline Engine::WorldOptions ShippedAssets() {
    Engine::WorldOptions o;
    o.assetRoot = HOLE_SOURCE_ASSETS;
    return o;
}

class GameplayWorld : public ::testing::Test {
protected:
    Engine::World world{ShippedAssets()};
    Engine::GameObject* hole = nullptr;

    void SetUp() override {
        const std::string asset = Framework::AssetUtility::GetDataTableAsset("Entity");
        std::string text, error;
        ASSERT_TRUE(Engine::Assets::ReadText(asset, text, error)) << error;
        ASSERT_TRUE(Framework::GameEntry::DataTable().ParseDataTable<KivGF::DREntity>("Entity", text, error))
            << error;
        hole = Engine::GameObject::Create("Hole");
        hole->AddComponent<KivGF::PlayerEntity>();
        hole->transform().SetPosition({0, 0, -50});
        Engine::GameObject* volume = Engine::GameObject::Create("Trigger", &hole->transform());
        volume->AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
        volume->GetComponent<Engine::SphereCollider>()->SetRadius(0.5f);
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Frame(1.0 / 60);
    }
    // Puts the hole there and lets the physics see it.
    void MoveHole(float x, float z) {
        hole->transform().SetPosition({x, 0, z});
        Seconds(0.05);
    }
};

}  // namespace GameplayTest
