#pragma once
// The framework's own component on the framework object "GameFramework" (kept across scene loads):
// the object every service's instances live under, where framework routines run, and what ends the
// services in order when the world ends (OnApplicationQuit: procedures leave, forms close, entities
// hide, settings are saved).
#include "platform/engine/object/Component.h"

namespace Framework {

class BaseComponent : public Engine::Component {
public:
    // Resources come straight from the asset folder, as in the editor: no InitResources step.
    bool EditorResourceMode = true;

    void Awake() override;
    void OnApplicationQuit() override;
};

}  // namespace Framework
