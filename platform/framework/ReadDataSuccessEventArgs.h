#pragma once
// The shape of a data asset's load-success event (a data table, the config, a dictionary); each kind is
// its own event class derived from it, with its own id (LoadConfigSuccessEventArgs, ...).
#include <string>

#include "platform/framework/GameEventArgs.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

template <class Self>
class ReadDataSuccessEventArgs : public GameEventArgsOf<Self> {
public:
    std::string AssetName;
    float Duration = 0;  // seconds of real time since the request
    UserDataPtr UserData;

    void Clear() override {
        AssetName.clear();
        Duration = 0;
        UserData.reset();
    }
};

}  // namespace Framework
