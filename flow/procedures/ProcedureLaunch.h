#pragma once
// The entrance: language, resource variant, sound settings, the default dictionary, the health notice,
// the ad service; then the splash.
#include "flow/procedures/ProcedureBase.h"
#include "platform/framework/Language.h"

namespace KivGF {

class ProcedureLaunch : public ProcedureBase {
public:
    // The language the game runs in: the stored "Setting.Language" over the device's, and anything
    // but simplified Chinese or English becomes English.
    static Framework::Language ChooseLanguage(Framework::Language device, const std::string* stored);
    // Whether the splash shows the health notice.
    static bool ShowHealthNotice(int antiAddict, Framework::Language language);

protected:
    void OnInit() override;
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void InitLanguageSettings();
    void InitCurrentVariant();
    void InitSoundSettings();
};

}  // namespace KivGF
