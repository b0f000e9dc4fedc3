#include "sdk/RavSDKManager.h"

#include <memory>
#include "ads/AdsManager.h"

#include "platform/engine/object/ProcessWide.h"
#include "report/ReportManager.h"
#include "sdk/AppUserManager.h"

namespace RavSDK {

namespace {
Engine::ProcessWide<std::unique_ptr<RavSDKManager>> m_Instance;
}  // namespace

RavSDKManager& RavSDKManager::Instance() {
    if (*m_Instance) return **m_Instance;
    Engine::GameObject* go = Engine::GameObject::Find(adsObjName);
    if (!go) {
        go = Engine::GameObject::Create(adsObjName);
        Engine::GameObject::DontDestroyOnLoad(go);
    }
    m_Instance = std::unique_ptr<RavSDKManager>(new RavSDKManager(go));
    return **m_Instance;
}

void RavSDKManager::InitSDK() {
    Instance().InitRavSDK();
}

void RavSDKManager::InitRavSDK() {
    // Adding runs each component's creation step at once, so the instances are set from here on.
    AddSdkComponent<AdsManager>();
    AddSdkComponent<AppUserManager>();
    AddSdkComponent<ReportManager>();
}

}  // namespace RavSDK
