#pragma once
// Names and keys the game shares: layers, settings-store keys, asset load priorities.
#include <string>

namespace KivGF::Constant {

struct Layer {
    static constexpr const char* DefaultLayerName = "Default";
    static constexpr const char* UILayerName = "UI";
    static constexpr const char* TargetableObjectLayerName = "Targetable Object";
    // The engine's numbers for these names (-1 when the project has no such layer).
    static int DefaultLayerId();
    static int UILayerId();
    static int TargetableObjectLayerId();
};

struct Setting {
    static constexpr const char* Language = "Setting.Language";
    static constexpr const char* SoundGroupMuted = "Setting.{0}Muted";
    static constexpr const char* SoundGroupVolume = "Setting.{0}Volume";
    static constexpr const char* MusicMuted = "Setting.MusicMuted";
    static constexpr const char* MusicVolume = "Setting.MusicVolume";
    static constexpr const char* SoundMuted = "Setting.SoundMuted";
    static constexpr const char* SoundVolume = "Setting.SoundVolume";
    static constexpr const char* UISoundMuted = "Setting.UISoundMuted";
    static constexpr const char* UISoundVolume = "Setting.UISoundVolume";
    static constexpr const char* VibrateMuted = "Setting.VibrateMuted";
    static constexpr const char* UserData = "Setting.UserData";
};

struct AssetPriority {
    static constexpr int ConfigAsset = 100;
    static constexpr int DataTableAsset = 100;
    static constexpr int DictionaryAsset = 100;
    static constexpr int FontAsset = 50;
    static constexpr int MusicAsset = 20;
    static constexpr int SceneAsset = 0;
    static constexpr int SoundAsset = 30;
    static constexpr int UIFormAsset = 50;
    static constexpr int UISoundAsset = 30;
    // Kinds this game never loads; they belong to the shared table all the same.
    static constexpr int MyAircraftAsset = 90;
    static constexpr int AircraftAsset = 80;
    static constexpr int ThrusterAsset = 30;
    static constexpr int WeaponAsset = 30;
    static constexpr int ArmorAsset = 30;
    static constexpr int BulletAsset = 80;
    static constexpr int AsteroiAsset = 80;
    static constexpr int EffectAsset = 80;  // the collect effects
};

}  // namespace KivGF::Constant
