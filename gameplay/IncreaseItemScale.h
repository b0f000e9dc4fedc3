#pragma once
// The boost item that offers the scale boost (entity type 4003).
#include "gameplay/IncreaseItemEntity.h"

namespace KivGF {

class IncreaseItemScale : public IncreaseItemEntity {
protected:
    void OnInit(const Framework::UserDataPtr& userData) override;
};

}  // namespace KivGF
