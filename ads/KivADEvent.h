#pragma once
// The event through which other code can follow ad activity: the kind of ad, what happened, the result
// and the provider that was active. Fired on the framework's event pool (delivered on the next frame).
#include <optional>
#include <string>

#include "ads/ADResult.h"
#include "ads/KivADAction.h"
#include "ads/KivADType.h"

#include "platform/framework/GameEventArgs.h"

namespace KivGF {

class KivADEvent : public Framework::GameEventArgsOf<KivADEvent> {
public:
    ::KivGF::KivADType KivADType = ::KivGF::KivADType::Undefined;
    ::KivGF::KivADAction KivADAction = ::KivGF::KivADAction::Undefined;
    std::optional<::KivGF::ADResult> ADResult;
    std::string SDKPlatform;  // the alias of the ad service's provider when the event was made
    std::string ADScene;

    KivADEvent() = default;
    KivADEvent(::KivGF::KivADType type, ::KivGF::KivADAction action, std::optional<::KivGF::ADResult> result,
               std::string scene);
    // Back to empty, as the reference pool wants it before reuse. The scene is left as it is.
    void Clear() override;
};

}  // namespace KivGF
