/*
 * Turns each user-service operation into one static call on the publisher plug-in. An operation
 * passes its method name and arguments to a shared template helper, which takes the plug-in handle
 * from JavaClass() and forwards the call. The handle is the only state, created by whichever
 * operation runs first, so no set-up call is needed.
 */
#include "sdk/AppUserAndroid.h"

#include "platform/bridge/NativeObject.h"
#include "platform/engine/object/ProcessWide.h"
#include "sdk/SdkDefine.h"

namespace RavSDK {

namespace {

// Empty until JavaClass() first succeeds; read it through JavaClass(), which fills it.
Engine::ProcessWide<std::shared_ptr<Bridge::NativeObject>> javaClass;

// R cannot be deduced from the arguments, so an operation with a result must name it, as in
// Call<bool>(...); otherwise the call is made as void. The method name is plain text that the
// compiler cannot check: it must match the plug-in's spelling exactly.
template <class R = void, class... A>
R Call(const char* method, const A&... args) {
    auto plug = AppUserAndroid::JavaClass();
    // R() gives "" for text, 0 for a number and false for a bool, and is also valid when R is
    // void, so one line covers every operation.
    if (!plug) return R();
    return plug->CallStatic<R>(method, args...);
}

}  // namespace

std::shared_ptr<Bridge::NativeObject> AppUserAndroid::JavaClass() {
    // A null result from Create is not remembered as a failure: the test is still true on the next
    // call, so creation is tried again then.
    if (!*javaClass) javaClass = Bridge::NativeObject::Create(SdkDefine::AdsClassName);
    return *javaClass;
}

void AppUserAndroid::Login() {
    Call("login");
}
void AppUserAndroid::SwitchLogin() {
    Call("switchLogin");
}
std::string AppUserAndroid::GetLoginUserInfo() {
    return Call<std::string>("getLoginUserInfo");
}
void AppUserAndroid::OverrideUserInfo() {
    Call("overrideUserInfo");
}
bool AppUserAndroid::IsLocationInEea() {
    return Call<bool>("isLocationInEea");
}
void AppUserAndroid::ShowGDPRDialogInGame() {
    Call("showGDPRDialogInGame");
}
void AppUserAndroid::JumpLeisureSubject() {
    Call("jumpLeisureSubject");
}
std::string AppUserAndroid::CheckSensitiveWord(const std::string& str) {
    return Call<std::string>("checkSensitiveWord", str);
}
std::string AppUserAndroid::GetOnlineParamByKey(const std::string& str) {
    return Call<std::string>("getOnlineParamByKey", str);
}
void AppUserAndroid::GoEvaluate() {
    Call("goEvaluate");
}
void AppUserAndroid::GoFeedBack() {
    Call("goFeedBack");
}
// Without a plug-in this returns 0, which a caller cannot tell from a 0 the plug-in itself
// answered.
int AppUserAndroid::GetOrganicInstall() {
    return Call<int32_t>("getOrganicInstall");
}
int AppUserAndroid::GetABChannelId() {
    return Call<int32_t>("getABChannelId");
}
void AppUserAndroid::OnEvent(const std::string& event_id, const std::string& label, int count) {
    Call("onEvent", event_id, label, count);
}
void AppUserAndroid::OnEventOnlyOnce(const std::string& event_id, const std::string& label, int count) {
    Call("onEventOnlyOnce", event_id, label, count);
}
// The label goes before the time here; the plug-in receives the arguments in this order.
void AppUserAndroid::OnDuration(const std::string& event_id, const std::string& label, int time) {
    Call("onDuration", event_id, label, time);
}
void AppUserAndroid::OnNewEvent(const std::string& eventId, const std::string& jsonProperties) {
    Call("onNewEvent", eventId, jsonProperties);
}
void AppUserAndroid::OnNewEventOnlyOnce(const std::string& eventId, const std::string& jsonProperties) {
    Call("onNewEventOnlyOnce", eventId, jsonProperties);
}
void AppUserAndroid::ShowEligibleAgeAlertStatic() {
    Call("showEligibleAgeAlertStatic");
}
int AppUserAndroid::GetUnderAgeLimitLevelStatic() {
    return Call<int32_t>("getUnderAgeLimitLevelStatic");
}
void AppUserAndroid::FlushCurrentUserInfo(const std::string& tempProperty) {
    Call("flushCurrentUserInfo", tempProperty);
}

}  // namespace RavSDK
