/*
 * Shows, hides and closes a form. Close either hands the form to the UI service at once or starts
 * CloseAfterFade, which waits for FadeOut to bring the alpha to 0 before it does the same.
 */
#include "platform/framework/UIFormLogic.h"

#include "platform/engine/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/framework/GameEntry.h"

namespace Framework {

bool UIFormLogic::Visible() const {
    return gameObject().activeSelf();
}

void UIFormLogic::SetVisible(bool visible) {
    gameObject().SetActive(visible);
}

AlphaTarget& UIFormLogic::FadeTarget() {
    if (auto* onObject = gameObject().GetComponent<AlphaTarget>()) return *onObject;
    // A form drawn on the canvas fades through its canvas group.
    if (auto* group = gameObject().GetComponent<Engine::CanvasGroup>()) {
        // The adapter is a member, so the returned reference stays valid while a fade steps it
        // over many frames.
        _groupAlpha.group = group;
        return _groupAlpha;
    }
    return _storedAlpha;
}

void UIFormLogic::Close(bool ignoreFade) {
    // Drops a fade already under way, so the form is not handed to the service twice.
    StopAllRoutines();
    if (ignoreFade || FadeTime <= 0) {
        GameEntry::UI().CloseUIForm(*this);
        return;
    }
    StartRoutine(CloseAfterFade(FadeTime));
}

Engine::Routine UIFormLogic::CloseAfterFade(float duration) {
    co_await FadeOut(duration);
    GameEntry::UI().CloseUIForm(*this);
}

Engine::Routine UIFormLogic::FadeOut(float duration) {
    AlphaTarget& target = FadeTarget();
    // Starts from the current alpha, so a restarted fade does not jump: from 0.8, halfway through,
    // it gives 0.4.
    const float from = target.Alpha();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Engine::Time::deltaTime();
        const float t = std::clamp(elapsed / duration, 0.f, 1.f);
        target.SetAlpha(from + (0.f - from) * t);
        co_await Engine::WaitForEndOfFrame{};
    }
    // Also covers a duration of 0 or less, where the loop never runs.
    target.SetAlpha(0);
}

}  // namespace Framework
