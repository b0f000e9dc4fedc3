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

protected:
    void OnShow(const Framework::UserDataPtr& userData) override;
    void OnDead() override;
    void OnActiveFalse() override;
};

}  // namespace KivGF
