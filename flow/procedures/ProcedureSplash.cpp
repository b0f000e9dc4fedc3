/*
 * Holds the splash for a fixed wait, then picks the next procedure from the resource mode. OnEnter
 * starts a routine that raises _animEnd and asks for the splash ad; OnUpdate polls that flag each
 * frame and changes state only once it is set.
 */
#include "flow/procedures/ProcedureSplash.h"

#include "ads/AdComponent.h"
#include "flow/procedures/ProcedureInitResources.h"
#include "flow/procedures/ProcedurePreload.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/time/Routine.h"
#include "platform/framework/GameEntry.h"
#include "ui/SplashView.h"

namespace KivGF {

using Framework::GameEntry;

namespace {
// Writes through a raw pointer into the procedure, so the procedure must still exist when the wait
// ends.
Engine::Routine SplashTime(bool* animEnd) {
    co_await Engine::WaitForSeconds{ProcedureSplash::kSplashSeconds};
    *animEnd = true;
    // The flag is already up here, so the change of procedure doesn't wait for the ad.
    AdComponent::Instance()->ShowSplash(std::nullopt, "");
}
}  // namespace

void ProcedureSplash::OnEnter() {
    ProcedureBase::OnEnter();
    GameEntry::Base().StartRoutine(SplashTime(&_animEnd));
}

void ProcedureSplash::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!_animEnd) return;
    if (GameEntry::Base().EditorResourceMode) {
        Engine::Log::Info("Editor resource mode detected.");
        if (SplashView* splash = SplashView::TryInstance()) splash->StartSimulate();
        ChangeState<ProcedurePreload>();
    } else if (GameEntry::Resource().GetResourceMode() == Framework::ResourceMode::Package) {
        Engine::Log::Info("Package resource mode detected.");
        ChangeState<ProcedureInitResources>();
    }
    // Any other resource mode stays here: this app has no update server.
}

}  // namespace KivGF
