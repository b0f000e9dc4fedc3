#pragma once
// A money bundle: it comes out of the sell point's converter, slides onto the pile beside it and lies
// there in play; swallowed by the hole it credits its price in gold and shows a floating label.
#include <memory>

#include "base/util/Decimal.h"
#include "gameplay/DropInHoleAble.h"

namespace KivGF {

class MoneyEntityData;

class MoneyEntity : public DropInHoleAble {
public:
    std::shared_ptr<MoneyEntityData> Data;

    // The amount a credited bundle's label shows: floor(price × (1 + the sell boost's share)).
    static Decimal LabelAmount(const Decimal& price, const Decimal& sellIncrease);

protected:
    void OnShow(const Framework::UserDataPtr& userData) override;
    void OnDead() override;
    void OnActiveFalse() override;

private:
    void ShowLabel(const Decimal& price);
};

}  // namespace KivGF
