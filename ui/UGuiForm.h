#pragma once
// The base of the game's forms: the framework's form with a fade-in when it opens (its close fades out).
#include "platform/framework/UIFormLogic.h"

namespace KivGF {

class UGuiForm : public Framework::UIFormLogic {
public:
    static constexpr float kFadeTime = 0.3f;  // seconds

protected:
    void OnOpen(const Framework::UserDataPtr& userData) override;
};

}  // namespace KivGF
