#include "ui/UGuiForm.h"

#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/time/Time.h"
#include "platform/framework/AlphaTarget.h"

namespace KivGF {

namespace {
const auto kForm = Engine::RegisterComponent<UGuiForm>("UGuiForm");

Engine::Routine FadeIn(Framework::AlphaTarget* target, float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        target->SetAlpha(elapsed / duration);
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
    }
    target->SetAlpha(1);
}
}  // namespace

void UGuiForm::OnOpen(const Framework::UserDataPtr& userData) {
    UIFormLogic::OnOpen(userData);
    Framework::AlphaTarget& target = FadeTarget();
    target.SetAlpha(0);
    StartRoutine(FadeIn(&target, kFadeTime));
}

}  // namespace KivGF
