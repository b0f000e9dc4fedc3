#pragma once
// The age-tip button on its own: a click shows the plug-in's age notice. Whether the button shows is
// asked of the plug-in once, before the first frame, and not again.
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"

namespace Engine {
class Button;
}

namespace RavSDK {

class AgeTipBtn : public Engine::Component {
public:
    void Click();

    void Awake() override;
    void Start() override;

private:
    friend struct AgeTipBtnFields;
    Engine::Ref<Engine::Button> _btn;
};

}  // namespace RavSDK
