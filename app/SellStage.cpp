// Selling on show: the hole sweeps the first row, closes full, and drives onto the sell point; the
// collections fly to the belt and come out as bundles ("sell"), then the hole drives over the pile and
// the money labels float up ("money").
#include "app/ScreenStage.h"
#include "controller/Game.h"
#include "gameplay/LevelReader.h"
#include "gameplay/MoneyConverter.h"
#include "gameplay/MoverEntity.h"
#include "gameplay/PlayerEntity.h"
#include "gameplay/TransformFind.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace {

using namespace KivGF;

void SellStep(int frame, ScreenStageContext& c) {
    const int t = StartLevel(frame, c);
    Game* game = Game::TryInstance();
    MoverEntity* mover = game ? game->Mover.Get() : nullptr;
    PlayerEntity* hole = game ? game->Player.Get() : nullptr;
    const glm::vec2 thumb = StageThumb(c);
    if (!mover || !hole) return;
    LevelReader* reader = LevelReader::TryInstance();
    Engine::Transform* sell = reader ? reader->SellPoint.Get() : nullptr;
    if (t == 10) mover->SetPosition({-7, 0, 7.5f});  // the start of the first row
    if (t == 11) c.fingers->FingerDown(0, thumb);
    if (t > 11 && t < 90) c.fingers->FingerMove(0, thumb + glm::vec2(80, 0));  // along it
    if (t == 90) {
        c.fingers->FingerUp(0);
        hole->SetCapacity(hole->CurrentWeight());  // a full hole, to show selling
        hole->RefreshFullState(true);
    }
    if (t == 110 && sell) mover->SetPosition(sell->position());
    auto* converter = sell ? sell->gameObject().GetComponentInParent<MoneyConverter>() : nullptr;
    if (t == 280 && converter) {
        const glm::vec3 pile = TransformFind::DeepFind(converter->transform(), "MoneyStoack")->position();
        mover->SetPosition(pile + glm::vec3(-2.5f, 0, 0));
    }
    if (t > 281 && t < 330) {
        if (t == 282) c.fingers->FingerDown(0, thumb);
        c.fingers->FingerMove(0, thumb + glm::vec2(80, 0));
    }
}

const bool kSell =
    ScreenStages::Register({"sell", "selling: collections flying onto the belt and bundles coming out",
                            kFirstTouchFrame + 160, SellStep});
const bool kMoney =
    ScreenStages::Register({"money", "the hole over the money pile, the credited gold floating up",
                            kFirstTouchFrame + 305, SellStep});

}  // namespace
