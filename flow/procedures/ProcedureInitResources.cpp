/*
 * Starts the resource initialization on entry and watches a flag, so that the change to the
 * preload happens in an update and not inside the completion callback.
 */
#include "flow/procedures/ProcedureInitResources.h"

#include "flow/procedures/ProcedurePreload.h"
#include "platform/engine/io/Log.h"
#include "platform/framework/GameEntry.h"
#include "ui/SplashView.h"

namespace KivGF {

void ProcedureInitResources::OnEnter() {
    ProcedureBase::OnEnter();
    // Cleared before the request: if the callback ran during the call, clearing afterwards would
    // lose its result and the procedure would not move on.
    _initResourcesComplete = false;
    Framework::GameEntry::Resource().InitResources([this] {
        _initResourcesComplete = true;
        Engine::Log::Info("Init resources complete.");
    });
    if (SplashView* splash = SplashView::TryInstance()) splash->StartSimulate();
}

void ProcedureInitResources::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    if (_initResourcesComplete) ChangeState<ProcedurePreload>();
}

}  // namespace KivGF
