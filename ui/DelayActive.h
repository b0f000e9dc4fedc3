#pragma once
// Reveals its object a while after it is switched on: transparent on enable, opaque `_delayTime` seconds
// of scaled time later, when OnActiveEvent is told. Switched off before then, it stays transparent until
// the next enable starts the wait again.
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Delegate.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace KivGF {

class DelayActive : public Engine::Component {
public:
    using ActiveHandler = Engine::MulticastDelegate<>;
    ActiveHandler OnActiveEvent;

    float DelayTime() const { return _delayTime; }
    Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
    Engine::Routine DelayShow(float delay);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct DelayActiveFields;
    float _delayTime = 1.5f;  // seconds of scaled time
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
};

}  // namespace KivGF
