#pragma once
// The upgrade panel's card of the hole's size (the hole's ring and the mover).
#include "ui/UpgradeButton.h"

namespace KivGF {

class UpgradeButtonScale : public UpgradeButton {
public:
    int GetLevel() override;
    Decimal GetPrice() override;
    void OnUpgraded() override;
};

}  // namespace KivGF
