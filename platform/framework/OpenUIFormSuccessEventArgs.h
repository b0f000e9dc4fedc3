#pragma once
// Raised (deferred, through the event pool) when a form has opened: OnOpen has run.
#include "platform/engine/object/Object.h"
#include "platform/framework/GameEventArgs.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

class OpenUIFormSuccessEventArgs : public GameEventArgsOf<OpenUIFormSuccessEventArgs> {
public:
    Engine::Ref<UIFormLogic> UIForm;  // null by delivery time if the form object was destroyed
    float Duration = 0;               // seconds of real time since the request
    UserDataPtr UserData;

    void Clear() override {
        UIForm.Reset();
        Duration = 0;
        UserData.reset();
    }
};

}  // namespace Framework
