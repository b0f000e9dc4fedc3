#pragma once
// A valuable of a level (coin, ingot, gem...): its weight fills the hole, its worth is the gold it sells
// for, its effect plays when it is sold, and a special one leaves a boost item where it went down.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "base/util/Decimal.h"
#include "gameplay/DropInHoleAble.h"
#include "gameplay/Upgrade.h"

namespace KivGF {

class Collection : public DropInHoleAble {
public:
    Decimal Worth() const;
    void SetWorth(const Decimal& worth);
    int Weight() const { return _weight; }
    void SetWeight(int weight) { _weight = weight; }
    int EffectIdCollect() const { return _effectIdCollect; }
    UpgradeType GetUpgradeType() const { return _upgradeType; }
    // The kind's name for counting: the object's name without the " (n)" the level author adds.
    std::string KindName() const;

    // The flight from the hole onto the conveyor: a 1 s curve from `start` over a point 5 m high, 70 %
    // of the way along, to `end`, growing back to its size and then shrinking to a third; `complete`
    // runs when it lands.
    void MoveToCollector(const glm::vec3& start, const glm::vec3& end, std::function<void()> complete);

    // Designer fields (by these names in the templates).
    std::string _worth = "1";
    int _weight = 1;
    int _effectIdCollect = 3000;
    UpgradeType _upgradeType = UpgradeType::None;

protected:
    void OnActive() override;
    void OnDead() override;
};

}  // namespace KivGF
