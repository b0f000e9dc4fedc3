#pragma once
// Raised (deferred, through the event pool) when a show request cannot be served: unknown group, an id
// already in use, a template that is missing or broken.
#include <string>

#include "platform/framework/EntityLogicType.h"
#include "platform/framework/GameEventArgs.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

class ShowEntityFailureEventArgs : public GameEventArgsOf<ShowEntityFailureEventArgs> {
public:
    int EntityId = 0;
    EntityLogicType LogicType;
    std::string EntityAssetName;
    std::string EntityGroupName;
    std::string ErrorMessage;
    UserDataPtr UserData;

    void Clear() override {
        EntityId = 0;
        LogicType = {};
        EntityAssetName.clear();
        EntityGroupName.clear();
        ErrorMessage.clear();
        UserData.reset();
    }
};

}  // namespace Framework
