#pragma once
// On the launch scene's framework object: the entity and UI groups the game uses, the canvas the forms
// are drawn on, and the start of the procedure chain (launch, splash, resources, preload, main).
#include <string>
#include <vector>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/object/Transform.h"

namespace KivGF {

struct UIGroupSetting {
    std::string Name;
    int Depth = 0;
};

class GameLauncher : public Engine::Component {
public:
    // The first scene: the framework object, the game settings and the UI camera.
    static constexpr const char* kLaunchScene = "Assets/GameMain/Scenes/Launch.scene";

    std::vector<std::string> EntityGroups{"Player", "Default", "Effect", "UIEntity"};
    std::vector<UIGroupSetting> UIGroups{{"Default", 0}};
    // The UI canvas the forms are drawn on; none keeps them under the framework's own object.
    Engine::Ref<Engine::Transform> UIFormInstanceRoot;

    void Start() override;
};

}  // namespace KivGF
