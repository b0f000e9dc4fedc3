#pragma once
// Raised (deferred, through the event pool) when a shown entity is ready: its logic has had OnShow.
#include "platform/engine/object/Object.h"
#include "platform/framework/EntityLogic.h"
#include "platform/framework/EntityLogicType.h"
#include "platform/framework/GameEventArgs.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

class ShowEntitySuccessEventArgs : public GameEventArgsOf<ShowEntitySuccessEventArgs> {
public:
    // Null by delivery time if the entity was destroyed meanwhile.
    Engine::Ref<EntityLogic> Entity;
    EntityLogicType LogicType;
    float Duration = 0;  // seconds of real time since the request
    UserDataPtr UserData;

    void Clear() override {
        Entity.Reset();
        LogicType = {};
        Duration = 0;
        UserData.reset();
    }
};

}  // namespace Framework
