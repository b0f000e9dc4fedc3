#pragma once
// The scene component that carries the tuning values in use: every reader goes through
// GameSetting::Instance()->Setting, so its object must exist before the launch procedure starts.
#include "base/setting/GameSettingSo.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/scene/SettingsAsset.h"

namespace KivGF {

class GameSetting : public Engine::Component {
public:
    GameSetting();
    ~GameSetting() override;

    // The last GameSetting created (null when there is none or it is gone).
    static GameSetting* Instance();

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
