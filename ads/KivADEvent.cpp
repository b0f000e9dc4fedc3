/*
 * Stamps an ad event with the active provider's alias as it is built, because delivery comes a
 * frame later. An AdComponent must already exist; without a helper the alias stays empty.
 */
#include "ads/KivADEvent.h"

#include "ads/ADHelperBase.h"
#include "ads/AdComponent.h"

namespace KivGF {

KivADEvent::KivADEvent(::KivGF::KivADType type, ::KivGF::KivADAction action,
                       std::optional<::KivGF::ADResult> result, std::string scene)
    : KivADType(type), KivADAction(action), ADResult(std::move(result)), ADScene(std::move(scene)) {
    if (ADHelperBase* helper = AdComponent::Instance()->Helper()) SDKPlatform = helper->Alias();
}

void KivADEvent::Clear() {
    KivADType = ::KivGF::KivADType::Undefined;
    KivADAction = ::KivGF::KivADAction::Undefined;
    ADResult.reset();
    SDKPlatform.clear();
}

}  // namespace KivGF
