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
}

void MoneyEntity::OnActiveFalse() {
    DropInHoleAble::OnActiveFalse();
    // Credited and fallen away: the bundle goes back to the entity service, so a long session does
    // not pile up switched-off bundles.
    if (Available()) EntityExtension::HideEntity(*this);
}

}  // namespace KivGF
