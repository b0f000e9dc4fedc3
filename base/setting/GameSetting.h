#pragma once
// The scene component that carries the tuning values in use: every reader goes through
// GameSetting::Current(), the asset of GameSetting::TryInstance(), so its object must exist before the
// launch procedure starts.
#include "base/SceneSingleton.h"
#include "base/setting/GameSettingSo.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/scene/SettingsAsset.h"

namespace KivGF {

// Placed by the designer on a scene object; TryInstance() is the last one created (from its construction
// on), or null.
class GameSetting : public SceneSingleton<GameSetting, SingletonCreation::ByOwner> {
public:
    GameSetting();
    ~GameSetting() override;

    Engine::AssetRef<GameSettingSo> Setting;  // assigned by the designer

    bool IsFixLevel() const { return false; }  // fixed-level play is switched off
    int FixedLevel() const;
    // The asset named "GameSetting" of the built-in resources; no flow uses it.
    static const GameSettingSo* SettingAsset();
    // The tuning values in use: the instance's asset, or the class defaults (logged once per world)
    // when there is no GameSetting with an asset.
    static const GameSettingSo& Current();

    static constexpr const char* kAssetPath = "Assets/GameMain/Settings/GameSetting.asset";
};

}  // namespace KivGF
