#pragma once
// The user services of the SDK layer, a component on the SDK scene object: login, compliance (EEA
// location, GDPR dialog, age notice), evaluation and feedback, online parameters and event calls, each
// passed to the plug-in through AppUserAndroid. The plug-in's login reports arrive as messages to
// "RavSDKManager" and go to the subscribers, their text unparsed.
#include <string>

#include "base/SceneSingleton.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Delegate.h"

namespace RavSDK {

// Created by its owner (the SDK object); TryInstance() is the one created last, or null.
class AppUserManager : public KivGF::SceneSingleton<AppUserManager, KivGF::SingletonCreation::ByOwner> {
public:
    using TextCallback = Engine::MulticastDelegate<const std::string&>;

    TextCallback& LoginSuccessCallback() { return m_LoginSuccessCallback; }
    TextCallback& LoginFaildCallback() { return m_LoginFaildCallback; }
    TextCallback& SwitchLoginSuccessCallback() { return m_SwitchLoginSuccessCallback; }
    TextCallback& SwitchLoginFaildCallback() { return m_SwitchLoginFaildCallback; }

    void Login();
    void SwitchLogin();
    std::string GetLoginUserInfo();
    void OverrideUserInfo();
    bool IsLocationInEea();
    void ShowGDPRDialogInGame();
    void JumpLeisureSubject();
    std::string CheckSensitiveWord(const std::string& str);
    std::string GetOnlineParamByKey(const std::string& str);
    void GoEvaluate();
    void GoFeedBack();
    int GetOrganicInstall();
    int GetABChannelId();
    void OnEvent(const std::string& event_id, const std::string& label, int count);
    void OnEventOnlyOnce(const std::string& event_id, const std::string& label, int count);
    void OnDuration(const std::string& event_id, const std::string& label, int time);  // ms
    void OnNewEvent(const std::string& eventId, const std::string& jsonProperties);
    void OnNewEventOnlyOnce(const std::string& eventId, const std::string& jsonProperties);
    void ShowEligibleAgeAlertStatic();
    int GetUnderAgeLimitLevelStatic();
    void FlushCurrentUserInfo(const std::string& tempProperty);

    // --- the plug-in's reports, by message name ---
    void onLoginSuccessCallback(const std::string& data) { m_LoginSuccessCallback.Invoke(data); }
    void onLoginFaildCallback(const std::string& data) { m_LoginFaildCallback.Invoke(data); }
    void onSwitchLoginSuccessCallback(const std::string& data) { m_SwitchLoginSuccessCallback.Invoke(data); }
    void onSwitchLoginFaildCallback(const std::string& data) { m_SwitchLoginFaildCallback.Invoke(data); }

    void Awake() override;

private:
    TextCallback m_LoginSuccessCallback;
    TextCallback m_LoginFaildCallback;
    TextCallback m_SwitchLoginSuccessCallback;
    TextCallback m_SwitchLoginFaildCallback;
};

}  // namespace RavSDK
