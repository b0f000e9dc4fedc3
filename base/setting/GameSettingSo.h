#pragma once
// The game's tuning values, from the designers' settings asset (assets/GameMain/Settings/GameSetting.asset).
// The defaults here are the class defaults; the shipped asset may set others.
#include <vector>

namespace KivGF {

// When the splash screen shows the health notice.
enum class AntiAddict { AlwaysShow = 1, AlwaysHide = 2, OnlyCN = 3 };

struct GameSettingSo {
    bool ActiveDebuggerWindow = false;
    int FixedLevelIndex = -1;  // fills "Level{0}" when fixed-level play is on; -1: none
    KivGF::AntiAddict AntiAddict = KivGF::AntiAddict::AlwaysHide;
    float GlobalGravityOnY = -60;  // y of the physics gravity, applied when the base level loads
    int NextSceneScaleLevel = 20;  // upgrade level whose scale the next level and the crossing use
    float CollectRatioToNextLevel = 0.9f;
    std::vector<int> UpgradeFixedCosts;  // prices of the first upgrade levels; the formula after that
    float CameraDistanceRateWhenScaleUpgrade = 0.7f;
    float BaseSpeedValue = 4;
    float TimesSpeedValue = 0.1f;
    float BaseScaleValue = 1;
    float TimesScaleValue = 0.1f;
    int BaseCapacityValue = 20;
    int TimesCapacityValue = 20;
};

}  // namespace KivGF
