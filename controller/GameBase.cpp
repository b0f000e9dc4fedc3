/*
 * Links a game mode to the entity service's show events for the time between OnLoad and
 * OnShutdown. The lambdas call virtual methods, so a derived mode's override receives the event.
 */
#include "controller/GameBase.h"

#include "platform/engine/io/Log.h"
#include "platform/framework/EventSubscription.h"
#include "platform/framework/ShowEntityFailureEventArgs.h"
#include "platform/framework/ShowEntitySuccessEventArgs.h"

namespace KivGF {

void GameBase::OnLoad() {
    // The lambda captures this, so the subscription must not outlive the mode.
    _showSuccess = Framework::EventSubscription(
        Framework::ShowEntitySuccessEventArgs::EventId,
        [this](const void* sender, const Framework::GameEventArgs& e) { OnShowEntitySuccess(sender, e); });
    _showFailure = Framework::EventSubscription(
        Framework::ShowEntityFailureEventArgs::EventId,
        [this](const void* sender, const Framework::GameEventArgs& e) { OnShowEntityFailure(sender, e); });
}

void GameBase::OnShutdown() {
    _showSuccess.Reset();
    _showFailure.Reset();
}

void GameBase::OnShowEntityFailure(const void* /*sender*/, const Framework::GameEventArgs& e) {
    // The cast is unchecked; it relies on this handler being subscribed under the failure event's
    // id.
    const auto& failure = static_cast<const Framework::ShowEntityFailureEventArgs&>(e);
    Engine::Log::Warning("Show entity failure with error message '{0}'.", failure.ErrorMessage);
}

}  // namespace KivGF
