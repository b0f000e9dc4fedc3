#pragma once
// Raised (deferred, through the event pool) when a form cannot open: unknown group, a missing or broken
// template, or a template without a form logic.
#include <string>

#include "platform/framework/GameEventArgs.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

class OpenUIFormFailureEventArgs : public GameEventArgsOf<OpenUIFormFailureEventArgs> {
public:
    int SerialId = 0;
    std::string UIFormAssetName;
    std::string UIGroupName;
    bool PauseCoveredUIForm = false;
    std::string ErrorMessage;
    UserDataPtr UserData;

    void Clear() override {
        SerialId = 0;
        UIFormAssetName.clear();
        UIGroupName.clear();
        PauseCoveredUIForm = false;
        ErrorMessage.clear();
        UserData.reset();
    }
};

}  // namespace Framework
