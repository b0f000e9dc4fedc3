/*
 * Makes the tuning values known to the engine by name and gives readers one way to get them. The
 * file-level constants matter for their side effect: initialising them performs the registrations.
 * A GameSetting makes itself the instance when constructed, and Current() then reads the asset
 * assigned to it, falling back to defaults when the instance or its asset is absent.
 */
#include "base/setting/GameSetting.h"

#include "platform/engine/io/Log.h"
#include "platform/engine/object/ProcessWide.h"

namespace KivGF {

namespace {
const bool kAntiAddict = Engine::RegisterEnum<AntiAddict>({{"AlwaysShow", AntiAddict::AlwaysShow},
                                                           {"AlwaysHide", AntiAddict::AlwaysHide},
                                                           {"OnlyCN", AntiAddict::OnlyCN}});

// The names are separate strings, so renaming a C++ member does not change the name it is
// registered under.
const auto kSo =
    Engine::RegisterStruct<GameSettingSo>()
        .Field("ActiveDebuggerWindow", &GameSettingSo::ActiveDebuggerWindow)
        .Field("FixedLevelIndex", &GameSettingSo::FixedLevelIndex)
        .Field("AntiAddict", &GameSettingSo::AntiAddict)
        .Field("GlobalGravityOnY", &GameSettingSo::GlobalGravityOnY)
        .Field("NextSceneScaleLevel", &GameSettingSo::NextSceneScaleLevel)
        .Field("CollectRatioToNextLevel", &GameSettingSo::CollectRatioToNextLevel)
        .Field("UpgradeFixedCosts", &GameSettingSo::UpgradeFixedCosts)
        .Field("CameraDistanceRateWhenScaleUpgrade", &GameSettingSo::CameraDistanceRateWhenScaleUpgrade)
        .Field("BaseSpeedValue", &GameSettingSo::BaseSpeedValue)
        .Field("TimesSpeedValue", &GameSettingSo::TimesSpeedValue)
        .Field("BaseScaleValue", &GameSettingSo::BaseScaleValue)
        .Field("TimesScaleValue", &GameSettingSo::TimesScaleValue)
        .Field("BaseCapacityValue", &GameSettingSo::BaseCapacityValue)
        .Field("TimesCapacityValue", &GameSettingSo::TimesCapacityValue);

const auto kGameSetting =
    Engine::RegisterComponent<GameSetting>("GameSetting").Field("Setting", &GameSetting::Setting);
}  // namespace

GameSetting::GameSetting() {
    // The inherited Awake registers the component again, so with two of them the latest
    // registration wins.
    Register();
}

GameSetting::~GameSetting() = default;

int GameSetting::FixedLevel() const {
    // The field's own default is also -1, so a caller cannot tell a missing asset from an unset
    // level.
    return Setting ? Setting->FixedLevelIndex : -1;
}

const GameSettingSo& GameSetting::Current() {
    // Static because a reference to it is returned and must outlive the call.
    static const GameSettingSo defaults;
    static Engine::ProcessWide<bool> warned{false};
    const GameSetting* gs = TryInstance();
    if (gs && gs->Setting) return *gs->Setting;
    // Without this flag, every read that falls back to the defaults would log the error again.
    if (!*warned) {
        *warned = true;
        Engine::Log::Error(
            "The game settings are missing: no GameSetting with a Setting asset in the scene.");
    }
    return defaults;
}

const GameSettingSo* GameSetting::SettingAsset() {
    std::string error;
    auto asset = Engine::LoadSettingsAsset<GameSettingSo>(kAssetPath, error);
    if (!asset) Engine::Log::Error("{0}", error);
    return asset.get();
}

}  // namespace KivGF
