// The boost dialog on show: the level started, a capacity boost item dropped under the hole (the home
// form slides the dialog up while the hole stands on it), and the scale boost already counting down on
// its button.
#include "app/ScreenStage.h"
#include "controller/Game.h"
#include "gameplay/EntityExtension.h"
#include "gameplay/MoverEntity.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "ui/CountdownBtnScale.h"

namespace {

using namespace KivGF;

void BoostStep(int frame, ScreenStageContext& c) {
    const int t = StartLevel(frame, c);
    Game* game = Game::TryInstance();
    MoverEntity* mover = game ? game->Mover.Get() : nullptr;
    if (t == 10 && mover) {
        // A scale boost from an earlier item, 30 s counting.
        if (auto* scale = Engine::GameObject::FindObjectOfType<CountdownBtnScale>())
            scale->ShowCountdown(true);
        EntityExtension::ShowIncreaseEntity(UpgradeType::Capacity, mover->transform().position());
    }
}

const bool kBoost = ScreenStages::Register(
    {"boost", "the boost dialog: the hole on a capacity boost item, a scale boost counting",
     kFirstTouchFrame + 110, BoostStep});

}  // namespace
