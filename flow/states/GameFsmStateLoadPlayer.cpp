/*
 * Makes sure the mover and the hole exist and stand at the born point, then ties them together. On
 * the first pass OnEnter requests both entities, OnShowEntitySuccess stores them in the controller
 * as they arrive, and OnUpdate waits for the pair. On later passes both are already there, so they
 * are only moved and the first update goes on.
 */
#include "flow/states/GameFsmStateLoadPlayer.h"

#include <cstdint>

#include "controller/Game.h"
#include "gameplay/EntityData.h"
#include "gameplay/EntityExtension.h"
#include "gameplay/LevelReader.h"
#include "gameplay/MoverEntity.h"
#include "gameplay/PlayerEntity.h"
#include "gameplay/UserComponent.h"
#include "platform/engine/object/Transform.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/ShowEntitySuccessEventArgs.h"

namespace KivGF {

using Framework::GameEntry;

// Keeps the low 31 bits of the address, which always fit a non-negative int: 0x180000010 gives
// 0x10, or 16. It is a tag to compare, not an address to turn back into a pointer.
int GameFsmStateLoadPlayer::Sender() const {
    return static_cast<int>(reinterpret_cast<uintptr_t>(this) & 0x7fffffff);
}

void GameFsmStateLoadPlayer::OnEnter(Game& owner, Machine& fsm) {
    GameFsmStateBase::OnEnter(owner, fsm);
    GameEntry::Event().Subscribe(Framework::ShowEntitySuccessEventArgs::EventId,
                                 {this, &GameFsmStateLoadPlayer::OnShowEntitySuccess});
    // Without a born point the entities start at the world origin.
    const glm::vec3 born = owner.PlayerBornPint ? owner.PlayerBornPint->position() : glm::vec3(0.f);
    // Mover and player are tested separately, so only the one that is absent is requested.
    if (!owner.Mover) {
        auto data = std::make_shared<DefaultEntityData>(EntityExtension::kMoverTypeId);
        data->Position = born;
        data->Sender = Sender();
        EntityExtension::ShowMover(std::move(data));
    }
    if (PlayerEntity* player = owner.Player.Get()) {
        // A later level: the same two entities move to the new born point.
        Framework::GameEntry::GetComponent<UserComponent>().ResetLogicLevel();
        LevelReader::Instance()->ResetLevelScale();
        if (MoverEntity* mover = owner.Mover.Get()) mover->SetPosition(born);
        player->transform().SetPosition(born);
    } else {
        auto data = std::make_shared<DefaultEntityData>(EntityExtension::kPlayerTypeId);
        data->Position = born;
        data->Sender = Sender();
        EntityExtension::ShowPlayer(std::move(data));
    }
}

void GameFsmStateLoadPlayer::OnShowEntitySuccess(const void*, const Framework::GameEventArgs& args) {
    const auto& e = static_cast<const Framework::ShowEntitySuccessEventArgs&>(args);
    auto data = Framework::UserDataAs<DefaultEntityData>(e.UserData);
    // Entities shown by others raise the same event, perhaps with other user data or none; only
    // requests tagged by this state count.
    if (!data || data->Sender != Sender()) return;
    Game& game = *Game::Instance();
    // One handler serves both requests: the cast to the wrong type gives null, so each entity
    // lands in its own slot.
    if (auto* mover = dynamic_cast<MoverEntity*>(e.Entity.Get())) game.Mover = mover;
    if (auto* player = dynamic_cast<PlayerEntity*>(e.Entity.Get())) game.Player = player;
}

void GameFsmStateLoadPlayer::OnUpdate(Game& owner, Machine& fsm, float dt) {
    GameFsmStateBase::OnUpdate(owner, fsm, dt);
    MoverEntity* mover = owner.Mover.Get();
    PlayerEntity* player = owner.Player.Get();
    // The two may arrive in different frames and in either order.
    if (!mover || !player) return;
    player->FollowMover(*mover);
    ChangeState(fsm, GameFsmState::GameFsmStateReadyGo);
}

void GameFsmStateLoadPlayer::OnExit(Game& owner, Machine& fsm, bool isShutdown) {
    GameFsmStateBase::OnExit(owner, fsm, isShutdown);
    GameEntry::Event().Unsubscribe(Framework::ShowEntitySuccessEventArgs::EventId,
                                   {this, &GameFsmStateLoadPlayer::OnShowEntitySuccess});
}

}  // namespace KivGF
