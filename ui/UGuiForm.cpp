/*
 * Prepares a form's texts in OnInit and fades the form in from transparent at each OnOpen. The
 * main font is one value for the whole process and is read only in OnInit, so it has to be set
 * before a form is made to reach that form's texts.
 */
#include "ui/UGuiForm.h"

#include <vector>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/ProcessWide.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/UIText.h"
#include "platform/framework/AlphaTarget.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

namespace {
const auto kForm = Engine::RegisterComponent<UGuiForm>("UGuiForm");

Engine::ProcessWide<std::string> s_MainFont;

// The alpha is the share of the time gone by: 0.15 s into a fade of 0.3 s gives 0.5. The write
// after the loop ends it at exactly 1, and a duration of 0 goes straight there.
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

void UGuiForm::SetMainFont(const std::string& fontAsset) {
    *s_MainFont = fontAsset;
}

const std::string& UGuiForm::MainFont() {
    return *s_MainFont;
}

void UGuiForm::OnInit(const Framework::UserDataPtr& userData) {
    UIFormLogic::OnInit(userData);
    std::vector<Engine::UIText*> texts;
    gameObject().GetComponentsInChildren(texts, true);
    const auto& dictionary = Framework::GameEntry::Localization();
    for (Engine::UIText* text : texts) {
        if (!MainFont().empty()) text->font = MainFont();
        // The key is overwritten by its text, so it cannot be looked up again from this text
        // later.
        if (!text->text.empty() && dictionary.HasRawString(text->text))
            text->text = dictionary.GetRawString(text->text);
    }
}

void UGuiForm::OnOpen(const Framework::UserDataPtr& userData) {
    UIFormLogic::OnOpen(userData);
    Framework::AlphaTarget& target = FadeTarget();
    // Hidden here already, so the form is transparent whenever the routine takes its first step.
    target.SetAlpha(0);
    // The routine holds a plain pointer to the target, which therefore has to outlive the fade.
    StartRoutine(FadeIn(&target, kFadeTime));
}

}  // namespace KivGF
