/*
 * Hides the object through a canvas group's alpha, not by deactivating it, so its routine can run
 * and reveal it.
 */
#include "ui/DelayActive.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

struct DelayActiveFields {
    static auto Register() {
        return Engine::RegisterComponent<DelayActive>("DelayActive")
            .Field("_delayTime", &DelayActive::_delayTime);
    }
};

namespace {
const auto kDelayActive = DelayActiveFields::Register();
}  // namespace

void DelayActive::Awake() {
    // A group already on the object is reused; otherwise one is added.
    Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    _canvasGroup = group ? group : gameObject().AddComponent<Engine::CanvasGroup>();
}

void DelayActive::OnEnable() {
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0);
    StartRoutine(DelayShow(_delayTime));
}

void DelayActive::OnDisable() {
    // Without this, a wait from an earlier enable could reveal the object too soon after the next
    // one.
    StopAllRoutines();
}

Engine::Routine DelayActive::DelayShow(float delay) {
    co_await Engine::WaitForSeconds{delay};
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(1);
    OnActiveEvent();
}

}  // namespace KivGF
