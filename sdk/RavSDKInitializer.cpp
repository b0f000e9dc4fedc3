/*
 * The load hook builds the manager with its scene object, then adds the installed components.
 */
#include "sdk/RavSDKInitializer.h"

#include "platform/engine/Application.h"
#include "sdk/RavSDKManager.h"

namespace RavSDK {

void RavSDKInitializer::Initialize() {
    RavSDKManager::InitSDK();
}

ENGINE_LOAD_HOOK(RavSDKBeforeSceneLoad) {
    RavSDKInitializer::Initialize();
}

}  // namespace RavSDK
