#include "sdk/RavSDKManager.h"

#include <memory>

#include "platform/engine/object/ProcessWide.h"

namespace RavSDK {

namespace {
Engine::ProcessWide<std::unique_ptr<RavSDKManager>> m_Instance;

// Installed once by the start-up composition's static initialiser; kept for the whole process.
std::vector<RavSDKManager::SdkComponentAdder>& Adders() {
    static std::vector<RavSDKManager::SdkComponentAdder> adders;
    return adders;
}
}  // namespace

void RavSDKManager::SetSdkComponents(std::vector<SdkComponentAdder> adders) {
    Adders() = std::move(adders);
}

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
    for (SdkComponentAdder add : Adders()) add(*this);
}

}  // namespace RavSDK
