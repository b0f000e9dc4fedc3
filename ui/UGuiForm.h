#pragma once
// The base of the game's forms: the framework's form with a fade-in when it opens (its close fades out),
// and the game's main font on every text of the form. When a form is made, each of its texts (shown or
// not) takes the main font, and a text whose content is a key of the dictionary shows the dictionary's
// text instead; other texts stay as they are.
#include <string>

#include "platform/framework/UIFormLogic.h"

namespace KivGF {

class UGuiForm : public Framework::UIFormLogic {
public:
    static constexpr float kFadeTime = 0.3f;  // seconds

    // The font asset every form's texts use; "" (before the preload has loaded it) leaves fonts alone.
    static void SetMainFont(const std::string& fontAsset);
    static const std::string& MainFont();

protected:
    void OnInit(const Framework::UserDataPtr& userData) override;
    void OnOpen(const Framework::UserDataPtr& userData) override;
};

}  // namespace KivGF
