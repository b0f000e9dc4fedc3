#pragma once
// The boost item that offers the capacity boost (entity type 4002).
#include "gameplay/IncreaseItemEntity.h"

namespace KivGF {

class IncreaseItemCapacity : public IncreaseItemEntity {
protected:
    void OnInit(const Framework::UserDataPtr& userData) override;
};

}  // namespace KivGF
