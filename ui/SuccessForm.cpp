/*
 * Shows the number of the level just finished over a turning burst, and passes a tap on the
 * continue button to the game. The button is found and wired in OnInit, while OnOpen refreshes the
 * text, re-arms the button and starts a new turn, which OnClose stops. The _continued flag,
 * cleared on each opening, lets only the first tap through.
 */
#include "ui/SuccessForm.h"

#include <algorithm>

#include "controller/Game.h"
#include "gameplay/TransformFind.h"
#include "gameplay/UserComponent.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UIText.h"
#include "platform/framework/GameEntry.h"
#include "platform/tween/Tween.h"
#include "ui/UIExtension.h"

namespace KivGF {

namespace {
const auto kSuccessForm = Engine::RegisterComponent<SuccessForm>("SuccessForm")
                              .Base<UGuiForm>()
                              .Field("_levelText", &SuccessForm::_levelText)
                              .Field("_burst", &SuccessForm::_burst);
}  // namespace

void SuccessForm::OnInit(const Framework::UserDataPtr& userData) {
    UGuiForm::OnInit(userData);
    // Without an object of this name _continueBtn stays empty and no click is wired.
    if (Engine::Transform* found = TransformFind::DeepFind(transform(), "ButtonContinue"))
        _continueBtn = found->gameObject().GetComponent<Engine::Button>();
    if (Engine::Button* button = _continueBtn.Get()) button->onClick.Add({this, &SuccessForm::ContinueClick});
}

void SuccessForm::OnOpen(const Framework::UserDataPtr& userData) {
    UGuiForm::OnOpen(userData);
    _continued = false;
    // The form opens once the move on has counted the level: the one finished is the number before.
    const int finished = std::max(1, Framework::GameEntry::GetComponent<UserComponent>().GetUILevelId() - 1);
    // With a UI level id of 6 the text names level 5; the floor of 1 keeps an id of 1 from showing
    // level 0.
    UIExtension::SetLocalText(_levelText.Get(), "Home.Level", finished);
    if (Engine::Transform* burst = _burst.Get()) {
        // A whole turn is no rotation to a rotation tween: the angle itself is tweened.
        Engine::Ref<Engine::Transform> target(burst);
        // The angle grows by 45 degrees a second. Each restart jumps from 360 back to 0, which is
        // the same position, so the linear turn shows no seam.
        _turn = Tween::To([] { return 0.f; },
                          [target](float degrees) {
                              // Looked up at each step, since the burst may be destroyed while the
                              // tween still runs.
                              if (Engine::Transform* t = target.Get())
                                  t->SetLocalEulerAngles({0, 0, -degrees});
                          },
                          360.f, kBurstTurnSeconds)
                    .SetLink(burst)
                    .SetEase(Tween::Ease::Linear)
                    .SetLoops(-1, Tween::LoopType::Restart);
    }
}

void SuccessForm::OnClose(bool isShutdown, const Framework::UserDataPtr& userData) {
    // The loop has no end of its own, so closing has to stop it; the next OnOpen starts another.
    _turn.Kill();
    UGuiForm::OnClose(isShutdown, userData);
}

void SuccessForm::ContinueClick() {
    if (_continued) return;
    _continued = true;
    Framework::GameEntry::Sound().PlayUISound(kClickSound);
    if (Game* game = Game::TryInstance()) game->Finish();
}

}  // namespace KivGF
