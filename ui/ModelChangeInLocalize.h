#pragma once
// Shows one of two objects by the app's language: `_chinese` in simplified Chinese, `_english` in any
// other language. Decided whenever the component is switched on.
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"

namespace Engine {
class GameObject;
}

namespace KivGF {

class ModelChangeInLocalize : public Engine::Component {
public:
    void OnEnable() override;

private:
    friend struct ModelChangeInLocalizeFields;
    Engine::Ref<Engine::GameObject> _chinese;
    Engine::Ref<Engine::GameObject> _english;
};

}  // namespace KivGF
