#pragma once
// The user services as static calls of the publisher SDK plug-in, one plug-in method per operation with
// the same arguments (a text as text, an int as a 32-bit integer) and the result passed back unchanged.
// Calls report no errors to their callers: when the plug-in cannot be reached a result is its type's
// default.
#include <memory>
#include <string>

namespace Bridge {
class NativeObject;
}

namespace RavSDK {

class AppUserAndroid {
public:
    // The handle on the plug-in class, made on first use and kept.
    static std::shared_ptr<Bridge::NativeObject> JavaClass();

    static void Login();
    static void SwitchLogin();
    static std::string GetLoginUserInfo();
    static void OverrideUserInfo();
    static bool IsLocationInEea();
    static void ShowGDPRDialogInGame();
    static void JumpLeisureSubject();  // the plug-in's more-games page
    static std::string CheckSensitiveWord(const std::string& str);
    static std::string GetOnlineParamByKey(const std::string& str);
    static void GoEvaluate();
    static void GoFeedBack();
    static int GetOrganicInstall();
    static int GetABChannelId();
    static void OnEvent(const std::string& event_id, const std::string& label, int count);
    static void OnEventOnlyOnce(const std::string& event_id, const std::string& label, int count);
    static void OnDuration(const std::string& event_id, const std::string& label, int time);  // ms
    static void OnNewEvent(const std::string& eventId, const std::string& jsonProperties);
    static void OnNewEventOnlyOnce(const std::string& eventId, const std::string& jsonProperties);
    static void ShowEligibleAgeAlertStatic();  // the plug-in's own age notice
    static int GetUnderAgeLimitLevelStatic();  // non-zero: the age tip is to be offered
    static void FlushCurrentUserInfo(const std::string& tempProperty);
};

}  // namespace RavSDK
