#include "ads/AdsManager.h"

#include "platform/engine/ProcessWide.h"

namespace RavSDK {

namespace {
Engine::ProcessWide<Engine::Ref<AdsManager>> g_instance;
}  // namespace

AdsManager* AdsManager::Instance() {
    return g_instance->Get();
}

void AdsManager::Awake() {
    g_instance = Engine::Ref<AdsManager>(this);
}

}  // namespace RavSDK
