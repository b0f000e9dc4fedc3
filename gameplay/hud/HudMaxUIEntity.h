#pragma once
// A label that follows a point of the 3D world on the canvas (the data's target transform), with a
// "Title" child that can be shown or hidden. Without a target it stays where it was shown.
#include "gameplay/hud/UIEntity.h"
#include "platform/engine/object/Object.h"

namespace Engine {
class Transform;
}

namespace KivGF {

class HudMaxUIEntity : public UIEntity {
public:
    UIEntityData* Data() const { return _data.get(); }
    // Shows or hides the "Title" child.
    void Active(bool active);

    void LateUpdate() override;

protected:
    void OnInit(const Framework::UserDataPtr& userData) override;

private:
    Engine::Ref<Engine::Transform> _content;
};

}  // namespace KivGF
