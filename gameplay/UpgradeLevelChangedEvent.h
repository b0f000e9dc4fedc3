#pragma once
// One upgrade level changed (bought, reset, or the capacity boost switched): the hole and the mover
// read their capacity, scale or speed again.
#include "gameplay/UpgradeType.h"
#include "platform/framework/GameEventArgs.h"

namespace KivGF {

class UpgradeLevelChangedEvent : public Framework::GameEventArgsOf<UpgradeLevelChangedEvent> {
public:
    KivGF::UpgradeType UpgradeType = KivGF::UpgradeType::None;

    void Clear() override { UpgradeType = KivGF::UpgradeType::None; }
};

}  // namespace KivGF
