/*
 * Registers the Setting reference for scenes to fill, and can also load the settings from their
 * fixed path without a CameraSetting object.
 */
#include "gameplay/camera/CameraSetting.h"

#include "platform/engine/io/Log.h"

namespace KivGF {

namespace {
const auto kCameraSetting =
    Engine::RegisterComponent<CameraSetting>("CameraSetting").Field("Setting", &CameraSetting::Setting);
}  // namespace

const CameraSettingSo* CameraSetting::SettingAsset() {
    std::string error;
    auto asset = Engine::LoadSettingsAsset<CameraSettingSo>(kAssetPath, error);
    if (!asset) Engine::Log::Error("{0}", error);
    return asset.get();
}

}  // namespace KivGF
