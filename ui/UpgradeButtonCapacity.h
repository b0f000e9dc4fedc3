#pragma once
// The upgrade panel's card of the hole's capacity (how much weight the hole holds).
#include "ui/UpgradeButton.h"

namespace KivGF {

class UpgradeButtonCapacity : public UpgradeButton {
public:
    int GetLevel() override;
    Decimal GetPrice() override;
    void OnUpgraded() override;
};

}  // namespace KivGF
