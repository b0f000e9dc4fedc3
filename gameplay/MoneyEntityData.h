#pragma once
// The record of one money bundle: the gold it credits when the hole swallows it.
#include "base/util/Decimal.h"
#include "gameplay/EntityData.h"

namespace KivGF {

class MoneyEntityData : public DefaultEntityData {
public:
    explicit MoneyEntityData(int typeId) : DefaultEntityData(typeId) {}
    MoneyEntityData(int entityId, int typeId) : DefaultEntityData(entityId, typeId) {}

    Decimal Price;
};

}  // namespace KivGF
