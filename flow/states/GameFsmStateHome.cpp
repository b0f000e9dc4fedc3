/*
 * Requests the home form on entry and leaves at the first update without any condition, so the
 * level load doesn't wait for the form to open.
 */
#include "flow/states/GameFsmStateHome.h"

#include "platform/framework/GameEntry.h"
#include "ui/UIExtension.h"

namespace KivGF {

void GameFsmStateHome::OnEnter(Game& owner, Machine& fsm) {
    GameFsmStateBase::OnEnter(owner, fsm);
    UIExtension::OpenUIForm(Framework::GameEntry::UI(), UIFormId::HomeForm);
}

void GameFsmStateHome::OnUpdate(Game& owner, Machine& fsm, float dt) {
    GameFsmStateBase::OnUpdate(owner, fsm, dt);
    ChangeState(fsm, GameFsmState::GameFsmStateLoadLevel);
}

}  // namespace KivGF
