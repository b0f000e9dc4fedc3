#pragma once
// The scene singleton that holds the camera settings asset in use; the camera follower takes its views
// from here.
#include "base/SceneSingleton.h"
#include "gameplay/camera/CameraSettingSo.h"
#include "platform/engine/scene/SettingsAsset.h"

namespace KivGF {

class CameraSetting : public SceneSingleton<CameraSetting> {
public:
    Engine::AssetRef<CameraSettingSo> Setting;  // assigned by the designer

    // The settings resource "CameraSetting"; null (with the reason logged) when it cannot be read.
    static const CameraSettingSo* SettingAsset();

    static constexpr const char* kAssetPath = "Assets/GameMain/Settings/CameraSetting.asset";
};

}  // namespace KivGF
