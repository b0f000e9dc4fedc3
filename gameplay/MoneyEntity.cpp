#include "gameplay/MoneyEntity.h"

#include "base/device/NativeComponent.h"
#include "controller/Game.h"
#include "gameplay/EntityExtension.h"
#include "gameplay/HoleLayers.h"
#include "gameplay/LevelReader.h"
#include "gameplay/MoneyEntityData.h"
#include "gameplay/PlayStats.h"
#include "gameplay/PlayerEntity.h"
#include "gameplay/SoundExtension.h"
#include "gameplay/UserComponent.h"
#include "gameplay/hud/UIEntityData.h"
#include "gameplay/hud/UIEntityManager.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

namespace {
const auto kMoney = Engine::RegisterComponent<MoneyEntity>("MoneyEntity");
}  // namespace

void MoneyEntity::OnShow(const Framework::UserDataPtr& userData) {
    // A bundle's object is pooled: a reused one starts again as a fresh, resting bundle.
    _dead = false;
    _active = false;
    _inHeloTime = 0;
    transform().SetLocalScale(_originalScale);
    if (Engine::Rigidbody* body = Body()) {
        body->SetIsKinematic(true);
        body->SetSleepThreshold(kRestingSleepThreshold);
    }
    SetLayerRecursively(gameObject(), HoleLayers::Default());

    DropInHoleAble::OnShow(userData);
    BindToCurrentLevel();  // a bundle left on the pile goes with its level
    Data = Framework::UserDataAs<MoneyEntityData>(userData);
    ++LevelReader::Instance()->MoneyCount;
}

void MoneyEntity::OnDead() {
    DropInHoleAble::OnDead();
    SoundExtension::PlaySoundContinue(100);
    Framework::GameEntry::GetComponent<NativeComponent>().VibrateContinue(0.05f);
    PlayStats::CountMoneyCredited();
    --LevelReader::Instance()->MoneyCount;
    const Decimal price = Data ? Data->Price : Decimal();
    Framework::GameEntry::GetComponent<UserComponent>().AddGold(price);
    ShowLabel(price);
}

void MoneyEntity::ShowLabel(const Decimal& price) {
    // The sell boost raises only the amount shown, never the gold credited.
    Game* game = Game::Instance();
    PlayerEntity* player = game->Player.Get();
    auto data = std::make_shared<UIEntityData>(EntityExtension::kMoneyHudTypeId);
    data->DefaultDecimalValue = LabelAmount(price, game->SellIncrease);
    data->Position = player ? player->transform().position() : transform().position();
    UIEntityManager::Instance()->ShowMoneyHUD(std::move(data));
}

Decimal MoneyEntity::LabelAmount(const Decimal& price, const Decimal& sellIncrease) {
    return Decimal::Floor(price * (sellIncrease + Decimal(1)));
}

void MoneyEntity::OnActiveFalse() {
    DropInHoleAble::OnActiveFalse();
    // Credited and fallen away: the bundle goes back to the entity service, so a long session does
    // not pile up switched-off bundles.
    if (Available()) EntityExtension::HideEntity(*this);
}

}  // namespace KivGF
