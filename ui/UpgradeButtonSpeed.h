#pragma once
// The upgrade panel's card of the hole's speed (the mover's pace).
#include "ui/UpgradeButton.h"

namespace KivGF {

class UpgradeButtonSpeed : public UpgradeButton {
public:
    int GetLevel() override;
    Decimal GetPrice() override;
    void OnUpgraded() override;
};

}  // namespace KivGF
