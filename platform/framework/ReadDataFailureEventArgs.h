#pragma once
// The shape of a data asset's load-failure event (a data table, the config, a dictionary); each kind is
// its own event class derived from it, with its own id (LoadConfigFailureEventArgs, ...). ErrorMessage
// names the file, and the line where a line is at fault.
#include <string>

#include "platform/framework/GameEventArgs.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

template <class Self>
class ReadDataFailureEventArgs : public GameEventArgsOf<Self> {
public:
    std::string AssetName;
    std::string ErrorMessage;
    UserDataPtr UserData;

    void Clear() override {
        AssetName.clear();
        ErrorMessage.clear();
        UserData.reset();
    }
};

}  // namespace Framework
