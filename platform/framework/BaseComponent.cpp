#include "platform/framework/BaseComponent.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/framework/GameEntry.h"

namespace Framework {

namespace {
const auto kBaseComponent = Engine::RegisterComponent<BaseComponent>("BaseComponent")
                                .Field("EditorResourceMode", &BaseComponent::EditorResourceMode);
}

void BaseComponent::Awake() {
    // The whole tree goes, so the services' instances under it survive every scene load.
    Engine::GameObject::DontDestroyOnLoad(&transform().root()->gameObject());
}

void BaseComponent::OnApplicationQuit() {
    GameEntry::Shutdown();
}

}  // namespace Framework
