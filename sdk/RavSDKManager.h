#pragma once
// The SDK layer's start-up: one manager per process that owns the SDK scene object "RavSDKManager" (kept
// across scene loads) and puts the SDK components on it: the ad bridge, the user services and the report
// manager, in that order. The plug-in addresses its reports to the object by this name. The ad bridge
// and the report manager live above this folder, so the start-up composition installs the list of
// components to add (SetSdkComponents) before the first scene loads.
#include <vector>

#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"

namespace RavSDK {

class RavSDKManager {
public:
    static constexpr const char* adsObjName = "RavSDKManager";

    // The one manager, made on first use together with its scene object (found by name, or created and
    // kept across scene loads).
    static RavSDKManager& Instance();
    static void InitSDK();

    // Adds the installed components, in the order given, each only when the object has none.
    void InitRavSDK();

    using SdkComponentAdder = void (*)(RavSDKManager&);
    static void SetSdkComponents(std::vector<SdkComponentAdder> adders);
    // The T on the SDK scene object, added when it has none; null (and an error) when the object is gone.
    template <class T>
    T* AddSdkComponent();
    Engine::GameObject* sdkObject() const { return _sdkObject.Get(); }

private:
    explicit RavSDKManager(Engine::GameObject* sdkObject) : _sdkObject(sdkObject) {}

    Engine::Ref<Engine::GameObject> _sdkObject;
};

template <class T>
T* RavSDKManager::AddSdkComponent() {
    Engine::GameObject* go = _sdkObject.Get();
    if (!go) {
        Engine::Log::Error("RavSDKManager对象未找到");
        return nullptr;
    }
    if (T* existing = go->GetComponent<T>()) return existing;
    return go->AddComponent<T>();
}

}  // namespace RavSDK
