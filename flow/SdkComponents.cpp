// The components of the SDK scene object, in the order the SDK layer adds them: the ad bridge, the
// user services, the report manager. Installed when the program starts, before the first scene loads.
#include "ads/AdsManager.h"
#include "report/ReportManager.h"
#include "sdk/AppUserManager.h"
#include "sdk/RavSDKManager.h"

namespace KivGF {

namespace {

template <class T>
void Add(RavSDK::RavSDKManager& manager) {
    manager.AddSdkComponent<T>();
}

const bool kInstalled =
    (RavSDK::RavSDKManager::SetSdkComponents(
         {&Add<RavSDK::AdsManager>, &Add<RavSDK::AppUserManager>, &Add<RavSDK::ReportManager>}),
     true);

}  // namespace

}  // namespace KivGF
