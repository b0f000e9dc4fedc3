/*
 * Connects game code to the plug-in in both directions. Outgoing requests go straight to
 * AppUserAndroid and return its result unchanged. Incoming login reports arrive as named messages,
 * which Awake binds to the handlers that invoke the matching delegate. Awake therefore has to run
 * before a login is requested, or its report finds no handler registered here.
 */
#include "sdk/AppUserManager.h"

#include "platform/engine/object/ProcessWide.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "sdk/AppUserAndroid.h"

namespace RavSDK {

namespace {
// Nothing reads this constant; it exists so that its initializer registers the component type
// under this name at program start.
const auto kAppUserManager = Engine::RegisterComponent<AppUserManager>("AppUserManager");
}  // namespace

// Binds four handlers under eight message names. The table's strings are the names the plug-in
// sends, so their spelling, "Faild" included, has to stay as it is.
void AppUserManager::Awake() {
    SceneSingleton::Awake();
    // The Android and the iOS plug-in name their reports differently; both come here.
    const std::pair<const char*, void (AppUserManager::*)(const std::string&)> reports[] = {
        {"onLoginSuccessCallback", &AppUserManager::onLoginSuccessCallback},
        {"onLoginFaildCallback", &AppUserManager::onLoginFaildCallback},
        {"onSwitchLoginSuccessCallback", &AppUserManager::onSwitchLoginSuccessCallback},
        {"onSwitchLoginFaildCallback", &AppUserManager::onSwitchLoginFaildCallback},
    };
    // One pass registers both spellings of a report: "onLoginSuccessCallback" and
    // "onLoginSuccessCallbackIOS", for example, end in the same handler.
    for (const auto& report : reports) {
        const char* name = report.first;
        // The handler is captured by value because the table is local to Awake and gone by the
        // time a message arrives. `this` is captured as a plain pointer, so the relay must not be
        // run after the component is destroyed.
        auto relay = [this, handler = report.second](const std::string& data) { (this->*handler)(data); };
        RegisterMessage(name, relay);
        RegisterMessage(std::string(name) + "IOS", relay);
    }
}

// Returns no outcome: success or failure comes back later through the handlers bound in Awake, so
// subscribe to the delegates before calling.
void AppUserManager::Login() {
    AppUserAndroid::Login();
}
// Reports through its own pair of delegates, not the ones Login uses.
void AppUserManager::SwitchLogin() {
    AppUserAndroid::SwitchLogin();
}
// The text is handed on unparsed, and is empty when the plug-in cannot be reached.
std::string AppUserManager::GetLoginUserInfo() {
    return AppUserAndroid::GetLoginUserInfo();
}
void AppUserManager::OverrideUserInfo() {
    AppUserAndroid::OverrideUserInfo();
}
bool AppUserManager::IsLocationInEea() {
    return AppUserAndroid::IsLocationInEea();
}
void AppUserManager::ShowGDPRDialogInGame() {
    AppUserAndroid::ShowGDPRDialogInGame();
}
void AppUserManager::JumpLeisureSubject() {
    AppUserAndroid::JumpLeisureSubject();
}
std::string AppUserManager::CheckSensitiveWord(const std::string& str) {
    return AppUserAndroid::CheckSensitiveWord(str);
}
std::string AppUserManager::GetOnlineParamByKey(const std::string& str) {
    return AppUserAndroid::GetOnlineParamByKey(str);
}
void AppUserManager::GoEvaluate() {
    AppUserAndroid::GoEvaluate();
}
void AppUserManager::GoFeedBack() {
    AppUserAndroid::GoFeedBack();
}
int AppUserManager::GetOrganicInstall() {
    return AppUserAndroid::GetOrganicInstall();
}
int AppUserManager::GetABChannelId() {
    return AppUserAndroid::GetABChannelId();
}
void AppUserManager::OnEvent(const std::string& event_id, const std::string& label, int count) {
    AppUserAndroid::OnEvent(event_id, label, count);
}
// No record of sent events is kept here, so repeated calls all reach the plug-in.
void AppUserManager::OnEventOnlyOnce(const std::string& event_id, const std::string& label, int count) {
    AppUserAndroid::OnEventOnlyOnce(event_id, label, count);
}
void AppUserManager::OnDuration(const std::string& event_id, const std::string& label, int time) {
    AppUserAndroid::OnDuration(event_id, label, time);
}
void AppUserManager::OnNewEvent(const std::string& eventId, const std::string& jsonProperties) {
    AppUserAndroid::OnNewEvent(eventId, jsonProperties);
}
void AppUserManager::OnNewEventOnlyOnce(const std::string& eventId, const std::string& jsonProperties) {
    AppUserAndroid::OnNewEventOnlyOnce(eventId, jsonProperties);
}
void AppUserManager::ShowEligibleAgeAlertStatic() {
    AppUserAndroid::ShowEligibleAgeAlertStatic();
}
int AppUserManager::GetUnderAgeLimitLevelStatic() {
    return AppUserAndroid::GetUnderAgeLimitLevelStatic();
}
void AppUserManager::FlushCurrentUserInfo(const std::string& tempProperty) {
    AppUserAndroid::FlushCurrentUserInfo(tempProperty);
}

}  // namespace RavSDK
